/*
 * Reveals a text one character after another. Update runs both countdowns on game time; once the
 * first has run out, Draw calls Step to move the reveal on and prints that many characters from a
 * local copy. The reveal moves only in Step, so a control that is not being drawn stands still
 * although its timers run on.
 */
#include "gui/Ctl3Teletype.h"

#include "gui/Ctl3Draw.h"
#include "gui/Ctl3StaticText.h"
#include "gui/TexFont2.h"

const EntClassInfo CTL3TELETYPE::classInfo("CTL3TELETYPE", &CTL3BASE::classInfo);
ENTCLASSSTATICS CTL3TELETYPE::statics("Teletype");

static void TeletypeDeclare(VARDB2 *table) {
  Ctl3DeclareTextKeys(table);
  table->AddFloat("preDelay", VAR2_OFFSET(CTL3TELETYPE, preDelay), 0, VF_DEFAULT);
  table->AddFloat("charDelay", VAR2_OFFSET(CTL3TELETYPE, charDelay), 0, VF_DEFAULT);
}

intptr_t EcTeletype(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&CTL3TELETYPE::statics, EntMake<CTL3TELETYPE>, TeletypeDeclare, nullptr,
                                nullptr};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

int CTL3TELETYPE::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  color = CTL3_COLOR_TEXT;
  charSpacing = 0;
  preDelay = charDelay = 0;
  preTimer = charTimer = 0;
  revealPos = 0;
  return 0;
}

int CTL3TELETYPE::Start() {
  preTimer = preDelay;
  charTimer = charDelay;
  revealPos = 0;
  return 0;
}

int CTL3TELETYPE::Shutdown() {
  Destroy();
  return 0;
}

int CTL3TELETYPE::Update(float dt) {
  CTL3BASE::Update(dt);
  if (preTimer >= 0)
    preTimer -= dt;
  // This runs during the first delay too: with preDelay 1 and charDelay 0.5 the first character
  // comes after 1 second, not 1.5.
  charTimer -= dt;
  return 1;
}

int CTL3TELETYPE::Step() {
  const char16_t *shown = GetShownText();
  int length = 0;
  while (shown[length])
    ++length;
  if (charTimer < 0) {
    charTimer = charDelay;
    if (revealPos < length)
      ++revealPos;
  }
  // A text swapped for a shorter one pulls the count back, so Draw does not read past its end.
  if (revealPos > length)
    revealPos = length;
  return revealPos;
}

int CTL3TELETYPE::Draw() {
  if (!visible || !font || !TestFlag(EF_VISIBLE) || preTimer > 0)
    return 1;
  const int count = Step();
  char16_t line[CTL3_TEXT_MAX + 1];
  const char16_t *shown = GetShownText();
  int i = 0;
  // A text source may be longer than the local line, so the copy stops there and keeps room for
  // the zero.
  for (; i < count && i < CTL3_TEXT_MAX; ++i)
    line[i] = shown[i];
  line[i] = 0;
  const CTL3RECT point{position.x, position.y, position.x, position.y};
  AnchorRect(&screenRect, &point);
  Ctl3SetFontState(font, this, horizAlign, vertAlign, charSpacing, Ctl3InheritedColor(this, color));
  font->DrawText(screenRect.left, screenRect.top, line);
  return 1;
}
