/*
 * Runs a storm from two countdowns, one to the next cluster of flashes and one to the next rumble.
 * Update opens a cluster, starts its flashes one by one through StartFlash and moves each on
 * through AdvanceFlash, which writes to the environment's fog. Start has to find the environment
 * and save its fog first, because the end of each flash restores from that copy. A Disable during
 * a cluster is held back until the cluster is over.
 */
#include "world/EntStorm.h"

#include <cstring>

#include "Src/Ds2Device.h"
#include "Src/Ds2Sample.h"
#include "Src/SlDataPath.h"
#include "Src/SlSys.h"
#include "entity/EntLive.h"
#include "world/EntEnvironment.h"

const EntClassInfo ENTSTORM::classInfo("ENTSTORM", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTSTORM::statics("Storm");

namespace {

const int kSoundGroup = 1;

void StormDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddSeparator("General:");
  db.AddStringDefault("name", VAR2_OFFSET(ENTBASE, name), "test", sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddSeparator("Lightning:");
  db.AddFloat("lightningColor.r", VAR2_OFFSET(ENTSTORM, lightningColor[0]), 1, VF_DEFAULT);
  db.AddFloat("lightningColor.g", VAR2_OFFSET(ENTSTORM, lightningColor[1]), 1, VF_DEFAULT);
  db.AddFloat("lightningColor.b", VAR2_OFFSET(ENTSTORM, lightningColor[2]), 1, VF_DEFAULT);
  db.AddFloat("clusterDelayMin", VAR2_OFFSET(ENTSTORM, clusterDelayMin), 1, VF_DEFAULT);
  db.AddFloat("clusterDelayMax", VAR2_OFFSET(ENTSTORM, clusterDelayMax), 1, VF_DEFAULT);
  db.AddInt("numFlashesMin", VAR2_OFFSET(ENTSTORM, numFlashesMin), 1, VF_DEFAULT);
  db.AddInt("numFlashesMax", VAR2_OFFSET(ENTSTORM, numFlashesMax), 1, VF_DEFAULT);
  db.AddSeparator("Thunder:");
  db.AddFloat("rumbleDelayMin", VAR2_OFFSET(ENTSTORM, rumbleDelayMin), 1, VF_DEFAULT);
  db.AddFloat("rumbleDelayMax", VAR2_OFFSET(ENTSTORM, rumbleDelayMax), 1, VF_DEFAULT);
  db.AddStringDefault("smpThunderRumbleFile", VAR2_OFFSET(ENTSTORM, smpThunderRumbleFile), "",
                      sizeof(ENTSTORM::smpThunderRumbleFile), VF_DEFAULT);
  db.AddStringDefault("smpThunderClapFile", VAR2_OFFSET(ENTSTORM, smpThunderClapFile), "",
                      sizeof(ENTSTORM::smpThunderClapFile), VF_DEFAULT);
  db.AddStringDefault("smpThunderCrashFile", VAR2_OFFSET(ENTSTORM, smpThunderCrashFile), "",
                      sizeof(ENTSTORM::smpThunderCrashFile), VF_DEFAULT);
}

void StormRelease(DS2SAMPLE **sample) {
  if (*sample)
    (*sample)->Release();
  *sample = nullptr;
}

// Gives null for an empty name or a path that can't be made, so a storm can run with some of its
// sounds unset.
DS2SAMPLE *StormLoad(const char *file) {
  char path[SL_MAX_PATH];
  return file[0] && gDp.MakePathTo(file, path) == 0 ? Ds2LoadSample(path) : nullptr;
}

// Volume and pitch are each drawn between their minimum and 1, so repeated thunder doesn't sound
// the same.
void StormPlay(DS2SAMPLE *sample, float volumeMin, float pitchMin) {
  Ds2Play2d(kSoundGroup, sample, 1, SlRandFloatRange(volumeMin, 1), 0, SlRandFloatRange(pitchMin, 1));
}

}  // namespace

intptr_t EcStorm(EntNode *node, int kind, int a, void *p, int b) {
  return EntTypicalClassProc(&ENTSTORM::statics, EntMake<ENTSTORM>, StormDeclare, node, kind, a, p, b);
}

int ENTSTORM::Init(EntNode *node) {
  ENTTYPICAL::Init(node);
  rumble = clap = crash = nullptr;
  smpThunderRumbleFile[0] = smpThunderClapFile[0] = smpThunderCrashFile[0] = 0;
  environment = nullptr;
  savedFog[0] = savedFog[1] = savedFog[2] = 0;
  savedFogEnd = 500;
  lightningColor[0] = lightningColor[1] = lightningColor[2] = 1;
  // Set after the base Init, so these zeros win over whatever it stored. With numFlashes at 0 a
  // cluster opens and closes within one Update without a flash.
  clusterDelayMin = clusterDelayMax = rumbleDelayMin = rumbleDelayMax = 0;
  numFlashesMin = numFlashesMax = 0;
  flashTimer = flashDuration = clusterTimer = rumbleTimer = rumbleDelay = 0;
  clusterFlashes = flashesStarted = 0;
  flashActive = inCluster = stopAfterCluster = false;
  enabled = true;
  return 0;
}

ENTENVIRONMENT *ENTSTORM::GetEnvironment() {
  // The entity may have been destroyed since Start, so the stored pointer is looked up among the
  // live ones before use and forgotten once it isn't found. Reach the environment through here,
  // not through the member.
  ENTENVIRONMENT *live = EntAs<ENTENVIRONMENT>(EntLiveFind(environment));
  if (!live)
    environment = nullptr;
  return live;
}

int ENTSTORM::Start() {
  ENTTYPICAL::Start();
  ENTBASE *root = GetRoot();
  environment = EntFindNamed<ENTENVIRONMENT>(root, "Environment");
  if (ENTENVIRONMENT *env = GetEnvironment()) {
    // This copy is what the end of every flash puts back. A fog change made after Start lasts
    // until then, unless Start runs again.
    memcpy(savedFog, env->fogClr, sizeof(savedFog));
    savedFogEnd = env->fogEnd;
  }
  Schedule();
  StormRelease(&rumble);
  StormRelease(&clap);
  StormRelease(&crash);
  rumble = StormLoad(smpThunderRumbleFile);
  clap = StormLoad(smpThunderClapFile);
  crash = StormLoad(smpThunderCrashFile);
  return 0;
}

int ENTSTORM::Destroy() {
  StormRelease(&rumble);
  StormRelease(&clap);
  StormRelease(&crash);
  return ENTTYPICAL::Destroy();
}

void ENTSTORM::Schedule() {
  clusterTimer = SlRandFloatRange(clusterDelayMin, clusterDelayMax);
  rumbleTimer = SlRandFloatRange(rumbleDelayMin, rumbleDelayMax);
}

void ENTSTORM::TriggerFlash() {
  if (inCluster)
    return;
  // Zero timers make the next Update open a cluster. The rumble falls due as well but waits until
  // that cluster has ended.
  clusterTimer = 0;
  rumbleTimer = 0;
}

void ENTSTORM::Disable() {
  if (!enabled)
    return;
  // Update does nothing once enabled is false, so stopping in the middle of a flash would leave
  // the flash's fog in the environment.
  if (inCluster) {
    stopAfterCluster = true;
    return;
  }
  enabled = false;
  Schedule();
}

void ENTSTORM::Enable() {
  if (enabled) {
    stopAfterCluster = false;  // a Disable waiting for the cluster's end is called off
    return;
  }
  Schedule();
  enabled = true;
  stopAfterCluster = false;
}

int ENTSTORM::Update(float dt) {
  if (!enabled)
    return 0;
  rumbleTimer -= dt;
  clusterTimer -= dt;
  if (clusterTimer <= 0) {
    inCluster = true;
    clusterFlashes = SlRandRange(numFlashesMin, numFlashesMax);
    flashesStarted = 0;
    clusterTimer = SlRandFloatRange(clusterDelayMin, clusterDelayMax);
  }
  if (inCluster) {
    // With two flashes: the first starts, AdvanceFlash runs it out and then an equal pause, the
    // second starts and runs out, and the Update after that closes the cluster. The pause left in
    // flashTimer then delays the first flash of the next cluster.
    if (flashTimer <= 0 && flashesStarted < clusterFlashes) {
      StartFlash(SlRandFloatRange(0.1f, 0.3f));
    } else if (flashesStarted < clusterFlashes || flashActive) {
      AdvanceFlash(dt);
    } else {
      // Must be cleared before the Disable below, which would otherwise just set stopAfterCluster
      // again.
      inCluster = false;
      if (stopAfterCluster) {
        stopAfterCluster = false;
        Disable();
      }
    }
  }
  if (rumbleTimer <= 0 && !inCluster) {
    Ds2Play2d(kSoundGroup, rumble, 1, 1, 0, SlRandFloatRange(0.7f, 1));
    rumbleDelay = SlRandFloatRange(rumbleDelayMin, rumbleDelayMax);
    rumbleTimer = rumbleDelay;
  }
  return 0;
}

void ENTSTORM::StartFlash(float duration) {
  flashTimer = duration;
  flashDuration = duration;
  flashActive = true;
  ++flashesStarted;
  // Later flashes of a cluster thunder less and less often; the first always.
  int a = SlRandRange(1, clusterFlashes);
  // The draw is made afresh for each flash. In a cluster of three, a draw of 2 gives thunder at
  // the second flash and silence at the third.
  if (a >= flashesStarted)
    Thunder();
}

void ENTSTORM::Thunder() {
  StormPlay(rumble, 0.75f, 0.75f);
  int kind = SlRandRange(0, 3);
  // Kind 0 plays the clap alone, kind 1 the crash alone and any other kind both, over the rumble.
  if (kind != 1)
    StormPlay(clap, 0.8f, 0.75f);
  if (kind != 0)
    StormPlay(crash, 0.8f, 0.75f);
}

void ENTSTORM::AdvanceFlash(float dt) {
  flashTimer -= dt;
  if (!flashActive)
    return;
  ENTENVIRONMENT *env = GetEnvironment();
  if (flashTimer < 0) {
    // The flash ends with or without an environment, so the cluster does too.
    if (env) {
      memcpy(env->fogClr, savedFog, sizeof(savedFog));
      env->fogEnd = savedFogEnd;
    }
    flashActive = false;
    // Reloading the timer makes a pause as long as the flash: 0.2 seconds of light, then 0.2
    // without. During the pause flashActive is false, so the fog is left alone.
    flashTimer = flashDuration;
    return;
  }
  if (!env)
    return;
  memcpy(env->fogClr, lightningColor, sizeof(lightningColor));
  float half = flashDuration / 2;
  // fogEnd is changed in place, step by step. For a 0.2 second flash and dt 0.016, half is 0.1:
  // the first half multiplies by 0.9984 per Update, then the second half takes 500 to 500 * 0.0016
  // + 2 = 2.8 at once and settles near 2.
  if (flashTimer > half)
    env->fogEnd *= 1 - dt * half;
  else
    env->fogEnd = env->fogEnd * dt * half + 2;
}
