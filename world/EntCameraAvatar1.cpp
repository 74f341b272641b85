/*
 * Places a third-person view behind a player entity. Update turns the player's position and user
 * value into two goal points and eases the eye and look-at springs toward them; GetCameraView
 * builds the view from the eased values, so it shows what the last Update left. Both go through
 * GetFollowed first, which looks the stored pointers up among the live entities before anything is
 * called on them.
 */
#include "world/EntCameraAvatar1.h"

#include "Src/MathMat4Inverse.h"
#include "entity/EntLive.h"

const EntClassInfo ENTCAMERAAVATAR1::classInfo("ENTCAMERAAVATAR1", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTCAMERAAVATAR1::statics("CameraAvatar1");

static const float kFov = 1.0471799f;
static const float kBehind = 8, kAhead = 50, kEyeUp = 3, kLookUp = 4;
static const float kFixedPitch = 0.3141592f;

static VAR2 *CameraAvatarRanged(VAR2 *var, float min, float max, float step) {
  if (var)
    var->SetFloatRange(min, max, step);
  return var;
}

static void CameraAvatar1Declare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  CameraAvatarRanged(db.AddFloat("accel", VAR2_OFFSET(ENTCAMERAAVATAR1, accel), 80, VF_DEFAULT), 0, 200, 1);
  CameraAvatarRanged(db.AddFloat("maxVel", VAR2_OFFSET(ENTCAMERAAVATAR1, maxVel), 500, VF_DEFAULT), 0, 1500, 1);
  CameraAvatarRanged(db.AddFloat("trackSpeed", VAR2_OFFSET(ENTCAMERAAVATAR1, trackSpeed), 2, VF_DEFAULT), 0, 50,
                     0.1f);
  db.AddVoid("entPlayer", VAR2_OFFSET(ENTCAMERAAVATAR1, entPlayer), nullptr, VF_DEFAULT);
  db.AddVoid("entCube", VAR2_OFFSET(ENTCAMERAAVATAR1, entCube), nullptr, VF_DEFAULT);
}

intptr_t EcCameraAvatar1(EntNode *node, int kind, int a, void *p, int b) {
  return EntTypicalClassProc(&ENTCAMERAAVATAR1::statics, EntMake<ENTCAMERAAVATAR1>, CameraAvatar1Declare, node,
                             kind, a, p, b);
}

int ENTCAMERAAVATAR1::Init(EntNode *) {
  trackSpeed = 0.1f;
  accel = 80;
  maxVel = 250;
  entPlayer = entCube = nullptr;
  // The eye settles faster than the look-at point, so after a turn the camera moves round first
  // and the view swings after it.
  eye.SetSmoothTime(0.2f);
  lookAt.SetSmoothTime(0.7f);
  eyeGoal.Set(0, 0, 0);
  lookGoal.Set(0, 0, 0);
  return 0;
}

// *player may be set even when the result is false, since the cube is tested second; callers must
// go by the result.
bool ENTCAMERAAVATAR1::GetFollowed(ENTBASE **player) const {
  *player = EntLiveFind(entPlayer);
  return *player && EntLiveFind(entCube);
}

int ENTCAMERAAVATAR1::Update(float dt) {
  ENTBASE *player;
  if (!GetFollowed(&player))
    return 1;
  VECTOR3 p(0, 0, 0);
  player->CopyPos(&p);
  eyeGoal.y = p.y + kEyeUp;
  lookGoal.y = p.y + kLookUp;
  static const float kSides[5][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {0, -1}};  // eye side per facing
  int facing = player->GetUserValue();
  if (facing >= 0 && facing <= 4) {
    const float *side = kSides[facing];
    // Eye and look-at point lie on opposite sides of the player: at (10, 0, 20) with facing 2 the
    // side is (1, 0), so the eye's goal is (18, 3, 20) and the look-at goal (-40, 4, 20).
    eyeGoal.x = p.x + side[0] * kBehind;
    eyeGoal.z = p.z + side[1] * kBehind;
    lookGoal.x = p.x - side[0] * kAhead;
    lookGoal.z = p.z - side[1] * kAhead;
  }
  lookAt.SetTarget(lookGoal);
  lookAt.Update(dt);
  eye.SetTarget(eyeGoal);
  eye.Update(dt);
  return 1;
}

int ENTCAMERAAVATAR1::GetCameraView(EntView *out) {
  out->perspective = 1;
  out->fov = kFov;
  ENTBASE *player;
  if (GetFollowed(&player)) {
    CamLookAtView(&out->view, &eye.GetValue(), &lookAt.GetValue());
    out->eye = eye.GetValue();
    return 1;
  }
  VECTOR3 fixedEye(0, 20, -20);
  MATRIX4 camera;
  CamPitchYawMatrix(&camera, kFixedPitch, 0, &fixedEye);
  Mat4InvertRigid(&camera, &out->view);
  out->eye = fixedEye;
  return 1;
}
