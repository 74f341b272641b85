// Ogg Vorbis music streams: the file opened as streamed music and a few
// buffers filled, played and refilled (looping around short streams).
#include "Src/Ds2Stream.h"
#include "fuzz/FuzzSupport.h"

TMB_FUZZ_TARGET(Ogg) {
  FuzzSound();
  std::string path = FuzzWriteFile("music.ogg", data, size);
  {
    DS2STREAM stream(path.c_str());
    if (stream.IsOpen()) {
      stream.Play();
      for (ALuint buffer : stream.buffers)
        stream.FillBuffer(buffer);
      stream.Update();
      stream.Close();
    }
  }
  FuzzClearFolder();
}
