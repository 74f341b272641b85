/*
 * Turns WAV images or raw PCM blocks into OpenAL buffers and shares the samples through
 * g_sampleList. CreateFromWav looks there by base name first, then loads the file, has Ds2WavCheck
 * walk its chunks and hands the image to ALUT. CreateWithData instead lists a zeroed block at
 * once, to be filled and described before CreateBufferFromData uploads it. A buffer lives only as
 * long as its device, so after a shutdown ForgetBuffer drops the name while the sample itself
 * stays.
 */
#include "Src/Ds2Sample.h"

#include <memory>

#include <AL/alut.h>
#include <cstring>

#include "Src/Ds2Device.h"
#include "Src/SlFile.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "platform/sys/PlatHeap.h"

namespace {

// Puts little-endian bytes together whatever the host's order or alignment: 44 AC 00 00 gives 0x44
// + 0xAC00 = 44100. The top byte is widened to unsigned first, to keep its shift out of an int's
// sign bit.
uint32_t Ds2ReadU32(const unsigned char *p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t Ds2ReadU16(const unsigned char *p) { return uint16_t(p[0] | p[1] << 8); }

bool Ds2WavFmtOk(const unsigned char *fmt, uint32_t length) {
  // The last field read, bits per sample, ends at byte 16.
  if (length < 16)
    return false;
  uint16_t format = Ds2ReadU16(fmt);
  uint16_t channels = Ds2ReadU16(fmt + 2);
  uint32_t rate = Ds2ReadU32(fmt + 4);
  uint16_t bits = Ds2ReadU16(fmt + 14);
  if (channels < 1 || channels > 2 || rate == 0)
    return false;
  if (format == 1)
    return bits == 8 || bits == 16;
  return format == 7 && bits == 8;
}

}  // namespace

// The chunk walk ALUT performs, with every read bounded. Offsets are 64-bit
// so a hostile chunk length cannot wrap them.
int Ds2WavCheck(const void *image, int size) {
  const unsigned char *p = static_cast<const unsigned char *>(image);
  if (!p || size < 12 || memcmp(p, "RIFF", 4) != 0 || memcmp(p + 8, "WAVE", 4) != 0)
    return -1;
  uint64_t end = uint64_t(size);
  uint64_t at = 12;
  bool haveFmt = false;
  uint32_t frameBytes = 1;
  while (at + 8 <= end) {
    uint32_t length = Ds2ReadU32(p + at + 4);
    const unsigned char *body = p + at + 8;
    if (at + 8 + length > end)
      return -1;
    if (memcmp(p + at, "fmt ", 4) == 0) {
      if (!Ds2WavFmtOk(body, length))
        return -1;
      haveFmt = true;
      // 1, 2 or 4 after the format check, so never a zero divisor: 16-bit stereo gives 2 * (16 /
      // 8) = 4, and a data chunk of 10 bytes is refused.
      frameBytes = Ds2ReadU16(body + 2) * (Ds2ReadU16(body + 14) / 8);
    } else if (memcmp(p + at, "data", 4) == 0) {
      return (haveFmt && length > 0 && length % frameBytes == 0) ? 0 : -1;
    }
    // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + uint64_t(length) + (length & 1);
  }
  return -1;
}

DS2SAMPLE::DS2SAMPLE()
    : channels(1), bits(16), rate(44100), byteSize(0), voiceCount(0), data(nullptr), dataSize(0), buffer(0) {}

DS2SAMPLE::~DS2SAMPLE() {
  // Voices hold references, so none should play this buffer still; stopping
  // them first keeps a buffer from being deleted while attached.
  Ds2StopSample(this);
  // With sound off the name belongs to a closed device and must not be deleted.
  if (buffer && Ds2IsEnabled())
    alDeleteBuffers(1, &buffer);
  PlatHeapUnhold(bufferCharge);
  SlFree(data);
}

void DS2SAMPLE::ForgetBuffer() {
  buffer = 0;
  PlatHeapUnhold(bufferCharge);
  // Zeroed so that the destructor does not give the same charge back twice.
  bufferCharge = 0;
}

bool DS2SAMPLE::CreateBuffer(void *fileImage, int size) {
  const std::unique_ptr<void, void (*)(void *)> image(fileImage, SlFree);  // also when refused inside
  return CreateBufferFrom(image.get(), size);
}

bool DS2SAMPLE::CreateBufferFrom(const void *fileImage, int size) {
  const char *refusal = nullptr;
  if (!Ds2IsEnabled())
    refusal = "sound is off";
  else if (Ds2WavCheck(fileImage, size) != 0)
    refusal = "not a playable WAV";
  if (refusal) {
    SlLog(SLLOG_INFO, " [%s] ", refusal);
    return false;
  }
  // Reading the error also clears it; ALUT refuses to work with an OpenAL error pending.
  ALenum before = alGetError();
  buffer = alutCreateBufferFromFileImage(fileImage, size);
  if (buffer == AL_NONE) {
    SlLog(SLLOG_INFO, " [%s] ", alutGetErrorString(alutGetError()));
    SlLog(SLLOG_INFO, " [alGetError=%i] ", before);
    return false;
  }
  // The layout is read back from the buffer, not the file, since ALUT may convert: 8-bit mu-law
  // becomes 16-bit.
  ALint value = 0;
  alGetBufferi(buffer, AL_CHANNELS, &value);
  channels = value;
  alGetBufferi(buffer, AL_BITS, &value);
  bits = value;
  alGetBufferi(buffer, AL_FREQUENCY, &value);
  rate = value;
  alGetBufferi(buffer, AL_SIZE, &value);
  byteSize = value;
  return true;
}

DS2SAMPLE *DS2SAMPLE::CreateWithData(int size) {
  void *block = size > 0 ? SlMalloc(size_t(size)) : nullptr;
  if (!block)
    return nullptr;
  memset(block, 0, size_t(size));
  DS2SAMPLE *sample = new DS2SAMPLE;
  sample->data = block;
  sample->dataSize = size;
  // Listed, so that a device shutdown forgets its buffer as it does others'.
  sample->Link(&g_sampleList);
  return sample;
}

bool DS2SAMPLE::CreateBufferFromData() {
  bool layoutOk = data && (channels == 1 || channels == 2) && (bits == 8 || bits == 16) && rate > 0;
  if (!Ds2IsEnabled() || !layoutOk || dataSize % (channels * bits / 8) != 0)
    return false;
  ALenum format = channels == 1 ? (bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16)
                                : (bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16);
  // The sound library keeps a copy of its own: asked for like a block.
  size_t charge = 0;
  if (PlatHeapHold(size_t(dataSize), &charge) != 0)
    return false;
  alGetError();
  ALuint made = 0;
  alGenBuffers(1, &made);
  alBufferData(made, format, data, dataSize, rate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &made);
    PlatHeapUnhold(charge);
    return false;
  }
  // The old buffer goes only after the new one is filled, so a failure above leaves the sample as
  // it was.
  if (buffer)
    alDeleteBuffers(1, &buffer);
  PlatHeapUnhold(bufferCharge);
  bufferCharge = charge;
  buffer = made;
  byteSize = dataSize;
  return true;
}

DS2SAMPLE *DS2SAMPLE::CreateFromWav(const char *path) {
  SlLog(SLLOG_INFO, "DS2SAMPLE::CreateFromWav(%s)... ", path ? path : "");
  char baseName[SL_MAX_PATH];
  baseName[0] = 0;
  if (path)
    SlGetBaseName(path, baseName);
  if (!baseName[0])
    return nullptr;
  if (MANAGEDRES *found = MANAGEDRES::FindAddRef(baseName, &g_sampleList)) {
    SlLog(SLLOG_INFO, "already loaded.\n");
    return static_cast<DS2SAMPLE *>(found);
  }
  void *image = nullptr;
  int size = SlLoadFileEx(&image, 0, path, 0);
  if (size <= 0 || !image) {
    if (image)
      SlFree(image);
    SlLog(SLLOG_INFO, "not found.\n");
    return nullptr;
  }
  // The file's image is freed, and the sample, if either cannot be had.
  std::unique_ptr<DS2SAMPLE> sample(new (std::nothrow) DS2SAMPLE);
  if (!sample) {
    SlFree(image);
    return nullptr;
  }
  sample->SetName(baseName);
  // CreateBuffer frees the image on every path, so it must not be freed again here.
  if (!sample->CreateBuffer(image, size)) {
    SlLog(SLLOG_INFO, "load failed.\n");
    return nullptr;
  }
  SlLog(SLLOG_INFO, "loaded.\n");
  // Listed only once loaded, so a failed file is never found by name.
  sample->Link(&g_sampleList);
  return sample.release();
}

DS2SAMPLE *Ds2LoadSample(const char *path) { return DS2SAMPLE::CreateFromWav(path); }
