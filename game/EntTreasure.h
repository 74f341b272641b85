// The treasure "Treasure": a hidden model placed by a stage's world file,
// hovering in place with a slight wobble until a hunter shoots it. A shot
// reports it (GE_TREASUREHIT); the rules entity records the find once
// (IsFound / ToggleFound) and calls Find, after which the treasure plays its
// sounds, swells for a second, shrinks back for a second and removes
// itself. It still answers rays while it is being collected, so a second
// shot stops there. Time is the game step given to Update. Window thread
// only.
#pragma once

#include <cstdint>

#include "world/StaticObject.h"

enum {
  TREASURE_LAUNCH = 1,
  TREASURE_HIDDEN = 2,
  TREASURE_COLLECT = 4,
  TREASURE_REMOVE = 5,
};

class ENTTREASURE : public STATICOBJECT {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  // visDist 10, no rotation, unit scale, collision categories 0x4000,
  // hidden; 0.
  int Init(EntNode *node) override;
  int Start() override;  // the model, then launched; 0
  int Destroy() override;
  int Update(float dt) override;  // 0 once it has removed itself
  int Draw() override;
  // Not once removed; against the world box, the distance from the origin
  // to the treasure's position.
  bool RayTest(const VECTOR3 *origin, const VECTOR3 *direction, float *distance) override;

  int GetId() const { return id; }
  bool IsFound() const { return found; }
  void ToggleFound() { found = !found; }
  // Starts the collection; a treasure already being collected or removed
  // keeps its animation.
  void Find();
  void SetState(int newState);
  int GetState() const { return state; }

  int32_t id;
  int32_t state;
  float wobbleClock;
  float collectTimer;
  float collectSoundDelay;
  bool remove;
  bool found;
};

intptr_t EcTreasure(EntNode *node, int kind, int a, void *p, int b);
