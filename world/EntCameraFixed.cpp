#include "world/EntCameraFixed.h"

#include "Src/MathMat4Inverse.h"
#include "world/CamClass.h"
#include "world/CamView.h"

const EntClassInfo ENTCAMERAFIXED::classInfo("ENTCAMERAFIXED", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTCAMERAFIXED::statics("CameraFixed");

static void EntCameraFixedDeclare(VARDB2 *vars) {
  VARDB2 &db = *vars;
  db.AddSeparator("General:");
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddVector3Xyz("pos", VAR2_OFFSET(ENTTYPICAL, position), 0, 0, 0, VF_DEFAULT);
  if (VAR2 *v = db.AddFloat("fov", VAR2_OFFSET(ENTCAMERAFIXED, fov), 1.5f, VF_DEFAULT))
    v->SetFloatRange(0.17453f, 2.0943599f, 0.069812f);
  if (VAR2 *v = db.AddFloat("pitch", VAR2_OFFSET(ENTCAMERAFIXED, pitch), 0, VF_DEFAULT))
    v->SetFloatRange(-1.57077f, 1.57077f, 0.069812f);
  if (VAR2 *v = db.AddFloat("yaw", VAR2_OFFSET(ENTCAMERAFIXED, yaw), 0, VF_DEFAULT))
    v->SetFloatRange(0, 6.2830801f, 0.069812f);
}

intptr_t EcCameraFixed(EntNode *node, int kind, int a, void *p, int b) {
  return CamClassProc(&ENTCAMERAFIXED::statics, EntMake<ENTCAMERAFIXED>, EntCameraFixedDeclare,
                      node, kind, a, p, b);
}

int ENTCAMERAFIXED::Init(EntNode *) {
  pitch = 0;
  yaw = 0;
  fov = 1.0471799f;
  position.Set(0, 0, 0);
  Box3SetCube(&localBox, 1);
  Mat4Identity(&view);
  return 1;
}

int ENTCAMERAFIXED::Start() {
  Refresh();
  return 1;
}

int ENTCAMERAFIXED::Refresh() {
  MATRIX4 camera;
  CamPitchYawMatrix(&camera, pitch, yaw, &position);
  Mat4InvertRigid(&camera, &view);
  Box3Transform(&localBox, &camera, &worldBox);
  return 1;
}

int ENTCAMERAFIXED::GetCameraView(EntView *out) {
  out->perspective = 1;
  out->view = view;
  out->fov = fov;
  out->eye = position;
  CamHandViewToPicking(&view, fov);
  return 1;
}
