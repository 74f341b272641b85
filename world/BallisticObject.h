// The thrown object "BallisticObject": a static model that flies from a start
// velocity under a constant acceleration, tumbles at a spin rate and removes
// itself once it passes below its floor height (spent cartridge cases,
// feathers). Creators set it up with the setters below, then run Start.
//
// An object whose creator never set a floor (one placed by a world file or a
// script) takes the ground height under its start position at Start, so it
// still lands and ends. Window thread only.
#pragma once

#include "Src/MathMat4.h"
#include "world/StaticObject.h"

class DS2SAMPLE;

class ENTBALLISTICOBJECT : public STATICOBJECT {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // identity tumble, no motion; 0
  int Start() override;              // model, visFactor 20, floor; 0
  int Update(float dt) override;     // 0 once it has removed itself
  int Draw() override;               // the model, whatever the draw flags
  void GetVelocity(VECTOR3 *out) const override { *out = velocity; }

  // Each writes its field only; none restarts the object.
  void SetModelFile(const char *file);  // null empties it
  void SetAcceleration(const VECTOR3 *v) { acceleration = *v; }
  void SetSpin(const VECTOR3 *v) { spin = *v; }
  void SetVelocity(const VECTOR3 *v) override { velocity = *v; }
  void SetFloorHeight(float y);
  void SetTumbleMatrix(const MATRIX4 *m);  // orientation only: translation cleared
  void SetLandingSample(DS2SAMPLE *sample) { landingSample = sample; }  // not owned

  VECTOR3 acceleration;
  VECTOR3 spin;  // x and y rates are applied, radians per second
  VECTOR3 velocity;
  float floorHeight;
  bool floorSet;
  MATRIX4 tumble;
  DS2SAMPLE *landingSample;
};

intptr_t EcBallisticObject(EntNode *node, int kind, int a, void *p, int b);
