// Fixed-width fields in big- and little-endian byte order, independent of the
// host's order. Put functions return the position after the field, so a header
// is built as a chain of puts.
#pragma once

#include <cstdint>
#include <cstring>

inline uint16_t SioGetU16BE(const uint8_t *p) { return (uint16_t)(p[0] << 8 | p[1]); }
inline uint16_t SioGetU16LE(const uint8_t *p) { return (uint16_t)(p[1] << 8 | p[0]); }
inline uint32_t SioGetU32BE(const uint8_t *p) {
  return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}
inline uint32_t SioGetU32LE(const uint8_t *p) {
  return (uint32_t)p[3] << 24 | (uint32_t)p[2] << 16 | (uint32_t)p[1] << 8 | p[0];
}

inline uint8_t *SioPutU8(uint8_t *p, uint8_t v) {
  p[0] = v;
  return p + 1;
}
inline uint8_t *SioPutU16BE(uint8_t *p, uint16_t v) {
  p[0] = (uint8_t)(v >> 8);
  p[1] = (uint8_t)v;
  return p + 2;
}
inline uint8_t *SioPutU16LE(uint8_t *p, uint16_t v) {
  p[0] = (uint8_t)v;
  p[1] = (uint8_t)(v >> 8);
  return p + 2;
}
inline uint8_t *SioPutU32BE(uint8_t *p, uint32_t v) {
  p = SioPutU16BE(p, (uint16_t)(v >> 16));
  return SioPutU16BE(p, (uint16_t)v);
}
inline uint8_t *SioPutU32LE(uint8_t *p, uint32_t v) {
  p = SioPutU16LE(p, (uint16_t)v);
  return SioPutU16LE(p, (uint16_t)(v >> 16));
}
// Copies n bytes (a four-character id, a name) verbatim.
inline uint8_t *SioPutBytes(uint8_t *p, const void *bytes, size_t n) {
  std::memcpy(p, bytes, n);
  return p + n;
}
