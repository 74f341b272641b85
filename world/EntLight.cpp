/*
 * Keeps a kernel light in step with an entity's properties. Refresh is the centre: it takes or
 * frees the kernel light, builds the orientation from pitch and yaw, then pushes the properties to
 * the kernel, so a changed field shows only after it runs. The second light class adds per-update
 * work on top, overriding brightness or range while flickering and placing itself relative to
 * another entity while attached. The handle lightIndex links all of this, and -1 means there is no
 * kernel light to touch.
 */
#include "world/EntLight.h"

#include <cstring>

#include "Src/Dx9KernelLights.h"
#include "Src/MathMat4Inverse.h"
#include "Src/SlSys.h"
#include "entity/EntLive.h"
#include "world/CamView.h"

const EntClassInfo ENTLIGHT::classInfo("ENTLIGHT", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTLIGHT::statics("Light");
const EntClassInfo ENTLIGHT2::classInfo("ENTLIGHT2", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTLIGHT2::statics("Light2");

// Shared by both property tables, so type and color keep the same keys, offsets and defaults in
// each.
static void EntLightDeclareLight(VARDB2 &db) {
  db.AddInt("type", VAR2_OFFSET(ENTLIGHTCOMMON, type), 1, VF_DEFAULT);
  db.AddColor3Rgb("color", VAR2_OFFSET(ENTLIGHTCOMMON, color), 1, 1, 1, VF_DEFAULT);
}

static void EntLightDeclare(VARDB2 *vars) {
  VARDB2 &db = *vars;
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddVector3Xyz("pos", VAR2_OFFSET(ENTTYPICAL, position), 0, 0, 0, VF_DEFAULT);
  EntLightDeclareLight(db);
  db.AddFloat("pitch", VAR2_OFFSET(ENTLIGHTCOMMON, pitch), 0, VF_DEFAULT);
  db.AddFloat("yaw", VAR2_OFFSET(ENTLIGHTCOMMON, yaw), 0, VF_DEFAULT);
  db.AddFloat("theta", VAR2_OFFSET(ENTLIGHTCOMMON, theta), 0, VF_DEFAULT);
  db.AddFloat("range", VAR2_OFFSET(ENTLIGHTCOMMON, range), 0, VF_DEFAULT);
}

static void EntLight2Declare(VARDB2 *vars) {
  VARDB2 &db = *vars;
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddVector3Xyz("pos", VAR2_OFFSET(ENTTYPICAL, position), 0, 0, 0, VF_DEFAULT);
  db.AddFloat("pitch", VAR2_OFFSET(ENTLIGHTCOMMON, pitch), 0, VF_DEFAULT);
  db.AddFloat("yaw", VAR2_OFFSET(ENTLIGHTCOMMON, yaw), 0, VF_DEFAULT);
  db.AddSeparator("Light");
  EntLightDeclareLight(db);
  db.AddFloat("theta", VAR2_OFFSET(ENTLIGHTCOMMON, theta), 0, VF_DEFAULT);
  db.AddFloat("range", VAR2_OFFSET(ENTLIGHTCOMMON, range), 0, VF_DEFAULT);
  db.AddSeparator("Flickering");
  db.AddFloat("flickerPeriod", VAR2_OFFSET(ENTLIGHT2, flickerPeriod), 0.1f, VF_DEFAULT);
  db.AddBool("flickerRange", VAR2_OFFSET(ENTLIGHT2, flickerRange), false, VF_DEFAULT);
  db.AddFloat("flickerRangeMin", VAR2_OFFSET(ENTLIGHT2, flickerRangeMin), 0, VF_DEFAULT);
  db.AddFloat("flickerRangeMax", VAR2_OFFSET(ENTLIGHT2, flickerRangeMax), 1, VF_DEFAULT);
  db.AddBool("flickerInten", VAR2_OFFSET(ENTLIGHT2, flickerInten), false, VF_DEFAULT);
  db.AddFloat("flickerIntenMin", VAR2_OFFSET(ENTLIGHT2, flickerIntenMin), 0, VF_DEFAULT);
  db.AddFloat("flickerIntenMax", VAR2_OFFSET(ENTLIGHT2, flickerIntenMax), 1, VF_DEFAULT);
  db.AddSeparator("Attachment");
  db.AddBool("attachTo", VAR2_OFFSET(ENTLIGHT2, attachTo), false, VF_DEFAULT);
  db.AddString("entAttachName", VAR2_OFFSET(ENTLIGHT2, entAttachName),
               sizeof(ENTLIGHT2::entAttachName), VF_DEFAULT);
  db.AddVector3Xyz("offset", VAR2_OFFSET(ENTLIGHT2, offset), 0, 0, 0, VF_DEFAULT);
}

intptr_t EcLight(EntNode *node, int kind, int a, void *p, int b) {
  return EntTypicalClassProc(&ENTLIGHT::statics, EntMake<ENTLIGHT>, EntLightDeclare, node, kind,
                             a, p, b);
}

intptr_t EcLight2(EntNode *node, int kind, int a, void *p, int b) {
  return EntTypicalClassProc(&ENTLIGHT2::statics, EntMake<ENTLIGHT2>, EntLight2Declare, node,
                             kind, a, p, b);
}

int ENTLIGHTCOMMON::Init(EntNode *node) {
  ENTTYPICAL::Init(node);
  Box3SetCube(&localBox, 2);
  // Must be -1 before the first Refresh or Destroy, since both take a handle of 0 or more as a
  // light they own.
  lightIndex = -1;
  pitch = 0;
  yaw = 0;
  type = 1;
  range = 1000;
  theta = 0;
  color[0] = color[1] = color[2] = 1;
  Mat4Identity(&orientation);
  SetFlag(EF_PASSABLE);
  position.Set(0, 0, 0);
  return 1;
}

int ENTLIGHTCOMMON::Start() {
  ENTTYPICAL::Start();
  Refresh();
  return 0;
}

// Brings the handle in line with type first, then applies properties. Going from type 2 to 0 frees
// the light, going back to 1 creates one, and going from 1 to 2 reuses the handle.
int ENTLIGHTCOMMON::Refresh() {
  if (type <= 0) {
    if (lightIndex >= 0)
      D3dLightFree(lightIndex);
    lightIndex = -1;
  } else if (lightIndex < 0) {
    lightIndex = D3dLightCreate();
  }
  // FramePosition is virtual: a plain light gives its world position, an attached one its offset,
  // which leaves the matrix relative to the followed entity.
  CamPitchYawMatrix(&orientation, pitch, yaw, FramePosition());
  // Tested again because creation may have left -1; the matrix and box are still kept up to date
  // then.
  if (lightIndex >= 0) {
    D3dLightSetType(lightIndex, type);
    D3dLightSetDiffuse(lightIndex, color[0], color[1], color[2]);
    D3dLightSetSpecular(lightIndex, color[0], color[1], color[2]);
    D3dLightSetPositionV(lightIndex, &position);
    D3dLightSetCone(lightIndex, theta);
    // Row 2 of the matrix is the axis the light points along.
    D3dLightSetDirection(lightIndex, orientation.m[2][0], orientation.m[2][1],
                         orientation.m[2][2]);
    D3dLightSetRange(lightIndex, range);
    if (type == 1)
      D3dLightSetAttenuationMode(lightIndex, 0);
  }
  Box3Transform(&localBox, &orientation, &worldBox);
  return 0;
}

int ENTLIGHTCOMMON::Destroy() {
  // The handle is given back before the base call, so no member is used after it.
  if (lightIndex >= 0)
    D3dLightFree(lightIndex);
  lightIndex = -1;
  return ENTTYPICAL::Destroy();
}

int ENTLIGHTCOMMON::GetCameraView(EntView *out) {
  // Inverting the light's placement gives the view matrix. The rigid inverse holds only while
  // orientation is pure rotation and translation.
  Mat4InvertRigid(&orientation, &out->view);
  out->perspective = 1;
  // Radians, just under 90 degrees.
  out->fov = 1.57077f;
  out->eye = position;
  return 1;
}

int ENTLIGHT2::Init(EntNode *node) {
  ENTLIGHTCOMMON::Init(node);
  // A light made without a world file still needs sound flicker and
  // attachment fields: the table's defaults.
  flickerPeriod = 0.1f;
  flickerRange = false;
  flickerRangeMin = 0;
  flickerRangeMax = 1;
  flickerInten = false;
  flickerIntenMin = 0;
  flickerIntenMax = 1;
  attachTo = false;
  offset.Set(0, 0, 0);
  // At zero, the first update with a positive step flickers at once.
  flickerTimer = 0;
  followed = nullptr;
  entAttachName[0] = 0;
  return 1;
}

// The placed entity named entAttachName, not this light; null when none.
ENTTYPICAL *ENTLIGHT2::FindFollowed() {
  ENTTYPICAL *target = attachTo ? EntFindNamed<ENTTYPICAL>(GetRoot(), entAttachName) : nullptr;
  // If the search lands on this light the result is null; no further search is made for another
  // entity of that name.
  return target != this ? target : nullptr;
}

// The entity found is kept; the tree is searched again only once it is gone
// (another may have taken its name).
ENTTYPICAL *ENTLIGHT2::GetFollowed() {
  // The pointer is looked up among live entities before use. A null pointer starts no search, so
  // an entity that appears later is picked up only by the next Refresh.
  if (followed && !EntLiveFind(followed))
    followed = FindFollowed();
  return followed;
}

const VECTOR3 *ENTLIGHT2::FramePosition() {
  return GetFollowed() ? &offset : &position;
}

int ENTLIGHT2::Refresh() {
  // Must come before the base Refresh, which asks FramePosition, and that answer depends on
  // followed.
  followed = FindFollowed();
  return ENTLIGHTCOMMON::Refresh();
}

int ENTLIGHT2::Update(float dt) {
  if (lightIndex >= 0 && (flickerInten || flickerRange)) {
    flickerTimer -= dt;
    if (flickerTimer <= 0) {
      // Adding the period rather than resetting keeps the overshoot: with period 0.1, a timer of
      // 0.02 and a step of 0.05 give -0.03, then 0.07.
      flickerTimer += flickerPeriod;
      if (flickerInten) {
        // One factor for all three channels keeps the hue: 0.8 with k 0.5 is sent as 0.4. The
        // color field is untouched, so Refresh restores full brightness.
        float k = SlRandFloatRange(flickerIntenMin, flickerIntenMax);
        D3dLightSetDiffuse(lightIndex, color[0] * k, color[1] * k, color[2] * k);
        D3dLightSetSpecular(lightIndex, color[0] * k, color[1] * k, color[2] * k);
      }
      // The random value replaces the range instead of scaling it, so the two limits are
      // distances, not factors.
      if (flickerRange)
        D3dLightSetRange(lightIndex, SlRandFloatRange(flickerRangeMin, flickerRangeMax));
    }
  }
  if (ENTTYPICAL *target = GetFollowed()) {
    MATRIX4 world;
    // Local placement first, then the target's matrix. With offset (0, 10, 0) and an unrotated
    // target at (100, 0, 50) the light lands at (100, 10, 50). Once the target is gone this block
    // is skipped and the light stays where it was last put.
    Mat4Multiply(&orientation, &target->matrix, &world);
    position.Set(world.m[3][0], world.m[3][1], world.m[3][2]);
    if (lightIndex >= 0) {
      D3dLightSetPositionV(lightIndex, &position);
      D3dLightSetDirection(lightIndex, world.m[2][0], world.m[2][1], world.m[2][2]);
    }
    // Replaces the box from Refresh, which was built in the target's frame while attached.
    Box3Transform(&localBox, &world, &worldBox);
  }
  return 1;
}
