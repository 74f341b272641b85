// Sample byte conversions between memory (signed 8-bit, signed 16-bit
// little-endian) and the files (WAVE: unsigned 8-bit; AIFF: big-endian 16-bit).
#pragma once

#include <cstddef>
#include <cstdint>

#include "sampleio/SioFile.h"
#include "sampleio/sampleio.h"

enum SioSampleCoding {
  SIO_SAMPLES_AS_IS,
  SIO_SAMPLES_FLIP_SIGN, // signed <-> unsigned 8-bit
  SIO_SAMPLES_SWAP_16    // little- <-> big-endian 16-bit
};

// Converts a buffer in place (used on the caller's buffer after reading).
void SioSamplesConvert(uint8_t *bytes, size_t n, SioSampleCoding coding);
// Reads n bytes at pos into memory form; 0, or -1 when the file is short.
int SioSamplesRead(SioInFile *in, uint64_t pos, uint8_t *bytes, size_t n, SioSampleCoding coding);
// Writes n bytes converted through a scratch buffer: the caller's samples
// are never modified.
void SioSamplesWrite(SioOutFile *out, const uint8_t *samples, size_t n, SioSampleCoding coding);

// The pieces of a sound file as a writer lays them out.
struct SioFileImage {
  const uint8_t *head;
  size_t headBytes;
  const uint8_t *samples;
  size_t sampleBytes; // followed by a zero pad byte when odd
  SioSampleCoding coding;
  const uint8_t *tail; // chunks after the samples, or null
  size_t tailBytes;
};

// Creates the file and writes the image: SAMPLEIO_OK, SAMPLEIO_CANNOT_OPEN
// or SAMPLEIO_WRITE_FAILED.
int SioSamplesWriteFile(const char *path, const SioFileImage *image);
