#include "sampleio/SioSamples.h"

#include <algorithm>
#include <cstring>
#include <vector>

// 16-bit words loaded and stored through memcpy (no alignment assumed), in
// blocks of a fixed count: a loop the compiler turns into vector shifts.
enum { kSioBlockWords = 64 };

static void SioSwapWords(uint8_t *bytes, size_t words) {
  for (size_t k = 0; k < words; ++k) {
    uint16_t v;
    std::memcpy(&v, bytes + 2 * k, 2);
    v = static_cast<uint16_t>(v << 8 | v >> 8);
    std::memcpy(bytes + 2 * k, &v, 2);
  }
}

static void SioSwap16(uint8_t *bytes, size_t n) {
  size_t words = n / 2, k = 0;
  for (; k + kSioBlockWords <= words; k += kSioBlockWords)
    SioSwapWords(bytes + 2 * k, kSioBlockWords);
  SioSwapWords(bytes + 2 * k, words - k);
}

void SioSamplesConvert(uint8_t *bytes, size_t n, SioSampleCoding coding) {
  if (coding == SIO_SAMPLES_FLIP_SIGN) {
    for (size_t i = 0; i < n; ++i)
      bytes[i] ^= 0x80;
  } else if (coding == SIO_SAMPLES_SWAP_16) {
    SioSwap16(bytes, n);
  }
}

// Piece by piece, each converted while it is still in the cache.
int SioSamplesRead(SioInFile *in, uint64_t pos, uint8_t *bytes, size_t n, SioSampleCoding coding) {
  if (SioInFileSeek(in, pos) != 0)
    return -1;
  if (coding == SIO_SAMPLES_AS_IS)
    return SioInFileRead(in, bytes, n);
  // The first piece ends on a page boundary of the file, so that the later
  // ones are read straight from whole pages of the page cache; every piece
  // is even (16-bit samples never straddle two) and is converted while it
  // is still in the cache.
  const size_t kPage = 4096, kPiece = 64 * kPage;
  size_t take = (kPiece - static_cast<size_t>(pos % kPage)) & ~static_cast<size_t>(1);
  for (size_t done = 0; done < n; done += take, take = kPiece) {
    take = std::min(take, n - done);
    if (SioInFileRead(in, bytes + done, take) != 0)
      return -1;
    SioSamplesConvert(bytes + done, take, coding);
  }
  return 0;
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
