// The ambient sound entity "Sound": a looping WAV sample at a point of the
// world, played by a 3D emitter of the sound layer. The emitter holds a
// voice only while the listener is within maxDist (and, with testBox, inside
// the sound box); OpenAL attenuates it from minDist to maxDist.
//
// The emitter learns position, volume, distances and box only at Refresh:
// moving the entity by code without a Refresh leaves the sound where it was.
#pragma once

#include "Src/MathVec3.h"
#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class DS2EMITTER;
class DS2SAMPLE;

enum { SOUND_PATH_MAX = 260 };

class ENTSOUND : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  ~ENTSOUND() override;  // deletes the emitter, releases the sample
  int Init(EntNode *node) override;  // defaults, EF_PASSABLE; not in the instance list; 0
  // (Re)loads the sample from the data folder and makes a looping emitter in
  // sound group 1; without a sample the entity stays silent. 0
  int Start() override;
  int Refresh() override;  // hands the properties to the emitter; 1
  int Destroy() override;  // 0
  // Spheres of minDist (red) and maxDist (cyan) about the position; 1
  int DrawDev() override;

  char sampleIo[SOUND_PATH_MAX];
  bool enable;
  float volume;
  float maxDist;
  float minDist;
  bool testBox;
  VECTOR3 soundBoxMin;
  VECTOR3 soundBoxMax;
  DS2SAMPLE *sample;
  DS2EMITTER *emitter;

private:
  void DropSound();
};

intptr_t EcSound(EntNode *node, int kind, int a, void *p, int b);
