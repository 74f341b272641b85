// The shot at an animal: the ray test against its hit zones, the damage it
// takes and the debris a death throws.
#include <cmath>

#include "Graphics/Hyp2Inst.h"
#include "Graphics/Hyp2Model.h"
#include "Src/SlSys.h"
#include "entity/EntTree.h"
#include "game/EntAnimal1.h"
#include "world/BallisticObject.h"

namespace {

bool AnimalCannotBeHit(int s) { return s == ST_COLLAPSE || s == ST_BIRD_FALL || s == ST_DEAD || s == ST_FADEOUT; }

// Whether a ray (unit direction) meets a sphere ahead of its origin or
// around it.
bool AnimalRayMeetsSphere(const VECTOR3 *origin, const VECTOR3 *direction, const VECTOR3 *centre, float radius) {
  VECTOR3 m;
  Vec3Sub(origin, centre, &m);
  float b = -Vec3Dot(&m, direction);
  float q = b * b - Vec3Dot(&m, &m) + radius * radius;
  return q >= 0 && b + std::sqrt(q) >= 0;
}

}  // namespace

bool ENTANIMAL1::RayTest(const VECTOR3 *origin, const VECTOR3 *direction, float *distance) {
  hitZone = -1;
  if (AnimalCannotBeHit(state) || zoneCount == 0 || !instance)
    return false;
  // Zone i's sphere in the world; false for a zone whose bone the model lacks.
  auto sphere = [&](int i, VECTOR3 *centre, float *radius) {
    const HYP2ZONE *zone = zones[i];
    if (zone->bone < 0)
      return false;
    VECTOR3 bone;
    instance->GetBonePosition(zone->bone, &bone);
    VECTOR3 local(bone.x + zone->x, bone.y + zone->y, bone.z + zone->z);
    Mat4TransformPoint(&local, &matrix, centre);
    *radius = zone->radius * ENTANIMAL1::GetHitSphereScale();
    return true;
  };
  VECTOR3 centre;
  float radius;
  if (!sphere(0, &centre, &radius) || !AnimalRayMeetsSphere(origin, direction, &centre, radius))
    return false;
  for (int i = 1; i < zoneCount; ++i) {
    if (!sphere(i, &centre, &radius) || !AnimalRayMeetsSphere(origin, direction, &centre, radius))
      continue;
    if (allowVitalShots)
      hitZone = i;
    *distance = Vec3Distance(origin, &centre);
    return true;
  }
  return false;
}

int ENTANIMAL1::GetZoneDamage() const {
  return hitZone == 1 ? headShotDamage : hitZone == 2 ? heartShotDamage : 0;
}

int ENTANIMAL1::TakeDamage(int damage) {
  hitPoints -= damage;
  if (hitPoints > 0) {
    PlaySample(AFILE_GRUNT, 2, DistanceVolume(), 1);
    bool busy = state == ST_WPT_CHARGE || state == ST_CAM_CHARGE || state == ST_ATTACK_STATIC ||
                state == ST_ATTACK_STRAFE || state == ST_POSTATTACK;
    if (chargeWhenShot && !busy)
      SetState(ST_CAM_CHARGE);
    return hitPoints;
  }
  if (state == ST_WPT_FLY) {
    SetState(ST_BIRD_FALL);
  } else if (state == ST_PERCH) {
    collapseType = CT_PERCHED;
    SetState(ST_COLLAPSE);
  } else {
    bool calm = state == ST_IDLE || state == ST_GRAZING || state == ST_WPT_WALK;
    collapseType = SlRand(calm ? 3 : 4);
    killedWhileAttacking = state == ST_ATTACK_STATIC || state == ST_ATTACK_STRAFE;
    SetState(ST_COLLAPSE);
  }
  return hitPoints;
}

// Pieces flying off in random directions at 1.5 to 2 units a second,
// tumbling, falling slowly; children of the animal, gone with it.
void ENTANIMAL1::ThrowDebris(const char *modelFile, int count, float lift) {
  const VECTOR3 acceleration(0, -2.5f, 0);
  for (int i = 0; i < count; ++i) {
    auto *piece = static_cast<ENTBALLISTICOBJECT *>(EntCreate("BallisticObject", this));
    if (!piece)
      return;
    piece->SetModelFile(modelFile);
    VECTOR3 at(position.x, position.y + lift, position.z);
    piece->SetPos(&at);
    VECTOR3 v(SlRandFloatRange(-1, 1), SlRandFloatRange(-1, 1), SlRandFloatRange(-1, 1));
    v.Normalize();
    Vec3Scale(&v, SlRandFloatRange(1.5f, 2.0f));
    piece->SetVelocity(&v);
    piece->SetAcceleration(&acceleration);
    VECTOR3 spin(SlRandFloatRange(-5, 5), SlRandFloatRange(-5, 5), SlRandFloatRange(-5, 5));
    piece->SetSpin(&spin);
    piece->SetFloorHeight(0);
    piece->Start();
  }
}
