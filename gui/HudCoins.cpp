/*
 * Draws a dollar sign and a coin total that runs toward the value pushed last. SetValue only sets
 * the target in the shared counter; Update steps the counter and rebuilds the text when the number
 * was recomputed, and Draw prints that text.
 */
#include "gui/HudCoins.h"

#include "gui/Ctl3TickerText.h"
#include "gui/TexFont2.h"

const EntClassInfo HUDCOINS::classInfo("HUDCOINS", &HUDBASE::classInfo);
ENTCLASSSTATICS HUDCOINS::statics("HudCoins");

static void HudCoinsDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddFloat("pos.x", VAR2_OFFSET(CTL3BASE, position.x), 0, VF_DEFAULT);
  db.AddFloat("pos.y", VAR2_OFFSET(CTL3BASE, position.y), 0, VF_DEFAULT);
  db.AddInt("value", VAR2_OFFSET(HUDCOINS, count.value), 0, VF_DEFAULT);
  db.AddString("fontFile", VAR2_OFFSET(HUDCOINS, fontFile), CTL3_FILE_MAX, VF_DEFAULT);
}

intptr_t EcHudCoins(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&HUDCOINS::statics, EntMake<HUDCOINS>, HudCoinsDeclare, nullptr, nullptr};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

int HUDCOINS::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  fontFile[0] = 0;
  statics.varDb.ResetDefaults(this);
  count.Reset();
  text[0] = 0;
  return 0;
}

void HUDCOINS::WriteText() {
  text[0] = u'$';
  Ctl3FormatNumber(text + 1, count.shown, true);
}

int HUDCOINS::Start() {
  CTL3BASE::Start();
  count.Reset();
  WriteText();
  Refresh();
  return 0;
}

int HUDCOINS::Refresh() {
  HudReloadFont(this, fontFile);
  return 0;
}

TEXFONT2 *HUDCOINS::SetFont(const char *fileName) { return HudSetNamedFont(this, fontFile, fileName); }

void HUDCOINS::SetValue(int coins) { count.SetTarget(coins); }

int HUDCOINS::Update(float dt) {
  // The counter keeps its overshoot here: at 50 a second in steps of 0.3 s, a run to 100 leaves
  // the accumulator at about 105, where the next run starts.
  if (count.Step(dt, true))
    WriteText();
  return 0;
}

int HUDCOINS::Draw() {
  if (!TestFlag(EF_VISIBLE))
    return 1;
  VECTOR3 at;
  if (!HudBeginText(this, &at))
    return 1;
  // Pulses twice a second between 0.8 and 1.2 while counting.
  HudSetFont(font, count.PulseScale(0.2f), horizAlign, CTL3AL_NEAR, color);
  font->DrawText(at.x, at.y, text);
  return 1;
}
