/*
 * Reading walks the chunks until it has both the format fields and the place of the samples, then
 * fills the record without loading sample data. Writing checks the record first, builds the header
 * on the stack and hands it over with the caller's samples as one image. Both directions ask for a
 * sign flip for 8-bit data only.
 */
#include "sampleio/SioWave.h"

#include <cstring>

#include "sampleio/SioBytes.h"
#include "sampleio/SioChunk.h"

static const size_t kSioWaveFmtBytes = 16;
static const size_t kSioWaveHeaderBytes = 44;

int SioWaveReadHeader(SioInFile *file, SioSoundHeader *header) {
  SioChunkWalk walk;
  char formType[4];
  if (SioChunkOpenForm(file, "RIFF", false, formType, &walk) != 0 || std::memcmp(formType, "WAVE", 4) != 0)
    return -1;
  uint8_t fmt[kSioWaveFmtBytes];
  bool haveFmt = false, haveData = false;
  SioChunk chunk, data{};
  // Stops once both chunks are found; the first of each kind wins, and a later duplicate is passed
  // over.
  while ((!haveFmt || !haveData) && SioChunkReadNext(&walk, &chunk) == 0) {
    if (!haveFmt && SioChunkHasId(&chunk, "fmt ")) {
      if (SioChunkReadBody(file, &chunk, fmt, sizeof fmt) != sizeof fmt)
        return -1;
      haveFmt = true;
    } else if (!haveData && SioChunkHasId(&chunk, "data")) {
      data = chunk;
      haveData = true;
    }
  }
  if (!haveFmt || !haveData)
    return -1;
  SoundInfo *info = &header->info;
  *info = SoundInfo{};
  info->channels = SioGetU16LE(fmt + 2);
  info->sampleRate = (int32_t)SioGetU32LE(fmt + 4);
  info->bitsPerSample = SioGetU16LE(fmt + 14);
  // A stored rate of 2^31 or more turns negative in the cast and is refused here.
  if (info->sampleRate < 0)
    return -1;
  uint32_t frameBytes = (uint32_t)info->channels * (uint32_t)(info->bitsPerSample / 8);
  if (SioRecordSetFrames(info, UINT64_MAX, data.bodySize, frameBytes) != 0)
    return -1;
  header->dataPos = data.bodyPos;
  header->coding = info->bitsPerSample == 8 ? SIO_SAMPLES_FLIP_SIGN : SIO_SAMPLES_AS_IS;
  return 0;
}

int SioWaveWrite(const char *path, const SoundInfo *info, const void *samples) {
  SioWriteLayout layout;
  if (SioRecordCheckWrite(info, samples, &layout) != 0)
    return SAMPLEIO_BAD_FILE;
  uint8_t head[kSioWaveHeaderBytes];
  uint8_t *p = SioPutBytes(head, "RIFF", 4);
  // The RIFF size leaves out its own 8 bytes of id and size, hence 44 - 8 = 36. With 3 data bytes
  // and 1 pad byte it is 40, while the data chunk's size below stays 3.
  p = SioPutU32LE(p, 36 + layout.dataBytes + layout.padBytes);
  p = SioPutBytes(p, "WAVEfmt ", 8);
  p = SioPutU32LE(p, kSioWaveFmtBytes);
  p = SioPutU16LE(p, 1); // PCM
  p = SioPutU16LE(p, (uint16_t)info->channels);
  p = SioPutU32LE(p, (uint32_t)info->sampleRate);
  p = SioPutU32LE(p, (uint32_t)info->sampleRate * layout.blockAlign);
  p = SioPutU16LE(p, (uint16_t)layout.blockAlign);
  p = SioPutU16LE(p, (uint16_t)info->bitsPerSample);
  p = SioPutBytes(p, "data", 4);
  SioPutU32LE(p, layout.dataBytes);
  SioFileImage image{head, sizeof head, (const uint8_t *)samples, layout.dataBytes,
                     layout.bytesPerSample == 1 ? SIO_SAMPLES_FLIP_SIGN : SIO_SAMPLES_AS_IS, nullptr, 0};
  return SioSamplesWriteFile(path, &image);
}
