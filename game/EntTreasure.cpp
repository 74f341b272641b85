/*
 * Runs a shootable model through launch, hiding, collection and removal, with a small wobble
 * throughout. Start enters the launch state, and the first Update moves on to hidden, where the
 * model waits for Find to start the collection timer. Update then steps the sounds, animates the
 * scale and, once the timer runs out, destroys the entity in that same step. The pickup sound set
 * is shared by the whole class.
 */
#include "game/EntTreasure.h"

#include <cmath>

#include "entity/EntTree.h"
#include "game/Pickup.h"

const EntClassInfo ENTTREASURE::classInfo("ENTTREASURE", &STATICOBJECT::classInfo);
ENTCLASSSTATICS ENTTREASURE::statics("Treasure");

namespace {

const float kCollectTime = 2.0f;
const float kSwellRate = 5.0f;  // scale units per second, each axis
const float kRayReach = 10000;

PICKUPSOUNDS gTreasureSounds;

void TreasureDeclare(VARDB2 *vars) {
  VARDB2 &db = *vars;
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddInt("id", VAR2_OFFSET(ENTTREASURE, id), 1, VF_DEFAULT);
  db.AddSeparator("Position:");
  db.AddVector3("pos", VAR2_OFFSET(ENTTYPICAL, position), VF_DEFAULT);
  db.AddBool("agl", VAR2_OFFSET(ENTTYPICAL, agl), true, VF_DEFAULT);
  db.AddFloat("aglOffset", VAR2_OFFSET(ENTTYPICAL, aglOffset), 1.0f, VF_DEFAULT);
  db.AddSeparator("Orientation:");
  db.AddAngleZero("yaw", VAR2_OFFSET(STATICOBJECT, yaw), VF_DEFAULT);
  db.AddAngleZero("pitch", VAR2_OFFSET(STATICOBJECT, pitch), VF_DEFAULT);
  db.AddAngleZero("roll", VAR2_OFFSET(STATICOBJECT, roll), VF_DEFAULT);
  db.AddSeparator("Misc:");
  db.AddVector3Xyz("scale", VAR2_OFFSET(STATICOBJECT, scale), 1, 1, 1, VF_DEFAULT);
  db.AddStringDefault("modelFile", VAR2_OFFSET(STATICOBJECT, modelFile), "", sizeof(STATICOBJECT::modelFile),
                      VF_DEFAULT);
  db.AddFloat("visDist", VAR2_OFFSET(STATICOBJECT, visFactor), 38.0f, VF_DEFAULT);
}

}  // namespace

intptr_t EcTreasure(EntNode *node, int kind, int a, void *p, int b) {
  return PickupClassProc(&ENTTREASURE::statics, EntMake<ENTTREASURE>, TreasureDeclare, &gTreasureSounds, node,
                         kind, a, p, b);
}

int ENTTREASURE::Init(EntNode *n) {
  STATICOBJECT::Init(n);
  id = 1;
  visFactor = 10;
  yaw = pitch = roll = 0;
  scale.Set(1, 1, 1);
  collisionCats = 0x4000;
  state = TREASURE_HIDDEN;
  wobbleClock = 0;
  collectTimer = 0;
  collectSoundDelay = 0;
  remove = false;
  found = false;
  return 0;
}

int ENTTREASURE::Start() {
  STATICOBJECT::Start();
  SetState(TREASURE_LAUNCH);
  return 0;
}

int ENTTREASURE::Destroy() {
  // Broadcast before the base class tears the entity down, so listeners are told while the pointer
  // still refers to a whole object.
  if (ENTBASE *root = GetRoot())
    root->BroadcastEntityRemoved(this);
  return STATICOBJECT::Destroy();
}

void ENTTREASURE::SetState(int newState) {
  state = newState;
  if (newState == TREASURE_COLLECT) {
    gTreasureSounds.Play(PICKUP_LANDED, 1.5f);
    collectTimer = kCollectTime;
    collectSoundDelay = 0.4f;
  } else if (newState == TREASURE_REMOVE) {
    // Only a flag: Update does the destroying as its last act, so SetState never frees the object
    // under its caller.
    remove = true;
  }
}

void ENTTREASURE::Find() {
  if (state != TREASURE_COLLECT && state != TREASURE_REMOVE)
    SetState(TREASURE_COLLECT);
}

int ENTTREASURE::Update(float dt) {
  wobbleClock += dt;
  switch (state) {
  case TREASURE_LAUNCH:
    SetState(TREASURE_HIDDEN);
    break;
  case TREASURE_COLLECT: {
    gTreasureSounds.StepCollect(&collectSoundDelay, dt);
    collectTimer -= dt;
    // The first second adds 5 per second to each axis and the last second takes it off, so in
    // small steps the scale goes from 1 to about 6 and back to about 1.
    const float grow = collectTimer > 1 ? kSwellRate * dt : collectTimer > 0 ? -kSwellRate * dt : 0;
    scale.Set(scale.x + grow, scale.y + grow, scale.z + grow);
    if (collectTimer <= 0)
      SetState(TREASURE_REMOVE);
    break;
  }
  default:
    break;
  }
  // The sines give a speed, not an offset: x runs at 2 cycles per second and swings over about
  // 0.08 units (2 * 0.5 / 12.566).
  position.x += 0.5f * dt * std::sin(12.56637f * wobbleClock);
  position.y += 0.5f * dt * std::cos(9.424778f * wobbleClock);
  position.z += 0.5f * dt * std::sin(9.424778f * wobbleClock);
  Refresh();
  if (remove) {
    // Members must not be used after this call, hence the immediate return.
    DestroyTree();
    return 0;
  }
  return 1;
}

int ENTTREASURE::Draw() {
  if (!(flags & EF_VISIBLE))
    return 1;
  return STATICOBJECT::Draw();
}

bool ENTTREASURE::RayTest(const VECTOR3 *origin, const VECTOR3 *direction, float *distance) {
  if (state == TREASURE_REMOVE)
    return false;
  return RayHitsWorldBox(origin, direction, kRayReach, distance);
}
