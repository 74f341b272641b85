/*
 * Draws a textured quad over the whole width of the view, its alpha falling to nothing over a
 * given period. Flash sets timer and period together, Update runs the timer down, and Draw uses
 * their ratio as the alpha factor. The shader is shared by the class, while each instance holds
 * its own texture reference from Start to Destroy.
 */
#include "gui/HudFlash.h"

#include "Graphics/I3dQuads.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Shader1.h"
#include "Src/I3dViewport.h"
#include "Src/SlDataPath.h"
#include "gui/Ctl3Draw.h"
#include "gui/HudBase.h"

const EntClassInfo HUDFLASH::classInfo("HUDFLASH", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS HUDFLASH::statics("HudFlash");
SHADER1 *HUDFLASH::shader;

static void HudFlashDeclare(VARDB2 *table) {
  // Looked up before the early return below, so a call after the shader was released finds it
  // again even though the variables are already declared.
  if (!HUDFLASH::shader)
    HUDFLASH::shader = SHADER1::Find("DifTexOverlay");
  VARDB2 &db = *table;
  if (db.GetFirstVar())
    return;
  db.AddSeparator("Position:");
  db.AddFloat("pos.x", VAR2_OFFSET(ENTTYPICAL, position.x), 0, VF_DEFAULT);
  db.AddFloat("pos.y", VAR2_OFFSET(ENTTYPICAL, position.y), 0, VF_DEFAULT);
  db.AddColor4bDefault("color", VAR2_OFFSET(HUDFLASH, flashColor), 0xFFFFFFFF, VF_DEFAULT);
}

intptr_t EcHudFlash(EntNode *node, int kind, int a, void *p, int b) {
  if (kind == ECM_RELEASE && HUDFLASH::shader) {
    HUDFLASH::shader->Release();
    HUDFLASH::shader = nullptr;
  }
  return EntTypicalClassProc(&HUDFLASH::statics, EntMake<HUDFLASH>, HudFlashDeclare, node, kind, a, p, b);
}

int HUDFLASH::Init(EntNode *entityNode) {
  ENTBASE::Init(entityNode);
  flashColor = 0xFFFFFFFF;
  texture = nullptr;
  period = 0;
  flashTimer = 0;
  // No property and no caller sets the half size: the glare spans the width.
  halfSize = 1.0f;
  return 0;
}

int HUDFLASH::Start() {
  ENTTYPICAL::Start();
  // Start may run more than once, so the reference from the previous run is given back first.
  if (texture)
    texture->Release();
  texture = nullptr;  // a refused load below must not leave the released one here
  texture = I3DTEXTURE2::CreateFromFile(gDp.MakePath("Glare"), nullptr, I3DTEX_REUSE);
  Refresh();
  return 0;
}

int HUDFLASH::Destroy() {
  if (texture)
    texture->Release();
  texture = nullptr;
  ENTBASE::Destroy();
  return 1;
}

void HUDFLASH::Flash(float newPeriod, uint32_t argb) {
  flashTimer = period = newPeriod;
  flashColor = argb;
}

int HUDFLASH::Update(float dt) {
  if (flashTimer > 0)
    flashTimer -= dt;
  return 0;
}

int HUDFLASH::Draw() {
  // The test on period also guards the division below.
  if (!TestFlag(EF_VISIBLE) || flashTimer <= 0 || period <= 0)
    return 1;
  int vx, vy, vw, vh;
  float minZ, maxZ;
  I3dGetViewport(&vx, &vy, &vw, &vh, &minZ, &maxZ);
  const float aspect = vh > 0 ? static_cast<float>(vw) / static_cast<float>(vh) : 1.0f;
  // Must be constructed before the switch to clip space; its destructor restores the matrices on
  // return.
  HUDSAVEDVIEW saved;
  HudSetClipSpace();
  if (Ctl3BeginPass(shader, texture, HudScaleAlpha(flashColor, flashTimer / period))) {
    const float s = halfSize;
    // Scaling the height by the aspect keeps the quad square in pixels: in a 1600 x 900 view it
    // reaches about 1.78 up and down, past the top and bottom edges.
    I3dDrawQuad(-s, -s * aspect, s, s * aspect, 0.1f);
    Ctl3EndPass(shader);
  }
  return 1;
}
