/*
 * Draws one quad, textured or plain, with optional fade-out, pulse, scroll and rotation. Start
 * loads the texture and Refresh derives the size and an unanchored rectangle from it; Draw anchors
 * that rectangle again each time and applies the effects to a copy. Update runs the timers, and it
 * is Update that destroys the control once a fade-out begun by Shutdown has run down.
 */
#include "gui/Ctl3StaticGraphic.h"

#include <cmath>

#include "Graphics/I3dQuads.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Shader1.h"
#include "Src/I3dWideScale.h"
#include "Src/MathMat4.h"
#include "gui/Ctl3Draw.h"
#include "gui/Ctl3GraphicButton.h"

const EntClassInfo CTL3STATICGRAPHIC::classInfo("CTL3STATICGRAPHIC", &CTL3BASE::classInfo);
ENTCLASSSTATICS CTL3STATICGRAPHIC::statics("StaticGraphic");
SHADER1 *CTL3STATICGRAPHIC::shaders[2];

static const char *const kStaticShaders[] = {"Color", "HudTexMat", nullptr};

static void StaticGraphicDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  CTL3_KEY_NAME(db);
  CTL3_KEY_POS(db, "pos");
  db.AddFloat("height", VAR2_OFFSET(CTL3BASE, height), 0, VF_DEFAULT);
  db.AddFloat("width", VAR2_OFFSET(CTL3BASE, width), 0, VF_DEFAULT);
  db.AddFloat("rotAngle", VAR2_OFFSET(CTL3STATICGRAPHIC, rotAngle), 0, VF_DEFAULT);
  db.AddBool("rotFlag", VAR2_OFFSET(CTL3STATICGRAPHIC, rotFlag), false, VF_DEFAULT);
  db.AddString("textureName", VAR2_OFFSET(CTL3STATICGRAPHIC, textureName), CTL3_FILE_MAX, VF_DEFAULT);
  // The UV rectangle is kept in a colour: r is left, g top, b right and a bottom.
  db.AddFloat("uv.left", VAR2_OFFSET(CTL3STATICGRAPHIC, uv.r), 0, VF_DEFAULT);
  db.AddFloat("uv.right", VAR2_OFFSET(CTL3STATICGRAPHIC, uv.b), 0, VF_DEFAULT);
  db.AddFloat("uv.top", VAR2_OFFSET(CTL3STATICGRAPHIC, uv.g), 0, VF_DEFAULT);
  db.AddFloat("uv.bottom", VAR2_OFFSET(CTL3STATICGRAPHIC, uv.a), 0, VF_DEFAULT);
  db.AddFloat("fadeOutPeriod", VAR2_OFFSET(CTL3STATICGRAPHIC, fadeOutPeriod), 0, VF_DEFAULT);
  if (VAR2 *align = db.AddInt("hAlign", VAR2_OFFSET(CTL3BASE, horizAlign), 0, VF_DEFAULT))
    align->SetIntRange(0, 4, 1);
}

intptr_t EcStaticGraphic(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&CTL3STATICGRAPHIC::statics, EntMake<CTL3STATICGRAPHIC>,
                                StaticGraphicDeclare, kStaticShaders, CTL3STATICGRAPHIC::shaders};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

// Moves the pivot to the origin, turns, then moves it back, so the point (x, y) itself stays in
// place. The transform stays set for later drawing until Ctl3ResetWorld.
void Ctl3SetRotationAbout(float x, float y, float angle) {
  MATRIX4 world;
  Mat4Identity(&world);
  world.m[3][0] = -x;
  world.m[3][1] = -y;
  Mat4RotateZ(&world, angle);
  world.m[3][0] += x;
  world.m[3][1] += y;
  I3dSetWorldTransform(&world);
}

void Ctl3ResetWorld() {
  MATRIX4 identity;
  Mat4Identity(&identity);
  I3dSetWorldTransform(&identity);
}

void Ctl3GetBackBuffer(float *width, float *height) {
  *width = static_cast<float>(gDx9.screenWidth);
  *height = static_cast<float>(gDx9.screenHeight);
}

int CTL3STATICGRAPHIC::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  width = 0.1f;
  texture = nullptr;
  color = 0xFFFFFFFF;
  fadeOutPeriod = fadeTimer = 0;
  textureName[0] = 0;
  pulseTimer = 0;
  pulseSize = 1.0f;
  rotAngle = 0;
  rotFlag = false;
  depth = 0;
  scrollOffset = scrollRate = 0;
  horizAlign = vertAlign = CTL3AL_CENTER;
  fitToScreen = false;
  uv = COLOR4F{0, 0, 1, 1};
  size[0] = size[1] = 0;
  localRect = CTL3RECT{0, 0, 0, 0};
  return 0;
}

// Only stores the name; Start does the loading, so this has to come before Start to take effect.
CTL3STATICGRAPHIC *CTL3STATICGRAPHIC::SetTexture(const char *file) {
  Ctl3CopyFileName(textureName, file);
  return this;
}

// Refreshes because the UV rectangle can decide the size of the quad.
CTL3STATICGRAPHIC *CTL3STATICGRAPHIC::SetUv(float left, float top, float right, float bottom) {
  uv = COLOR4F{left, top, right, bottom};
  Refresh();
  return this;
}

// The texture has to be loaded before Refresh, which may take the size from it.
int CTL3STATICGRAPHIC::Start() {
  Ctl3LoadTexture(&texture, textureName, I3DTEX_NODEFAULT);
  Refresh();
  return 0;
}

// With a fade-out period the control lives on and keeps drawing until Update has counted fadeTimer
// down. Another call during the fade starts it over.
int CTL3STATICGRAPHIC::Shutdown() {
  if (fadeOutPeriod != 0)
    fadeTimer = fadeOutPeriod;
  else
    Destroy();
  return 0;
}

int CTL3STATICGRAPHIC::Destroy() {
  Ctl3ReleaseTexture(&texture);
  return CTL3BASE::Destroy();
}

// The three position setters refresh because Draw anchors the stored localRect and does not work
// it out from position again.
void CTL3STATICGRAPHIC::SetPosXY(int x, int y) {
  CTL3BASE::SetPosXY(x, y);
  Refresh();
}

void CTL3STATICGRAPHIC::SetPosXYF(float x, float y) {
  CTL3BASE::SetPosXYF(x, y);
  Refresh();
}

void CTL3STATICGRAPHIC::SetPosVec(const VECTOR3 *v) {
  CTL3BASE::SetPosVec(v);
  Refresh();
}

// For a position of 100 and an extent of 40 the start is 80 when centred, 60 when far and 100
// otherwise.
static float AlignedStart(float at, float extent, int align) {
  return align == CTL3AL_CENTER ? at - extent / 2 : align == CTL3AL_FAR ? at - extent : at;
}

// If either width or height is 0, both sizes come from the texture and the other one is ignored. A
// 256-pixel-wide texture with u from 0 to 0.5 gives 128. Without a texture the given sizes are
// used even when 0.
int CTL3STATICGRAPHIC::Refresh() {
  if (!texture || (width != 0 && height != 0)) {
    size[0] = width;
    size[1] = height;
  } else {
    size[0] = static_cast<float>(texture->width) * (uv.b - uv.r);
    size[1] = static_cast<float>(texture->height) * (uv.a - uv.g);
  }
  localRect.left = AlignedStart(position.x, size[0], horizAlign);
  localRect.right = localRect.left + size[0];
  localRect.top = AlignedStart(position.y, size[1], vertAlign);
  localRect.bottom = localRect.top + size[1];
  AnchorRect(&screenRect, &localRect);
  return 0;
}

int CTL3STATICGRAPHIC::Update(float dt) {
  CTL3BASE::Update(dt);
  if (fadeTimer > 0) {
    fadeTimer -= dt;
    if (fadeTimer <= 0) {
      // Returns straight after Destroy so that no member is touched once the control is torn down.
      Destroy();
      return 0;
    }
  }
  // Lets the timer run just below 0 and then stop, so an idle pulse does not count down for ever.
  if (pulseTimer >= 0)
    pulseTimer -= dt;
  scrollOffset += scrollRate * gCtl3RealDelta(dt);
  return 1;
}

CTL3RECT CTL3STATICGRAPHIC::GetDrawRect() const {
  if (!fitToScreen)
    return screenRect;
  float w, h;
  Ctl3GetBackBuffer(&w, &h);
  const float rw = screenRect.right - screenRect.left, rh = screenRect.bottom - screenRect.top;
  const float aspect = rh != 0 ? rw / rh : 0;
  // A screen wider in shape than the picture, or a wide scale other than 1, gets the picture
  // stretched over it without keeping its aspect. A picture of zero height has aspect 0 and also
  // ends here, before the division by rh below.
  if (h <= 0 || w / h > aspect || I3dGetWideScale() != 1.0f)
    return CTL3RECT{0, 0, w * I3dGetWideScale(), h};
  // Keeps the aspect by matching the heights: a 1600 x 900 picture on a 1024 x 768 screen becomes
  // about 1365 wide, so about 171 pixels are cut on each side.
  const float scaled = rw * h / rh;
  const float overflow = (scaled - w) / 2;
  return CTL3RECT{-overflow, 0, w + overflow, h};
}

int CTL3STATICGRAPHIC::Draw() {
  if (!visible)
    return 0;
  float factor = inheritFade ? Ctl3ParentFadeOf(this) : 1.0f;
  // The fade-out multiplies the inherited fade: with a period of 0.5 and 0.125 left the factor is
  // 0.25.
  if (fadeTimer > 0 && fadeOutPeriod != 0)
    factor *= fadeTimer / fadeOutPeriod;
  SHADER1 *shader = texture ? shaders[1] : shaders[0];
  if (!shader)
    return 1;
  AnchorRect(&screenRect, &localRect);
  // A local copy, so that the pulse growth and pixel shift do not build up in screenRect from
  // frame to frame.
  CTL3RECT rect = GetDrawRect();
  Ctl3GrowRect(&rect, Ctl3PulseGrowth(pulseTimer, pulseSize));
  if (rotFlag)
    Ctl3SetRotationAbout(position.x, position.y, rotAngle);
  MATRIX4 scroll;
  Mat4Identity(&scroll);
  // Row 2 holds the translation of a two-dimensional texture matrix in Direct3D, so this shifts u.
  scroll.m[2][0] = scrollOffset;
  I3dSetShaderMatrix(0, &scroll);
  I3dSetShaderColorArgb(0, Ctl3ScaleAlpha(color, factor));
  I3dSetShaderTexture(0, texture);
  shader->BeginPass(0);
  // Point sampling keeps an unscaled picture sharp; a stretched or scrolled one falls between
  // texels and needs linear filtering. The filters are set after BeginPass so that they hold over
  // whatever the pass sets.
  const uint32_t filter = fitToScreen || scrollOffset != 0 ? D3DTEXF_LINEAR : D3DTEXF_POINT;
  I3dSetMinFilter(0, filter);
  I3dSetMagFilter(0, filter);
  I3dSetFogEnable(0);
  // Direct3D 9 puts pixel centres on whole coordinates, so point sampling needs the rectangle
  // aligned to them for texels to match pixels.
  if (texture && filter == D3DTEXF_POINT)
    Ctl3ToPixelCentres(&rect);
  if (texture) {
    const COLOR4F r = Ctl3RectToColor4f(rect);
    I3dDrawQuadUv(&r, &uv, depth);
  } else {
    I3dDrawQuad(rect.left, rect.top, rect.right, rect.bottom, 0.1f);
  }
  shader->EndPass(0);
  // Without this reset, whatever is drawn next would be turned as well.
  if (rotFlag)
    Ctl3ResetWorld();
  return 1;
}
