// Drawing helpers the control classes share: alpha scaled by a fade,
// texture-cell UV rectangles (half-texel centred), the focus swell, the
// shared font's state, and one rectangle through a shader's first pass.
// Window thread only.
#pragma once

#include <cstdint>

#include "Src/Color4f.h"
#include "gui/Ctl3Base.h"

class CXBFont;
class I3DTEXTURE2;
class SHADER1;

// argb with its alpha byte = trunc(alpha x factor); factor clamped to 0..1.
uint32_t Ctl3ScaleAlpha(uint32_t argb, float factor);
// The parent menu's fade level (1 opaque) of a control, clamped to 0..1.
float Ctl3ParentFadeOf(const CTL3BASE *control);
// color faded by the parent when inheritFade is on.
uint32_t Ctl3InheritedColor(const CTL3BASE *control, uint32_t argb);

// UV rectangle of cell `cell` below the inclusive texel rectangle
// (left, top, right, bottom) of a textureWidth x textureHeight texture:
// ((left + 0.5) / W, (top + cell x h + 0.5) / H) to
// ((right + 0.5) / W, (bottom + cell x h + 0.5) / H), h the cell height.
void Ctl3CellUv(COLOR4F *out, int left, int top, int right, int bottom, int cell, int textureWidth,
                int textureHeight);

// A rectangle a point-sampled picture is drawn in, moved half a pixel up
// and left: the device's pixel centres lie on whole coordinates, so a
// picture drawn texel for pixel sampled its texels' edges, where rounding
// took one texel on one side of the screen and the next on the other (a
// frame's rule stepped a pixel at the screen's middle). Moved, every pixel
// it covers samples a texel's middle, at any scale; it covers the same
// pixels.
void Ctl3ToPixelCentres(CTL3RECT *r);

// How far a rectangle grows on each side while a 0.25 s focus pulse runs:
// size x sin(4 x 3.141592 x pulseTimer) while pulseTimer >= 0, else 0.
float Ctl3PulseGrowth(float pulseTimer, float size);
void Ctl3GrowRect(CTL3RECT *r, float amount);

// Sets the whole state of the shared font before a control or a HUD element
// measures or draws with it.
void Ctl3SetFontLook(CXBFont *font, float scaleX, float scaleY, float slant, int hAlign, int vAlign,
                     int charSpacing, uint32_t argb);
// The same with the control's scales and slant.
void Ctl3SetFontState(CXBFont *font, const CTL3BASE *c, int hAlign, int vAlign, int charSpacing,
                      uint32_t argb);

// Pass 0 of shader with texture in slot 0 and argb in colour slot 0; false
// (nothing begun) without a shader. Ctl3EndPass ends it (nothing without).
bool Ctl3BeginPass(SHADER1 *shader, I3DTEXTURE2 *texture, uint32_t argb);
void Ctl3EndPass(SHADER1 *shader);

// One quad of rect with uv (null: 0..1) inside Ctl3BeginPass/Ctl3EndPass.
void Ctl3DrawQuad(SHADER1 *shader, I3DTEXTURE2 *texture, uint32_t argb, const CTL3RECT &rect,
                  const COLOR4F *uv, float z);

COLOR4F Ctl3RectToColor4f(const CTL3RECT &r);
