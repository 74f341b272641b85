// The radial effect "RadialEfx": a translucent red disc about a point, seen
// only in the developer draw pass, that shrinks to nothing and then removes
// its entity. Made by RadialEfxSpawn alone: the class has no script global,
// so neither world files nor scripts create it. Window thread only.
#pragma once

#include "entity/EntTypical.h"

class ENTRADIALEFX : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // no base Init: minimum 0, kept, at the origin
  int Start() override;              // radius at least the start radius; active
  int Update(float dt) override;     // shrinks; 0 once it has removed itself
  int Draw() override { return 1; }  // nothing outside the developer pass
  int DrawDev() override;            // the disc while active
  bool PickRay(EntRayQuery *) override { return true; }

  void SetStartRadius(float r) { startRadius = r; }
  void SetMinRadius(float r) { minRadius = r; }
  void SetShrinkRate(float rate) { shrinkRate = rate; }  // units per second; 0 keeps the radius
  void SetRemoveWhenDone(bool on) { removeWhenDone = on; }

  float startRadius = 0;
  float radius = 0;
  float minRadius = 0;
  float shrinkRate = 0;
  bool removeWhenDone = false;
  bool active = false;
};

// The class procedure, registered without a script global.
intptr_t EcRadialEfx(EntNode *node, int kind, int a, void *p, int b);
// A disc of radius r at position under the node, shrinking to nothing in one
// second; nothing when the entity cannot be made.
void RadialEfxSpawn(EntNode *node, const VECTOR3 *position, float r);
