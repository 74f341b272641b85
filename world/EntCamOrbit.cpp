/*
 * Circles an eye around the entity's position and gives out the view on request. Update advances
 * the azimuth and computes the eye; GetCameraView only reads that eye, so Update must have run for
 * the view to follow a changed radius, elevation or position. Refresh settles the position on the
 * terrain and rebuilds the matrix and box. The marker sphere and shader are static, created at
 * ECM_DECLARE and given up at ECM_RELEASE.
 */
#include "world/EntCamOrbit.h"

#include <cmath>

#include "Graphics/I3dMesh.h"
#include "Graphics/I3dMeshShapes.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/Shader1.h"
#include "world/CamView.h"

const EntClassInfo ENTCAMORBIT::classInfo("ENTCAMORBIT", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTCAMORBIT::statics("CamOrbit");
I3DMESH *ENTCAMORBIT::sphere = nullptr;
SHADER1 *ENTCAMORBIT::shader = nullptr;

static void EntCamOrbitDeclare(VARDB2 *vars) {
  VARDB2 &db = *vars;
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddSeparator("Position:");
  db.AddVector3Xyz("pos", VAR2_OFFSET(ENTTYPICAL, position), 0, 0, 0, VF_DEFAULT);
  db.AddBool("agl", VAR2_OFFSET(ENTTYPICAL, agl), true, VF_DEFAULT);
  db.AddFloat("aglOffset", VAR2_OFFSET(ENTTYPICAL, aglOffset), 1.5f, VF_DEFAULT);
  if (VAR2 *v = db.AddFloat("radius", VAR2_OFFSET(ENTCAMORBIT, radius), 1.0f, VF_DEFAULT))
    v->SetFloatRange(1, 100, 0.1f);
  if (VAR2 *v = db.AddFloat("elevation", VAR2_OFFSET(ENTCAMORBIT, elevation), 0.785398f,
                            VF_DEFAULT))
    v->SetFloatRange(-1.570796f, 1.570796f, 0.01f);
  if (VAR2 *v = db.AddFloat("azimuth", VAR2_OFFSET(ENTCAMORBIT, azimuth), 0, VF_DEFAULT))
    v->SetFloatRange(0, 6.283185f, 0.1f);
  if (VAR2 *v = db.AddFloat("fov", VAR2_OFFSET(ENTCAMORBIT, fov), 1.0471799f, VF_DEFAULT))
    v->SetFloatRange(0.34906f, 2.4434199f, 0.2f);
  if (VAR2 *v = db.AddFloat("angVel", VAR2_OFFSET(ENTCAMORBIT, angVel), 0.1f, VF_DEFAULT))
    v->SetFloatRange(0, 1.57077f, 0.01f);
  db.AddCommand("Start", EntCmdStart, VF_DEFAULT);
}

intptr_t EcCamOrbit(EntNode *node, int kind, int a, void *p, int b) {
  if (kind == ECM_DECLARE) {
    // Created only when still null, so a repeated declare neither leaks a sphere nor takes a
    // second shader reference.
    if (!ENTCAMORBIT::sphere)
      ENTCAMORBIT::sphere = I3dCreateSphere(8, 16);
    if (!ENTCAMORBIT::shader)
      ENTCAMORBIT::shader = SHADER1::Find("ColorUnlit");
  } else if (kind == ECM_RELEASE) {
    I3dMeshDelete(ENTCAMORBIT::sphere);
    // Cleared so that DrawDev skips the marker and a later declare creates the sphere again.
    ENTCAMORBIT::sphere = nullptr;
    if (ENTCAMORBIT::shader)
      ENTCAMORBIT::shader->Release();
    ENTCAMORBIT::shader = nullptr;
  }
  return EntTypicalClassProc(&ENTCAMORBIT::statics, EntMake<ENTCAMORBIT>, EntCamOrbitDeclare,
                             node, kind, a, p, b);
}

int ENTCAMORBIT::Init(EntNode *n) {
  ENTTYPICAL::Init(n);
  // These starting values are not all the table's defaults: radius is 10 here against 1.0 there,
  // and angVel 1.0 against 0.1.
  radius = 10;
  elevation = 0.785398f;
  azimuth = 0;
  fov = 1.0471799f;
  angVel = 1.0f;
  eye = position;
  Box3FromSize(&localBox, 1, 1, 1);
  return 1;
}

int ENTCAMORBIT::Start() {
  ENTTYPICAL::Start();
  Refresh();
  return 1;
}

int ENTCAMORBIT::Refresh() {
  // Snapping can change the position, so it comes before the matrix and box built from it.
  SnapToTerrain();
  Mat4ScaleTranslate(&matrix, 1, &position);
  Box3Transform(&localBox, &matrix, &worldBox);
  return 1;
}

int ENTCAMORBIT::Update(float dt) {
  azimuth += angVel * dt;
  // The cosine of the elevation narrows the horizontal circle as the eye rises. Radius 10,
  // elevation 0.785398 and azimuth 0 put the eye about (7.07, 7.07, 0) from the centre.
  float flat = std::cos(elevation);
  eye.Set(position.x + radius * std::cos(azimuth) * flat, position.y + radius * std::sin(elevation),
          position.z + radius * std::sin(azimuth) * flat);
  return 1;
}

int ENTCAMORBIT::GetCameraView(EntView *out) {
  out->perspective = 1;
  CamLookAtView(&out->view, &eye, &position);
  out->fov = fov;
  out->eye = eye;
  return 1;
}

int ENTCAMORBIT::DrawDev() {
  ENTTYPICAL::DrawDev();
  // Without both class resources only the placed overlay is drawn.
  if (!sphere || !shader)
    return 1;
  MATRIX4 world;
  I3dSetWorldTransform(Mat4ScaleTranslate(&world, 2, &position));
  I3dSetShaderColorArgb(0, 0x7F00FF00);
  shader->BeginPass(0);
  sphere->Draw();
  shader->EndPass(0);
  return 1;
}
