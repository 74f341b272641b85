/*
 * Holds the helpers HUD elements draw with: screen transforms, anchored positions, and short forms
 * for textures, colours, fonts and sounds. An element sets its frame first, through HudSetFrame or
 * HudBeginText, and then draws. The transforms are global state, so code that needs the earlier
 * view back keeps a HUDSAVEDVIEW alive around the drawing.
 */
#include "gui/HudBase.h"

#include <cmath>

#include "Graphics/CxbFont.h"
#include "Graphics/I3dImage.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Shader1.h"
#include "Src/Ds2Device.h"
#include "Src/Dx9KernelState.h"
#include "Src/I3dWideScale.h"
#include "gui/Ctl3Draw.h"
#include "gui/Ctl3GraphicButton.h"

const EntClassInfo HUDBASE::classInfo("HUDBASE", &CTL3BASE::classInfo);

void HudAimAtCentre(float *x, float *y) { *x = *y = 0; }
// Starts with a working default, so it can be called before anything else is assigned.
void (*gHudAimPoint)(float *x, float *y) = HudAimAtCentre;

uint32_t HudScaleAlpha(uint32_t argb, float factor) { return Ctl3ScaleAlpha(argb, factor); }

// The colour's own alpha is dropped: 0x20FF0000 with 0.5 comes out half opaque.
uint32_t HudWithAlpha(uint32_t argb, float alpha01) { return Ctl3ScaleAlpha(argb | 0xFF000000u, alpha01); }

void HudGetFrameSize(float *width, float *height) {
  *width = static_cast<float>(gDx9.screenWidth) * I3dGetWideScale();
  *height = static_cast<float>(gDx9.screenHeight);
}

void HudSetFrame() {
  float w, h;
  HudGetFrameSize(&w, &h);
  MATRIX4 m;
  Mat4Identity(&m);
  I3dSetWorldTransform(&m);
  I3dSetViewTransform(&m);
  // The matrix is reused for the projection, so this must follow the two identity transforms.
  I3dSetProjectionTransform(I3dOrthoMatrix(&m, w, h, 0, 200), 1);
}

VECTOR3 HudAnchoredPos(const CTL3BASE *c) {
  VECTOR3 out;
  c->AnchorPoint(&out, &c->position);
  return out;
}

bool HudBeginText(const CTL3BASE *c, VECTOR3 *at) {
  HudSetFrame();
  *at = HudAnchoredPos(c);
  // Frame and position are set even when this is false, so the caller can still draw things other
  // than text.
  return c->font != nullptr;
}

void HudResetWorld() {
  MATRIX4 identity;
  Mat4Identity(&identity);
  I3dSetWorldTransform(&identity);
}

HUDSAVEDVIEW::HUDSAVEDVIEW() : projection(gDx9.projection), view(gDx9.view), projectionWord(gDx9.projectionWord) {}

// The world transform is not restored but left at identity.
HUDSAVEDVIEW::~HUDSAVEDVIEW() {
  HudResetWorld();
  I3dSetViewTransform(&view);
  I3dSetProjectionTransform(&projection, projectionWord);
}

void HudSetClipSpace() {
  MATRIX4 identity;
  Mat4Identity(&identity);
  I3dSetWorldTransform(&identity);
  I3dSetViewTransform(&identity);
  I3dSetProjectionTransform(&identity, 1);
}

void HudBindTexture(I3DTEXTURE2 *texture) {
  I3dSetShaderTexture(0, texture);
  I3dSetTexture(0, texture);
}

void HudSetPassColor(uint32_t argb) {
  I3dSetShaderColorArgb(0, argb);
  I3dSetTextureFactor(argb);
}

void HudSetFont(CXBFont *font, float scale, int hAlign, int vAlign, uint32_t argb) {
  Ctl3SetFontLook(font, scale, scale, 0, hAlign, vAlign, 0, argb);
}

void HudLoadTexture(I3DTEXTURE2 **texture, const char *fileName) { Ctl3LoadTexture(texture, fileName, 0); }

void HudSetImage(I3DIMAGE *image, I3DTEXTURE2 *texture, int x0, int y0, int x1, int y1) {
  *image = I3DIMAGE{};
  if (texture)
    image->Set(texture, x0, y0, x1, y1);
}

void HudCopyText(char16_t *out, const char16_t *text, int max) {
  int n = 0;
  // max includes the closing zero and must be at least 1: with 16, up to 15 characters are copied.
  // A null text gives an empty one.
  for (; text && text[n] && n < max - 1; ++n)
    out[n] = text[n];
  out[n] = 0;
}

void HudReloadFont(CTL3BASE *c, const char *fontFile) {
  if (fontFile[0])
    c->CTL3BASE::SetFont(fontFile);
}

TEXFONT2 *HudSetNamedFont(CTL3BASE *c, char *field, const char *fileName) {
  // A caller may pass the field itself to reload its font; copying it onto itself is skipped.
  if (field != fileName)
    Ctl3CopyFileName(field, fileName);
  return c->CTL3BASE::SetFont(fileName);
}

float HudPopScale(float base, float peak, float t, float period) {
  // Half a sine wave: from base 1 to peak 1.5 over 0.2 seconds, the scale is 1.5 at 0.1 and 1
  // again from 0.2 on. A period of 0 gives base without dividing, as long as t is not negative.
  return t < period ? base + (peak - base) * std::sin(HUD_PI * t / period) : base;
}

void HudPlaySample(DS2SAMPLE *sample) {
  if (sample)
    Ds2Play2d(2, sample, 1, 1.0f, 0, 1.0f);
}
