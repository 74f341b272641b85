// The bird "Bird": one ambient bird of a bird flock, its parent. It flies
// inside the flock's range under five weighted rules (cohesion, separation,
// alignment, staying in range, avoiding obstacles), now and then drifts
// apart, lands, perches for a while (never over water), takes off again,
// calls, and is drawn with a pose model chosen from its flight. The flock
// steps at most ten birds a frame through FlockUpdate; every bird moves
// itself in Update. Its position's y is the height above its ground height.
// A bird whose parent is not a flock has no parameters and stays still.
// Scenery: never a shot target.
#pragma once

#include <cstdint>

#include "world/BirdFlock.h"

class MDL3EX;

enum {
  BIRD_NEIGHBOURS = 8,
  BIRD_OBSTACLES = 4,
};

enum { BIRD_FLYING, BIRD_LANDING, BIRD_PERCHED, BIRD_TAKINGOFF };

enum {
  BIRD_POSE_FLAP00 = 0,  // .. BIRD_POSE_FLAP00 + 4
  BIRD_POSE_FLAP02 = 2,
  BIRD_POSE_DIVE = 5,
  BIRD_POSE_PERCHED = 6,
};

class BIRD : public FLOCKBIRD {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // 0
  int Start() override;              // timers, Refresh, searches; 1
  int Update(float dt) override;     // 1
  int Draw() override;               // 1
  int Refresh() override;            // ground, water level, matrix, boxes; 1
  void SetYaw(float radians) override { yaw = radians; }
  float GetYaw() const override { return yaw; }
  void SetPitch(float radians) override { pitch = radians; }
  float GetPitch() override { return pitch; }
  void GetVelocity(VECTOR3 *out) const override { *out = velocity; }
  void SetPosXYZ(float x, float y, float z) override { position.Set(x, y, z); }

  void FlockUpdate(float dt) override;
  void SetModel(MDL3EX *flockModel, const char *file) override;
  void SetPoseTable(MDL3EX *const *table) override { poses = table; }
  void SetVelocityXyz(float x, float y, float z) override { velocity.Set(x, y, z); }
  void SetVisFactor(float factor) override { visFactor = factor; }
  int GetPerchState() const override { return perchState; }

  // The parent when it is a flock, else null.
  BIRDFLOCK *GetFlock() const;
  // The pose model index Draw picks.
  int ChoosePose() const;
  int CountObstacles() const;

  VECTOR3 velocity;
  bool groundRelative;  // "agl"
  float yaw, pitch, roll;
  VECTOR3 scale;
  float visFactor;

  float groundHeight = 0;
  float waterLevel = 0;
  float driftTimer = 0;
  int perchState = BIRD_FLYING;
  float perchTimer = 0;
  float callTimer = 0;
  BOX3 searchBox;
  float flapPhase = 0, flapLimit = 0, flapRate = 1;
  float searchTimer = 0;

private:
  void SearchNeighbours(const BIRDFLOCK *flock);
  void SearchObstacles();
  void BuildMatrix(float lowering);
  void Cohesion(VECTOR3 *out) const;
  void Separation(const BIRDFLOCK *flock, VECTOR3 *out) const;
  void Alignment(VECTOR3 *out) const;
  void StayInRange(const BIRDFLOCK *flock, VECTOR3 *out) const;
  void AvoidObstacles(const BIRDFLOCK *flock, VECTOR3 *out) const;
  void PerchStep(const BIRDFLOCK *flock, VECTOR3 *out);
  void LimitSpeed(const BIRDFLOCK *flock);
  void Glide();
  void Call(const BIRDFLOCK *flock);

  // Only read after a check against the live entities: any may be gone.
  ENTBASE *neighbours[BIRD_NEIGHBOURS] = {};
  ENTBASE *obstacles[BIRD_OBSTACLES] = {};
  MDL3EX *model = nullptr;            // the flock's
  MDL3EX *const *poses = nullptr;     // the flock's table of BIRDFLOCK_POSES
  char modelFile[260] = {};
};

// The water height birds will not perch under: the newest water plane's
// height, else the environment's water elevation, else 0.
float WaterGetLevel();

intptr_t EcBird(EntNode *node, int kind, int a, void *p, int b);
