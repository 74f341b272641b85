/*
 * Flies a static model along a thrown path and removes it when it drops below a floor. Init clears
 * the motion, so the setters must follow it; Start then fixes the floor if none was given. Each
 * Update moves the object and rebuilds the matrix that Draw uses, until landing ends it.
 */
#include "world/BallisticObject.h"

#include <cstdio>

#include "Graphics/I3dScene.h"
#include "Graphics/I3dState.h"
#include "Graphics/Mdl3Ex.h"
#include "Graphics/Mdl3Lod.h"
#include "Src/Ds2Device.h"
#include "Src/Dx9KernelView.h"
#include "platform/d3d9/Dx9Types.h"

const EntClassInfo ENTBALLISTICOBJECT::classInfo("ENTBALLISTICOBJECT", &STATICOBJECT::classInfo);
ENTCLASSSTATICS ENTBALLISTICOBJECT::statics("BallisticObject");

enum { BALLISTIC_SOUND_GROUP = 1 };
static const float kFlightVisFactor = 20;
static const float kLandingVolume = 0.7f;

static void BallisticDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddSeparator("Position:");
  db.AddVector3("pos", VAR2_OFFSET(ENTBALLISTICOBJECT, position), VF_DEFAULT);
  db.AddBool("agl", VAR2_OFFSET(ENTBALLISTICOBJECT, agl), true, VF_DEFAULT);
  db.AddFloat("aglOffset", VAR2_OFFSET(ENTBALLISTICOBJECT, aglOffset), 1.0f, VF_DEFAULT);
  db.AddSeparator("Orientation:");
  db.AddAngleZero("yaw", VAR2_OFFSET(ENTBALLISTICOBJECT, yaw), VF_DEFAULT);
  db.AddAngleZero("pitch", VAR2_OFFSET(ENTBALLISTICOBJECT, pitch), VF_DEFAULT);
  db.AddAngleZero("roll", VAR2_OFFSET(ENTBALLISTICOBJECT, roll), VF_DEFAULT);
  db.AddSeparator("Misc:");
  db.AddVector3Xyz("scale", VAR2_OFFSET(ENTBALLISTICOBJECT, scale), 1, 1, 1, VF_DEFAULT);
  db.AddStringDefault("modelFile", VAR2_OFFSET(ENTBALLISTICOBJECT, modelFile), "",
                      sizeof(STATICOBJECT::modelFile), VF_DEFAULT);
  db.AddFloat("visFactor", VAR2_OFFSET(ENTBALLISTICOBJECT, visFactor), 1.0f, VF_DEFAULT);
  db.AddBool("clsnBox", VAR2_OFFSET(ENTBALLISTICOBJECT, clsnBox), true, VF_DEFAULT);
  db.AddSeparator("Commands:");
  db.AddCommand("Start", EntCmdStart, VF_DEFAULT);
}

intptr_t EcBallisticObject(EntNode *node, int kind, int a, void *p, int b) {
  if (kind == ECM_RESET)
    return STATICOBJECT::ResetClass();
  return EntTypicalClassProc(&ENTBALLISTICOBJECT::statics, EntMake<ENTBALLISTICOBJECT>,
                             BallisticDeclare, node, kind, a, p, b);
}

int ENTBALLISTICOBJECT::Init(EntNode *n) {
  STATICOBJECT::Init(n);
  Mat4Identity(&tumble);
  acceleration.Set(0, 0, 0);
  spin.Set(0, 0, 0);
  velocity.Set(0, 0, 0);
  floorHeight = 0;
  floorSet = false;
  landingSample = nullptr;
  return 0;
}

int ENTBALLISTICOBJECT::Start() {
  STATICOBJECT::Start();
  // Replaces whatever visFactor the property table or creator had set, on each Start.
  visFactor = kFlightVisFactor;
  Refresh();
  // The flag stays set afterwards, so a second Start keeps the first floor even if the object has
  // moved since.
  if (!floorSet) {
    // Nobody said where it lands: on the ground under its start (0 without a terrain).
    floorHeight = 0;
    if (ENTBASE *ground = GetTerrain())
      EntTerrainGetHeight(ground, &position, &floorHeight);
    floorSet = true;
  }
  return 0;
}

void ENTBALLISTICOBJECT::SetModelFile(const char *file) {
  // A path too long for the field is cut to fit and still ends in a null.
  snprintf(modelFile, sizeof modelFile, "%s", file ? file : "");
}

void ENTBALLISTICOBJECT::SetFloorHeight(float y) {
  floorHeight = y;
  floorSet = true;
}

// Position is kept apart from the tumble and written into the matrix by Update, so the tumble must
// carry rotation only.
void ENTBALLISTICOBJECT::SetTumbleMatrix(const MATRIX4 *m) {
  tumble = *m;
  tumble.m[3][0] = tumble.m[3][1] = tumble.m[3][2] = 0;
}

// Position advances with the old velocity plus half the acceleration times dt squared, which is
// exact for a constant acceleration at any frame length. With velocity.y 4, acceleration.y -10 and
// dt 0.1, y rises by 0.4 - 0.05 = 0.35 and velocity.y becomes 3. Updating velocity first would
// count the acceleration twice over.
int ENTBALLISTICOBJECT::Update(float dt) {
  Mat4RotateX(&tumble, spin.x * dt);
  Mat4RotateY(&tumble, spin.y * dt);
  const float half = dt * dt * 0.5f;
  position.x += velocity.x * dt + acceleration.x * half;
  position.y += velocity.y * dt + acceleration.y * half;
  position.z += velocity.z * dt + acceleration.z * half;
  velocity.x += acceleration.x * dt;
  velocity.y += acceleration.y * dt;
  velocity.z += acceleration.z * dt;
  // Built from tumble and position alone; yaw, pitch, roll and scale are not read here.
  matrix = tumble;
  matrix.m[3][0] = position.x;
  matrix.m[3][1] = position.y;
  matrix.m[3][2] = position.z;
  // The test is strict: an object exactly at floor height flies on for another frame.
  if (floorHeight > position.y) {
    // The sound is played first because it needs a member; after DestroyTree nothing touches the
    // object, and 0 reports the removal.
    if (landingSample)
      Ds2Play2d(BALLISTIC_SOUND_GROUP, landingSample, 1, kLandingVolume, 0, 1.0f);
    DestroyTree();
    return 0;
  }
  return 1;
}

int ENTBALLISTICOBJECT::Draw() {
  // An object without a loaded model still flies and lands; it just draws nothing.
  if (!model || !model->geometry)
    return 1;
  I3dSetZEnable(1);
  I3dSetZFunc(D3DCMP_LESSEQUAL);
  Mdl3SetLodScale(D3dGetLodFactor() * visFactor);
  I3dSetWorldTransform(&matrix);
  model->Draw();
  return 1;
}
