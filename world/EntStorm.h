// The storm "Storm": lightning and thunder. At random intervals it starts a
// cluster of flashes; each flash whitens the world by taking over the fog
// colour and fog end of the entity named "Environment" for a fraction of a
// second, then gives back the values saved at Start. The first flash of a
// cluster always thunders (rumble plus clap, crash or both), later ones
// less often; between clusters a low rumble plays at its own intervals.
// Draws nothing. Scripts switch it with TriggerFlash, Disable and Enable.
#pragma once

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class DS2SAMPLE;
class ENTENVIRONMENT;

class ENTSTORM : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // 0
  int Start() override;              // saves the fog, schedules, loads the samples; 0
  int Update(float dt) override;     // 0
  int Draw() override { return 1; }
  int Destroy() override;

  // A cluster at the next Update of an enabled storm (unless one runs).
  void TriggerFlash();
  // Off now, or at the end of the running cluster.
  void Disable();
  // On again with fresh delays; when still on, calls off a pending Disable.
  void Enable();
  // The environment found at Start while it lives, else null.
  ENTENVIRONMENT *GetEnvironment();

  float lightningColor[3];
  float clusterDelayMin, clusterDelayMax;
  int32_t numFlashesMin, numFlashesMax;
  float rumbleDelayMin, rumbleDelayMax;
  char smpThunderRumbleFile[260];
  char smpThunderClapFile[260];
  char smpThunderCrashFile[260];

  DS2SAMPLE *rumble = nullptr, *clap = nullptr, *crash = nullptr;
  ENTBASE *environment = nullptr;  // checked against the live entities before use
  float savedFog[3];
  float savedFogEnd;
  float flashTimer, flashDuration;
  float clusterTimer, rumbleTimer, rumbleDelay;
  int clusterFlashes, flashesStarted;
  bool flashActive, inCluster, enabled, stopAfterCluster;

private:
  void Schedule();
  void StartFlash(float duration);
  void AdvanceFlash(float dt);
  void Thunder();
};

intptr_t EcStorm(EntNode *node, int kind, int a, void *p, int b);
