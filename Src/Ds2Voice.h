// Voices: the fixed pool entries of the sound layer, each one OpenAL source.
// A voice holds at most one sample (with a reference and a count in the
// sample), counts loop repetitions itself and scales its volume by its
// group's volume.
#pragma once

#include <AL/al.h>
#include <cstdint>

#include "Src/MathVec3.h"

class DS2SAMPLE;

enum {
  DS2_FREE = 1,
  DS2_DONE = 2,
  DS2_PLAYING = 4,
  DS2_STOPPED = 8,
  DS2_RELEASED = 16,
};

class DS2VOICE {
public:
  DS2VOICE();
  ~DS2VOICE();  // lets go of its sample and deletes its source
  DS2VOICE(const DS2VOICE &) = delete;
  DS2VOICE &operator=(const DS2VOICE &) = delete;

  void Play();
  void Pause();
  void Resume();
  // Stops the source and lets go of the sample.
  void Release();
  // Loop counting: restarts a finished play while plays are left, or lets
  // go of the sample after the last one.
  void Update();
  int GetState() const;
  // Busy voices are never taken by a new sound: playing, paused, or
  // stopped between two plays of a counted loop.
  bool IsBusy() const;

  // Holds the sample (stopping the source to swap buffers, and playing on
  // when it was playing); null lets go.
  void SetSample(DS2SAMPLE *s);
  void SetLoops(int n);
  void SetVolume(float v);
  void SetPitch(float p);
  float GetPitch() const;
  void SetPosition(float x, float y, float z);
  void SetPosition(const VECTOR3 *pos);
  void SetDistances(float reference, float maximum);
  // 3D: positioned in the world with rolloff; 2D: at the listener.
  void Set3d(bool on);
  void SetGroup(int g);
  DS2SAMPLE *GetSample() const { return sample; }
  float GetVolume() const { return volume; }
  void GetInfo(int *state, float *pitch, float *vol, DS2SAMPLE **held) const;

  DS2SAMPLE *sample;
  ALuint source;
  int32_t group;
  float volume;
  int32_t loopsLeft;  // plays still to come in all; 0 = endless
  uint32_t serial;    // changes whenever the voice starts or lets go of a sound
};

const char *Ds2VoiceStateName(int state);
