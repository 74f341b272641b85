// The time-of-day entity "TimeOfDay": a day clock from 0 to 1 (0 and 1
// midnight, 0.5 noon) that, from six key frames, works out the ambient
// light, sunlight colour, fog colour and sun size, and each frame pushes
// them into the "Sun", "SkyDome" and "Environment" entities found by name
// at Start (entities named later are not found). Static objects read its
// clock to switch their lights on at night. Window thread only.
#pragma once

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

enum { TOD_KEYS = 6 };

struct TODKEY {
  float time;
  float ambient[3];
  float light[3];
  float fog[3];
  float sunScale;
};
static_assert(sizeof(TODKEY) == 11 * sizeof(float), "key frame is eleven floats");

class ENTTIMEOFDAY : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // defaults and the day's key frames; 0
  int Start() override;              // finds the three entities; 0
  int Update(float dt) override;     // advances the clock and pushes; 1
  int Refresh() override;            // evaluates and pushes; 1

  float GetTime() const { return time; }
  // The key-frame values at the current time into out (its time is unused).
  void Evaluate(TODKEY *out);

  bool paused;
  float timeScale;
  float time;
  TODKEY keys[TOD_KEYS + 1];  // the last slot is a copy of the first

private:
  // Found at Start; each is checked against the live entities before use.
  ENTBASE *sun = nullptr;
  ENTBASE *skyDome = nullptr;
  ENTBASE *environment = nullptr;
};

intptr_t EcTimeOfDay(EntNode *node, int kind, int a, void *p, int b);
