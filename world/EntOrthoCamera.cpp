/*
 * Supplies a parallel-projection view from a fixed placement. Start and Refresh build the matrix
 * from position, pitch and yaw, and GetCameraView inverts it on request. Nothing here rebuilds the
 * matrix per frame, so Refresh must follow a change to those fields before the view shows it.
 */
#include "world/EntOrthoCamera.h"

#include "Src/Dx9KernelView.h"
#include "Src/MathMat4Inverse.h"
#include "world/CamView.h"

const EntClassInfo ENTORTHOCAMERA::classInfo("ENTORTHOCAMERA", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTORTHOCAMERA::statics("OrthoCamera");

static void EntOrthoCameraDeclare(VARDB2 *vars) {
  VARDB2 &db = *vars;
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddSeparator("Position:");
  db.AddVector3Xyz("pos", VAR2_OFFSET(ENTTYPICAL, position), 0, 0, 0, VF_DEFAULT);
  db.AddSeparator("Projection:");
  db.AddFloat("viewWidth", VAR2_OFFSET(ENTORTHOCAMERA, viewWidth), 1024, VF_DEFAULT);
  db.AddFloat("viewHieght", VAR2_OFFSET(ENTORTHOCAMERA, viewHeight), 1024, VF_DEFAULT);
  db.AddSeparator("Orientation:");
  db.AddAngle("yaw", VAR2_OFFSET(ENTORTHOCAMERA, yaw), 0, VF_DEFAULT);
  db.AddFloat("pitch", VAR2_OFFSET(ENTORTHOCAMERA, pitch), 1.570796f, VF_DEFAULT);
  db.AddSeparator("Misc:");
  db.AddCommand("Start", EntCmdStart, VF_DEFAULT);
}

intptr_t EcOrthoCamera(EntNode *node, int kind, int a, void *p, int b) {
  return EntTypicalClassProc(&ENTORTHOCAMERA::statics, EntMake<ENTORTHOCAMERA>,
                             EntOrthoCameraDeclare, node, kind, a, p, b);
}

int ENTORTHOCAMERA::Init(EntNode *n) {
  ENTTYPICAL::Init(n);
  viewWidth = 1024;
  viewHeight = 1024;
  // A quarter turn in radians, matching the table's default so an entity without loaded properties
  // starts the same way.
  pitch = 1.570796f;
  yaw = 0;
  return 1;
}

int ENTORTHOCAMERA::Start() {
  Refresh();
  return 0;
}

int ENTORTHOCAMERA::Refresh() {
  CamPitchYawMatrix(&matrix, pitch, yaw, &position);
  return 1;
}

int ENTORTHOCAMERA::GetCameraView(EntView *out) {
  // Asking for the view also changes the kernel's LOD factor, so this call is not a pure read.
  D3dSetLodFactor(100000);
  Mat4InvertRigid(&matrix, &out->view);
  out->perspective = 0;
  // The view's extent comes from width and height, unlike a perspective view, which is sized by
  // its angle.
  out->width = viewWidth;
  out->height = viewHeight;
  out->fov = 1.0471799f;
  out->eye = position;
  return 1;
}
