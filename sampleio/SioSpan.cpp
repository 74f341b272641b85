/*
 * The big-endian readers and the skip all go through one bounds check, which moves the cursor only
 * on success. Once it fails, the span stays bad and later reads yield 0 even where bytes remain.
 */
#include "sampleio/SioSpan.h"

#include "sampleio/SioBytes.h"

SioSpan SioSpanInit(const uint8_t *data, size_t size) { return SioSpan{data, size, 0, false}; }

// The start of n readable bytes, or null (span marked bad) when fewer remain.
static const uint8_t *SioSpanTake(SioSpan *s, size_t n) {
  // Subtracting from size cannot wrap because pos never passes size, whereas pos + n could for a
  // huge n.
  if (s->bad || n > s->size - s->pos) {
    s->bad = true;
    return nullptr;
  }
  const uint8_t *p = s->data + s->pos;
  s->pos += n;
  return p;
}

uint8_t SioSpanReadU8(SioSpan *s) {
  const uint8_t *p = SioSpanTake(s, 1);
  return p ? p[0] : 0;
}

uint16_t SioSpanReadU16BE(SioSpan *s) {
  const uint8_t *p = SioSpanTake(s, 2);
  return p ? SioGetU16BE(p) : 0;
}

uint32_t SioSpanReadU32BE(SioSpan *s) {
  const uint8_t *p = SioSpanTake(s, 4);
  return p ? SioGetU32BE(p) : 0;
}

void SioSpanSkipBytes(SioSpan *s, size_t n) { SioSpanTake(s, n); }
