// HUDBASE: the base of the hunt's HUD elements, the control base under
// another name (never registered). The HUD never reads game state: its
// creator pushes every value; the elements read only the real frame time
// (the warning glow) and player one's aim point (the scope mask).
//
// The HUD frame: an orthographic projection with the origin at the top left,
// x right, y down, W = back-buffer width x the wide-screen scale, H =
// back-buffer height, depth 0..200, identity world and view. HUD
// coordinates are back-buffer pixels, widened in wide-screen mode.
// Window thread only.
#pragma once

#include <cstdint>

#include "Src/MathMat4.h"
#include "gui/Ctl3Class.h"

class CXBFont;
class DS2SAMPLE;
class I3DTEXTURE2;
class SHADER1;
struct I3DIMAGE;

class HUDBASE : public CTL3BASE {
public:
  static const EntClassInfo classInfo;
  const EntClassInfo *GetClassInfo() const override { return &classInfo; }
};

// String-table ids the HUD reads.
enum { HUD_STR_CHAIN = 29, HUD_STR_CAPTION = 91 };

// pi as the HUD's pulses and fades take it.
constexpr float HUD_PI = 3.1415920f;
// The elements clamp pushed counts to this.
enum { HUD_COUNT_MAX = 999999 };

// argb with its alpha byte = trunc(alpha x factor), factor held to 0..1.
uint32_t HudScaleAlpha(uint32_t argb, float factor);
// argb with its alpha byte replaced by trunc(alpha01 x 255), alpha01 held to 0..1.
uint32_t HudWithAlpha(uint32_t argb, float alpha01);

void HudSetFrame();
void HudGetFrameSize(float *width, float *height);
// The control's position through its anchors, in the current 2-D frame.
VECTOR3 HudAnchoredPos(const CTL3BASE *c);
// The start of a text element's draw: the HUD frame set, the control's
// anchored position in *at; false when it has no font to draw with.
bool HudBeginText(const CTL3BASE *c, VECTOR3 *at);
// World transform back to identity.
void HudResetWorld();

// Projection, view and world as they were before an element that draws in
// clip space changed them; restored by Restore (or the destructor).
class HUDSAVEDVIEW {
public:
  HUDSAVEDVIEW();
  ~HUDSAVEDVIEW();
  HUDSAVEDVIEW(const HUDSAVEDVIEW &) = delete;
  HUDSAVEDVIEW &operator=(const HUDSAVEDVIEW &) = delete;

private:
  MATRIX4 projection, view;
  uint32_t projectionWord;
};
// Identity projection, view and world: the clip-space overlays draw there.
void HudSetClipSpace();

// Inside a pass (Ctl3BeginPass): the next draws take this texture or colour.
void HudBindTexture(I3DTEXTURE2 *texture);
void HudSetPassColor(uint32_t argb);

// The whole state of the shared font before a HUD element measures or draws:
// scale, alignments, no slant or spacing, colour.
void HudSetFont(CXBFont *font, float scale, int hAlign, int vAlign, uint32_t argb);

// Gives back *texture and loads the file of the control data path with the
// reuse flag; a file that does not load gives the kernel's default texture.
void HudLoadTexture(I3DTEXTURE2 **texture, const char *fileName);
// image over the inclusive texel rectangle of texture; an empty image (0 x 0)
// without a texture.
void HudSetImage(I3DIMAGE *image, I3DTEXTURE2 *texture, int x0, int y0, int x1, int y1);

// base + (peak - base) x sin(pi x t / period) while t < period, else base.
float HudPopScale(float base, float peak, float t, float period);
// Plays sample (null: nothing) once, without a position, in sound group 2.
void HudPlaySample(DS2SAMPLE *sample);

// Copies at most max - 1 characters of a wide text (null: empty) and ends it.
void HudCopyText(char16_t *out, const char16_t *text, int max);

// The font reload the counters share: from their "fontFile" when it names
// one (a font given by reference without a name is kept).
void HudReloadFont(CTL3BASE *c, const char *fontFile);
// The name kept in field, then the control font loaded from it.
TEXFONT2 *HudSetNamedFont(CTL3BASE *c, char *field, const char *fileName);

// Player one's aim point (x, y in -1..1, y up). The application installs the
// rules' source; until then (and by default) the aim is the screen centre.
extern void (*gHudAimPoint)(float *x, float *y);
void HudAimAtCentre(float *x, float *y);
