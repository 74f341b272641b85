/*
 * Serves a view that is computed once and then reused. Refresh turns position, pitch and yaw into
 * a camera matrix, inverts that into view and carries the world box along; GetCameraView hands out
 * the stored view with the current fov. A new angle or position therefore needs a Refresh before
 * the view shows it, while a new fov counts from the next GetCameraView.
 */
#include "world/EntCameraFixed.h"

#include "Graphics/I3dState.h"
#include "Src/MathMat4Inverse.h"
#include "world/CamView.h"
#include "world/DevOverlay.h"

const EntClassInfo ENTCAMERAFIXED::classInfo("ENTCAMERAFIXED", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTCAMERAFIXED::statics("CameraFixed");

static void EntCameraFixedDeclare(VARDB2 *vars) {
  VARDB2 &db = *vars;
  db.AddSeparator("General:");
  db.AddStringDefault("name", VAR2_OFFSET(ENTBASE, name), "!", sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddVector3Xyz("pos", VAR2_OFFSET(ENTTYPICAL, position), 0, 0, 0, VF_DEFAULT);
  if (VAR2 *v = db.AddFloat("fov", VAR2_OFFSET(ENTCAMERAFIXED, fov), 1.5f, VF_DEFAULT))
    v->SetFloatRange(0.17453f, 2.0943599f, 0.069812f);
  // The range stops just short of straight up and straight down (pi/2 is about 1.570796).
  if (VAR2 *v = db.AddFloat("pitch", VAR2_OFFSET(ENTCAMERAFIXED, pitch), 0, VF_DEFAULT))
    v->SetFloatRange(-1.57077f, 1.57077f, 0.069812f);
  if (VAR2 *v = db.AddFloat("yaw", VAR2_OFFSET(ENTCAMERAFIXED, yaw), 0, VF_DEFAULT))
    v->SetFloatRange(0, 6.2830801f, 0.069812f);
}

intptr_t EcCameraFixed(EntNode *node, int kind, int a, void *p, int b) {
  return EntTypicalClassProc(&ENTCAMERAFIXED::statics, EntMake<ENTCAMERAFIXED>,
                             EntCameraFixedDeclare, node, kind, a, p, b);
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
  // The box goes through the camera matrix, not through view, which maps the other way, from world
  // to camera.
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

int ENTCAMERAFIXED::DrawDev() {
  if (!(GetClassFlags() & ECF_DRAWDEV))
    return 1;
  I3dSetLighting(0);
  I3dSetAlphaBlendEnable(1);
  I3dSetSrcBlend(D3DBLEND_SRCALPHA);
  I3dSetDestBlend(D3DBLEND_INVSRCALPHA);
  I3dSetZEnable(1);
  I3dSetZFunc(D3DCMP_LESSEQUAL);
  // The arrows are translucent (alpha 0x3F of 0xFF, about a quarter), so they test depth but do
  // not write it and cannot hide what is drawn after them.
  I3dSetZWriteEnable(0);
  I3dSetFogEnable(1);
  I3dSetTextureFactor(0x3F00FF00);
  I3dSetColorOp(0, D3DTOP_SELECTARG1);
  I3dSetColorArg1(0, D3DTA_TFACTOR);
  I3dSetAlphaOp(0, D3DTOP_SELECTARG1);
  I3dSetAlphaArg1(0, D3DTA_TFACTOR);
  MATRIX4 camera;
  // Built from the present angles rather than from view, so the arrows show a SetPitch or SetYaw
  // even before the next Refresh.
  CamPitchYawMatrix(&camera, pitch, yaw, &position);
  DevDrawArrows(&camera, 10);
  return ENTTYPICAL::DrawDev();
}
