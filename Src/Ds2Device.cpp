/*
 * Keeps the OpenAL device, the voice pool and the group volumes in one global state, g_ds2, and
 * starts sounds on free voices. Ds2Init opens the device and gives each voice a source; Ds2Update
 * then has to run regularly to move emitters, voices and streams on. The play calls share
 * Ds2StartVoice, which picks and sets up a voice, and they add its placement before starting it.
 * Ds2Shutdown takes things down by dependence: the users of voices and sources first, then the
 * voices, then the context and device.
 */
#include "Src/Ds2Device.h"

#include <AL/alc.h>
#include <AL/alut.h>
#include <cstring>

#include "Src/Ds2Emitter.h"
#include "Src/Ds2Sample.h"
#include "Src/Ds2Stream.h"
#include "Src/Ds2Tone.h"
#include "Src/Ds2Voice.h"
#include "Src/SlLog.h"

namespace {

struct DS2STATE {
  bool enabled = false;
  ALCdevice *device = nullptr;
  ALCcontext *context = nullptr;
  DS2VOICE *voices = nullptr;
  int numVoices = 0;
  float groupVolume[DS2_GROUPS];
  float savedGroupVolume[DS2_GROUPS];
  bool groupsMuted = false;
  VECTOR3 listenerPos{0.0f, 0.0f, 0.0f};
  float listenerGain = 1.0f;
  DS2SAMPLE *oneShot = nullptr;

  DS2STATE() {
    for (int g = 0; g < DS2_GROUPS; g++)
      groupVolume[g] = savedGroupVolume[g] = 1.0f;
  }
};

DS2STATE g_ds2;

int Ds2GroupIndex(int group) { return (group >= 0 && group < DS2_GROUPS) ? group : 0; }

void Ds2LogDevices() {
  const char *name = alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER);
  SlLog(SLLOG_INFO, "OpenAL default device: %s\n", name ? name : "");
  // A list of names, each ended by a zero, the whole list by a second zero.
  for (const char *dev = alcGetString(nullptr, ALC_DEVICE_SPECIFIER); dev && *dev; dev += strlen(dev) + 1)
    SlLog(SLLOG_INFO, "OpenAL device: %s\n", dev);
}

// Also serves a half-made device, hence the null checks. OpenAL wants a context no longer current
// before it is destroyed, and a device without contexts before it closes.
void Ds2CloseContext() {
  alcMakeContextCurrent(nullptr);
  if (g_ds2.context)
    alcDestroyContext(g_ds2.context);
  if (g_ds2.device)
    alcCloseDevice(g_ds2.device);
  g_ds2.context = nullptr;
  g_ds2.device = nullptr;
}

// Takes a free voice for a new sound and sets everything a start sets.
DS2VOICE *Ds2StartVoice(int group, DS2SAMPLE *sample, int loops, float volume, float pitch) {
  if (!g_ds2.enabled || !sample)
    return nullptr;
  DS2VOICE *voice = Ds2FindFreeVoice();
  if (!voice)
    return nullptr;
  // A new serial marks the voice as taken by another sound: an emitter that recorded 7 sees 8 and
  // no longer treats the voice as its own.
  voice->serial++;
  voice->SetGroup(group);
  voice->SetSample(sample);
  voice->SetLoops(loops);
  voice->SetVolume(volume);
  voice->SetPitch(pitch);
  return voice;
}

}  // namespace

static DS2DEVICEOPENER gDeviceOpener = nullptr;

void Ds2SetDeviceOpener(DS2DEVICEOPENER opener) { gDeviceOpener = opener; }

int Ds2OpenDevice() {
  if (!alutInitWithoutContext(nullptr, nullptr)) {
    SlLog(SLLOG_ERROR, "(WARN) Ds2OpenDevice: ALUT start failed: %s\n", alutGetErrorString(alutGetError()));
    return -1;
  }
  Ds2LogDevices();
  // "Generic Software" is not a device of OpenAL Soft: the default serves.
  const ALCint *attributes = nullptr;
  // An opener may point attributes at its own list; the pointer stays null for the default device
  // and goes to alcCreateContext below.
  g_ds2.device = gDeviceOpener ? gDeviceOpener(&attributes) : alcOpenDevice(nullptr);
  if (!g_ds2.device) {
    alutExit();
    return -1;
  }
  const char *name = alcGetString(g_ds2.device, ALC_DEVICE_SPECIFIER);
  SlLog(SLLOG_INFO, "OpenAL current device: %s\n", name ? name : "");
  g_ds2.context = alcCreateContext(g_ds2.device, attributes);
  if (!g_ds2.context || !alcMakeContextCurrent(g_ds2.context)) {
    Ds2CloseContext();
    alutExit();
    return -1;
  }
  // Gain falls in a straight line between a source's two distances: at rolloff 1 with reference 10
  // and maximum 100, a distance of 55 gives 1 - 45 / 90 = 0.5.
  alDistanceModel(AL_LINEAR_DISTANCE);
  alDopplerFactor(2.0f);
  g_ds2.enabled = true;
  return 0;
}

int Ds2Init(const char *, int voiceCount) {
  if (g_ds2.enabled)
    return 0;
  if (Ds2OpenDevice() != 0)
    return -1;
  // A negative count becomes an empty pool: init succeeds, but no play finds a voice.
  int count = voiceCount > 0 ? voiceCount : 0;
  g_ds2.voices = new DS2VOICE[count];
  for (int i = 0; i < count; i++) {
    // Clears an older error, which the check below would blame on alGenSources.
    alGetError();
    alGenSources(1, &g_ds2.voices[i].source);
    if (alGetError() != AL_NO_ERROR) {
      Ds2Shutdown();
      return -1;
    }
    // Counts only voices that have a source, so the shutdown after a failure at voice 5 walks
    // voices 0 to 4.
    g_ds2.numVoices = i + 1;
  }
  for (int g = 0; g < DS2_GROUPS; g++)
    g_ds2.groupVolume[g] = g_ds2.savedGroupVolume[g] = 1.0f;
  g_ds2.groupsMuted = false;
  Ds2ReleaseOneShot();
  return 0;
}

void Ds2Shutdown() {
  if (!g_ds2.enabled)
    return;
  // Emitters must forget their voices before the pool is deleted, and streams must delete their
  // sources while the context still lives.
  Ds2DetachEmitters();
  Ds2DetachStreams();
  Ds2StopAll();
  Ds2ReleaseOneShot();
  Ds2ReleaseTone();
  delete[] g_ds2.voices;
  g_ds2.voices = nullptr;
  g_ds2.numVoices = 0;
  alutExit();
  Ds2CloseContext();
  g_ds2.enabled = false;
  // Buffers died with the device; a later device may reuse their names.
  for (MANAGEDRES *r = g_sampleList; r; r = r->next)
    static_cast<DS2SAMPLE *>(r)->ForgetBuffer();
}

void Ds2CloseDevice() { Ds2Shutdown(); }

bool Ds2IsEnabled() { return g_ds2.enabled; }

void Ds2Update() {
  if (!g_ds2.enabled)
    return;
  Ds2UpdateEmitters();
  for (int i = 0; i < g_ds2.numVoices; i++)
    g_ds2.voices[i].Update();
  Ds2UpdateStreams();
}

DS2VOICE *Ds2Play2d(int group, DS2SAMPLE *sample, int loops, float volume, int, float pitch) {
  DS2VOICE *voice = Ds2StartVoice(group, sample, loops, volume, pitch);
  if (!voice)
    return nullptr;
  // A pool voice may have played a 3D sound before, so the mode is set at every start.
  voice->Set3d(false);
  voice->Play();
  return voice;
}

DS2VOICE *Ds2Play2dEx(int, int group, DS2SAMPLE *sample, int loops, int, float volume, int, float pitch) {
  return Ds2Play2d(group, sample, loops, volume, 0, pitch);
}

DS2VOICE *Ds2Play3d(int group, DS2SAMPLE *sample, int loops, float volume, const VECTOR3 *position,
                    float referenceDistance, float maxDistance, float pitch) {
  DS2VOICE *voice = Ds2StartVoice(group, sample, loops, volume, pitch);
  if (!voice)
    return nullptr;
  voice->Set3d(true);
  // Placed before Play, so that the sound is not heard from the voice's last position.
  voice->SetPosition(position);
  voice->SetDistances(referenceDistance, maxDistance);
  voice->Play();
  return voice;
}

DS2VOICE *Ds2PlayFile(int group, const char *path, float volume, bool force) {
  if (!g_ds2.enabled)
    return nullptr;
  // Voices hold their own references: releasing the cached sample here never
  // deletes one that is still playing.
  if (!force && g_ds2.oneShot && g_ds2.oneShot->voiceCount != 0)
    return nullptr;
  Ds2ReleaseOneShot();
  g_ds2.oneShot = DS2SAMPLE::CreateFromWav(path);
  if (!g_ds2.oneShot)
    return nullptr;
  return Ds2Play2d(group, g_ds2.oneShot, 1, volume, 0, 1.0f);
}

void Ds2ReleaseOneShot() {
  if (!g_ds2.oneShot)
    return;
  DS2SAMPLE *sample = g_ds2.oneShot;
  // Cleared before Release, which may run the destructor and come back into this layer through
  // Ds2StopSample.
  g_ds2.oneShot = nullptr;
  sample->Release();
}

// Takes the lowest free index and reserves nothing: two calls with no start between them can
// return the same voice.
DS2VOICE *Ds2FindFreeVoice() {
  for (int i = 0; i < g_ds2.numVoices; i++)
    if (!g_ds2.voices[i].IsBusy())
      return &g_ds2.voices[i];
  return nullptr;
}

void Ds2StopAll() {
  for (int i = 0; i < g_ds2.numVoices; i++)
    g_ds2.voices[i].Release();
}

void Ds2StopSample(DS2SAMPLE *sample) {
  for (int i = 0; i < g_ds2.numVoices; i++)
    if (g_ds2.voices[i].sample == sample)
      g_ds2.voices[i].Release();
}

void Ds2SetGroupVolume(int group, float volume) {
  int g = Ds2GroupIndex(group);
  // Kept even with sound off, though the next Ds2Init that opens a device puts the groups back to
  // 1.
  g_ds2.groupVolume[g] = volume;
  if (!g_ds2.enabled)
    return;
  for (int i = 0; i < g_ds2.numVoices; i++) {
    DS2VOICE &voice = g_ds2.voices[i];
    // The source gets the product: voice volume 0.5 in a group at 0.4 plays at gain 0.2. Voices in
    // another state are left alone here.
    if (voice.group == g && voice.GetState() == DS2_PLAYING)
      alSourcef(voice.source, AL_GAIN, voice.volume * volume);
  }
}

float Ds2GetGroupVolume(int group) { return g_ds2.groupVolume[Ds2GroupIndex(group)]; }

void Ds2MuteGroups() {
  // A second mute must not save the zeros of the first: a group at 0.7 muted twice still comes
  // back at 0.7.
  if (!g_ds2.groupsMuted) {
    for (int g = 0; g < DS2_GROUPS; g++)
      g_ds2.savedGroupVolume[g] = g_ds2.groupVolume[g];
    g_ds2.groupsMuted = true;
  }
  for (int g = 0; g < DS2_GROUPS; g++)
    Ds2SetGroupVolume(g, 0.0f);
}

void Ds2RestoreGroups() {
  // Without a mute there is nothing saved worth bringing back.
  if (!g_ds2.groupsMuted)
    return;
  g_ds2.groupsMuted = false;
  for (int g = 0; g < DS2_GROUPS; g++)
    Ds2SetGroupVolume(g, g_ds2.savedGroupVolume[g]);
}

void Ds2SetListenerGain(float gain) {
  if (!g_ds2.enabled)
    return;
  g_ds2.listenerGain = gain;
  alListenerf(AL_GAIN, gain);
}

void Ds2SetListenerPos(float x, float y, float z) {
  if (!g_ds2.enabled)
    return;
  Vec3Set(&g_ds2.listenerPos, x, y, z);
  alListener3f(AL_POSITION, x, y, z);
}

void Ds2SetListenerPos(const VECTOR3 *pos) { Ds2SetListenerPos(pos->x, pos->y, pos->z); }

const VECTOR3 *Ds2GetListenerPos() { return &g_ds2.listenerPos; }

void Ds2SetListenerVel(float x, float y, float z) {
  if (g_ds2.enabled)
    alListener3f(AL_VELOCITY, x, y, z);
}

void Ds2SetListenerVel(const VECTOR3 *vel) { Ds2SetListenerVel(vel->x, vel->y, vel->z); }

void Ds2SetListenerOrient(const VECTOR3 *at, const VECTOR3 *up) {
  if (!g_ds2.enabled)
    return;
  ALfloat orient[6] = {at->x, at->y, at->z, up->x, up->y, up->z};
  alListenerfv(AL_ORIENTATION, orient);
}

void Ds2SetListenerMatrix(const MATRIX4 *m) {
  VECTOR3 at(m->m[2][0], m->m[2][1], m->m[2][2]), up(m->m[1][0], m->m[1][1], m->m[1][2]);
  Ds2SetListenerOrient(&at, &up);
}

int Ds2GetNumVoices() { return g_ds2.numVoices; }

DS2VOICE *Ds2GetVoices() { return g_ds2.voices; }

void Ds2GetVoiceInfo(int index, int *state, float *pitch, float *volume, DS2SAMPLE **sample) {
  if (g_ds2.enabled && index >= 0 && index < g_ds2.numVoices) {
    g_ds2.voices[index].GetInfo(state, pitch, volume, sample);
    return;
  }
  // A bad index or disabled sound gives zeros, and here the caller may pass null for values it
  // does not want.
  if (state)
    *state = 0;
  if (pitch)
    *pitch = 0.0f;
  if (volume)
    *volume = 0.0f;
  if (sample)
    *sample = nullptr;
}
