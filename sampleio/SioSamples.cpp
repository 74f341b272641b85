#include "sampleio/SioSamples.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

// 16-bit words loaded and stored through memcpy (no alignment assumed), in
// blocks of a fixed count: loops the compiler turns into vector shifts.
enum { kSioBlockWords = 64 };

static uint16_t SioSwapWord(const uint8_t *p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return static_cast<uint16_t>(v << 8 | v >> 8);
}

static void SioSwapWords(uint8_t *bytes, size_t words) {
  for (size_t k = 0; k < words; ++k) {
    uint16_t v = SioSwapWord(bytes + 2 * k);
    std::memcpy(bytes + 2 * k, &v, 2);
  }
}

// The copying form: one pass over the caller's samples when writing.
static void SioSwapWordsCopy(uint8_t *__restrict dst, const uint8_t *__restrict src, size_t words) {
  for (size_t k = 0; k < words; ++k) {
    uint16_t v = SioSwapWord(src + 2 * k);
    std::memcpy(dst + 2 * k, &v, 2);
  }
}

// Built also for the wider vector sets; the loader picks what the processor has.
#define SIO_WIDE_VECTORS __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))

// Words before the first vector-aligned one at p, so that the blocks after
// them never load or store across a cache line (that costs as much as the
// swap itself). None when p is odd: no word of the buffer is aligned then.
static size_t SioSwapHeadWords(const uint8_t *p, size_t words) {
  const uintptr_t kLine = 64;
  uintptr_t address = reinterpret_cast<uintptr_t>(p);
  if (address & 1)
    return 0;
  return std::min(words, static_cast<size_t>((kLine - address % kLine) % kLine / 2));
}

SIO_WIDE_VECTORS static void SioSwap16(uint8_t *bytes, size_t n) {
  size_t words = n / 2, k = SioSwapHeadWords(bytes, words);
  SioSwapWords(bytes, k);
  for (; k + kSioBlockWords <= words; k += kSioBlockWords)
    SioSwapWords(bytes + 2 * k, kSioBlockWords);
  SioSwapWords(bytes + 2 * k, words - k);
}

// Aligned on the destination: the stores are the costlier side.
SIO_WIDE_VECTORS static void SioSwap16Copy(uint8_t *dst, const uint8_t *src, size_t n) {
  size_t words = n / 2, k = SioSwapHeadWords(dst, words);
  SioSwapWordsCopy(dst, src, k);
  for (; k + kSioBlockWords <= words; k += kSioBlockWords)
    SioSwapWordsCopy(dst + 2 * k, src + 2 * k, kSioBlockWords);
  SioSwapWordsCopy(dst + 2 * k, src + 2 * k, words - k);
}

void SioSamplesConvert(uint8_t *bytes, size_t n, SioSampleCoding coding) {
  if (coding == SIO_SAMPLES_FLIP_SIGN) {
    for (size_t i = 0; i < n; ++i)
      bytes[i] ^= 0x80;
  } else if (coding == SIO_SAMPLES_SWAP_16) {
    SioSwap16(bytes, n);
  }
}

static void SioSamplesConvertCopy(uint8_t *dst, const uint8_t *src, size_t n, SioSampleCoding coding) {
  if (coding == SIO_SAMPLES_SWAP_16) {
    SioSwap16Copy(dst, src, n);
  } else {
    std::memcpy(dst, src, n);
    SioSamplesConvert(dst, n, coding);
  }
}

// Straight into the caller's buffer in one read, then converted in place:
// the system's copy runs fastest in one call, and pieces bring nothing
// since it leaves the samples out of the cache anyway.
int SioSamplesRead(SioInFile *in, uint64_t pos, uint8_t *bytes, size_t n, SioSampleCoding coding) {
  if (SioInFileSeek(in, pos) != 0 || SioInFileRead(in, bytes, n) != 0)
    return -1;
  SioSamplesConvert(bytes, n, coding);
  return 0;
}

void SioSamplesWrite(SioOutFile *out, const uint8_t *samples, size_t n, SioSampleCoding coding) {
  if (coding == SIO_SAMPLES_AS_IS) {
    SioOutFileWrite(out, samples, n);
    return;
  }
  // Large pieces: a file written in small ones lies in the page cache in
  // small pieces too, and every later read of it is slower. Even, so 16-bit
  // samples never straddle two; the scratch is not cleared (it is filled).
  const size_t kPiece = 1024 * 1024;
  std::unique_ptr<uint8_t[]> scratch(new (std::nothrow) uint8_t[std::min(n, kPiece)]);
  if (!scratch) {
    out->failed = true;
    return;
  }
  for (size_t done = 0; done < n; done += kPiece) {
    size_t take = std::min(kPiece, n - done);
    SioSamplesConvertCopy(scratch.get(), samples + done, take, coding);
    SioOutFileWrite(out, scratch.get(), take);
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
