// Sound samples: WAV files turned into OpenAL buffers, shared by name in the
// sample list. A sample is named after its file's base name (upper-cased, at
// most 31 characters), so loading the same file again adds a reference.
//
// Every voice that holds a sample holds a reference too, so a sample is
// never deleted under a playing voice. WAV images are checked here before
// ALUT sees them: ALUT reads past the end of truncated images.
#pragma once

#include <AL/al.h>
#include <cstddef>
#include <cstdint>

#include "Src/ManagedRes.h"

class DS2SAMPLE : public MANAGEDRES {
public:
  DS2SAMPLE();
  ~DS2SAMPLE() override;

  // Finds the loaded sample of that name (adding a reference) or loads the
  // file; null when it is missing or not a WAV file OpenAL can play.
  static DS2SAMPLE *CreateFromWav(const char *path);
  // Makes the OpenAL buffer from a WAV file image. The image is freed
  // (SlFree) whatever the result.
  bool CreateBuffer(void *fileImage, int size);
  // The same, leaving the image to the caller.
  bool CreateBufferFrom(const void *fileImage, int size);

  // A sample around a raw block of size bytes, allocated zeroed with it and
  // freed with it; listed without a name. Null for a size below 1.
  static DS2SAMPLE *CreateWithData(int size);
  // Makes the OpenAL buffer from the block as PCM of channels (1, 2) and
  // bits (8, 16) at rate; false when sound is off or the block is not whole
  // frames of that layout.
  bool CreateBufferFromData();

  int32_t channels;
  int32_t bits;
  int32_t rate;
  int32_t byteSize;
  int32_t voiceCount;  // voices that hold this sample now
  void *data;          // raw block, or null for samples from files
  int32_t dataSize;
  ALuint buffer;
  // The buffer died with the device: its name is forgotten, and the copy
  // the sound library held of it no longer charged.
  void ForgetBuffer();

private:
  size_t bufferCharge = 0;  // the sound library's copy of the buffer, charged as it was made
};

DS2SAMPLE *Ds2LoadSample(const char *path);

// 0 when the image is a RIFF WAVE file of PCM (or mu-law) data, 1 or 2
// channels of 8 or 16 bits, whose chunks all lie inside the image; else -1.
int Ds2WavCheck(const void *image, int size);
