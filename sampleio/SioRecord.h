// Sizes derived from a SoundInfo record, computed in 64 bits, for the readers
// (filling the record from what a file holds) and the writers (checking that a
// record can be written and sizing every header field from it).
#pragma once

#include <cstdint>

#include "sampleio/SioSamples.h"
#include "sampleio/sampleio.h"

// What a writer needs: every value fits its 32-bit file field.
struct SioWriteLayout {
  uint32_t bytesPerSample; // 1 or 2
  uint32_t blockAlign;     // bytes per frame
  uint32_t dataBytes;      // numFrames x blockAlign
  uint32_t padBytes;       // 1 after odd-sized data, else 0
};

// 0 when the record can be written: 8- or 16-bit samples, at least one
// channel, a positive rate, dataSize equal to the computed data size, samples
// present when there is data, and sizes that fit the file fields. Else -1.
int SioRecordCheckWrite(const SoundInfo *info, const void *samples, SioWriteLayout *layout);

// 0 <= loopStart < loopEnd <= numFrames.
bool SioRecordLoopFits(const SoundInfo *info);

// Sets numFrames (at most the frames whose bytes are present), dataSize and
// the loop (dropped unless loopStart < loopEnd <= numFrames). -1 when the
// sizes do not fit the record's 32-bit fields.
int SioRecordSetFrames(SoundInfo *info, uint64_t frames, uint64_t bytesPresent, uint32_t frameBytes);

// What a header reader learns: the record and how to fetch the samples.
struct SioSoundHeader {
  SoundInfo info;
  uint64_t dataPos;
  SioSampleCoding coding;
};
