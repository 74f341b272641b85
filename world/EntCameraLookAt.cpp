/*
 * Looks from one gliding point at another. MoveEyeTo and MoveTargetTo only load the springs;
 * Update advances them and rebuilds matrix and the world box, and GetCameraView inverts that
 * matrix. A move, even a snapped one, therefore turns the view only after the next Update.
 */
#include "world/EntCameraLookAt.h"

#include "Src/MathMat4Inverse.h"

const EntClassInfo ENTCAMERALOOKAT::classInfo("ENTCAMERALOOKAT", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTCAMERALOOKAT::statics("CameraLookAt");

static const float kDefaultFov = 1.0471799f;
static const float kFovSmoothTime = 0.01f;

static void CameraLookAtDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddVector3Xyz("pos", VAR2_OFFSET(ENTTYPICAL, position), 0, 0, 0, VF_DEFAULT);
  db.AddString("targetName", VAR2_OFFSET(ENTCAMERALOOKAT, targetName), ENT_NAME_MAX + 1, VF_DEFAULT);
  db.AddBool("alwaysDrawDev", VAR2_OFFSET(ENTCAMERALOOKAT, alwaysDrawDev), false, VF_DEFAULT);
}

intptr_t EcCameraLookAt(EntNode *node, int kind, int a, void *p, int b) {
  return EntTypicalClassProc(&ENTCAMERALOOKAT::statics, EntMake<ENTCAMERALOOKAT>, CameraLookAtDeclare, node, kind,
                             a, p, b);
}

int ENTCAMERALOOKAT::Init(EntNode *node) {
  ENTTYPICAL::Init(node);
  // Cleared after the base Init, so that nothing set there can bring the flag back.
  ClearFlag(EF_PICKUPABLE);
  targetName[0] = 0;
  alwaysDrawDev = 0;
  return 0;
}

int ENTCAMERALOOKAT::Start() {
  ENTTYPICAL::Start();
  fovSpring.Reset(kDefaultFov);
  fovSpring.SetSmoothTime(kFovSmoothTime);
  Refresh();
  return 0;
}

int ENTCAMERALOOKAT::Refresh() {
  Box3Transform(&localBox, &matrix, &worldBox);
  // Update never writes position back from the eye, so a Refresh after the camera has moved
  // returns the eye to the placed spot.
  eye.SetTarget(position);
  eye.Snap();
  return 0;
}

void ENTCAMERALOOKAT::MoveEyeTo(const VECTOR3 &point, float smoothTime, bool snap) {
  eye.SetTarget(point);
  eye.SetSmoothTime(smoothTime);
  // The goal must be set before this, since Snap jumps to the current target.
  if (snap)
    eye.Snap();
}

void ENTCAMERALOOKAT::MoveTargetTo(const VECTOR3 &point, float smoothTime, bool snap) {
  lookAt.SetTarget(point);
  lookAt.SetSmoothTime(smoothTime);
  if (snap)
    lookAt.Snap();
}

int ENTCAMERALOOKAT::Update(float dt) {
  fovSpring.Update(dt);
  eye.Update(dt);
  lookAt.Update(dt);
  // Needs the springs advanced first, and the box below needs the new matrix.
  CamFaceTarget(&matrix, &eye.GetValue(), &lookAt.GetValue());
  Box3Transform(&localBox, &matrix, &worldBox);
  return 1;
}

int ENTCAMERALOOKAT::Draw() {
  if (alwaysDrawDev)
    ENTTYPICAL::DrawDev();
  return 1;
}

int ENTCAMERALOOKAT::GetCameraView(EntView *out) {
  out->perspective = 1;
  Mat4InvertRigid(&matrix, &out->view);
  out->fov = fovSpring.GetValue();
  out->eye = eye.GetValue();
  // Picking gets the same view and field of view as the caller, so out must be filled in before
  // this.
  CamHandViewToPicking(&out->view, out->fov);
  return 1;
}
