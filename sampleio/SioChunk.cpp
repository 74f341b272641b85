#include "sampleio/SioChunk.h"

#include <algorithm>
#include <cstring>

#include "sampleio/SioBytes.h"

static uint32_t SioChunkGetSize(const SioChunkWalk *walk, const uint8_t *p) {
  return walk->bigEndian ? SioGetU32BE(p) : SioGetU32LE(p);
}

int SioChunkOpenForm(SioInFile *file, const char *containerId, bool bigEndian, char formType[4],
                     SioChunkWalk *walk) {
  uint8_t head[12];
  if (SioInFileReadAt(file, 0, head, sizeof head) != 0 || std::memcmp(head, containerId, 4) != 0)
    return -1;
  std::memcpy(formType, head + 8, 4);
  walk->file = file;
  walk->bigEndian = bigEndian;
  walk->next = 12;
  // The form size is not trusted: writers that stream leave it 0 or too
  // large, and some count a missing pad. The chunks run to the end of file.
  walk->end = file->size;
  return 0;
}

// Printable ASCII, not starting with a space: what chunk ids are made of.
static bool SioChunkIdLooksValid(const uint8_t id[4]) {
  if (id[0] == ' ')
    return false;
  for (int i = 0; i < 4; ++i)
    if (id[i] < 0x20 || id[i] > 0x7E)
      return false;
  return true;
}

// Where the chunk after an odd-sized body begins: after the pad byte, unless
// the pad is missing and the next id follows at once.
static uint64_t SioChunkAfterOddBody(SioChunkWalk *walk, uint64_t bodyEnd) {
  uint8_t id[4];
  if (bodyEnd + 8 <= walk->end && SioInFileReadAt(walk->file, bodyEnd, id, 4) == 0 &&
      SioChunkIdLooksValid(id))
    return bodyEnd;
  return bodyEnd + 1;
}

int SioChunkReadNext(SioChunkWalk *walk, SioChunk *chunk) {
  uint8_t head[8];
  if (walk->next + 8 > walk->end || SioInFileReadAt(walk->file, walk->next, head, 8) != 0)
    return -1;
  std::memcpy(chunk->id, head, 4);
  chunk->declaredSize = SioChunkGetSize(walk, head + 4);
  chunk->bodyPos = walk->next + 8;
  chunk->bodySize = std::min<uint64_t>(chunk->declaredSize, walk->end - chunk->bodyPos);
  uint64_t bodyEnd = chunk->bodyPos + chunk->declaredSize;
  walk->next = (chunk->declaredSize & 1) ? SioChunkAfterOddBody(walk, bodyEnd) : bodyEnd;
  return 0;
}

bool SioChunkHasId(const SioChunk *chunk, const char *id) { return std::memcmp(chunk->id, id, 4) == 0; }

size_t SioChunkReadBody(SioInFile *file, const SioChunk *chunk, uint8_t *buf, size_t n) {
  size_t take = (size_t)std::min<uint64_t>(n, chunk->bodySize);
  return SioInFileReadAt(file, chunk->bodyPos, buf, take) == 0 ? take : 0;
}
