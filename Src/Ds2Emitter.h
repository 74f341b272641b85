// 3D emitters: looping sounds fixed at a point in the world. An emitter holds
// a voice only while the listener is within its maximum distance (and, with
// the box test on, inside its box), so many emitters share a small pool.
// Leaving range and coming back restarts the sound from its beginning.
//
// An emitter with a finite loop count ends in DS2_EFREE once its plays are
// done; Disable then Enable arms it again.
#pragma once

#include <cstdint>

#include "Src/MathBox3.h"
#include "Src/MathVec3.h"

class DS2SAMPLE;
class DS2VOICE;

enum {
  DS2_EFREE = 0,
  DS2_EPLAYING = 1,
  DS2_EDISTANT = 2,
  DS2_EDISABLED = 3,
};

class DS2EMITTER {
public:
  DS2EMITTER();   // linked at the head of the emitter list, distant
  ~DS2EMITTER();  // stops its voice and unlinks
  DS2EMITTER(const DS2EMITTER &) = delete;
  DS2EMITTER &operator=(const DS2EMITTER &) = delete;

  // The caller keeps the sample alive while the emitter uses it.
  void SetSample(DS2SAMPLE *s);
  void SetLoops(int n);
  void SetVolume(float v);
  void SetPitch(float p);
  void SetPosition(float x, float y, float z);
  void SetPosition(const VECTOR3 *pos);
  void SetDistances(float reference, float maximum);
  void SetGroup(int g) { group = g; }
  void SetBoxTest(bool on) { boxTest = on ? 1 : 0; }
  void SetBox(const VECTOR3 *min, const VECTOR3 *max);
  void Enable();
  void Disable();
  void Update();
  DS2EMITTER *GetNext() const { return next; }
  void Link();
  void Unlink();
  // Lets go of its voice without touching it (the pool is going away).
  void DropVoice();

  DS2VOICE *voice;
  DS2SAMPLE *sample;
  int32_t loops;
  float pitch;
  float volume;
  float referenceDistance;
  float maxDistance;
  VECTOR3 position;
  int32_t group;
  int32_t state;
  DS2EMITTER *next;
  uint8_t boxTest;
  BOX3 box;
  uint32_t voiceSerial;  // the voice's serial when this emitter started it

private:
  bool InRange() const;
  bool OwnsVoice() const;
  void StopVoice();
};

const char *Ds2EmitterStateName(int state);
void Ds2UpdateEmitters();
DS2EMITTER *Ds2GetEmitters();
void Ds2DetachEmitters();
