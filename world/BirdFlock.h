// The bird flock "BirdFlock": ambient birds over the world. A world file
// places it with a range box, speed limits, distances, timings and five rule
// weights; at Start it loads the model, the seven pose models and up to
// three call sounds, and creates its birds (class "Bird") as its own
// children around its position. Each frame it runs the flock step of at
// most ten birds in turn, scaling the step so every bird keeps pace; the
// birds fly themselves. The flock owns the shared resources: its birds hold
// them only while it lives. Birds are scenery, never shot targets.
#pragma once

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class DS2SAMPLE;
class MDL3EX;

enum {
  BIRDFLOCK_POSES = 7,          // Flap00..Flap04, Dive, Perched
  BIRDFLOCK_STEPS_PER_FRAME = 10,
  BIRDFLOCK_MAX_BIRDS = 1000,   // a damaged file asks for no more than this
  BIRDFLOCK_SAMPLES = 3,
};

// What a flock needs of its birds. The "Bird" class (game folder) is one;
// a flock drives only children of this kind.
class FLOCKBIRD : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  const EntClassInfo *GetClassInfo() const override { return &classInfo; }

  // One flock step of dt seconds (dt may be 0 while paused).
  virtual void FlockUpdate(float dt) = 0;
  // The flock's model (may be null) and its file name (null: empty).
  virtual void SetModel(MDL3EX *model, const char *file) = 0;
  // BIRDFLOCK_POSES models, or null for none; the flock keeps them alive.
  virtual void SetPoseTable(MDL3EX *const *poses) = 0;
  virtual void SetVelocityXyz(float x, float y, float z) = 0;
  virtual void SetVisFactor(float factor) = 0;
  virtual int GetPerchState() const = 0;
};

class BIRDFLOCK : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // 0
  int Start() override;              // resources and birds anew; 1
  int Destroy() override;
  int Update(float dt) override;  // flock steps, then the boxes; 1
  int Draw() override { return 1; }
  int DrawDev() override;
  int Refresh() override;  // ground height and boxes; 1
  void SetPosXYZ(float x, float y, float z) override;  // x and z only

  // Readers for the birds.
  const BOX3 &GetRange() const { return range; }
  float GetRuleWeight(int rule) const;  // rules 1 to 5; 0 for any other
  DS2SAMPLE *GetRandomSound() const;    // one of the three, maybe null
  const BOX3 &GetExtentBox() const { return extentBox; }

  BOX3 range;  // minRange, maxRange: world x and z, height above the ground
  float minSpeed, maxSpeed;
  float spawnRange;
  float neighborDist;
  float minDistance;
  float driftFrequency, driftTime;
  float perchFrequency, perchDuration;
  float searchFrequency;
  float rules[5];
  VECTOR3 scale;  // stored only
  float visFactor;
  int32_t numBirds;
  char modelFile[260];
  char sampleIo[BIRDFLOCK_SAMPLES][260];
  char animModelName[260];

private:
  void ReleaseResources();
  void LoadPoses();
  void MakeBirds();
  void UpdateBoxes();

  MDL3EX *model = nullptr;
  MDL3EX **poses = nullptr;  // BIRDFLOCK_POSES entries, each maybe null
  DS2SAMPLE *samples[BIRDFLOCK_SAMPLES] = {};
  float groundHeight = 0;
  ENTBASE *cursor = nullptr;  // the bird whose step comes next
  BOX3 extentBox, spawnBox;
};

intptr_t EcBirdFlock(EntNode *node, int kind, int a, void *p, int b);
