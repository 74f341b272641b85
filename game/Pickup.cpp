/*
 * Loads, plays and frees the pair of sounds a pickup class shares among its entities.
 * PickupClassProc loads the set on declare and gives it back on release; Play and StepCollect use
 * it in between.
 */
#include "game/Pickup.h"

#include "Src/Ds2Device.h"
#include "Src/Ds2Sample.h"
#include "Src/SlDataPath.h"
#include "world/StaticObject.h"

static const char *const kPickupFiles[PICKUP_SOUNDS] = {"Sound\\Qvr1LandedFish.wav",
                                                        "Sound\\413226_FOLEYBANK__ca edit.wav"};

void PICKUPSOUNDS::Load() {
  // Gives back the samples of an earlier load, so a repeated declare leaks no reference.
  Release();
  char path[SL_MAX_PATH];
  for (int i = 0; i < PICKUP_SOUNDS; ++i)
    samples[i] = gDp.MakePathTo(kPickupFiles[i], path) == 0 ? Ds2LoadSample(path) : nullptr;
}

void PICKUPSOUNDS::Release() {
  for (DS2SAMPLE *&sample : samples) {
    if (sample)
      sample->Release();
    sample = nullptr;
  }
}

void PICKUPSOUNDS::Play(int which, float pitch) const {
  if (samples[which])
    Ds2Play2d(2, samples[which], 1, 1.0f, 0, pitch);
}

void PICKUPSOUNDS::StepCollect(float *delay, float dt) const {
  // A delay at 0 or below is idle, so each countdown plays once: 0.05 less a step of 0.1 is -0.05,
  // which plays, and the next step returns here.
  if (*delay <= 0)
    return;
  *delay -= dt;
  if (*delay <= 0)
    Play(PICKUP_COLLECT, 1.0f);
}

intptr_t PickupClassProc(ENTCLASSSTATICS *statics, ENTMAKEFN make, ENTDECLAREFN declare, PICKUPSOUNDS *sounds,
                         EntNode *node, int kind, int a, void *p, int b) {
  if (kind == ECM_RESET)
    return STATICOBJECT::ResetClass();
  if (kind == ECM_RELEASE)
    sounds->Release();
  const intptr_t result = EntTypicalClassProc(statics, make, declare, node, kind, a, p, b);
  if (kind == ECM_DECLARE)
    sounds->Load();
  return result;
}
