// Walks the chunks of a RIFF or IFF form: an id of four bytes, a 32-bit size
// (little-endian in RIFF, big-endian in IFF), the body, and a pad byte after a
// body of odd size. Every body is bounded by the end of the file, and every
// step moves forward, so a walk always ends.
// Files of an earlier writer left out the pad byte; where the four bytes right
// after an odd body are a plausible chunk id, the walk takes them as the next
// chunk instead of skipping a pad.
#pragma once

#include <cstdint>

#include "sampleio/SioFile.h"

struct SioChunk {
  char id[4];
  uint32_t declaredSize;
  uint64_t bodyPos;
  uint64_t bodySize; // declaredSize cut to the bytes present
};

struct SioChunkWalk {
  SioInFile *file;
  bool bigEndian;
  uint64_t next;
  uint64_t end;
};

// Reads the 12-byte form header at the start of the file: the container id
// (e.g. "RIFF") and the form type (e.g. "WAVE"). 0 when the container id
// matches; walk then covers the form's chunks.
int SioChunkOpenForm(SioInFile *file, const char *containerId, bool bigEndian, char formType[4],
                     SioChunkWalk *walk);
// 0 with the next chunk, or -1 at the end of the form.
int SioChunkReadNext(SioChunkWalk *walk, SioChunk *chunk);
bool SioChunkHasId(const SioChunk *chunk, const char *id);
// Reads up to n bytes from the start of the body; returns how many were read.
size_t SioChunkReadBody(SioInFile *file, const SioChunk *chunk, uint8_t *buf, size_t n);
