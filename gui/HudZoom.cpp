/*
 * Fades a scope mask in and out around the aim point. Show and StartHide load the fade timer and
 * choose the direction, Update counts down and settles the mode or hides the mask, and Alpha
 * derives the opacity from timer and mode. Draw uses that opacity for both the mask quad and the
 * black bars that fill the rest of the frame.
 */
#include "gui/HudZoom.h"

#include "Graphics/I3dQuads.h"
#include "Graphics/I3dTexture2.h"
#include "gui/Ctl3Draw.h"
#include "gui/Ctl3GraphicButton.h"

const EntClassInfo HUDZOOM::classInfo("HUDZOOM", &HUDBASE::classInfo);
ENTCLASSSTATICS HUDZOOM::statics("HudZoom");
SHADER1 *HUDZOOM::shaders[2];

// The order matters: Draw takes the first shader for the textured mask and the second for the
// plain bars.
static const char *const kZoomShaders[] = {"Hud", "Color", nullptr};

static void HudZoomDeclare(VARDB2 *) {}

intptr_t EcHudZoom(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&HUDZOOM::statics, EntMake<HUDZOOM>, HudZoomDeclare, kZoomShaders,
                                HUDZOOM::shaders};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

int HUDZOOM::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  texture = nullptr;
  period = 0.5f;
  fadeTimer = 0;
  mode = HUDZOOM_STEADY;
  return 0;
}

int HUDZOOM::Start() {
  CTL3BASE::Start();
  HudLoadTexture(&texture, "ZoomMask1.dds");
  period = 0.5f;
  fadeTimer = 0;
  mode = HUDZOOM_STEADY;
  Refresh();
  return 0;
}

int HUDZOOM::Destroy() {
  Ctl3ReleaseTexture(&texture);
  return CTL3BASE::Destroy();
}

// The fade restarts from transparent even if the mask is already partly or fully shown.
void HUDZOOM::Show() {
  fadeTimer = period;
  mode = HUDZOOM_FADEIN;
  SetFlag(EF_VISIBLE);
}

// The visible flag stays set so that the fade can be seen; Update clears it when the timer runs
// out.
void HUDZOOM::StartHide() {
  fadeTimer = period;
  mode = HUDZOOM_FADEOUT;
}

void HUDZOOM::Hide() {
  ClearFlag(EF_VISIBLE);
  mode = HUDZOOM_FADEOUT;
  // A timer of 0 makes Update skip the fade, so nothing is left running after a hide at once.
  fadeTimer = 0;
}

int HUDZOOM::Update(float dt) {
  if (fadeTimer != 0) {
    fadeTimer -= dt;
    // A fade that lands on 0 exactly ends too (else a faded-out mask stays set).
    if (fadeTimer <= 0) {
      if (mode == HUDZOOM_FADEIN)
        mode = HUDZOOM_STEADY;
      else if (mode == HUDZOOM_FADEOUT)
        ClearFlag(EF_VISIBLE);
      fadeTimer = 0;
    }
  }
  return 0;
}

float HUDZOOM::Alpha() const {
  float a = 1;
  // A period of 0 would divide by zero and counts as fully faded in. With period 0.5 and 0.125
  // left, a fade-in is at 0.75 and a fade-out at 0.25, before the 0.85 limit.
  if (period > 0 && mode == HUDZOOM_FADEIN)
    a = 1 - fadeTimer / period;
  else if (period > 0 && mode == HUDZOOM_FADEOUT)
    a = fadeTimer / period;
  return a * 0.85f;
}

CTL3RECT HUDZOOM::MaskRect() const {
  float w, h, nx, ny;
  HudGetFrameSize(&w, &h);
  gHudAimPoint(&nx, &ny);
  // Centred in the frame (which is widened in wide-screen mode).
  const float cx = nx * 0.5f * w + 0.5f * w, cy = -ny * 0.5f * h + 0.5f * h;
  // Without a texture the rectangle shrinks to the aim point, and the bars in Draw then cover the
  // whole frame.
  const float halfW = texture ? static_cast<float>(texture->width / 2) : 0;
  const float halfH = texture ? static_cast<float>(texture->height / 2) : 0;
  return CTL3RECT{cx - halfW, cy - halfH, cx + halfW, cy + halfH};
}

int HUDZOOM::Draw() {
  if (!TestFlag(EF_VISIBLE))
    return 1;
  HudSetFrame();
  float w, h;
  HudGetFrameSize(&w, &h);
  const CTL3RECT m = MaskRect();
  const uint32_t alpha = static_cast<uint32_t>(Alpha() * 255) << 24;
  if (Ctl3BeginPass(shaders[0], texture, alpha | 0xFFFFFFu)) {
    I3dDrawQuad(m.left, m.top, m.right, m.bottom, 1);
    Ctl3EndPass(shaders[0]);
  }
  if (Ctl3BeginPass(shaders[1], nullptr, alpha)) {
    // The upper and lower bars span the full width and the side bars only the mask's height. They
    // must not overlap, since translucent black drawn twice would show darker.
    I3dDrawQuad(0, 0, w, m.top, 1);
    I3dDrawQuad(0, m.bottom, w, h, 1);
    I3dDrawQuad(0, m.top, m.left, m.bottom, 1);
    I3dDrawQuad(m.right, m.top, w, m.bottom, 1);
    Ctl3EndPass(shaders[1]);
  }
  return 1;
}
