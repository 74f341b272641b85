// The four exported calls: detect the file kind, run its header reader,
// fetch the samples, and hand the record over only when everything worked.
#include "sampleio/sampleio.h"

#include <cstring>

#include "sampleio/SioAiff.h"
#include "sampleio/SioRecord.h"
#include "sampleio/SioWave.h"

// Picks the reader by the form's first bytes; anything else is not readable.
static int SioReadHeader(SioInFile *file, SioSoundHeader *header) {
  uint8_t magic[4];
  if (SioInFileReadAt(file, 0, magic, sizeof magic) != 0)
    return -1;
  if (std::memcmp(magic, "RIFF", 4) == 0)
    return SioWaveReadHeader(file, header);
  if (std::memcmp(magic, "FORM", 4) == 0)
    return SioAiffReadHeader(file, header);
  return -1;
}

static int SioReadSound(const char *path, SoundInfo *info, void *samples) {
  SioInFile file;
  if (SioInFileOpen(&file, path) != 0)
    return SAMPLEIO_CANNOT_OPEN;
  SioSoundHeader header;
  int result = SioReadHeader(&file, &header) == 0 ? SAMPLEIO_OK : SAMPLEIO_BAD_FILE;
  if (result == SAMPLEIO_OK && samples && header.info.dataSize > 0) {
    uint8_t *bytes = (uint8_t *)samples;
    size_t n = (size_t)header.info.dataSize;
    if (SioSamplesRead(&file, header.dataPos, bytes, n, header.coding) != 0)
      result = SAMPLEIO_BAD_FILE;
  }
  SioInFileClose(&file);
  if (result == SAMPLEIO_OK && info)
    *info = header.info;
  return result;
}

int getSoundInfo(const char *path, SoundInfo *info) { return SioReadSound(path, info, nullptr); }

int getSoundSamples(const char *path, SoundInfo *info, void *samples) {
  return SioReadSound(path, info, samples);
}

int writeWaveFile(const char *path, const SoundInfo *info, const void *samples) {
  return info ? SioWaveWrite(path, info, samples) : SAMPLEIO_BAD_FILE;
}

int writeAiffFile(const char *path, const SoundInfo *info, const void *samples) {
  return info ? SioAiffWrite(path, info, samples) : SAMPLEIO_BAD_FILE;
}
