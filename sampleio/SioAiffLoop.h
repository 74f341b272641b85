// The loop of an AIFF file: the sustain loop of the INST chunk names two
// markers of the MARK chunk by id. Both chunks are gathered during the walk
// and resolved at the end, so their order in the file does not matter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct SioAiffMarker {
  uint16_t id;
  uint32_t position;
};

struct SioAiffLoopParts {
  bool haveInst;
  uint16_t sustainMode; // 1 forward
  uint16_t sustainBegin;
  uint16_t sustainEnd;
  std::vector<SioAiffMarker> markers; // in file order
};

// Parses a MARK body; markers cut short by the end of the body are dropped.
void SioAiffLoopParseMark(const uint8_t *body, size_t n, SioAiffLoopParts *parts);
// Parses an INST body; one too short to hold the sustain loop is ignored.
void SioAiffLoopParseInst(const uint8_t *body, size_t n, SioAiffLoopParts *parts);
// The loop in frames: a forward sustain loop through its marker ids, else the
// first and second marker; 0, 0 when the INST chunk asks for no forward loop.
void SioAiffLoopResolve(const SioAiffLoopParts *parts, uint32_t *start, uint32_t *end);
