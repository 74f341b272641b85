/*
 * Pulses a tinted strip over the screen by changing only its opacity. Update advances the phase,
 * GlowColor turns phase and tint into a packed colour, and Draw renders the mesh with it in clip
 * space. Start creates the mesh and Draw does nothing without one; visibility is just the flag
 * that StartGlow and Stop switch.
 */
#include "gui/HudWarn.h"

#include <cmath>

#include "Graphics/I3dLetterbox.h"
#include "Graphics/I3dMesh.h"
#include "gui/Ctl3Draw.h"
#include "gui/Ctl3GraphicButton.h"

const EntClassInfo HUDWARN::classInfo("HUDWARN", &HUDBASE::classInfo);
ENTCLASSSTATICS HUDWARN::statics("HudWarn");
SHADER1 *HUDWARN::shaders[1];

static const char *const kWarnShaders[] = {"Hud", nullptr};

static void HudWarnDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddFloat("rate", VAR2_OFFSET(HUDWARN, rate), 3.0f, VF_DEFAULT);
  db.AddFloat("col.r", VAR2_OFFSET(HUDWARN, red), 1.0f, VF_DEFAULT);
  db.AddFloat("col.g", VAR2_OFFSET(HUDWARN, green), 0, VF_DEFAULT);
  db.AddFloat("col.b", VAR2_OFFSET(HUDWARN, blue), 0, VF_DEFAULT);
}

intptr_t EcHudWarn(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&HUDWARN::statics, EntMake<HUDWARN>, HudWarnDeclare, kWarnShaders,
                                HUDWARN::shaders};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

int HUDWARN::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  statics.varDb.ResetDefaults(this);
  mesh = nullptr;
  texture = nullptr;
  phase = 0;
  return 0;
}

int HUDWARN::Start() {
  CTL3BASE::Start();
  HudLoadTexture(&texture, "TMB1HudOuterGlowStrip.dds");
  // The element owns its mesh, so a second Start has to free the first one.
  delete mesh;
  mesh = nullptr;  // the new one may not come
  mesh = I3dCreateLetterboxMesh(0.2f);
  Refresh();
  return 0;
}

int HUDWARN::Destroy() {
  Ctl3ReleaseTexture(&texture);
  delete mesh;
  mesh = nullptr;
  return CTL3BASE::Destroy();
}

void HUDWARN::StartGlow() {
  phase = 0;
  SetFlag(EF_VISIBLE);
}

void HUDWARN::Stop() { ClearFlag(EF_VISIBLE); }

void HUDWARN::SetColor(float r, float g, float b) {
  red = r;
  green = g;
  blue = b;
}

// Takes the 0..255 scale; the clamp keeps each value inside its own byte of the packed colour.
static uint32_t Byte(float v) {
  const float clamped = v < 0 ? 0 : v > 255 ? 255 : v;
  return static_cast<uint32_t>(clamped / 255 * 255);
}

uint32_t HUDWARN::GlowColor() const {
  // The absolute value makes both halves of the sine a pulse, so at rate 3 one pulse lasts pi / 3,
  // about 1.05 s.
  const float s = std::fabs(std::sin(phase * rate));
  // Alpha is 51 when s is 0 and 255 when s is 1, so the strip never fades out completely while
  // shown.
  return Byte((0.2f + 0.8f * s) * 255) << 24 | Byte(red) << 16 | Byte(green) << 8 | Byte(blue);
}

int HUDWARN::Update(float dt) {
  // The phase takes the real delta in place of dt, which keeps the pace independent of game time.
  phase += gCtl3RealDelta(dt);
  return 0;
}

int HUDWARN::Draw() {
  if (!TestFlag(EF_VISIBLE) || !mesh)
    return 1;
  // The glow draws in clip space; the frame of the elements after it stays.
  HUDSAVEDVIEW saved;
  // The view has to be saved above before this call replaces it.
  HudSetClipSpace();
  if (Ctl3BeginPass(shaders[0], texture, GlowColor())) {
    mesh->Draw();
    Ctl3EndPass(shaders[0]);
  }
  return 1;
}
