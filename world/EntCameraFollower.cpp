/*
 * Carries a model along with a rail camera and sways it. Start resolves the camera by name and
 * binds the spinning nodes; Update advances position, springs and nodes; BuildMatrix then combines
 * sway and frame just before the model is drawn. Drawing happens either early, through
 * DrawOccluder, or in Draw, which skips the model if the early pass has done it. What counts as a
 * rail camera is asked through the callbacks in gRail, shared by all followers.
 */
#include "world/EntCameraFollower.h"

#include <cstring>

#include "Graphics/Mdl3Ex.h"
#include "Src/SlLog.h"
#include "entity/EntLive.h"
#include "entity/ScriptHooks.h"
#include "world/CamView.h"

const EntClassInfo ENTCAMERAFOLLOWER::classInfo("ENTCAMERAFOLLOWER", &STATICOBJECT::classInfo);
ENTCLASSSTATICS ENTCAMERAFOLLOWER::statics("CameraFollower");

// All null until a rail is installed; FollowerIsRail then answers false for every entity.
static CAMFOLLOWRAIL gRail = {};

// The struct is copied, so the caller's need not outlive the call. A rail must set both callbacks:
// BuildMatrix calls ahead without a null test once isRail has said yes.
void EntCameraFollowerSetRail(const CAMFOLLOWRAIL *rail) { gRail = rail ? *rail : CAMFOLLOWRAIL{}; }

static bool FollowerIsRail(const ENTBASE *entity) { return entity && gRail.isRail && gRail.isRail(entity); }

// The script table's way in (entity/ScriptHooks.h).
static void FollowerScriptOffset(ENTBASE *camera, int axis, float radians, float smoothTime) {
  // Scripts may pass any kind of entity, and the static_cast below is valid only for a follower;
  // others are ignored.
  if (!EntIsKindOf(&ENTCAMERAFOLLOWER::classInfo, camera))
    return;
  auto *follower = static_cast<ENTCAMERAFOLLOWER *>(camera);
  if (axis == SCRIPT_AXIS_YAW)
    follower->SetYawOffset(radians, smoothTime);
  else if (axis == SCRIPT_AXIS_PITCH)
    follower->SetPitchOffset(radians, smoothTime);
  else
    follower->SetRollOffset(radians, smoothTime);
}

static void FollowerDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddSeparator("Position:");
  db.AddVector3("pos", VAR2_OFFSET(ENTCAMERAFOLLOWER, position), VF_DEFAULT);
  db.AddVector3("offset", VAR2_OFFSET(ENTCAMERAFOLLOWER, offset), VF_DEFAULT);
  db.AddBool("agl", VAR2_OFFSET(ENTCAMERAFOLLOWER, agl), true, VF_DEFAULT);
  db.AddFloat("aglOffset", VAR2_OFFSET(ENTCAMERAFOLLOWER, aglOffset), 1.0f, VF_DEFAULT);
  db.AddSeparator("Orientation:");
  db.AddAngleZero("yaw", VAR2_OFFSET(ENTCAMERAFOLLOWER, yaw), VF_DEFAULT);
  db.AddAngleZero("pitch", VAR2_OFFSET(ENTCAMERAFOLLOWER, pitch), VF_DEFAULT);
  db.AddAngleZero("roll", VAR2_OFFSET(ENTCAMERAFOLLOWER, roll), VF_DEFAULT);
  db.AddSeparator("Misc:");
  db.AddVector3Xyz("scale", VAR2_OFFSET(ENTCAMERAFOLLOWER, scale), 1, 1, 1, VF_DEFAULT);
  db.AddString("modelFile", VAR2_OFFSET(ENTCAMERAFOLLOWER, modelFile), sizeof(STATICOBJECT::modelFile), VF_DEFAULT);
  db.AddFloat("visFactor", VAR2_OFFSET(ENTCAMERAFOLLOWER, visFactor), 1.0f, VF_DEFAULT);
  db.AddBool("clsnBox", VAR2_OFFSET(ENTCAMERAFOLLOWER, clsnBox), true, VF_DEFAULT);
  db.AddString("cameraName", VAR2_OFFSET(ENTCAMERAFOLLOWER, cameraName), ENT_NAME_MAX + 1, VF_DEFAULT);
  db.AddVoid("entCamera", VAR2_OFFSET(ENTCAMERAFOLLOWER, entCamera), nullptr, VF_DEFAULT);
  db.AddSeparator("Articulated Parts:");
  static const char *const kKeys[2][3] = {{"node0Name", "node0Axis", "node0Rate"},
                                          {"node1Name", "node1Axis", "node1Rate"}};
  for (int i = 0; i < 2; ++i) {
    // Offset of slot i within the entity; adding a SPINNODE member's own offset gives the
    // property's place. For node1Rate that is nodes, plus one SPINNODE, plus the offset of rate.
    const int slot = VAR2_OFFSET(ENTCAMERAFOLLOWER, nodes) + i * static_cast<int>(sizeof(SPINNODE));
    db.AddString(kKeys[i][0], slot + static_cast<int>(offsetof(SPINNODE, name)), ENT_NAME_MAX + 1, VF_DEFAULT);
    db.AddInt(kKeys[i][1], slot + static_cast<int>(offsetof(SPINNODE, axis)), 0, VF_DEFAULT);
    db.AddFloat(kKeys[i][2], slot + static_cast<int>(offsetof(SPINNODE, rate)), 1.0f, VF_DEFAULT);
  }
  db.AddCommand("Start", EntCmdStart, VF_DEFAULT);
}

intptr_t EcCameraFollower(EntNode *node, int kind, int a, void *p, int b) {
  // Installing the script hook does not end the message: declaring still goes on to
  // EntTypicalClassProc below, whereas a reset is answered by the static object's class alone.
  if (kind == ECM_DECLARE)
    gScriptHooks.setCameraOffset = FollowerScriptOffset;
  else if (kind == ECM_RESET)
    return STATICOBJECT::ResetClass();
  return EntTypicalClassProc(&ENTCAMERAFOLLOWER::statics, EntMake<ENTCAMERAFOLLOWER>, FollowerDeclare, node, kind,
                             a, p, b);
}

int ENTCAMERAFOLLOWER::Init(EntNode *n) {
  STATICOBJECT::Init(n);
  offset.Set(0, 0, 0);
  cameraName[0] = 0;
  entCamera = nullptr;
  for (FLTSPRING *spring : {&yawOffset, &pitchOffset, &rollOffset}) {
    // At rest at zero, so the model does not sway until a script gives a target.
    spring->Reset(0);
    spring->SetSmoothTime(1.0f);
  }
  SpinNodesReset(nodes, FOLLOWER_NODES);
  Mat4Identity(&frame);
  lookTarget.Set(0, 0, 0);
  return 0;
}

int ENTCAMERAFOLLOWER::Start() {
  STATICOBJECT::Start();
  WorldAddOccluder(this);
  // Set to identity first because the rotation is applied to what the matrix already holds; a
  // second Start would otherwise add yaw again.
  Mat4Identity(&frame);
  Mat4RotateY(&frame, yaw);
  if (cameraName[0]) {
    ENTBASE *root = GetRoot();
    ENTBASE *found = root ? root->FindName(cameraName) : nullptr;
    // Kind is tested before the pointer is kept. On a failed lookup entCamera stays as it was and
    // only a warning is logged.
    if (FollowerIsRail(found))
      entCamera = found;
    else
      SlLog(SLLOG_LOAD, "(WARN) CameraFollower %s: %s is %s\n", name, cameraName,
            found ? "not a rail camera" : "not found");
  }
  SpinNodesBind(nodes, FOLLOWER_NODES, model);
  return 0;
}

// Looked up anew at each call, since the camera may be destroyed, or entCamera overwritten by a
// script, between two frames.
ENTBASE *ENTCAMERAFOLLOWER::GetFollowed() const {
  ENTBASE *camera = EntLiveFind(entCamera);
  return FollowerIsRail(camera) ? camera : nullptr;
}

// Only the goal and the pace change here; the angle itself moves in the following Updates.
void ENTCAMERAFOLLOWER::SetYawOffset(float radians, float smoothTime) {
  yawOffset.SetTarget(radians);
  yawOffset.SetSmoothTime(smoothTime);
}

void ENTCAMERAFOLLOWER::SetPitchOffset(float radians, float smoothTime) {
  pitchOffset.SetTarget(radians);
  pitchOffset.SetSmoothTime(smoothTime);
}

void ENTCAMERAFOLLOWER::SetRollOffset(float radians, float smoothTime) {
  rollOffset.SetTarget(radians);
  rollOffset.SetSmoothTime(smoothTime);
}

int ENTCAMERAFOLLOWER::Update(float dt) {
  if (ENTBASE *camera = GetFollowed())
    camera->CopyPos(&position);
  yawOffset.Update(dt);
  pitchOffset.Update(dt);
  rollOffset.Update(dt);
  SpinNodesAdvance(nodes, FOLLOWER_NODES, dt);
  return 1;
}

void ENTCAMERAFOLLOWER::BuildMatrix() {
  MATRIX4 sway;
  Mat4ScaleTranslate(&sway, 1, &offset);
  Mat4RotateX(&sway, -pitchOffset.GetValue());
  Mat4RotateZ(&sway, -rollOffset.GetValue());
  Mat4RotateY(&sway, -yawOffset.GetValue());
  VECTOR3 ahead;
  ENTBASE *camera = GetFollowed();
  if (camera && gRail.ahead(camera, &ahead)) {
    // Read again although Update has copied it, so that the model sits where the camera is at
    // drawing time even if the camera moved after the follower's Update.
    camera->CopyPos(&position);
    Vec3Add(&position, &ahead, &lookTarget);
    CamFaceTarget(&frame, &position, &lookTarget);
  } else {
    // Only the translation row is rewritten; the rotation keeps its last value, which is the yaw
    // from Start if no direction has ever been had.
    frame.m[3][0] = position.x;
    frame.m[3][1] = position.y;
    frame.m[3][2] = position.z;
  }
  Mat4Multiply(&sway, &frame, &matrix);
}

// Attach and detach must stay paired around the base Draw, so that the spinning nodes are hooked
// to the model for this draw only.
void ENTCAMERAFOLLOWER::DrawSpunModel() {
  SpinNodesAttach(nodes, FOLLOWER_NODES);
  STATICOBJECT::Draw();
  SpinNodesDetach(nodes, FOLLOWER_NODES);
}

// False leaves the model to Draw, which has no opacity test of its own.
bool ENTCAMERAFOLLOWER::DrawOccluder() {
  if (!(flags & EF_VISIBLE) || !WorldModelIsOpaque(model))
    return false;
  BuildMatrix();
  DrawSpunModel();
  return true;
}

int ENTCAMERAFOLLOWER::Draw() {
  if (WorldTakeOccluderDrawn(this))
    return 1;  // DrawOccluder built this frame's matrix and drew the model
  BuildMatrix();
  // The matrix is built even without a model, so it stays current for other users of it.
  if (model)
    DrawSpunModel();
  return 1;
}
