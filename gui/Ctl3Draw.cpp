/*
 * Turns control state into colours, rectangles, font settings and single textured quads for the
 * control classes. A typical caller fades its colour with the parent, picks a cell's UVs, grows
 * its rectangle and passes all of them to Ctl3DrawQuad, which wraps one quad in a begin and end of
 * the shader's pass 0. The helpers keep no state of their own, but the font and shader slots they
 * write are shared, so set them anew before each use.
 */
#include "gui/Ctl3Draw.h"

#include <cmath>

#include "Graphics/CxbFont.h"
#include "Graphics/I3dQuads.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/Shader1.h"
#include "Src/I3dViewport.h"

static float Clamp01(float x) { return x < 0 ? 0 : x > 1 ? 1 : x; }

uint32_t Ctl3ScaleAlpha(uint32_t argb, float factor) {
  // The colour bytes stay as they are: 0xFFFED946 at 0.5 becomes 0x7FFED946.
  const uint32_t alpha = static_cast<uint32_t>(static_cast<float>(argb >> 24) * Clamp01(factor));
  return (argb & 0x00FFFFFFu) | alpha << 24;
}

float Ctl3ParentFadeOf(const CTL3BASE *control) { return Clamp01(gCtl3ParentFade(control->GetParent())); }

uint32_t Ctl3InheritedColor(const CTL3BASE *control, uint32_t argb) {
  return control->inheritFade ? Ctl3ScaleAlpha(argb, Ctl3ParentFadeOf(control)) : argb;
}

void Ctl3CellUv(COLOR4F *out, int left, int top, int right, int bottom, int cell, int textureWidth,
                int textureHeight) {
  // An unknown texture size divides by 1 rather than by zero.
  const float w = textureWidth > 0 ? static_cast<float>(textureWidth) : 1.0f;
  const float h = textureHeight > 0 ? static_cast<float>(textureHeight) : 1.0f;
  // The + 1 is there because bottom is inclusive: rows 0 to 35 make a height of 36, so cell 2
  // starts at row 72.
  const int shift = cell * (bottom - top + 1);
  out->Set((left + 0.5f) / w, (top + shift + 0.5f) / h, (right + 0.5f) / w, (bottom + shift + 0.5f) / h);
}

void Ctl3ToPixelCentres(CTL3RECT *r) {
  int x, y, w, h;
  float minZ, maxZ;
  I3dGetViewport(&x, &y, &w, &h, &minZ, &maxZ);
  float units[2];
  Ctl3GetScreenSize(&units[0], &units[1]);
  // An empty viewport leaves the rectangle unmoved and avoids a division by zero.
  if (w <= 0 || h <= 0)
    return;
  // Half a pixel in screen units: 854 units over 1708 pixels give 0.25.
  const float dx = 0.5f * units[0] / static_cast<float>(w), dy = 0.5f * units[1] / static_cast<float>(h);
  *r = CTL3RECT{r->left - dx, r->top - dy, r->right - dx, r->bottom - dy};
}

float Ctl3PulseGrowth(float pulseTimer, float size) {
  // The sine rises from 0 to the full size at 0.125 s and is back at 0 at 0.25 s. Beyond that it
  // turns negative and would shrink the rectangle, so the timer must go below 0 by then.
  return pulseTimer >= 0 ? size * std::sin(4 * 3.141592f * pulseTimer) : 0.0f;
}

void Ctl3GrowRect(CTL3RECT *r, float amount) {
  r->left -= amount;
  r->top -= amount;
  r->right += amount;
  r->bottom += amount;
}

void Ctl3SetFontLook(CXBFont *font, float scaleX, float scaleY, float slant, int hAlign, int vAlign,
                     int charSpacing, uint32_t argb) {
  font->SetScale(scaleX, scaleY);
  font->SetHAlign(hAlign);
  font->SetVAlign(vAlign);
  // The slant goes in through SetSpacing; the gap between letters is SetCharSpacing.
  font->SetSpacing(slant);
  font->SetCharSpacing(charSpacing);
  font->SetColor(argb);
}

void Ctl3SetFontState(CXBFont *font, const CTL3BASE *c, int hAlign, int vAlign, int charSpacing,
                      uint32_t argb) {
  Ctl3SetFontLook(font, c->horizScale, c->vertScale, c->italic, hAlign, vAlign, charSpacing, argb);
}

COLOR4F Ctl3RectToColor4f(const CTL3RECT &r) { return COLOR4F{r.left, r.top, r.right, r.bottom}; }

bool Ctl3BeginPass(SHADER1 *shader, I3DTEXTURE2 *texture, uint32_t argb) {
  if (!shader)
    return false;
  I3dSetShaderTexture(0, texture);
  I3dSetShaderColorArgb(0, argb);
  shader->BeginPass(0);
  return true;
}

void Ctl3EndPass(SHADER1 *shader) {
  if (shader)
    shader->EndPass(0);
}

void Ctl3DrawQuad(SHADER1 *shader, I3DTEXTURE2 *texture, uint32_t argb, const CTL3RECT &rect,
                  const COLOR4F *uv, float z) {
  if (!Ctl3BeginPass(shader, texture, argb))
    return;
  static const COLOR4F kWhole = {0, 0, 1, 1};
  const COLOR4F r = Ctl3RectToColor4f(rect);
  I3dDrawQuadUv(&r, uv ? uv : &kWhole, z);
  Ctl3EndPass(shader);
}
