/*
 * Checks and derives the sizes in a SoundInfo: writers get a layout only if the record agrees with
 * itself, readers get a frame count cut to the data present. Products are range-checked before
 * they are narrowed.
 */
#include "sampleio/SioRecord.h"

#include <algorithm>

int SioRecordCheckWrite(const SoundInfo *info, const void *samples, SioWriteLayout *layout) {
  if (info->bitsPerSample != 8 && info->bitsPerSample != 16)
    return -1;
  if (info->channels < 1 || info->sampleRate < 1 || info->numFrames < 0)
    return -1;
  uint64_t bytesPerSample = (uint64_t)info->bitsPerSample / 8;
  uint64_t blockAlign = (uint64_t)info->channels * bytesPerSample;
  uint64_t dataBytes = (uint64_t)info->numFrames * blockAlign;
  if (blockAlign > 0xFFFF || (uint64_t)info->sampleRate * blockAlign > 0xFFFFFFFFu)
    return -1;
  // dataSize is at most INT32_MAX, which leaves room for every header in a
  // 32-bit form size.
  if ((int64_t)info->dataSize != (int64_t)dataBytes)
    return -1;
  if (dataBytes > 0 && !samples)
    return -1;
  layout->bytesPerSample = (uint32_t)bytesPerSample;
  layout->blockAlign = (uint32_t)blockAlign;
  layout->dataBytes = (uint32_t)dataBytes;
  layout->padBytes = (uint32_t)(dataBytes & 1);
  return 0;
}

bool SioRecordLoopFits(const SoundInfo *info) {
  return info->loopStart >= 0 && info->loopStart < info->loopEnd && info->loopEnd <= info->numFrames;
}

int SioRecordSetFrames(SoundInfo *info, uint64_t frames, uint64_t bytesPresent, uint32_t frameBytes) {
  // No bytes per frame, from 0 channels or 0 bits, means no frames and avoids a division by 0.
  // Otherwise 1000 frames of 4 bytes with 3002 bytes present become 750.
  if (frameBytes == 0)
    frames = 0;
  else
    frames = std::min<uint64_t>(frames, bytesPresent / frameBytes);
  uint64_t dataBytes = 0;
  // Other sample sizes keep their frame count but get a dataSize of 0.
  if (info->bitsPerSample == 8 || info->bitsPerSample == 16)
    dataBytes = frames * (uint64_t)info->channels * (uint64_t)(info->bitsPerSample / 8);
  if (frames > INT32_MAX || dataBytes > INT32_MAX)
    return -1;
  info->numFrames = (int32_t)frames;
  info->dataSize = (int32_t)dataBytes;
  // Needs the new numFrames: a loop ending at frame 800 is dropped when only 750 are present.
  if (!SioRecordLoopFits(info))
    info->loopStart = info->loopEnd = 0;
  return 0;
}
