/*
 * Keeps a whole number of seconds together with its formatted text and draws that text. SetTime
 * reformats only on a change, Update advances the pulse clock and latches the pulse, and Draw
 * picks the plain or the pulsing look. Start puts the time back to 0, so the owner has to set the
 * real time between Start and the first Update, or the pulse latches at once.
 */
#include "gui/HudTimer.h"

#include <cmath>
#include <cstring>

#include "Src/TimeFormat.h"
#include "gui/TexFont2.h"

const EntClassInfo HUDTIMER::classInfo("HUDTIMER", &HUDBASE::classInfo);
ENTCLASSSTATICS HUDTIMER::statics("HudTimer");

static void HudTimerDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddSeparator("Position:");
  db.AddFloat("pos.x", VAR2_OFFSET(CTL3BASE, position.x), 0, VF_DEFAULT);
  db.AddFloat("pos.y", VAR2_OFFSET(CTL3BASE, position.y), 0, VF_DEFAULT);
  db.AddInt("value", VAR2_OFFSET(HUDTIMER, value), 0, VF_DEFAULT);
  db.AddString("fontFile", VAR2_OFFSET(HUDTIMER, fontFile), CTL3_FILE_MAX, VF_DEFAULT);
}

intptr_t EcHudTimer(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&HUDTIMER::statics, EntMake<HUDTIMER>, HudTimerDeclare, nullptr, nullptr};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

int HUDTIMER::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  fontFile[0] = 0;
  time = 0;
  // SetTime returns early on an equal value, so -1 makes the SetTime(0) below really write the
  // text.
  value = -1;
  text[0] = 0;
  pulseColor = 0xFFFF0000;
  pulse = false;
  pulseAmplitude = 0.2f;
  pulseFrequency = 2.0f;
  SetTime(0);
  return 0;
}

int HUDTIMER::Start() {
  CTL3BASE::Start();
  SetTime(0);
  Refresh();
  return 0;
}

void HUDTIMER::SetPosXY(int x, int y) {
  position.x = static_cast<float>(x);
  position.y = static_cast<float>(y);
}

void HUDTIMER::SetTime(int seconds) {
  if (seconds == value)
    return;
  value = seconds;
  char clock[TIMEFORMAT_MAX];
  TimeFormatClockA(clock, static_cast<float>(seconds > 0 ? seconds : 0));
  // The copy is cut to 15 characters, which leaves room for the terminator.
  const size_t n = strnlen(clock, sizeof text - 1);
  memcpy(text, clock, n);
  text[n] = 0;
}

int HUDTIMER::Update(float dt) {
  time += dt;
  // Nothing here clears the latch when a larger time is set later; only Init does.
  if (value <= 10)
    pulse = true;
  return 0;
}

int HUDTIMER::Draw() {
  if (!TestFlag(EF_VISIBLE))
    return 1;
  VECTOR3 at;
  if (!HudBeginText(this, &at))
    return 1;
  // With frequency 2 the sine takes one second per cycle: the scale is 1.2 at time 0.25 and 0.8 at
  // 0.75. The clock runs from Init, so the pulse can begin anywhere in its cycle.
  if (pulse)
    HudSetFont(font, 1 + pulseAmplitude * std::sin(HUD_PI * pulseFrequency * time), horizAlign, CTL3AL_NEAR,
               pulseColor);
  else
    HudSetFont(font, 1, horizAlign, CTL3AL_NEAR, color);
  font->DrawTextA(at.x, at.y, text);
  return 1;
}
