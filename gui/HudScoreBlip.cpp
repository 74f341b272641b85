/*
 * Runs a fixed pool of short texts that appear, pop, move and fade. Add and AddPlain take a slot
 * through Fill and set its place, speed and scale; HUDBLIP::Update carries the slot through delay,
 * show and fade back to idle, and Draw paints the slots in show or fade. The idle phase is what
 * marks a slot as free. The sample is played when the delay ends, so it must still exist then.
 */
#include "gui/HudScoreBlip.h"

#include "Src/SlSys.h"
#include "gui/TexFont2.h"

const EntClassInfo HUDSCOREBLIP::classInfo("HUDSCOREBLIP", &CTL3BASE::classInfo);
ENTCLASSSTATICS HUDSCOREBLIP::statics("HudScoreBlip");

static void HudScoreBlipDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddSeparator("Position:");
  db.AddFloat("pos.x", VAR2_OFFSET(CTL3BASE, position.x), 0, VF_DEFAULT);
  db.AddFloat("pos.y", VAR2_OFFSET(CTL3BASE, position.y), 0, VF_DEFAULT);
  db.AddColor4bDefault("color", VAR2_OFFSET(HUDSCOREBLIP, blipColor), 0xFFFFFFFF, VF_DEFAULT);
}

intptr_t EcHudScoreBlip(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&HUDSCOREBLIP::statics, EntMake<HUDSCOREBLIP>, HudScoreBlipDeclare, nullptr,
                                nullptr};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

HUDBLIP::HUDBLIP()
    : text{}, timer(0), phaseTime(0), delay(0.25f), showTime(1.0f), fadeTime(1.5f), scale(1.0f), popFactor(1.75f),
      baseScale(1.0f), popTime(0.5f), phase(HUDBLIP_IDLE), color(0xFFFF0000), sample(nullptr), x(0), y(0), vx(0),
      vy(0) {}

void HUDBLIP::Update(float dt) {
  if (phase == HUDBLIP_IDLE)
    return;
  // Movement waits for the pop to end. The fade is tested by itself because phaseTime is back at 0
  // there. With pop 0.5, show 1 and fade 1.5, a speed of -300 lifts the text about 600 units.
  if (phase != HUDBLIP_DELAY && (phaseTime > popTime || phase == HUDBLIP_FADE)) {
    x += vx * dt;
    y += vy * dt;
  }
  if (phase == HUDBLIP_SHOW) {
    phaseTime += dt;
    scale = HudPopScale(baseScale, baseScale * popFactor, phaseTime, popTime);
  }
  timer -= dt;
  // At most one phase change happens per call, and time overshot is not carried into the next
  // phase.
  if (timer >= 0)
    return;
  switch (phase) {
  case HUDBLIP_DELAY:
    phase = HUDBLIP_SHOW;
    timer = showTime;
    phaseTime = 0;
    HudPlaySample(sample);
    break;
  case HUDBLIP_SHOW:
    phase = HUDBLIP_FADE;
    timer = fadeTime;
    phaseTime = 0;
    break;
  default:
    phase = HUDBLIP_IDLE;
    phaseTime = 0;
    break;
  }
}

uint32_t HUDBLIP::DrawColor() const {
  // The fadeTime test prevents a division by zero; with 0.5 of 1.5 seconds left the factor is a
  // third.
  if (phase == HUDBLIP_FADE && timer < fadeTime && fadeTime > 0)
    return HudWithAlpha(color, timer / fadeTime);
  return color;
}

int HUDSCOREBLIP::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  blipColor = 0xFFFFFFFF;
  spread = 50;
  for (HUDBLIP &b : blips)
    b = HUDBLIP();
  return 0;
}

int HUDSCOREBLIP::Start() {
  CTL3BASE::Start();
  Refresh();
  return 0;
}

int HUDSCOREBLIP::FindFreeBlip() const {
  for (int i = 0; i < HUDSCOREBLIP_COUNT; ++i)
    if (blips[i].phase == HUDBLIP_IDLE)
      return i;
  return 0;
}

HUDBLIP &HUDSCOREBLIP::Fill(const char16_t *blipText, float delay, float showTime, float fadeTime, uint32_t argb,
                            DS2SAMPLE *sample) {
  // popFactor and popTime stay as the slot has them; position, speed and scale are left to the
  // caller.
  HUDBLIP &b = blips[FindFreeBlip()];
  HudCopyText(b.text, blipText, 128);
  b.delay = b.timer = delay;
  b.showTime = showTime;
  b.fadeTime = fadeTime;
  b.color = argb;
  b.phase = HUDBLIP_DELAY;
  b.phaseTime = 0;
  b.sample = sample;
  return b;
}

void HUDSCOREBLIP::Add(const char16_t *blipText, float delay, float showTime, float fadeTime, uint32_t argb,
                       DS2SAMPLE *sample, float baseScale) {
  // Looked up before Fill marks the slot busy; afterwards the search could give another slot and
  // so the wrong line.
  const int slot = FindFreeBlip();
  HUDBLIP &b = Fill(blipText, delay, showTime, fadeTime, argb, sample);
  b.x = SlRandFloatRange(-spread, spread);
  b.y = font ? font->GetLineHeight() * static_cast<float>(slot) : 0;
  b.vx = 0;
  b.vy = -300;
  b.baseScale = b.scale = baseScale;
}

void HUDSCOREBLIP::AddPlain(const char16_t *blipText, float delay, float showTime, float fadeTime, uint32_t argb,
                            DS2SAMPLE *sample) {
  HUDBLIP &b = Fill(blipText, delay, showTime, fadeTime, argb, sample);
  // A reused slot may still hold the speed of an earlier Add.
  b.x = b.y = b.vx = b.vy = 0;
  b.baseScale = b.scale = 1.0f;
}

int HUDSCOREBLIP::Update(float dt) {
  for (HUDBLIP &b : blips)
    b.Update(dt);
  return 0;
}

int HUDSCOREBLIP::Draw() {
  if (!TestFlag(EF_VISIBLE))
    return 1;
  VECTOR3 at;
  if (!HudBeginText(this, &at))
    return 1;
  for (const HUDBLIP &b : blips) {
    if (b.phase != HUDBLIP_SHOW && b.phase != HUDBLIP_FADE)
      continue;
    HudSetFont(font, b.scale, horizAlign, CTL3AL_NEAR, b.DrawColor());
    font->DrawText(at.x + b.x, at.y + b.y, b.text);
  }
  return 1;
}
