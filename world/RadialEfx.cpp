/*
 * Runs a translucent disc whose radius falls at a steady rate until it meets its floor. The spawn
 * function creates the entity, sets its fields and only then starts it. Update shrinks the radius
 * that DrawDev scales the disc by, and the active flag links the two: clearing it stops the
 * drawing and permits removal.
 */
#include "world/RadialEfx.h"

#include "Graphics/D3dPrimitives.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dStages.h"
#include "Graphics/I3dState.h"
#include "entity/EntTree.h"
#include "platform/d3d9/Dx9Types.h"

const EntClassInfo ENTRADIALEFX::classInfo("ENTRADIALEFX", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTRADIALEFX::statics("RadialEfx");

// Alpha is the top byte, so the red goes from fully clear at the centre to 0x40 of 0xFF, about a
// quarter, at the rim.
static const uint32_t kCentreArgb = 0x00FF0000;
static const uint32_t kRimArgb = 0x40FF0000;

static void RadialEfxDeclare(VARDB2 *db) {
  db->AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db->AddVector3Xyz("pos", VAR2_OFFSET(ENTRADIALEFX, position), 0, 0, 0, VF_DEFAULT);
}

intptr_t EcRadialEfx(EntNode *node, int kind, int a, void *p, int b) {
  return EntTypicalClassProc(&ENTRADIALEFX::statics, EntMake<ENTRADIALEFX>, RadialEfxDeclare,
                             node, kind, a, p, b);
}

void RadialEfxSpawn(EntNode *node, const VECTOR3 *position, float r) {
  auto *efx = static_cast<ENTRADIALEFX *>(EntCreateAtNode("RadialEfx", node));
  if (!efx)
    return;
  efx->SetPos(position);
  efx->SetStartRadius(r);
  // A rate equal to the radius gives one second whatever the size: r = 8 loses 8 units a second.
  efx->SetShrinkRate(r);
  efx->SetRemoveWhenDone(true);
  efx->Start();
}

int ENTRADIALEFX::Init(EntNode *) {
  minRadius = 0;
  removeWhenDone = false;
  position.Set(0, 0, 0);
  return 0;
}

int ENTRADIALEFX::Start() {
  ENTTYPICAL::Start();
  if (radius < startRadius)
    radius = startRadius;
  active = true;
  return 0;
}

int ENTRADIALEFX::Update(float dt) {
  if (active && shrinkRate != 0) {
    radius -= shrinkRate * dt;
    // Only a radius of 0 ends the effect, so a minimum above 0 holds the disc there, still active.
    if (radius < minRadius)
      radius = minRadius;
    if (radius <= 0)
      active = false;
  }
  if (!active && removeWhenDone) {
    Destroy();
    return 0;
  }
  return 1;
}

int ENTRADIALEFX::DrawDev() {
  if (!active)
    return 1;
  I3dSetFogEnable(1);
  I3dSetLighting(0);
  I3dSetSpecularEnable(0);
  I3dSetAlphaBlendEnable(1);
  I3dSetSrcBlend(D3DBLEND_SRCALPHA);
  I3dSetDestBlend(D3DBLEND_INVSRCALPHA);
  I3dSetZFunc(D3DCMP_LESSEQUAL);
  I3dSetZWriteEnable(0);
  I3dSetCullMode(D3DCULL_NONE);
  I3dSetStageOp(0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT);
  I3dDisableStage(1);
  I3dSetAlphaTestEnable(0);
  MATRIX4 world;
  I3dSetWorldTransform(Mat4ScaleTranslate(&world, radius, &position));
  D3dDrawDisc(kCentreArgb, kRimArgb);
  return 1;
}
