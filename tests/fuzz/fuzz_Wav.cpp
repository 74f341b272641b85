// WAV sample images: the engine's check, then (when it passes) freealut's
// reader on a copy ending at an unreadable page, as the sample loader does.
#include "Src/Ds2Sample.h"
#include "fuzz/FuzzSupport.h"

TMB_FUZZ_TARGET(Wav) {
  FuzzSound();
  FuzzGuarded input(data, size);
  if (Ds2WavCheck(input.Data(), int(size)) != 0)
    return;
  DS2SAMPLE *sample = new DS2SAMPLE;
  sample->CreateBufferFrom(input.Data(), int(size));
  sample->Release();
}
