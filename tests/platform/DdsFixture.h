// DDS files built in memory for reader and loader tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

constexpr uint32_t kDdsFourCcDxt1 = 0x31545844;
constexpr uint32_t kDdsFourCcDxt5 = 0x35545844;
constexpr uint32_t kDdsCubeCaps2 = 0xFE00;  // cube map with all six faces

inline void DdsPutWord(std::vector<uint8_t> &bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A header for width x height with the mip-map count as stored; fourCc 0
// selects the bit count instead. payload follows the header.
inline std::vector<uint8_t> DdsFile(uint32_t width, uint32_t height, uint32_t mipCount, uint32_t fourCc,
                                    uint32_t bitCount, const std::vector<uint8_t> &payload,
                                    uint32_t caps2 = 0) {
  std::vector<uint8_t> bytes(128 + payload.size(), 0);
  std::memcpy(bytes.data(), "DDS ", 4);
  DdsPutWord(bytes, 4, 124);
  DdsPutWord(bytes, 12, height);
  DdsPutWord(bytes, 16, width);
  DdsPutWord(bytes, 28, mipCount);
  DdsPutWord(bytes, 76, 32);
  DdsPutWord(bytes, 80, fourCc ? 0x4 : 0x41);
  DdsPutWord(bytes, 84, fourCc);
  DdsPutWord(bytes, 88, bitCount);
  DdsPutWord(bytes, 112, caps2);
  if (!payload.empty())
    std::memcpy(&bytes[128], payload.data(), payload.size());
  return bytes;
}

// One DXT1 block of a single 5:6:5 colour (both end points equal, indices 0).
inline void DdsPutSolidDxt1(std::vector<uint8_t> &bytes, size_t at, uint16_t rgb565) {
  bytes[at] = static_cast<uint8_t>(rgb565);
  bytes[at + 1] = static_cast<uint8_t>(rgb565 >> 8);
  bytes[at + 2] = static_cast<uint8_t>(rgb565);
  bytes[at + 3] = static_cast<uint8_t>(rgb565 >> 8);
  std::memset(&bytes[at + 4], 0, 4);
}
