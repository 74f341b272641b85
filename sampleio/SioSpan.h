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

SioSpan SioSpanInit(const uint8_t *data, size_t size);
uint8_t SioSpanReadU8(SioSpan *s);
uint16_t SioSpanReadU16BE(SioSpan *s);
uint32_t SioSpanReadU32BE(SioSpan *s);
void SioSpanSkipBytes(SioSpan *s, size_t n);
