/*
 * Drives one OpenAL source per voice and ties it to a reference-counted sample. SetSample is where
 * the buffer, the reference and the voice count change together, and Release goes through it.
 * Update has to be called regularly: it notices a finished play, then restarts it or lets go of
 * the sample. The constructor leaves source at 0, so one must be assigned before the voice is
 * played.
 */
#include "Src/Ds2Voice.h"

#include "Src/Ds2Device.h"
#include "Src/Ds2Sample.h"

DS2VOICE::DS2VOICE() : sample(nullptr), source(0), group(0), volume(1.0f), loopsLeft(1), serial(0) {}

DS2VOICE::~DS2VOICE() {
  if (!source)
    return;
  Release();
  alDeleteSources(1, &source);
}

void DS2VOICE::Play() { alSourcePlay(source); }

void DS2VOICE::Pause() { alSourcePause(source); }

void DS2VOICE::Resume() { alSourcePlay(source); }

void DS2VOICE::Release() {
  alSourceStop(source);
  if (!sample)
    return;
  SetSample(nullptr);
  // Reached only when a sample was held, so a repeated Release leaves serial alone.
  serial++;
}

void DS2VOICE::Update() {
  // Zero leaves the looping to OpenAL. With loopsLeft 3, the first two ends count down to 2 and 1
  // and replay; the third releases the voice.
  if (!sample || loopsLeft == 0 || GetState() != DS2_DONE)
    return;
  if (loopsLeft == 1) {
    Release();
    return;
  }
  loopsLeft--;
  alSourcePlay(source);
}

int DS2VOICE::GetState() const {
  ALint state = AL_INITIAL;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  // Paused and never-played sources both come out as DS2_FREE, so IsBusy reads the OpenAL state
  // itself.
  if (state == AL_STOPPED)
    return DS2_DONE;
  return state == AL_PLAYING ? DS2_PLAYING : DS2_FREE;
}

bool DS2VOICE::IsBusy() const {
  ALint state = AL_INITIAL;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING || state == AL_PAUSED)
    return true;
  return state == AL_STOPPED && sample && loopsLeft > 1;
}

void DS2VOICE::SetSample(DS2SAMPLE *s) {
  if (s == sample)
    return;
  // Read before the stop below, which would hide that the voice was playing.
  ALint state = AL_INITIAL;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  // OpenAL refuses a buffer change on a playing source.
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, s ? ALint(s->buffer) : 0);
  // The new sample gains its reference before the old one loses its own, and by then the source no
  // longer uses the old buffer.
  if (s) {
    s->AddRef();
    s->voiceCount++;
  }
  DS2SAMPLE *old = sample;
  sample = s;
  if (old) {
    old->voiceCount--;
    old->Release();
  }
  if (s && state == AL_PLAYING)
    alSourcePlay(source);
}

void DS2VOICE::SetLoops(int n) {
  loopsLeft = n;
  alSourcei(source, AL_LOOPING, n == 0 ? AL_TRUE : AL_FALSE);
}

void DS2VOICE::SetVolume(float v) {
  // Kept unscaled; a changed group or group volume reaches the gain at the next call.
  volume = v;
  alSourcef(source, AL_GAIN, v * Ds2GetGroupVolume(group));
}

void DS2VOICE::SetPitch(float p) { alSourcef(source, AL_PITCH, p); }

float DS2VOICE::GetPitch() const {
  ALfloat p = 1.0f;
  alGetSourcef(source, AL_PITCH, &p);
  return p;
}

void DS2VOICE::SetPosition(float x, float y, float z) { alSource3f(source, AL_POSITION, x, y, z); }

void DS2VOICE::SetPosition(const VECTOR3 *pos) { SetPosition(pos->x, pos->y, pos->z); }

void DS2VOICE::SetDistances(float reference, float maximum) {
  alSourcef(source, AL_REFERENCE_DISTANCE, reference);
  alSourcef(source, AL_MAX_DISTANCE, maximum);
}

void DS2VOICE::Set3d(bool on) {
  alSourcei(source, AL_SOURCE_RELATIVE, on ? AL_FALSE : AL_TRUE);
  alSourcef(source, AL_ROLLOFF_FACTOR, on ? 1.0f : 0.0f);
  if (!on)
    SetPosition(0.0f, 0.0f, 0.0f);
}

void DS2VOICE::SetGroup(int g) { group = (g >= 0 && g < DS2_GROUPS) ? g : 0; }

void DS2VOICE::GetInfo(int *state, float *pitch, float *vol, DS2SAMPLE **held) const {
  if (state)
    *state = GetState();
  if (pitch)
    *pitch = GetPitch();
  if (vol)
    *vol = volume;
  if (held)
    *held = sample;
}

const char *Ds2VoiceStateName(int state) {
  switch (state) {
  case DS2_FREE:
    return "DS2_FREE";
  case DS2_DONE:
    return "DS2_DONE";
  case DS2_PLAYING:
    return "DS2_PLAYING";
  case DS2_STOPPED:
    return "DS2_STOPPED";
  case DS2_RELEASED:
    return "DS2_RELEASED";
  }
  return "ERROR! BAD STATE";
}
