/*
 * Shows a text broken into lines that fit the width of a hit box. Wrapping is done once, when the
 * text is given, into whichever of two buffers is not shown; GetLine and Draw read the buffer that
 * shown selects. The box and scale should therefore be set before the text, since later changes do
 * not wrap it again.
 */
#include "gui/Ctl3StaticTextBox.h"

#include "gui/Ctl3Draw.h"
#include "gui/Ctl3StaticText.h"
#include "gui/TexFont2.h"

const EntClassInfo CTL3STATICTEXTBOX::classInfo("CTL3STATICTEXTBOX", &CTL3BASE::classInfo);
ENTCLASSSTATICS CTL3STATICTEXTBOX::statics("StaticTextBox");

static void TextBoxDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  CTL3_KEY_NAME(db);
  CTL3_KEY_POS(db, "pos");
  db.AddFloat("hitBox.left", VAR2_OFFSET(CTL3STATICTEXTBOX, hitBox.left), 0, VF_DEFAULT);
  db.AddFloat("hitBox.top", VAR2_OFFSET(CTL3STATICTEXTBOX, hitBox.top), 0, VF_DEFAULT);
  db.AddFloat("hitBox.right", VAR2_OFFSET(CTL3STATICTEXTBOX, hitBox.right), 0, VF_DEFAULT);
  db.AddFloat("hitBox.bottom", VAR2_OFFSET(CTL3STATICTEXTBOX, hitBox.bottom), 0, VF_DEFAULT);
  Ctl3DeclareTextLookKeys(table);
}

intptr_t EcStaticTextBox(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&CTL3STATICTEXTBOX::statics, EntMake<CTL3STATICTEXTBOX>, TextBoxDeclare,
                                nullptr, nullptr};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

// Turns each line break into a terminator, so every line is a string of its own: "ab", break, "cd"
// becomes "ab" and "cd" back to back, with 2 returned. The count is then needed to find the end,
// as a zero no longer marks it.
int Ctl3WrapText(CXBFont *font, const char16_t *text, float width, char16_t *out, int outChars) {
  const int lines = TexFont2WrapText(font, text, width, out, outChars);
  for (int i = 0; i < outChars && out[i]; ++i)
    if (out[i] == u'\n')
      out[i] = 0;
  return lines;
}

int CTL3STATICTEXTBOX::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  textColor = 0x90FFFFFF;
  width = 100;
  buffers[0][0] = buffers[1][0] = 0;
  lineCounts[0] = lineCounts[1] = 0;
  shown = 0;
  hitBox = CTL3RECT{0, 0, 0, 0};
  screenRect = CTL3RECT{0, 0, 0, 0};
  return 0;
}

int CTL3STATICTEXTBOX::Shutdown() {
  Destroy();
  return 0;
}

// The width set here is the wrapping width for the next FadeToText.
int CTL3STATICTEXTBOX::Refresh() {
  width = hitBox.right - hitBox.left;
  AnchorRect(&screenRect, &hitBox);
  return 0;
}

CTL3STATICTEXTBOX *CTL3STATICTEXTBOX::SetHitBox(float left, float top, float right, float bottom) {
  hitBox = CTL3RECT{left, top, right, bottom};
  Refresh();
  return this;
}

CTL3STATICTEXTBOX *CTL3STATICTEXTBOX::SetHitBoxI(int left, int top, int right, int bottom) {
  return SetHitBox(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                   static_cast<float>(bottom));
}

void CTL3STATICTEXTBOX::FadeToText(const char16_t *newText) {
  const int hidden = 1 - shown;
  // Wrapping measures with the font, which other controls may have left at another scale.
  if (font)
    font->SetScale(horizScale, vertScale);
  lineCounts[hidden] = Ctl3WrapText(font, newText, width, buffers[hidden], CTL3TEXTBOX_CHARS);
}

// Steps over i terminators to reach line i. The range test matters because the walk itself has no
// other bound.
const char16_t *CTL3STATICTEXTBOX::GetLine(int i) const {
  if (i < 0 || i >= lineCounts[shown])
    return nullptr;
  const char16_t *line = buffers[shown];
  for (; i > 0; --i)
    while (*line++) {
    }
  return line;
}

int CTL3STATICTEXTBOX::Draw() {
  if (!visible || !font || !TestFlag(EF_VISIBLE) || !buffers[shown][0])
    return 1;
  const float factor = Ctl3ParentFadeOf(this);
  AnchorRect(&screenRect, &hitBox);
  const int n = lineCounts[shown];
  const float h = font->GetLineHeight();
  float y = screenRect.top;
  // The top of the box is the reference line: at 200, three lines of height 20 start at 140 when
  // far and at 170 when centred. The bottom edge plays no part.
  if (vertAlign == CTL3AL_FAR)
    y -= static_cast<float>(n) * h;
  else if (vertAlign == CTL3AL_CENTER)
    y -= static_cast<float>(n) * h / 2;
  Ctl3SetFontState(font, this, horizAlign, vertAlign, 0, Ctl3ScaleAlpha(textColor, factor));
  for (int i = 0; i < n; ++i, y += h)
    font->DrawText(screenRect.left, y, GetLine(i));
  return 1;
}
