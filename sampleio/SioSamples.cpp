#include "sampleio/SioSamples.h"

#include <algorithm>
#include <cstring>
#include <vector>

void SioSamplesConvert(uint8_t *bytes, size_t n, SioSampleCoding coding) {
  if (coding == SIO_SAMPLES_FLIP_SIGN) {
    for (size_t i = 0; i < n; ++i)
      bytes[i] ^= 0x80;
  } else if (coding == SIO_SAMPLES_SWAP_16) {
    for (size_t i = 0; i + 1 < n; i += 2)
      std::swap(bytes[i], bytes[i + 1]);
  }
}

void SioSamplesWrite(SioOutFile *out, const uint8_t *samples, size_t n, SioSampleCoding coding) {
  if (coding == SIO_SAMPLES_AS_IS) {
    SioOutFileWrite(out, samples, n);
    return;
  }
  // Even, so 16-bit samples never straddle two pieces.
  const size_t kPiece = 64 * 1024;
  std::vector<uint8_t> scratch(std::min(n, kPiece));
  for (size_t done = 0; done < n; done += kPiece) {
    size_t take = std::min(kPiece, n - done);
    std::memcpy(scratch.data(), samples + done, take);
    SioSamplesConvert(scratch.data(), take, coding);
    SioOutFileWrite(out, scratch.data(), take);
  }
}

int SioSamplesWriteFile(const char *path, const SioFileImage *image) {
  SioOutFile out;
  if (SioOutFileOpen(&out, path) != 0)
    return SAMPLEIO_CANNOT_OPEN;
  SioOutFileWrite(&out, image->head, image->headBytes);
  SioSamplesWrite(&out, image->samples, image->sampleBytes, image->coding);
  const uint8_t pad = 0;
  if (image->sampleBytes & 1)
    SioOutFileWrite(&out, &pad, 1);
  if (image->tail)
    SioOutFileWrite(&out, image->tail, image->tailBytes);
  return SioOutFileClose(&out) == 0 ? SAMPLEIO_OK : SAMPLEIO_WRITE_FAILED;
}
