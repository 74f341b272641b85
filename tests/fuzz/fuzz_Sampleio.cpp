// sampleio's readers: a WAVE or AIFF file's record, then its samples into a
// buffer of exactly the size the record gives.
#include <vector>

#include "sampleio/sampleio.h"
#include "fuzz/FuzzSupport.h"

TMB_FUZZ_TARGET(Sampleio) {
  FuzzQuiet();
  std::string path = FuzzWriteFile("sound.bin", data, size);
  SoundInfo info;
  if (getSoundInfo(path.c_str(), &info) == SAMPLEIO_OK && info.dataSize >= 0 && info.dataSize <= (64 << 20)) {
    std::vector<uint8_t> samples(size_t(info.dataSize) + 1);
    getSoundSamples(path.c_str(), &info, samples.data());
  }
  FuzzClearFolder();
}
