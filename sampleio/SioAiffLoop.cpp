/*
 * Collects the markers and the sustain loop into one SioAiffLoopParts, then turns them into a
 * start and an end frame once the parsers have run. Whether that range fits the sound is left to
 * the caller.
 */
#include "sampleio/SioAiffLoop.h"

#include "sampleio/SioBytes.h"
#include "sampleio/SioSpan.h"

void SioAiffLoopParseMark(const uint8_t *body, size_t n, SioAiffLoopParts *parts) {
  SioSpan s = SioSpanInit(body, n);
  uint16_t count = SioSpanReadU16BE(&s);
  for (uint16_t i = 0; i < count; ++i) {
    SioAiffMarker marker;
    marker.id = SioSpanReadU16BE(&s);
    marker.position = SioSpanReadU32BE(&s);
    // A length of 8 skips 9 bytes and a length of 7 skips 7, so length byte and name together take
    // 10 or 8.
    uint8_t nameLength = SioSpanReadU8(&s);
    // The name is a Pascal string padded to an even total length.
    SioSpanSkipBytes(&s, nameLength + ((nameLength & 1) ? 0 : 1));
    if (s.bad)
      return;
    parts->markers.push_back(marker);
  }
}

void SioAiffLoopParseInst(const uint8_t *body, size_t n, SioAiffLoopParts *parts) {
  const size_t kSustainAt = 8;
  if (n < kSustainAt + 6)
    return;
  parts->haveInst = true;
  parts->sustainMode = SioGetU16BE(body + kSustainAt);
  parts->sustainBegin = SioGetU16BE(body + kSustainAt + 2);
  parts->sustainEnd = SioGetU16BE(body + kSustainAt + 4);
}

// With duplicate ids the first marker in file order wins.
static const SioAiffMarker *SioAiffLoopFindMarker(const SioAiffLoopParts *parts, uint16_t id) {
  for (const SioAiffMarker &m : parts->markers)
    if (m.id == id)
      return &m;
  return nullptr;
}

void SioAiffLoopResolve(const SioAiffLoopParts *parts, uint32_t *start, uint32_t *end) {
  *start = *end = 0;
  if (parts->haveInst && parts->sustainMode != 1)
    return;
  const SioAiffMarker *begin = nullptr, *finish = nullptr;
  if (parts->haveInst) {
    begin = SioAiffLoopFindMarker(parts, parts->sustainBegin);
    finish = SioAiffLoopFindMarker(parts, parts->sustainEnd);
  }
  // One missing marker replaces both, so a marker found by id is not paired with one taken by
  // position.
  if ((!begin || !finish) && parts->markers.size() >= 2) {
    begin = &parts->markers[0];
    finish = &parts->markers[1];
  }
  if (begin && finish) {
    *start = begin->position;
    *end = finish->position;
  }
}
