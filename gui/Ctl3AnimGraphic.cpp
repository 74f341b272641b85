/*
 * Plays a sprite animation from a single texture. EcAnimGraphic gives the class procedure the
 * means to create the control and the variables that scripts and world files may set. Init fills
 * in defaults, the setters or those variables replace them, and Start then loads the texture.
 * After that Update picks the current frame and Draw cuts its cell out of the texture. The control
 * owns the texture handle, with -1 for none.
 */
#include "gui/Ctl3AnimGraphic.h"

#include "Graphics/I3dQuads.h"
#include "Graphics/I3dStages.h"
#include "Graphics/I3dState.h"
#include "Src/D3dTex.h"
#include "gui/Ctl3Draw.h"
#include "gui/Ctl3GraphicButton.h"

const EntClassInfo CTL3ANIMGRAPHIC::classInfo("CTL3ANIMGRAPHIC", &CTL3BASE::classInfo);
ENTCLASSSTATICS CTL3ANIMGRAPHIC::statics("AnimGraphic");

static void AnimDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  CTL3_KEY_NAME(db);
  CTL3_KEY_POS(db, "pos");
  db.AddString("textureName", VAR2_OFFSET(CTL3ANIMGRAPHIC, textureName), CTL3_FILE_MAX, VF_DEFAULT);
  db.AddInt("frames", VAR2_OFFSET(CTL3ANIMGRAPHIC, frames), 1, VF_DEFAULT);
  db.AddInt("left", VAR2_OFFSET(CTL3ANIMGRAPHIC, left), 0, VF_DEFAULT);
  db.AddInt("right", VAR2_OFFSET(CTL3ANIMGRAPHIC, right), 0, VF_DEFAULT);
  db.AddInt("top", VAR2_OFFSET(CTL3ANIMGRAPHIC, top), 0, VF_DEFAULT);
  db.AddInt("bottom", VAR2_OFFSET(CTL3ANIMGRAPHIC, bottom), 0, VF_DEFAULT);
}

intptr_t EcAnimGraphic(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&CTL3ANIMGRAPHIC::statics, EntMake<CTL3ANIMGRAPHIC>, AnimDeclare, nullptr,
                                nullptr};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

int CTL3ANIMGRAPHIC::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  textureName[0] = 0;
  frames = 1;
  // A quarter of a frame per second, so each frame stays for four seconds unless SetFrameRate
  // changes it.
  frameRate = 0.25f;
  SetSpriteRect(0, 1, 0, 1);
  textureHandle = -1;
  frameTimer = 0;
  frame = 0;
  height = 0.1f;
  color = 0xFFFFFFFF;
  inheritFade = true;
  return 0;
}

void CTL3ANIMGRAPHIC::SetSpriteRect(int l, int t, int r, int b) {
  left = l;
  top = t;
  right = r;
  bottom = b;
}

CTL3ANIMGRAPHIC *CTL3ANIMGRAPHIC::SetTexture(const char *file) {
  Ctl3CopyFileName(textureName, file);
  return this;
}

int CTL3ANIMGRAPHIC::Start() {
  // Start may run again, for instance after a new SetTexture, so the earlier texture is given back
  // first.
  if (textureHandle >= 0)
    D3dTexRelease(textureHandle);
  textureHandle = -1;  // the load may not come back
  textureHandle = textureName[0] ? D3dTexLoad(MakePath(textureName), nullptr, 1) : -1;
  Refresh();
  return 0;
}

int CTL3ANIMGRAPHIC::Destroy() {
  if (textureHandle >= 0)
    D3dTexRelease(textureHandle);
  // Cleared so that a later Start or Destroy can't release the same texture twice.
  textureHandle = -1;
  return CTL3BASE::Destroy();
}

int CTL3ANIMGRAPHIC::Refresh() {
  // The sprite's edges are inclusive, hence the added 1: left 0 and right 63 make 64 pixels.
  screenRect = CTL3RECT{position.x, position.y, position.x + static_cast<float>(right - left + 1),
                        position.y + static_cast<float>(bottom - top + 1)};
  return 0;
}

int CTL3ANIMGRAPHIC::Update(float dt) {
  CTL3BASE::Update(dt);
  frameTimer -= dt;
  // Steps one frame at most per call, however long dt was. At 10 frames per second, a timer at
  // -0.02 is set to 0.08.
  if (frameTimer < 0) {
    if (++frame >= frames)
      frame = 0;
    // The overshoot carries over, so the frames keep their rate.
    frameTimer = frameRate > 0 ? frameTimer + 1 / frameRate : 0;
  }
  return 1;
}

int CTL3ANIMGRAPHIC::Draw() {
  const D3DTEXENTRY *entry = textureHandle >= 0 ? D3dTexGetEntry(textureHandle) : nullptr;
  if (!visible || !entry || entry->width <= 0 || entry->height <= 0)
    return 1;
  // The colour, faded with the parent, goes into the texture factor, which the modulate stage
  // below multiplies with the texture.
  I3dSetTextureFactor(Ctl3InheritedColor(this, color));
  I3dSetAlphaBlendEnable(1);
  I3dSetSrcBlend(D3DBLEND_SRCALPHA);
  I3dSetDestBlend(D3DBLEND_INVSRCALPHA);
  I3dSetZEnable(0);
  I3dSetLighting(0);
  D3dTexSet(0, textureHandle);
  I3dSetStageOp(0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_TFACTOR);
  I3dSetStagePlainCoords(0);
  I3dSetAddressU(0, D3DTADDRESS_CLAMP);
  I3dSetAddressV(0, D3DTADDRESS_CLAMP);
  I3dSetMinFilter(0, D3DTEXF_POINT);
  I3dSetMagFilter(0, D3DTEXF_LINEAR);
  I3dDisableStage(1);
  COLOR4F uv;
  Ctl3CellUv(&uv, left, top, right, bottom, frame, entry->width, entry->height);
  // Worked out from the position again, not taken from screenRect, so a control moved without a
  // Refresh is still drawn in the right place.
  const COLOR4F rect{position.x, position.y, position.x + static_cast<float>(right - left + 1),
                     position.y + static_cast<float>(bottom - top + 1)};
  I3dDrawQuadUv(&rect, &uv, 0);
  return 1;
}
