// The per-frame step of each animal state.
#include "Graphics/Hyp2Inst.h"
#include "entity/GameEvents.h"
#include "game/EntAnimal1.h"

namespace {

// Counts a timer down by dt: true once it is at or below 0.
bool AnimalExpired(float *timer, float dt) {
  *timer -= dt;
  return *timer <= 0;
}

// Close enough, a walking or running animal charges the player.
void AnimalAutoCharge(ENTANIMAL1 *a) {
  float d2;
  if (a->autoChargeDist > 0 && a->PlayerDistanceSq(&d2) && d2 <= a->autoChargeDist * a->autoChargeDist)
    a->SetState(ST_CAM_CHARGE);
}

// A charge reaching its attack distance turns into its attack, or away for
// the species the equipment wards off.
void AnimalAttackCheck(ENTANIMAL1 *a) {
  float d2;
  if (!a->PlayerDistanceSq(&d2))
    return;
  bool strafe = a->attackType == ATK_STRAFE;
  float reach = strafe ? a->strafeAttackDist : a->staticAttackDist;
  if (d2 >= reach * reach)
    return;
  if (a->recordIndex == ENTANIMAL1::GetAttackDefenceRecord())
    a->SetState(ST_POSTATTACK);
  else
    a->SetState(strafe ? ST_ATTACK_STRAFE : ST_ATTACK_STATIC);
}

// The strike lands when the attack timer runs out, once.
void AnimalStrike(ENTANIMAL1 *a, float dt) {
  if (a->attackTimer > 0 && AnimalExpired(&a->attackTimer, dt)) {
    GameSendPlayerHit(a);
    a->attackTimer = -1;
  }
}

void AnimalStaticAttack(ENTANIMAL1 *a, float dt) {
  AnimalStrike(a, dt);
  if (AnimalExpired(&a->aiTimer, dt)) {
    if (--a->attackRepeat <= 0) {
      a->SetState(ST_POSTATTACK);
      return;
    }
    if (a->model)
      a->aiTimer = a->Duration(ANIM_ATTACK);
    a->attackTimer = a->staticAttackDelay;
  }
  float d2;
  if (!a->PlayerDistanceSq(&d2) || d2 > a->staticAttackDist * a->staticAttackDist)
    a->SetState(ST_POSTATTACK);
}

void AnimalStrafeAttack(ENTANIMAL1 *a, float dt) {
  a->aiTimer -= dt;
  if (a->aiTimer < 0) {
    a->SetState(ST_POSTATTACK);
  } else {
    a->StepVelocity(dt);
    a->Move(dt);
    a->Snap();
    a->BuildMatrix();
    a->RunVoiceFollow();
  }
  AnimalStrike(a, dt);
}

// Along the path on foot: run, walk or charge.
void AnimalAlongPath(ENTANIMAL1 *a, float dt, bool calls) {
  int s = a->state;
  a->AdvanceWaypoint();
  if (a->state != s)
    return;
  a->Steer(dt);
  a->StepVelocity(dt);
  a->Move(dt);
  a->Snap();
  a->BuildMatrix();
  if (calls)
    a->Call(dt);
  a->RunVoiceFollow();
}

void AnimalCameraCharge(ENTANIMAL1 *a, float dt) {
  if (ENTTYPICAL *player = a->LivePlayer())
    a->targetPoint = player->position;
  a->Steer(dt);
  a->StepVelocity(dt);
  a->Move(dt);
  a->Snap();
  a->BuildMatrix();
  a->RunVoiceFollow();
  AnimalAttackCheck(a);
}

void AnimalPostAttack(ENTANIMAL1 *a, float dt) {
  a->aiTimer -= dt;
  if (a->aiTimer < 0) {
    a->SetState(ST_FADEOUT);
    return;
  }
  a->heading.Update(dt);
  a->StepVelocity(dt);
  a->Move(dt);
  a->Snap();
  a->BuildMatrix();
  a->RunVoiceFollow();
}

void AnimalFly(ENTANIMAL1 *a, float dt) {
  a->AdvanceWaypoint();
  if (a->state != ST_WPT_FLY)
    return;
  a->Steer(dt);
  a->FlyHeight(dt);
  a->StepVelocity(dt);
  a->Move(dt);
  a->BuildMatrix();
  a->Call(dt);
}

void AnimalCollapse(ENTANIMAL1 *a, float dt) {
  if (AnimalExpired(&a->aiTimer, dt))
    a->SetState(ST_FADEOUT);
  a->StepVelocity(dt);
  a->Move(dt);
  if (a->collapseType != CT_PERCHED)
    a->Snap();
  a->BuildMatrix();
}

// Spinning down until a unit below the ground (height 0 without a terrain).
void AnimalBirdFall(ENTANIMAL1 *a, float dt) {
  a->heading.value += 3 * dt;
  float ground;
  EntTerrainGetHeight(ENTTYPICAL::GetTerrain(), &a->position, &ground);
  if (a->position.y <= ground - 1)
    a->SetState(ST_FADEOUT);
  a->Fall(dt);
  a->BuildMatrix();
}

// Fades over the gone fade time, then goes; a fade time of 0 goes at once.
void AnimalFadeOut(ENTANIMAL1 *a, float dt) {
  if (a->fadeOutTimer > 0) {
    a->fadeOutTimer = a->fadeOutTimer - dt > 0 ? a->fadeOutTimer - dt : 0;
    if (a->instance)
      a->instance->SetOpacity(a->fadeOutTimer / a->goneFadeTime);
  }
  if (a->fadeOutTimer <= 0)
    a->SetState(ST_GONE);
}

// Standing, grazing or perched until the AI timer sends it off.
void AnimalStanding(ENTANIMAL1 *a, float dt, int next, bool snap) {
  if (AnimalExpired(&a->aiTimer, dt))
    a->SetState(next);
  if (snap)
    a->Snap();
  a->BuildMatrix();
  a->Call(dt);
}

}  // namespace

void ENTANIMAL1::UpdateState(float dt) {
  switch (state) {
  case ST_IDLE:
  case ST_GRAZING:
    AnimalStanding(this, dt, ST_WPT_RUN, true);
    break;
  case ST_PERCH:
    AnimalStanding(this, dt, ST_WPT_FLY, false);
    break;
  case ST_WPT_RUN:
  case ST_WPT_WALK:
    AnimalAlongPath(this, dt, true);
    if (state == ST_WPT_RUN || state == ST_WPT_WALK)
      AnimalAutoCharge(this);
    break;
  case ST_WPT_CHARGE:
    AnimalAlongPath(this, dt, false);
    if (state == ST_WPT_CHARGE)
      AnimalAttackCheck(this);
    break;
  case ST_CAM_CHARGE:
    AnimalCameraCharge(this, dt);
    break;
  case ST_ATTACK_STATIC:
    AnimalStaticAttack(this, dt);
    break;
  case ST_ATTACK_STRAFE:
    AnimalStrafeAttack(this, dt);
    break;
  case ST_POSTATTACK:
    AnimalPostAttack(this, dt);
    break;
  case ST_WPT_FLY:
    AnimalFly(this, dt);
    break;
  case ST_WPT_GRAZE:
    Snap();
    BuildMatrix();
    break;
  case ST_COLLAPSE:
    AnimalCollapse(this, dt);
    break;
  case ST_POPUP:
    if (AnimalExpired(&attackTimer, dt))
      SetState(ST_LOOKAROUND);
    Snap();
    BuildMatrix();
    break;
  case ST_LOOKAROUND:
    if (AnimalExpired(&aiTimer, dt))
      SetState(ST_POPDOWN);
    BuildMatrix();
    break;
  case ST_POPDOWN:
    if (AnimalExpired(&aiTimer, dt))
      SetState(ST_GONE);
    Snap();
    BuildMatrix();
    break;
  case ST_BIRD_FALL:
    AnimalBirdFall(this, dt);
    break;
  case ST_FADEOUT:
    AnimalFadeOut(this, dt);
    break;
  case ST_GONE:
    removeFlag = true;
    break;
  default:
    break;
  }
}
