// A bounded cursor over bytes already in memory: every read past the end
// yields 0 and marks the span bad, so parsers check once at the end instead
// of before every field.
#pragma once

#include <cstddef>
#include <cstdint>

struct SioSpan {
  const uint8_t *data;
  size_t size;
  size_t pos;
  bool bad;
};

SioSpan SioSpanMake(const uint8_t *data, size_t size);
uint8_t SioSpanU8(SioSpan *s);
uint16_t SioSpanU16BE(SioSpan *s);
uint32_t SioSpanU32BE(SioSpan *s);
// Copies n bytes out, or zeroes them and marks the span bad when fewer remain.
void SioSpanBytes(SioSpan *s, uint8_t *out, size_t n);
void SioSpanSkip(SioSpan *s, size_t n);
