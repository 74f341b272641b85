/*
 * Rides a camera on another entity's matrix, with mouse look eased by two springs. OnInput moves
 * the yaw and pitch goals within their limits, Update eases the springs toward them, and
 * GetCameraView builds the view from the spring values. Start must run before the first Update,
 * since it gives the springs their smooth time and starting angles. The platform is looked up
 * afresh for each view, and when it is gone the view falls back to identity.
 */
#include "world/EntCameraAttach.h"

#include <cmath>

#include "Src/MathMat4Inverse.h"
#include "Src/SlEvent.h"
#include "entity/EntLive.h"

const EntClassInfo ENTCAMERAATTACH::classInfo("ENTCAMERAATTACH", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTCAMERAATTACH::statics("CameraAttach");

static const float kSpringTime = 0.1f;

static void CameraAttachDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddSeparator("General:");
  db.AddStringDefault("name", VAR2_OFFSET(ENTBASE, name), "!", sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddFloat("fov", VAR2_OFFSET(ENTCAMERAATTACH, fov), 1.0471799f, VF_DEFAULT);
  db.AddFloat("yawRate", VAR2_OFFSET(ENTCAMERAATTACH, yawRate), 0.01f, VF_DEFAULT);
  db.AddFloat("maxPitch", VAR2_OFFSET(ENTCAMERAATTACH, maxPitch), 1.0471973f, VF_DEFAULT);
  db.AddFloat("minPitch", VAR2_OFFSET(ENTCAMERAATTACH, minPitch), -1.0471973f, VF_DEFAULT);
  db.AddFloat("maxYaw", VAR2_OFFSET(ENTCAMERAATTACH, maxYaw), 1.0471973f, VF_DEFAULT);
  db.AddFloat("minYaw", VAR2_OFFSET(ENTCAMERAATTACH, minYaw), -1.0471973f, VF_DEFAULT);
}

intptr_t EcCameraAttach(EntNode *node, int kind, int a, void *p, int b) {
  return EntTypicalClassProc(&ENTCAMERAATTACH::statics, EntMake<ENTCAMERAATTACH>, CameraAttachDeclare, node, kind,
                             a, p, b);
}

int ENTCAMERAATTACH::Init(EntNode *node) {
  ENTTYPICAL::Init(node);
  // The table supplies yawRate and the four angle limits, which Init does not assign itself.
  if (varDb)
    varDb->ResetDefaults(this);
  fov = 1.0471799f;
  attached = nullptr;
  offset.Set(0, 0.85f, 0.2f);
  pitch = yaw = 0;
  mouseLook = 0;
  return 0;
}

int ENTCAMERAATTACH::Start() {
  pitchSpring.SetSmoothTime(kSpringTime);
  // Starting the springs at the current angles keeps the view from swinging in from elsewhere.
  pitchSpring.Reset(pitch);
  yawSpring.SetSmoothTime(kSpringTime);
  yawSpring.Reset(yaw);
  return 1;
}

int ENTCAMERAATTACH::AttachToPlatform(ENTBASE *platform) {
  attached = platform;
  return 0;
}

const MATRIX4 *ENTCAMERAATTACH::GetAttachedMatrix() const {
  ENTBASE *platform = EntLiveFind(attached);
  return platform ? reinterpret_cast<const MATRIX4 *>(platform->GetMatrix()) : nullptr;
}

int ENTCAMERAATTACH::OnInput(SLEVENT *e) {
  if (e->type == SL_MOUSE1DOWN || e->type == SL_MOUSE1UP) {
    mouseLook = e->type == SL_MOUSE1DOWN;
  } else if (e->type == SL_MOUSEMOVE && mouseLook) {
    // Clamping the goal itself means a reversed mouse takes effect at once, with no overshoot to
    // undo. At yawRate 0.01 a data0 of 50 adds 0.5, so from 0.8 the yaw stops at 1.0471973. The
    // same rate scales pitch.
    yaw = std::fmin(std::fmax(yaw + static_cast<float>(e->data0) * yawRate, minYaw), maxYaw);
    pitch = std::fmin(std::fmax(pitch + static_cast<float>(e->data1) * yawRate, minPitch), maxPitch);
  }
  return 0;
}

int ENTCAMERAATTACH::Update(float dt) {
  yawSpring.SetTarget(yaw);
  pitchSpring.SetTarget(pitch);
  yawSpring.Update(dt);
  pitchSpring.Update(dt);
  return 1;
}

int ENTCAMERAATTACH::GetCameraView(EntView *out) {
  out->perspective = 1;
  out->fov = fov;
  const MATRIX4 *frame = GetAttachedMatrix();
  if (!frame) {
    Mat4Identity(&out->view);
    out->eye.Set(0, 0, 0);
    return 1;
  }
  MATRIX4 local, combined;
  Mat4Identity(&local);
  Mat4RotateX(&local, pitchSpring.GetValue());
  Mat4RotateY(&local, yawSpring.GetValue());
  local.m[3][0] = offset.x;
  local.m[3][1] = offset.y;
  local.m[3][2] = offset.z;
  // Local pose first, then the platform's frame, so offset and look angles turn with the platform.
  Mat4Multiply(&local, frame, &combined);
  // A rigid inverse holds only for rotation and translation, so the platform's matrix must carry
  // no scale. The eye comes from the combined matrix, since the view holds the inverse
  // translation.
  Mat4InvertRigid(&combined, &out->view);
  out->eye.Set(combined.m[3][0], combined.m[3][1], combined.m[3][2]);
  return 1;
}
