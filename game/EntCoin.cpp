/*
 * Carries a coin from launch through rest and blinking to its removal, with a hit breaking into
 * that course. Each Update steps the state, applies gravity and rebuilds the world box that
 * RayTest reads. Collect relies on the airborne flag left by the last Update to choose between a
 * second launch and the final rise. Value, ground mode and rest height have to be set between Init
 * and Start, since Init resets them and Start reads them.
 */
#include "game/EntCoin.h"

#include <cstdio>

#include "Graphics/Mdl3.h"
#include "Graphics/Mdl3Ex.h"
#include "Src/SlSys.h"
#include "entity/EntTree.h"
#include "game/Pickup.h"

const EntClassInfo ENTCOIN::classInfo("ENTCOIN", &STATICOBJECT::classInfo);
ENTCLASSSTATICS ENTCOIN::statics("Coin");

namespace {

const float kGravity = 19.6f;
const float kLaunchSpeed = 5.0f;
const float kHover = 0.25f;  // above ground + rest height while in the air
const float kCollectTime = 0.8f;
const float kRayReach = 10000;

PICKUPSOUNDS gCoinSounds;

void CoinDeclare(VARDB2 *vars) {
  VARDB2 &db = *vars;
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddSeparator("Position:");
  db.AddVector3("pos", VAR2_OFFSET(ENTTYPICAL, position), VF_DEFAULT);
  db.AddSeparator("Misc:");
}

}  // namespace

intptr_t EcCoin(EntNode *node, int kind, int a, void *p, int b) {
  return PickupClassProc(&ENTCOIN::statics, EntMake<ENTCOIN>, CoinDeclare, &gCoinSounds, node, kind, a, p, b);
}

const char *ENTCOIN::ModelFor(int v) {
  return v >= 400 ? "Models\\Effects\\goldcoin.md3"
                  : v < 200 ? "Models\\Effects\\bronzecoin.md3" : "Models\\Effects\\silvercoin.md3";
}

int ENTCOIN::Init(EntNode *n) {
  STATICOBJECT::Init(n);
  value = 0;
  groundHeight = 0;
  state = COIN_NONE;
  Reset();
  collisionCats = 0x2000;
  visFactor = 10;
  return 0;
}

// Collect also calls this in mid-flight, so a juggled coin gets the full 3 s of rest and 2 s of
// blinking again, and airborne stays false until the next Update.
void ENTCOIN::Reset() {
  groundMode = COIN_GROUND_TERRAIN;
  restHeight = 0.7f;
  velocity.Set(0, 0, 0);
  spinY = spinX = spinRateX = 0;
  state = COIN_NONE;
  restTime = 3;
  blinkTime = 2;
  blinkTimer = 0.2f;
  shown = true;
  fade = 1;
  airborne = false;
  juggles = 0;
  collectTimer = 0;
  collectSoundDelay = 0;
  remove = false;
  scale.Set(1, 1, 1);
}

int ENTCOIN::Start() {
  snprintf(modelFile, sizeof modelFile, "%s", ModelFor(value));
  STATICOBJECT::Start();
  SetState(COIN_LAUNCH);
  // Measured before the coin is lifted: in position mode the ground is the height it was placed
  // at, not the raised one.
  if (groundMode == COIN_GROUND_TERRAIN)
    EntTerrainGetHeight(GetTerrain(), &position, &groundHeight);
  else
    groundHeight = groundMode == COIN_GROUND_POSITION ? position.y : 0;
  position.y += restHeight + kHover;
  BuildMatrix();
  return 0;
}

int ENTCOIN::Destroy() {
  if (ENTBASE *root = GetRoot())
    root->BroadcastEntityRemoved(this);
  return STATICOBJECT::Destroy();
}

void ENTCOIN::SetState(int newState) {
  state = newState;
  EnterState(newState);
}

void ENTCOIN::EnterState(int s) {
  switch (s) {
  case COIN_LAUNCH:
    velocity.y = kLaunchSpeed;
    if (juggles <= 1)
      gCoinSounds.Play(PICKUP_LANDED, juggles == 0 ? 1.0f : 1.5f);
    break;
  case COIN_REMOVE:
    remove = true;
    break;
  default:
    break;
  }
}

void ENTCOIN::Collect() {
  if (state == COIN_COLLECT || state == COIN_REMOVE)
    return;
  state = COIN_COLLECT;
  // Only the first hit in the air relaunches. A second one finds juggles at 1 and takes the other
  // branch, so the coin stays in COIN_COLLECT and starts to rise.
  if (airborne && juggles == 0) {
    Reset();
    juggles = 1;
    spinRateX = 3.0f;
    velocity.x = SlRandFloatRange(-1.05f, 1.05f);
    velocity.z = SlRandFloatRange(-1.05f, 1.05f);
    SetState(COIN_LAUNCH);
  } else {
    gCoinSounds.Play(PICKUP_LANDED, juggles == 1 ? 2.0f : 1.5f);
  }
  collectTimer = kCollectTime;
  collectSoundDelay = 0.4f;
}

void ENTCOIN::UpdateState(float dt) {
  switch (state) {
  case COIN_LAUNCH:
    SetState(COIN_REST);
    break;
  case COIN_REST:
    // The rest time includes the flight: up at 5 and back under a gravity of 19.6 takes about 0.5
    // s of the default 3 s.
    restTime -= dt;
    if (restTime <= 0)
      SetState(COIN_BLINK);
    break;
  case COIN_BLINK:
    blinkTime -= dt;
    blinkTimer -= dt;
    if (blinkTimer <= 0) {
      // shown still holds the old phase here, so the coin is hidden for 0.08 s and visible for
      // 0.12 s in turn.
      blinkTimer = shown ? 0.08f : 0.12f;
      shown = !shown;
    }
    if (blinkTime <= 0)
      SetState(COIN_REMOVE);
    break;
  case COIN_COLLECT:
    gCoinSounds.StepCollect(&collectSoundDelay, dt);
    collectTimer -= dt;
    if (collectTimer <= 0) {
      SetState(COIN_REMOVE);
      break;
    }
    spinY += 12 * dt;
    position.y += 10 * dt;
    fade = collectTimer / kCollectTime;
    break;
  default:
    break;
  }
}

// Spin about y, then the tumble about x, at the position, scaled.
void ENTCOIN::BuildMatrix() {
  Mat4Identity(&matrix);
  Mat4RotateY(&matrix, spinY);
  Mat4RotateX(&matrix, spinX);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      matrix.m[row][column] *= scale.x;
  matrix.m[3][0] = position.x;
  matrix.m[3][1] = position.y;
  matrix.m[3][2] = position.z;
  Box3Transform(&localBox, &matrix, &worldBox);
}

int ENTCOIN::Update(float dt) {
  UpdateState(dt);
  spinY += 6 * dt;
  velocity.y -= kGravity * dt;
  spinX += spinRateX * dt;
  airborne = position.y >= groundHeight + restHeight + kHover;
  // Gravity keeps adding to velocity.y at rest, down to about -54 after 3 s. The climb in
  // COIN_COLLECT makes the coin airborne again, and without the state check that stored speed
  // would pull it down.
  if (airborne && state != COIN_COLLECT) {
    VECTOR3 step = velocity;
    Vec3Scale(&step, dt);
    Vec3AddTo(&position, &step);
  }
  BuildMatrix();
  if (remove) {
    DestroyTree();
    return 0;
  }
  return 1;
}

int ENTCOIN::Draw() {
  // A coin hit in its hidden phase shows again at once, because shown counts only in COIN_BLINK.
  if (!(flags & EF_VISIBLE) || (state == COIN_BLINK && !shown))
    return 1;
  if (model)
    if (MDL3MTRL *material = model->GetMaterial(0)) {
      material->diffuse[3] = fade;
      for (float &c : material->emissive)
        c = 1;
    }
  return STATICOBJECT::Draw();
}

bool ENTCOIN::RayTest(const VECTOR3 *origin, const VECTOR3 *direction, float *distance) {
  if (state == COIN_COLLECT || state == COIN_REMOVE)
    return false;
  return RayHitsWorldBox(origin, direction, kRayReach, distance);
}
