/*
 * Turns a score and a chain length into text that ends at the anchor. SetScore passes the target
 * to the counter, whose Step moves the shown value during Update; there the score text is
 * rewritten only when Step returns true. SetChain builds its text at once and starts a pulse that
 * Update runs down. Draw and GetExtent repeat the same anchor, alignment and step of 40, so they
 * must be changed together.
 */
#include "gui/HudScore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "Src/StrTable.h"
#include "gui/Ctl3GraphicButton.h"
#include "gui/Ctl3TickerText.h"
#include "gui/TexFont2.h"

const EntClassInfo HUDSCORE::classInfo("HUDSCORE", &HUDBASE::classInfo);
ENTCLASSSTATICS HUDSCORE::statics("HudScore");

static void HudScoreDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddFloat("pos.x", VAR2_OFFSET(CTL3BASE, position.x), 0, VF_DEFAULT);
  db.AddFloat("pos.y", VAR2_OFFSET(CTL3BASE, position.y), 0, VF_DEFAULT);
  db.AddInt("value", VAR2_OFFSET(HUDSCORE, count.value), 0, VF_DEFAULT);
  db.AddInt("chainoffset", VAR2_OFFSET(HUDSCORE, chainOffset), 25, VF_DEFAULT);
  db.AddString("fontFile", VAR2_OFFSET(HUDSCORE, fontFile), CTL3_FILE_MAX, VF_DEFAULT);
}

intptr_t EcHudScore(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&HUDSCORE::statics, EntMake<HUDSCORE>, HudScoreDeclare, nullptr, nullptr};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

int HUDSCORE::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  fontFile[0] = 0;
  statics.varDb.ResetDefaults(this);
  count.Reset();
  chain = 0;
  chainPulse = 0;
  scoreText[0] = chainText[0] = 0;
  return 0;
}

void HUDSCORE::WriteScore() { Ctl3FormatNumber(scoreText, count.shown, true); }

int HUDSCORE::Start() {
  CTL3BASE::Start();
  count.Reset();
  chain = 0;
  chainPulse = 0;
  chainText[0] = 0;
  WriteScore();
  Refresh();
  return 0;
}

int HUDSCORE::Refresh() {
  HudReloadFont(this, fontFile);
  return 0;
}

TEXFONT2 *HUDSCORE::SetFont(const char *fileName) { return HudSetNamedFont(this, fontFile, fileName); }

void HUDSCORE::SetScore(int score) { count.SetTarget(score); }

void HUDSCORE::SetChain(int newChain) {
  // Pushing the same chain again must not restart the pulse.
  if (newChain == chain)
    return;
  chainPulse = 1.0f;
  chain = newChain;
  char16_t number[32];
  Ctl3FormatNumber(number, newChain, false);
  const char16_t *label = LocGetString(HUD_STR_CHAIN);
  int n = 0;
  // Joins label and number, cut at 15 characters to leave room for the final zero; a label of 14
  // leaves room for one digit. The cast gives both list items the same type.
  for (const char16_t *s : {label, static_cast<const char16_t *>(number)})
    for (; *s && n < HUD_SHORT_TEXT - 1; ++s)
      chainText[n++] = *s;
  chainText[n] = 0;
}

int HUDSCORE::Update(float dt) {
  if (count.Step(dt, false))
    WriteScore();
  if (chainPulse != 0) {
    chainPulse -= dt;
    if (chainPulse < 0)
      chainPulse = 0;
  }
  return 0;
}

void HUDSCORE::GetExtent(CTL3RECT *out) {
  const VECTOR3 at = HudAnchoredPos(this);
  *out = CTL3RECT{at.x, at.y, at.x, at.y};
  if (!font)
    return;
  float width = 0, height = 0;
  // Measured at the resting scales 1 and 0.5, so the extent does not throb with the pulses in
  // Draw.
  HudSetFont(font, 1, CTL3AL_FAR, CTL3AL_NEAR, color);
  font->MeasureText(scoreText, &width, &height, 0);
  *out = CTL3RECT{at.x - width, at.y, at.x, at.y + height};
  if (chain <= 1)
    return;
  HudSetFont(font, 0.5f, CTL3AL_FAR, CTL3AL_NEAR, color);
  font->MeasureText(chainText, &width, &height, 0);
  // The wider line sets the left edge: widths of 80 and 50 give at.x - 80.
  out->left = std::min(out->left, at.x - width);
  out->bottom = at.y + 40 + height;
}

int HUDSCORE::Draw() {
  if (!TestFlag(EF_VISIBLE))
    return 1;
  VECTOR3 at;
  if (!HudBeginText(this, &at))
    return 1;
  HudSetFont(font, count.PulseScale(0.1f), CTL3AL_FAR, CTL3AL_NEAR, color);
  font->DrawText(at.x, at.y, scoreText);
  if (chain > 1) {
    // chainPulse just switches the swing on; its phase comes from the counter's time. At countTime
    // 0.125 the sine is 1 and the scale 0.6.
    const float pulse = chainPulse != 0 ? 0.1f * std::sin(4 * HUD_PI * count.countTime) : 0.0f;
    HudSetFont(font, 0.5f + pulse, CTL3AL_FAR, CTL3AL_NEAR, color);
    font->DrawText(at.x, at.y + 40, chainText);
  }
  return 1;
}
