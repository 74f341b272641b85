/*
 * Starts and stops the sounds of placed emitters as the listener moves, through the list headed by
 * g_emitters. Ds2UpdateEmitters calls Update on each: a distant emitter in range asks Ds2Play3d
 * for a voice, and a playing one gives it back on leaving range. Pool voices get reused, so
 * OwnsVoice guards the calls on a held one. The setters store their value for the next start and
 * pass it on to a voice still owned.
 */
#include "Src/Ds2Emitter.h"

#include "Src/Ds2Device.h"
#include "Src/Ds2Voice.h"

namespace {

DS2EMITTER *g_emitters;

}  // namespace

DS2EMITTER::DS2EMITTER()
    : voice(nullptr), sample(nullptr), loops(0), pitch(1.0f), volume(1.0f), referenceDistance(10.0f),
      maxDistance(100.0f), position(0.0f, 0.0f, 0.0f), group(0), state(DS2_EDISTANT), next(nullptr), boxTest(0),
      box{{-500000.0f, -500000.0f, -500000.0f}, {500000.0f, 500000.0f, 500000.0f}}, voiceSerial(0) {
  Link();
}

DS2EMITTER::~DS2EMITTER() {
  StopVoice();
  Unlink();
}

void DS2EMITTER::SetSample(DS2SAMPLE *s) {
  sample = s;
  if (!OwnsVoice())
    return;
  if (s) {
    voice->SetSample(s);
    return;
  }
  // Back to distant, so that a later SetSample can start the new sound.
  StopVoice();
  state = DS2_EDISTANT;
}

void DS2EMITTER::SetLoops(int n) {
  loops = n;
  if (OwnsVoice())
    voice->SetLoops(n);
}

void DS2EMITTER::SetVolume(float v) {
  volume = v;
  if (OwnsVoice())
    voice->SetVolume(v);
}

void DS2EMITTER::SetPitch(float p) {
  pitch = p;
  if (OwnsVoice())
    voice->SetPitch(p);
}

void DS2EMITTER::SetPosition(float x, float y, float z) {
  Vec3Set(&position, x, y, z);
  if (OwnsVoice())
    voice->SetPosition(&position);
}

void DS2EMITTER::SetPosition(const VECTOR3 *pos) { SetPosition(pos->x, pos->y, pos->z); }

void DS2EMITTER::SetDistances(float reference, float maximum) {
  referenceDistance = reference;
  maxDistance = maximum;
  if (OwnsVoice())
    voice->SetDistances(reference, maximum);
}

void DS2EMITTER::SetBox(const VECTOR3 *min, const VECTOR3 *max) { Box3Set(&box, min, max); }

void DS2EMITTER::Enable() {
  if (state == DS2_EDISABLED)
    state = DS2_EDISTANT;
}

void DS2EMITTER::Disable() {
  state = DS2_EDISABLED;
  StopVoice();
}

bool DS2EMITTER::InRange() const {
  const VECTOR3 *listener = Ds2GetListenerPos();
  // Squares are compared to avoid a root: with a maximum of 10, a squared distance of 100 is
  // already out of range. Written as a negated less-than, the test also puts a NaN distance out of
  // range.
  if (!(Vec3DistanceSq(listener, &position) < maxDistance * maxDistance))
    return false;
  return !boxTest || Box3ContainsPoint(&box, listener);
}

// The voice still plays this emitter's sound: it has not let go of it, and
// no other sound has taken it since.
bool DS2EMITTER::OwnsVoice() const { return voice && voice->serial == voiceSerial; }

void DS2EMITTER::StopVoice() {
  if (OwnsVoice())
    voice->Release();
  voice = nullptr;
}

void DS2EMITTER::DropVoice() {
  voice = nullptr;
  // Only a playing emitter goes back to distant; disabled and finished ones keep their state.
  if (state == DS2_EPLAYING)
    state = DS2_EDISTANT;
}

void DS2EMITTER::Update() {
  if (!sample)
    return;
  if (state == DS2_EDISTANT) {
    if (!InRange())
      return;
    voice = Ds2Play3d(group, sample, loops, volume, &position, referenceDistance, maxDistance, pitch);
    // With no voice free the emitter stays distant and asks again at the next Update.
    if (voice) {
      voiceSerial = voice->serial;
      state = DS2_EPLAYING;
    }
    return;
  }
  if (state != DS2_EPLAYING)
    return;
  // The voice's own update may end the sound, so ownership is tested again right after it.
  if (OwnsVoice())
    voice->Update();
  if (!OwnsVoice()) {
    // Its plays are done (or something stopped it): an endless sound
    // starts again when in range, a counted one stays finished.
    voice = nullptr;
    state = loops == 0 ? DS2_EDISTANT : DS2_EFREE;
    return;
  }
  if (!InRange()) {
    StopVoice();
    state = DS2_EDISTANT;
  }
}

void DS2EMITTER::Link() {
  next = g_emitters;
  g_emitters = this;
}

void DS2EMITTER::Unlink() {
  // Walking the links rather than the emitters lets the head and a middle entry be removed alike;
  // an emitter not in the list changes nothing.
  DS2EMITTER **link = &g_emitters;
  while (*link && *link != this)
    link = &(*link)->next;
  if (*link)
    *link = next;
}

const char *Ds2EmitterStateName(int state) {
  switch (state) {
  case DS2_EFREE:
    return "DS2_EFREE";
  case DS2_EPLAYING:
    return "DS2_EPLAYING";
  case DS2_EDISTANT:
    return "DS2_EDISTANT";
  case DS2_EDISABLED:
    return "DS2_EDISABLED";
  }
  return "ERROR! BAD STATE";
}

void Ds2UpdateEmitters() {
  for (DS2EMITTER *e = g_emitters; e; e = e->next)
    e->Update();
}

DS2EMITTER *Ds2GetEmitters() { return g_emitters; }

void Ds2DetachEmitters() {
  for (DS2EMITTER *e = g_emitters; e; e = e->next)
    e->DropVoice();
}
