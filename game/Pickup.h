// What the pickup classes (coin, treasure) share: the two sounds each class
// loads for all its entities when it is declared (the landing and the
// collect sound; each class keeps its own set, the samples themselves are
// shared by name) and the class procedure that loads and releases them.
#pragma once

#include <cstdint>

#include "entity/EntTypical.h"

class DS2SAMPLE;

enum { PICKUP_LANDED, PICKUP_COLLECT, PICKUP_SOUNDS };

struct PICKUPSOUNDS {
  DS2SAMPLE *samples[PICKUP_SOUNDS];

  void Load();     // relative to the data folder; a missing file plays nothing
  void Release();  // both given back
  // Once, on the effects group at full volume; nothing without the sample.
  void Play(int which, float pitch) const;
  // Counts delay down while it is above 0; the collect sound plays in the
  // step that takes it to 0 or below (exactly 0 included, so it never
  // goes unheard).
  void StepCollect(float *delay, float dt) const;
};

// The class procedure of a pickup class: the placed classes' procedure
// (EntTypicalClassProc) with the class's sounds loaded after the declare and
// given back before the release, and the static objects' reset.
intptr_t PickupClassProc(ENTCLASSSTATICS *statics, ENTMAKEFN make, ENTDECLAREFN declare, PICKUPSOUNDS *sounds,
                         EntNode *node, int kind, int a, void *p, int b);
