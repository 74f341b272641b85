/*
 * Draws up to 16 pieces of one texture with a single quad call, placed relative to the control's
 * position. The setters store screen rectangles and texel rectangles; Start loads the texture and
 * rescales the texel rectangles to UV in place, so the texture name and the pieces have to be set
 * before it. Draw builds the screen rectangles from position on every visible call. Shutdown arms
 * fadeLeft when a fade period is set, Update counts it down and then calls Destroy, and Draw turns
 * the part left into alpha.
 */
#include "gui/Ctl3MultiStaticGraphic.h"

#include <cstring>

#include "Graphics/I3dQuads.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Shader1.h"
#include "gui/Ctl3Draw.h"
#include "gui/Ctl3GraphicButton.h"
#include "gui/Ctl3StaticGraphic.h"

const EntClassInfo CTL3MULTISTATICGRAPHIC::classInfo("CTL3MULTISTATICGRAPHIC", &CTL3BASE::classInfo);
ENTCLASSSTATICS CTL3MULTISTATICGRAPHIC::statics("MultiStaticGraphic");
SHADER1 *CTL3MULTISTATICGRAPHIC::shaders[2];

// The order fixes the indices Draw uses: 0 without a texture, 1 with one. The null entry ends the
// list.
static const char *const kMultiShaders[] = {"Color", "DifTex", nullptr};

static void MultiDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  CTL3_KEY_NAME(db);
  CTL3_KEY_POS(db, "pos");
  db.AddFloat("height", VAR2_OFFSET(CTL3BASE, height), 0, VF_DEFAULT);
  db.AddFloat("width", VAR2_OFFSET(CTL3BASE, width), 0, VF_DEFAULT);
  db.AddFloat("rotAngle", VAR2_OFFSET(CTL3MULTISTATICGRAPHIC, rotAngle), 0, VF_DEFAULT);
  db.AddBool("rotFlag", VAR2_OFFSET(CTL3MULTISTATICGRAPHIC, rotFlag), false, VF_DEFAULT);
  db.AddString("textureName", VAR2_OFFSET(CTL3MULTISTATICGRAPHIC, textureName), CTL3_FILE_MAX, VF_DEFAULT);
  // COLOR4F doubles as a rectangle: r is left, g top, b right and a bottom, the same layout as in
  // the piece arrays.
  db.AddFloat("uv.left", VAR2_OFFSET(CTL3MULTISTATICGRAPHIC, uv.r), 0, VF_DEFAULT);
  db.AddFloat("uv.right", VAR2_OFFSET(CTL3MULTISTATICGRAPHIC, uv.b), 0, VF_DEFAULT);
  db.AddFloat("uv.top", VAR2_OFFSET(CTL3MULTISTATICGRAPHIC, uv.g), 0, VF_DEFAULT);
  db.AddFloat("uv.bottom", VAR2_OFFSET(CTL3MULTISTATICGRAPHIC, uv.a), 0, VF_DEFAULT);
  db.AddFloat("fadeOutPeriod", VAR2_OFFSET(CTL3MULTISTATICGRAPHIC, fadeOutPeriod), 0, VF_DEFAULT);
  db.AddInt("hAlign", VAR2_OFFSET(CTL3BASE, horizAlign), 0, VF_DEFAULT);
}

intptr_t EcMultiStaticGraphic(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&CTL3MULTISTATICGRAPHIC::statics, EntMake<CTL3MULTISTATICGRAPHIC>,
                                MultiDeclare, kMultiShaders, CTL3MULTISTATICGRAPHIC::shaders};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

int CTL3MULTISTATICGRAPHIC::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  textureName[0] = 0;
  fadeOutPeriod = 0;
  texture = nullptr;
  uv = COLOR4F{0, 0, 0, 0};
  fadeLeft = 0;
  pulseTimer = 0;
  pulseSize = 1.0f;
  rotAngle = 0;
  rotFlag = false;
  memset(pieceUv, 0, sizeof pieceUv);
  memset(pieceRect, 0, sizeof pieceRect);
  pieceCount = 0;
  height = 0.1f;
  color = 0xFFFFFFFF;
  return 0;
}

CTL3MULTISTATICGRAPHIC *CTL3MULTISTATICGRAPHIC::SetTexture(const char *file) {
  Ctl3CopyFileName(textureName, file);
  return this;
}

static int ClampPieces(int count) { return count < 0 ? 0 : count > CTL3_MAX_PIECES ? CTL3_MAX_PIECES : count; }

void CTL3MULTISTATICGRAPHIC::SetRects(const float *rects, int count) {
  count = ClampPieces(count);
  for (int i = 0; i < count; ++i)
    pieceRect[i].Set(rects[4 * i], rects[4 * i + 1], rects[4 * i + 2], rects[4 * i + 3]);
}

// Also sets pieceCount, which SetRects leaves alone, so the number of pieces drawn comes from the
// last call here. A count of 20 is stored as 16, and -3 as 0.
void CTL3MULTISTATICGRAPHIC::SetUvRects(const int *texels, int count) {
  count = ClampPieces(count);
  for (int i = 0; i < count; ++i)
    pieceUv[i].Set(static_cast<float>(texels[4 * i]), static_cast<float>(texels[4 * i + 1]),
                   static_cast<float>(texels[4 * i + 2]), static_cast<float>(texels[4 * i + 3]));
  pieceCount = count;
}

CTL3MULTISTATICGRAPHIC *CTL3MULTISTATICGRAPHIC::SetPieces(const float *rects, const int *texels, int count) {
  SetRects(rects, count);
  SetUvRects(texels, count);
  Refresh();
  return this;
}

int CTL3MULTISTATICGRAPHIC::Start() {
  Ctl3LoadTexture(&texture, textureName, I3DTEX_NODEFAULT);
  if (texture) {
    const float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
    // The half texel moves the edges to texel centres: texel 16 of a texture 64 wide becomes 16.5
    // / 64 = 0.2578. The result overwrites the texel values, so a second pass over the same pieces
    // would divide them again. Without a texture they stay in texels and Draw takes the untextured
    // shader.
    for (int i = 0; i < pieceCount; ++i) {
      COLOR4F &t = pieceUv[i];
      t.Set(t.r / w + 0.5f / w, t.g / h + 0.5f / h, t.b / w + 0.5f / w, t.a / h + 0.5f / h);
    }
  }
  Refresh();
  return 0;
}

// With a period the texture stays loaded, because Draw still needs it during the fade.
int CTL3MULTISTATICGRAPHIC::Shutdown() {
  if (fadeOutPeriod > 0)
    fadeLeft = fadeOutPeriod;
  else
    Destroy();
  return 0;
}

int CTL3MULTISTATICGRAPHIC::Destroy() {
  Ctl3ReleaseTexture(&texture);
  return CTL3BASE::Destroy();
}

// Draw reads position afresh, so a move needs no stored rectangle rebuilt; this class's Refresh
// does no work.
void CTL3MULTISTATICGRAPHIC::SetPosXY(int x, int y) {
  CTL3BASE::SetPosXY(x, y);
  Refresh();
}

void CTL3MULTISTATICGRAPHIC::SetPosXYF(float x, float y) {
  CTL3BASE::SetPosXYF(x, y);
  Refresh();
}

void CTL3MULTISTATICGRAPHIC::SetPosVec(const VECTOR3 *v) {
  CTL3BASE::SetPosVec(v);
  Refresh();
}

int CTL3MULTISTATICGRAPHIC::Update(float dt) {
  CTL3BASE::Update(dt);
  // fadeLeft above zero marks a running fade. Init leaves it at 0, so a control that was not shut
  // down never gets to the Destroy here.
  if (fadeLeft > 0) {
    fadeLeft -= dt;
    if (fadeLeft <= 0) {
      Destroy();
      return 0;
    }
  }
  if (pulseTimer >= 0)
    pulseTimer -= dt;
  return 1;
}

int CTL3MULTISTATICGRAPHIC::Draw() {
  if (!visible)
    return 0;
  float fade = inheritFade ? Ctl3ParentFadeOf(this) : 1.0f;
  // With a period of 0.5 and 0.125 left, a quarter of the alpha remains, multiplied by the
  // parent's fade where that is inherited.
  if (fadeLeft > 0 && fadeOutPeriod > 0)
    fade *= fadeLeft / fadeOutPeriod;
  COLOR4F rects[CTL3_MAX_PIECES];
  for (int i = 0; i < pieceCount; ++i) {
    const COLOR4F &p = pieceRect[i];
    // A piece at 0, 0, 16, 16 with the position at 100, 50 becomes 100, 50, 116, 66 before
    // anchoring.
    const CTL3RECT local{p.r + position.x, p.g + position.y, p.b + position.x, p.a + position.y};
    CTL3RECT anchored;
    AnchorRect(&anchored, &local);
    rects[i] = Ctl3RectToColor4f(anchored);
  }
  SHADER1 *shader = texture ? shaders[1] : shaders[0];
  if (!shader || pieceCount == 0)
    return 1;
  if (rotFlag)
    Ctl3SetRotationAbout(position.x, position.y, rotAngle);
  I3dSetShaderColorArgb(0, Ctl3ScaleAlpha(color, fade));
  I3dSetShaderTexture(0, texture);
  shader->BeginPass(0);
  // Set after BeginPass, so that the states of the pass do not replace them.
  I3dSetMinFilter(0, D3DTEXF_POINT);
  I3dSetMagFilter(0, D3DTEXF_POINT);
  I3dSetFogEnable(0);
  I3dDrawQuads(rects, pieceUv, pieceCount, 0);
  shader->EndPass(0);
  // Without the reset the rotation would carry over into whatever is drawn next.
  if (rotFlag)
    Ctl3ResetWorld();
  return 1;
}
