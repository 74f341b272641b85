// The fly swarm "FlySwarm2": copies of one small model, each flying in a
// straight line toward a random point of a cylinder about the swarm's
// position. A paced cursor offers the flies new targets, updatePerSec of
// them a second; a fly still on its way keeps its course, one past its
// arrival flies straight on until its turn comes again.
#pragma once

#include <cstdint>

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class MDL3EX;

enum { FLYSWARM_MAX_FLIES = 10000 };

struct FLYSWARMFLY {
  VECTOR3 pos;  // relative to the swarm's position
  VECTOR3 velocity;
  float arrival;  // swarm clock at the target
  float heading;
};

class ENTFLYSWARM2 : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // 0
  int Start() override;              // model and flies anew; 0
  int Destroy() override;
  int Update(float dt) override;  // 1
  int Draw() override;            // 1
  int DrawDev() override;         // the cylinder's radius as a sphere; 1
  int Refresh() override;         // world box; 1
  int TestCollision(EntCollisionQuery *) override { return 1; }

  int FlyCount() const { return flyCount; }
  const FLYSWARMFLY *Flies() const { return flies; }
  // How many flies a step of dt offers a target: updatePerSec a second.
  int PaceTargets(float dt);

  char modelFile[260];
  char mSampleIo[260];  // stored only
  float mMinY, mMaxY;
  float radius;
  int32_t num;
  float scale;
  float speed;
  float updatePerSec;
  int32_t numGlowing;  // stored only
  float glowRefresh;   // stored only
  float visFactor;

private:
  void RandomPoint(VECTOR3 *out) const;
  void OfferTarget(FLYSWARMFLY *fly);

  MDL3EX *model = nullptr;
  FLYSWARMFLY *flies = nullptr;
  int flyCount = 0;
  float clock = 0;
  int cursor = 0;
  float accumulator = 0;
};

intptr_t EcFlySwarm2(EntNode *node, int kind, int a, void *p, int b);
