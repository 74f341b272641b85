// The road of one shot: the weapon fires, the camera kicks, the reticle's
// point becomes a world ray, the tree is picked for the nearest hit, and
// what was hit is damaged or reported; GE_SHOTFIRED always comes last.
#include "Src/MathPick.h"
#include "entity/EntLive.h"
#include "entity/EntRayPick.h"
#include "entity/EntTree.h"
#include "entity/EntTreeWalk.h"
#include "entity/GameEvents.h"
#include "game/EntAnimal1.h"
#include "game/EntCoin.h"
#include "game/EntReticleCursor1.h"
#include "game/EntShooterPlayer.h"
#include "game/EntTmb1Camera.h"
#include "game/EntTreasure.h"
#include "game/EntWeapon1.h"
#include "world/EntTerrain2.h"
#include "world/ParticleSpray.h"
#include "world/StaticObject.h"

void GameRayPickTree(ENTBASE *top, EntRayQuery *query, const ENTBASE *skip) {
  EntWalkPlain(top, [query, skip](ENTBASE *e) {
    if (e == skip)
      return false;
    if (EntIsKindOf(&ENTANIMAL1::classInfo, e) || EntIsKindOf(&STATICOBJECT::classInfo, e) ||
        EntIsKindOf(&ENTTERRAIN2::classInfo, e))
      EntRayPickTest(e, query);
    return true;
  });
}

int ENTSHOOTERPLAYER::GetDamageAtDistance(float distance) const {
  ENTWEAPON1 *weapon = static_cast<ENTWEAPON1 *>(EntLiveFind(current));
  if (!weapon)
    return 0;
  return distance > 20 ? weapon->GetDamageFar() : distance > 10 ? weapon->GetDamageMid() : weapon->GetDamageNear();
}

void ShooterSpawnDust(ENTBASE *parent, const VECTOR3 *point) {
  auto *spray = static_cast<PARTICLESPRAY *>(EntCreate("ParticleSpray", parent));
  if (!spray)
    return;
  PARTICLESPRAY &d = *spray;
  d.SetEmitterPos(point);
  d.SetMaxParticles(50);
  d.SetPitch(0);
  d.SetYaw(0);
  d.SetRate(200);
  d.SetTheta(0.2f);
  d.SetLifeSpan(0.1f);
  d.SetGravity(0.2f, 0.1f, 0.1f);
  d.SetTextureFile("Models\\Effects\\SmokeTrail2");
  d.SetLifeSpanMin(0.5f);
  d.SetLifeSpanMax(2);
  d.SetSizeInitial(0.05f);
  d.SetSizeFinal(0.3f);
  d.SetSizeVar(0.5f);
  d.SetSpeedMin(0.1f);
  d.SetSpeedMax(0.2f);
  d.SetColorInitialArgb(1, 0.8784314f, 0.8f, 0.40784314f);
  d.SetColorFinalArgb(0, 0.8784314f, 0.8f, 0.40784314f);
  d.SetColorVar(0, 0, 0, 0);
  d.SetDestBlend(false);
  d.Start();
}

// Every entity the pick found is tested for its kind before it is used as
// one; a shot whose point is off the screen meets nothing.
void ENTSHOOTERPLAYER::Shoot() {
  auto *weapon = static_cast<ENTWEAPON1 *>(EntLiveFind(current));
  if (!weapon)
    return;
  if (weapon->GetAmmo() < 1) {
    RequestReload();
    return;
  }
  if (!weapon->TryFire())
    return;
  const int player = playerIndex;
  if (ENTTMB1CAMERA *cam = GetCamera())
    cam->Kick(weapon->GetViewRecoil(), 0.01f, 0.2f);
  UpdateReticleCell();
  float nx = aimX, ny = aimY, px = 0, py = 0;
  if (ENTRETICLECURSOR1 *r = GetReticle()) {
    r->GetNormalizedPos(&nx, &ny);
    r->GetPixelPos(&px, &py);
  }
  EntRayQuery query = {{0, 0, 0}, {0, 0, 1}, nullptr, SHOOTER_PICK_RANGE};
  if (::PickRay(nx, ny, &query.origin, &query.direction)) {
    ENTANIMAL1::SetHitSphereScale(weapon->GetHitZoneScale());
    // Not through the shooter's own subtree: its weapons' fresh cases.
    if (ENTBASE *root = GetRoot())
      GameRayPickTree(root, &query, this);
    ENTANIMAL1::SetHitSphereScale(1.0f);
  }
  ENTBASE *hit = query.hit;
  const float distance = query.distance;
  if (!hit) {
    GameSendMiss(player);
  } else if (EntIsKindOf(&ENTANIMAL1::classInfo, hit)) {
    auto *animal = static_cast<ENTANIMAL1 *>(hit);
    animal->TakeDamage(GetDamageAtDistance(distance) + animal->GetZoneDamage());
    GameSendAnimalHit(player, animal, weapon, px, py, distance);
  } else if (EntIsKindOf(&ENTCOIN::classInfo, hit)) {
    GameSendCoinHit(player, hit, px, py);
  } else if (EntIsKindOf(&ENTTREASURE::classInfo, hit)) {
    GameSendTreasureHit(player, hit, px, py);
  } else {
    VECTOR3 impact = query.direction;
    Vec3Scale(&impact, distance - 0.1f);
    Vec3AddTo(&impact, &query.origin);
    GameSendMiss(player);
    if (EntLiveFind(this))
      ShooterSpawnDust(this, &impact);
  }
  GameSendShotFired(player);
}
