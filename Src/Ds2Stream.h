// Streamed music: an Ogg Vorbis file decoded by libvorbisfile into two
// OpenAL buffers queued on one source and refilled as they finish, looping
// for ever by seeking back to its start. Music is relative to the listener
// with no rolloff, so it is never attenuated or panned.
//
// The file is read whole into memory at construction (through the file
// layer, so engine paths resolve) and decoded from there. A stream that is
// missing, not Ogg Vorbis, has more than two channels, or yields no audio
// even from its start is inert or stops: nothing it does can spin. A stream
// whose whole audio fits one chunk is decoded once and then repeated from
// memory, so a tiny file never costs a seek per few samples.
#pragma once

#include <AL/al.h>
#include <cstddef>
#include <cstdint>
#include <vector>
#include <vorbis/vorbisfile.h>

enum { DS2_STREAM_CHUNK = 32768 };

class DS2STREAM {
public:
  explicit DS2STREAM(const char *path);
  ~DS2STREAM();
  DS2STREAM(const DS2STREAM &) = delete;
  DS2STREAM &operator=(const DS2STREAM &) = delete;

  void Close();
  void Play();
  void Update();
  // True when it put decoded data into the buffer.
  bool FillBuffer(ALuint buffer);
  void SetVolume(float v);
  void Mute();
  void Unmute();
  bool IsOpen() const { return file != nullptr; }
  // Lets go of the OpenAL objects (the context is going away).
  void DropSource();

  DS2STREAM *next;
  float volume;
  float savedVolume;
  uint8_t muted;
  unsigned char *file;  // the whole file; null while inert
  size_t fileSize;
  size_t filePos;
  OggVorbis_File decoder;
  vorbis_info *info;
  vorbis_comment *comment;
  ALuint buffers[2];
  ALuint source;
  ALenum format;
  bool decodedSinceSeek;  // data came since the start was last sought
  bool ended;             // no more data will come
  int rewinds;            // times the decoder went back to the start
  // The audio decoded since the start, while it fits one chunk; once a
  // whole pass is held (looped), fills repeat it from loopAt on.
  std::vector<char> loopPcm;
  bool keeping;
  bool looped;
  size_t loopAt;

private:
  bool OpenDecoder();
  int Decode(char *out, int room);
  int Repeat(char *out, int room);
  void Keep(const char *pcm, int bytes);
  void Link();
  void Unlink();
};

void Ds2MuteStreams();
void Ds2UnmuteStreams();
void Ds2UpdateStreams();
DS2STREAM *Ds2GetStreams();
void Ds2DetachStreams();
