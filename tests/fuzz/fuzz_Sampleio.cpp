// sampleio's readers and writers. The input's first byte chooses what lies
// at the path read (two bits: the rest of the input as a file, a FIFO, a
// device or a folder) and where the sound read is written back (two bits:
// nowhere, new files, FIFOs or a device). A WAVE or AIFF file's record, then
// its samples into a buffer of exactly the size the record gives, then those
// samples as a WAVE and an AIFF file. Only regular files are sound: anything
// else, read or written, is refused (opening a FIFO would hang the call).
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "sampleio/sampleio.h"
#include "fuzz/FuzzSupport.h"

namespace {

enum SioFuzzKind { SIO_FUZZ_NONE, SIO_FUZZ_NEW, SIO_FUZZ_FILE, SIO_FUZZ_FIFO, SIO_FUZZ_DEVICE, SIO_FUZZ_FOLDER };
const SioFuzzKind kReadFrom[4] = {SIO_FUZZ_FILE, SIO_FUZZ_FIFO, SIO_FUZZ_DEVICE, SIO_FUZZ_FOLDER};
const SioFuzzKind kWriteTo[4] = {SIO_FUZZ_NONE, SIO_FUZZ_NEW, SIO_FUZZ_FIFO, SIO_FUZZ_DEVICE};

// A path of the kind inside FuzzFolder (a device's is its own): a file
// holding bytes, a FIFO, a folder, or nothing yet.
std::string SioFuzzPath(SioFuzzKind kind, const std::string &name, const std::string &bytes) {
  const std::string path = FuzzFolder() + name;
  switch (kind) {
  case SIO_FUZZ_FILE:
    return FuzzWriteFile(name, bytes);
  case SIO_FUZZ_FIFO:
    if (mkfifo(path.c_str(), 0600) != 0)
      abort();  // the harness cannot go on without its FIFO
    return path;
  case SIO_FUZZ_DEVICE:
    return "/dev/null";
  case SIO_FUZZ_FOLDER:
    std::filesystem::create_directory(path);
    return path;
  default:
    return path;
  }
}

void SioFuzzWriteBack(SioFuzzKind to, const SoundInfo &info, const void *samples) {
  const struct {
    int (*write)(const char *, const SoundInfo *, const void *);
    const char *name;
  } writers[] = {{writeWaveFile, "written.wav"}, {writeAiffFile, "written.aif"}};
  for (const auto &writer : writers) {
    const std::string path = SioFuzzPath(to, writer.name, "");
    if (writer.write(path.c_str(), &info, samples) == SAMPLEIO_OK && to != SIO_FUZZ_NEW)
      abort();  // a FIFO or a device taken for a sound file
  }
}

}  // namespace

TMB_FUZZ_TARGET(Sampleio) {
  FuzzQuiet();
  const uint8_t mode = size ? data[0] : 0;
  const std::string bytes = size ? std::string(reinterpret_cast<const char *>(data) + 1, size - 1) : "";
  const SioFuzzKind from = kReadFrom[mode & 3], to = kWriteTo[mode >> 2 & 3];
  const std::string path = SioFuzzPath(from, "sound.bin", bytes);
  SoundInfo info;
  const int read = getSoundInfo(path.c_str(), &info);
  if (from != SIO_FUZZ_FILE && read != SAMPLEIO_CANNOT_OPEN)
    abort();  // a FIFO, a device or a folder taken for a sound file
  if (read == SAMPLEIO_OK && info.dataSize >= 0 && info.dataSize <= (64 << 20)) {
    std::vector<uint8_t> samples(size_t(info.dataSize) + 1);
    if (getSoundSamples(path.c_str(), &info, samples.data()) == SAMPLEIO_OK && to != SIO_FUZZ_NONE)
      SioFuzzWriteBack(to, info, samples.data());
  }
  FuzzClearFolder();
}
