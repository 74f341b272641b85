/*
 * Turns an AIFF file into a SoundInfo plus the place of its samples, and a SoundInfo with samples
 * back into an AIFF file. Reading gathers the needed chunks into one SioAiffParts and interprets
 * them only after the walk, since the loop and the frame count each depend on more than one chunk.
 * Writing checks the record, builds the header and loop chunks in fixed-size stack buffers and
 * hands them with the caller's samples to SioSamplesWriteFile. The size constants must match the
 * chains of puts byte for byte, because the puts check no bounds.
 */
#include "sampleio/SioAiff.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "sampleio/SioAiffLoop.h"
#include "sampleio/SioBytes.h"
#include "sampleio/SioChunk.h"
#include "sampleio/SioExtended.h"

static const size_t kSioAiffCommBytes = 18;
static const size_t kSioAiffHeadBytes = 12 + 8 + kSioAiffCommBytes + 16;
static const size_t kSioAiffInstBytes = 20;
// 2 bytes for the marker count, then two markers of 16 each: id 2, position 4, name length 1, name
// 8, pad 1.
static const size_t kSioAiffMarkBytes = 34;
static const size_t kSioAiffLoopBytes = 8 + kSioAiffInstBytes + 8 + kSioAiffMarkBytes;
// 65535 markers with the longest names: nothing beyond can be a marker.
static const size_t kSioAiffMarkMaxBytes = 2 + 65535 * (6 + 256);

struct SioAiffParts {
  bool haveComm;
  uint8_t comm[kSioAiffCommBytes];
  bool haveSsnd;
  uint64_t dataPos;
  uint64_t dataBytes;
  bool haveMark;
  SioAiffLoopParts loop;
};

// A chunk too short for its offset and block size, or with an offset past its end, still counts as
// found but holds no data, so the sound ends up with 0 frames. Otherwise a body of 108 bytes with
// offset 4 gives 96 data bytes, starting 12 bytes into the body.
static void SioAiffTakeSsnd(SioInFile *file, const SioChunk *chunk, SioAiffParts *parts) {
  uint8_t head[8];
  parts->haveSsnd = true;
  parts->dataPos = chunk->bodyPos;
  parts->dataBytes = 0;
  if (SioChunkReadBody(file, chunk, head, sizeof head) != sizeof head)
    return;
  uint64_t offset = SioGetU32BE(head);
  // 8 bytes were read, so bodySize is at least 8 and the subtraction cannot wrap.
  if (offset > chunk->bodySize - 8)
    return;
  parts->dataPos = chunk->bodyPos + 8 + offset;
  parts->dataBytes = chunk->bodySize - 8 - offset;
}

static void SioAiffTakeMark(SioInFile *file, const SioChunk *chunk, SioAiffParts *parts) {
  std::vector<uint8_t> body((size_t)std::min<uint64_t>(chunk->bodySize, kSioAiffMarkMaxBytes));
  size_t got = SioChunkReadBody(file, chunk, body.data(), body.size());
  SioAiffLoopParseMark(body.data(), got, &parts->loop);
  parts->haveMark = true;
}

static void SioAiffTakeInst(SioInFile *file, const SioChunk *chunk, SioAiffParts *parts) {
  uint8_t body[kSioAiffInstBytes];
  size_t got = SioChunkReadBody(file, chunk, body, sizeof body);
  SioAiffLoopParseInst(body, got, &parts->loop);
}

// Gathers the first chunk of each kind that matters.
static void SioAiffWalk(SioInFile *file, SioChunkWalk *walk, SioAiffParts *parts) {
  SioChunk chunk;
  // A COMM or INST too short to use leaves its flag unset, so a later one is still tried; the
  // first SSND and the first MARK count whatever they hold.
  while (SioChunkReadNext(walk, &chunk) == 0) {
    if (!parts->haveComm && SioChunkHasId(&chunk, "COMM"))
      parts->haveComm = SioChunkReadBody(file, &chunk, parts->comm, kSioAiffCommBytes) == kSioAiffCommBytes;
    else if (!parts->haveSsnd && SioChunkHasId(&chunk, "SSND"))
      SioAiffTakeSsnd(file, &chunk, parts);
    else if (!parts->haveMark && SioChunkHasId(&chunk, "MARK"))
      SioAiffTakeMark(file, &chunk, parts);
    else if (!parts->loop.haveInst && SioChunkHasId(&chunk, "INST"))
      SioAiffTakeInst(file, &chunk, parts);
  }
}

int SioAiffReadHeader(SioInFile *file, SioSoundHeader *header) {
  SioChunkWalk walk;
  char formType[4];
  if (SioChunkOpenForm(file, "FORM", true, formType, &walk) != 0 || std::memcmp(formType, "AIFF", 4) != 0)
    return -1;
  SioAiffParts parts{};
  SioAiffWalk(file, &walk, &parts);
  if (!parts.haveComm)
    return -1;
  SoundInfo *info = &header->info;
  *info = SoundInfo{};
  info->channels = SioGetU16BE(parts.comm);
  uint32_t frames = SioGetU32BE(parts.comm + 2);
  info->bitsPerSample = SioGetU16BE(parts.comm + 6);
  if (SioExtendedToRate(parts.comm + 8, &info->sampleRate) != 0)
    return -1;
  // A sound of 0 frames may come without SSND; dataPos and dataBytes then stay 0.
  if (!parts.haveSsnd && frames > 0)
    return -1;
  uint32_t loopStart, loopEnd;
  SioAiffLoopResolve(&parts.loop, &loopStart, &loopEnd);
  // Positions too large for the signed fields are left out. SioRecordSetFrames checks the others
  // against the frame count, so it must run after the loop, channels and sample size are set.
  if (loopStart <= INT32_MAX && loopEnd <= INT32_MAX) {
    info->loopStart = (int32_t)loopStart;
    info->loopEnd = (int32_t)loopEnd;
  }
  // Sample points take whole bytes: 12 bits take two.
  uint32_t frameBytes = (uint32_t)info->channels * (((uint32_t)info->bitsPerSample + 7) / 8);
  if (SioRecordSetFrames(info, frames, parts.dataBytes, frameBytes) != 0)
    return -1;
  header->dataPos = parts.dataPos;
  header->coding = info->bitsPerSample == 16 ? SIO_SAMPLES_SWAP_16 : SIO_SAMPLES_AS_IS;
  return 0;
}

static uint8_t *SioAiffPutMarker(uint8_t *p, uint16_t id, int32_t position, const char *name) {
  p = SioPutU16BE(p, id);
  p = SioPutU32BE(p, (uint32_t)position);
  p = SioPutU8(p, 8);
  p = SioPutBytes(p, name, 8);
  return SioPutU8(p, 0); // pads the name to an even length
}

// INST with one forward sustain loop from marker 1 to marker 2, then MARK.
static void SioAiffBuildLoop(const SoundInfo *info, uint8_t out[kSioAiffLoopBytes]) {
  // These 6 bytes and the gain put the sustain loop at offset 8 of the body, where
  // SioAiffLoopParseInst reads it.
  static const uint8_t kNotesAndVelocities[6] = {64, 0, 0, 127, 0, 127};
  uint8_t *p = SioPutBytes(out, "INST", 4);
  p = SioPutU32BE(p, kSioAiffInstBytes);
  p = SioPutBytes(p, kNotesAndVelocities, sizeof kNotesAndVelocities);
  p = SioPutU16BE(p, 0); // gain
  p = SioPutU16BE(p, 1); // sustain loop: forward, markers 1 to 2
  p = SioPutU16BE(p, 1);
  p = SioPutU16BE(p, 2);
  p = SioPutU16BE(p, 0); // release loop: none
  p = SioPutU16BE(p, 0);
  p = SioPutU16BE(p, 0);
  p = SioPutBytes(p, "MARK", 4);
  p = SioPutU32BE(p, kSioAiffMarkBytes);
  p = SioPutU16BE(p, 2);
  p = SioAiffPutMarker(p, 1, info->loopStart, "beg loop");
  SioAiffPutMarker(p, 2, info->loopEnd, "end loop");
}

int SioAiffWrite(const char *path, const SoundInfo *info, const void *samples) {
  SioWriteLayout layout;
  bool looped = info->loopEnd != 0;
  // Checked before the file is opened, so a refused record leaves what is at path untouched. A
  // loopEnd of 0 means no loop, whatever loopStart holds.
  if (SioRecordCheckWrite(info, samples, &layout) != 0 || (looped && !SioRecordLoopFits(info)))
    return SAMPLEIO_BAD_FILE;
  uint8_t loop[kSioAiffLoopBytes];
  if (looped)
    SioAiffBuildLoop(info, loop);
  uint32_t loopBytes = looped ? (uint32_t)kSioAiffLoopBytes : 0;
  uint8_t head[kSioAiffHeadBytes];
  uint8_t *p = SioPutBytes(head, "FORM", 4);
  // Counts the bytes after this field: 5 frames of 8-bit mono with a loop give 46 + 5 + 1 + 70 =
  // 122. The SSND size below is 8 + 5 = 13, without the pad.
  p = SioPutU32BE(p, (uint32_t)(kSioAiffHeadBytes - 8) + layout.dataBytes + layout.padBytes + loopBytes);
  p = SioPutBytes(p, "AIFFCOMM", 8);
  p = SioPutU32BE(p, kSioAiffCommBytes);
  p = SioPutU16BE(p, (uint16_t)info->channels);
  p = SioPutU32BE(p, (uint32_t)info->numFrames);
  p = SioPutU16BE(p, (uint16_t)info->bitsPerSample);
  SioExtendedFromRate((uint32_t)info->sampleRate, p);
  p = SioPutBytes(p + 10, "SSND", 4);
  p = SioPutU32BE(p, 8 + layout.dataBytes);
  p = SioPutU32BE(p, 0); // offset
  SioPutU32BE(p, 0);     // block size
  SioFileImage image{head, sizeof head, (const uint8_t *)samples, layout.dataBytes,
                     layout.bytesPerSample == 2 ? SIO_SAMPLES_SWAP_16 : SIO_SAMPLES_AS_IS,
                     looped ? loop : nullptr, loopBytes};
  return SioSamplesWriteFile(path, &image);
}
