// The animal's state machine: each state's enter, per-frame and exit steps,
// built from the movement steps of AnimalMotion.cpp.
#include <cmath>

#include "Graphics/Hyp2Inst.h"
#include "Src/Ds2Device.h"
#include "Src/SlDataPath.h"
#include "Src/SlSys.h"
#include "entity/GameEvents.h"
#include "game/AnimalSpecies.h"
#include "game/EntAnimal1.h"
#include "game/VoiceLines.h"

namespace {

// Radians in one degree, for postAttackDir, which is in degrees: 90 becomes 1.5708.
const float kDegree = 0.017453f;

bool AnimalIsCharge(int s) { return s == ST_WPT_CHARGE || s == ST_CAM_CHARGE; }
bool AnimalIsAttack(int s) { return s == ST_ATTACK_STATIC || s == ST_ATTACK_STRAFE; }

// States scripts cannot leave: the animal is dying or leaving.
bool AnimalIsFinal(int s) {
  return s == ST_COLLAPSE || s == ST_BIRD_FALL || s == ST_DEAD || s == ST_FADEOUT || s == ST_GONE;
}

}  // namespace

// A refused change returns before any step, so the old state runs on with its clips and timers.
// Asking for the current state is not refused: it exits and enters again, which restarts what its
// enter step sets.
void ENTANIMAL1::SetState(int newState) {
  // A charge or an attack needs its target from the start: none, no charge.
  if ((AnimalIsCharge(newState) || AnimalIsAttack(newState)) && !LivePlayer())
    return;
  // Saved before the enter step, which reads it to tell an animal's first state from a later
  // return to idle.
  prevState = state;
  changingState = true;
  ExitState(state);
  state = newState;
  EnterState(newState);
  changingState = false;
  // A pending clip, 0 or higher, is cleared only after the enter step has had its chance to blend
  // in the next one.
  if (clipToClear >= 0)
    Clear(clipToClear, clipClearDelay);
  clipToClear = -1;
}

// The check sits here and not in SetState, because the state steps themselves must still go from
// ST_COLLAPSE to ST_FADEOUT and on to ST_GONE.
void ENTANIMAL1::RequestState(int newState) {
  if (!AnimalIsFinal(state))
    SetState(newState);
}

// Mostly the species' own line, else a general warning.
void ENTANIMAL1::PlayChargeVoice() {
  const int *rows;
  int count = AnimalChargeVoiceRows(recordIndex, &rows);
  int row;
  // SlRand(10) gives 4 to 9 six times in ten for the species' line. Of the other four, one in four
  // is the charging line. A species without rows falls back too, so SlRand(0) is never asked for.
  if (SlRand(10) > 3)
    row = count > 0 ? rows[SlRand(count)] : VOX_LOOK_SHARP_A + SlRand(3);
  else
    row = SlRand(4) > 2 ? VOX_CHARGING_ANIMAL : VOX_LOOK_SHARP_A + SlRand(3);
  Ds2PlayFile(6, gDp.MakePath(VoxGetFileName(row)), 1.0f, true);
}

namespace {

// The turn away after the attacks: to the positive side, or with the random
// side on, to the negative side two times in three.
float AnimalTurnAwaySide(bool random) { return random && SlRandRange(-2, 1) < 0 ? -1.0f : 1.0f; }

// Ties a state's length to its clip. Without a model the timer keeps its old value.
void AnimalTimerFromAnimation(ENTANIMAL1 *a, float *timer, int animation) {
  if (a->model)
    *timer = a->Duration(animation);
}

// Killed: the collapse type picks the clip; a model-less animal keeps its
// AI timer.
void AnimalEnterCollapse(ENTANIMAL1 *a) {
  // AnimalCollapse goes on moving the animal, so the speed runs down smoothly and the body slides
  // to its stop.
  a->speed.SetTarget(0);
  a->speed.SetSmoothTime(0.5f);
  float volume = a->DistanceVolume();
  a->PlaySample(AFILE_DEATH0 + SlRand(2), 2, volume, 1);
  int collapse = a->collapseType == CT_FORWARD ? AFILE_COLLAPSE0 : a->collapseType == CT_STUMBLE ? AFILE_COLLAPSE2 : AFILE_COLLAPSE1;
  a->PlaySample(collapse, 2, volume, 1);
  // The last choice takes the types not tested above it, CT_PERCHED included.
  int animation = a->collapseType == CT_LEFT       ? ANIM_COLLAPSE_LEFT
                  : a->collapseType == CT_STUMBLE  ? ANIM_STUMBLE
                  : a->collapseType == CT_FORWARD  ? ANIM_COLLAPSE_FORWARD
                                                   : ANIM_COLLAPSE_RIGHT;
  AnimalTimerFromAnimation(a, &a->aiTimer, animation);
  a->Blend(animation, 0.3f);
  // ST_FADEOUT leaves the dust alone, so it stays on until ST_GONE turns it off.
  a->DustOn(a->dustRateRun);
  if (AnimalThrowsFur(a->recordIndex))
    a->ThrowDebris("Models\\Effects\\Fur.md3", SlRandRange(30, 40), 0.5f);
}

}  // namespace

void ENTANIMAL1::EnterState(int s) {
  switch (s) {
  case ST_IDLE:
  case ST_GRAZING:
  case ST_PERCH:
    BlendRandom(ANIM_IDLE, 0.1f);
    if (prevState == ST_NONE)
      heading.Reset(SlRandFloat(6.2831853f));
    if (s == ST_PERCH) {
      // AnimalCollapse does not snap this type to the ground.
      collapseType = CT_PERCHED;
    } else {
      // AnimalStanding sends the animal running after these six seconds. A perched one gets no new
      // time here and counts down what it had.
      aiTimer = 6.0f;
      Snap();
    }
    DustOff();
    break;
  case ST_WPT_RUN:
    speed.SetTarget(runSpeed);
    BlendRandom(ANIM_RUN, 0.1f);
    StartRunVoice();
    DustOn(dustRateRun);
    break;
  case ST_WPT_WALK:
    speed.SetTarget(walkSpeed);
    BlendRandom(ANIM_WALK, 0.1f);
    DustOn(dustRateWalk);
    break;
  case ST_WPT_CHARGE:
  case ST_CAM_CHARGE:
    speed.SetTarget(runSpeed);
    BlendRandom(ANIM_CHARGE, 0.1f);
    if (s == ST_CAM_CHARGE) {
      // ExitState sends the matching end event. The path offset is dropped because the charge now
      // aims at the player and not at the path.
      GameSendAttackBegin(this);
      pathOffset.Set(0, 0, 0);
    }
    DustOn(dustRateRun);
    if (s == ST_CAM_CHARGE)
      PlayChargeVoice();
    break;
  case ST_ATTACK_STATIC:
    speed.SetTarget(0);
    Blend(ANIM_ATTACK, 0.1f);
    DustOff();
    // aiTimer spans one swing and attackTimer the wait for its hit. Each new swing restarts both,
    // so a delay longer than the clip would never land.
    AnimalTimerFromAnimation(this, &aiTimer, ANIM_ATTACK);
    attackTimer = staticAttackDelay;
    break;
  case ST_ATTACK_STRAFE:
    speed.SetTarget(runSpeed);
    Blend(ANIM_STRAFE, 0.1f);
    AnimalTimerFromAnimation(this, &aiTimer, ANIM_STRAFE);
    attackTimer = strafeAttackDelay;
    break;
  case ST_POSTATTACK:
    // With 90 degrees and a heading of 1.0 the target is 2.57, or -0.57 on the negative side.
    heading.SetTarget(heading.value + postAttackDir * kDegree * AnimalTurnAwaySide(postAttackRand));
    speed.SetTarget(runSpeed);
    Blend(ANIM_RUN, 0.1f);
    aiTimer = postAttackTimer;
    break;
  case ST_WPT_FLY:
    speed.SetTarget(walkSpeed);
    BlendRandom(ANIM_RUN, 0.1f);
    DustOff();
    break;
  case ST_WPT_GRAZE:
    speed.SetTarget(walkSpeed);
    Blend(ANIM_WALK, 0.1f);
    DustOff();
    break;
  case ST_COLLAPSE:
    AnimalEnterCollapse(this);
    break;
  case ST_POPUP:
    // Timed with attackTimer because ST_LOOKAROUND counts aiTimer without setting it, so the value
    // there must survive the pop-up.
    AnimalTimerFromAnimation(this, &attackTimer, ANIM_POPUP);
    PlaySampleHere(AFILE_CALL0 + SlRand(2), 1.0f, 1.0f);
    Blend(ANIM_POPUP, 0);
    DustOff();
    break;
  case ST_LOOKAROUND:
    Blend(ANIM_IDLE, 0);
    // Starts the clip 0, 1.1, 2.2 or 3.3 seconds in, so animals looking around together are less
    // likely to move in step.
    if (instance)
      instance->SetAnimationTime(SlRand(4) * 1.1f);
    DustOff();
    break;
  case ST_POPDOWN:
    AnimalTimerFromAnimation(this, &aiTimer, ANIM_WALK);
    Blend(ANIM_WALK, 0);
    DustOff();
    break;
  case ST_BIRD_FALL:
    PlaySample(AFILE_DEATH0 + SlRand(2), 2, 1.0f, 1.0f);
    velocity.Set(velocity.x / 2, velocity.y / 2, velocity.z / 2);
    ThrowDebris("Models\\Effects\\Feather.md3", SlRandRange(10, 20), 0);
    Blend(ANIM_COLLAPSE_LEFT, 0);
    DustOff();
    break;
  case ST_FADEOUT:
    // Leaving -1 also freezes the pose, as Update advances the animation only while this timer is
    // below 0.
    fadeOutTimer = goneFadeTime;
    break;
  case ST_GONE:
    DustOff();
    break;
  default:
    break;
  }
}

// Each clip cleared here must be the one EnterState blends in for that state. The dying states
// have no case, so the body keeps its last clip.
void ENTANIMAL1::ExitState(int s) {
  switch (s) {
  case ST_IDLE:
  case ST_GRAZING:
  case ST_PERCH:
    Clear(ANIM_IDLE, 0.1f);
    break;
  case ST_WPT_RUN:
    Clear(ANIM_RUN, 0.3f);
    StopRunVoice();
    break;
  case ST_WPT_WALK:
  case ST_WPT_GRAZE:
    Clear(ANIM_WALK, 0.3f);
    break;
  case ST_WPT_CHARGE:
    Clear(ANIM_CHARGE, 0.3f);
    break;
  case ST_CAM_CHARGE:
    Clear(ANIM_CHARGE, 0.1f);
    GameSendAttackEnd(this);
    break;
  case ST_ATTACK_STATIC:
    Clear(ANIM_ATTACK, 0.3f);
    break;
  case ST_ATTACK_STRAFE:
    Clear(ANIM_STRAFE, 0.3f);
    break;
  case ST_POSTATTACK:
  case ST_WPT_FLY:
    Clear(ANIM_RUN, 0.3f);
    break;
  case ST_POPUP:
    Clear(ANIM_POPUP, 0);
    break;
  case ST_LOOKAROUND:
    Clear(ANIM_IDLE, 0);
    break;
  case ST_POPDOWN:
    Clear(ANIM_WALK, 0);
    break;
  default:
    break;
  }
}
