// The sound layer: one OpenAL output device, a fixed pool of voices, 16 group
// volumes, the listener, and the per-frame update that also services the
// emitters and music streams. When no device could be opened the layer is
// disabled: every call does nothing and every play returns null.
//
// Window thread only. OpenAL mixes on its own threads.
#pragma once

#include <AL/alc.h>

#include "Src/MathMat4.h"
#include "Src/MathVec3.h"

class DS2SAMPLE;
class DS2VOICE;

enum { DS2_GROUPS = 16 };

// Device and frame
int Ds2Init(const char *ignored, int voiceCount);
int Ds2OpenDevice();
// The device the layer opens instead of the default output, with the
// context attributes it needs (null: the default device). Lets a test open
// a loopback device and pull what is heard itself, at its own pace.
typedef ALCdevice *(*DS2DEVICEOPENER)(const ALCint **attributes);
void Ds2SetDeviceOpener(DS2DEVICEOPENER opener);
void Ds2Shutdown();
// Closing the device under live voices would leave them on a dead context:
// this is the whole shutdown.
void Ds2CloseDevice();
bool Ds2IsEnabled();
void Ds2Update();

// Playing: null when disabled, when the sample is null or no voice is free.
// Every start sets the pitch, so no sound inherits its voice's last pitch.
DS2VOICE *Ds2Play2d(int group, DS2SAMPLE *sample, int loops, float volume, int ignored, float pitch);
DS2VOICE *Ds2Play2dEx(int ignored, int group, DS2SAMPLE *sample, int loops, int ignored2, float volume,
                      int ignored3, float pitch);
DS2VOICE *Ds2Play3d(int group, DS2SAMPLE *sample, int loops, float volume, const VECTOR3 *position,
                    float referenceDistance, float maxDistance, float pitch = 1.0f);
// One cached one-shot sample (spoken lines). Without force the call is
// refused while a voice still plays the previous one.
DS2VOICE *Ds2PlayFile(int group, const char *path, float volume, bool force);
void Ds2ReleaseOneShot();
DS2VOICE *Ds2FindFreeVoice();
void Ds2StopAll();
void Ds2StopSample(DS2SAMPLE *sample);

// Groups (0-15; other numbers use group 0)
void Ds2SetGroupVolume(int group, float volume);
float Ds2GetGroupVolume(int group);
void Ds2MuteGroups();
void Ds2RestoreGroups();

// Listener; the stored position is what emitters test their range against.
void Ds2SetListenerGain(float gain);
void Ds2SetListenerPos(float x, float y, float z);
void Ds2SetListenerPos(const VECTOR3 *pos);
const VECTOR3 *Ds2GetListenerPos();
void Ds2SetListenerVel(float x, float y, float z);
void Ds2SetListenerVel(const VECTOR3 *vel);
void Ds2SetListenerOrient(const VECTOR3 *at, const VECTOR3 *up);
// Forward from row 2, up from row 1.
void Ds2SetListenerMatrix(const MATRIX4 *m);

// Developer overlay
int Ds2GetNumVoices();
DS2VOICE *Ds2GetVoices();
void Ds2GetVoiceInfo(int index, int *state, float *pitch, float *volume, DS2SAMPLE **sample);
