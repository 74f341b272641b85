/*
 * Draws a button made of one line of text and keeps the rectangle it covers. Refresh measures the
 * text into the unanchored localRect; Draw anchors that again on every call and prints from its
 * corner. A new text, font, scale, spacing or position needs another Refresh before the rectangle
 * fits.
 */
#include "gui/Ctl3TextButton.h"

#include "gui/Ctl3Draw.h"
#include "gui/Ctl3StaticText.h"
#include "gui/TexFont2.h"

const EntClassInfo CTL3TEXTBUTTON::classInfo("CTL3TEXTBUTTON", &CTL3BUTTONBASE::classInfo);
ENTCLASSSTATICS CTL3TEXTBUTTON::statics("TextButton");

static void TextButtonDeclare(VARDB2 *table) {
  Ctl3DeclareButtonTextKeys(table, "pos");
  table->AddInt("id", VAR2_OFFSET(CTL3BASE, id), 0, VF_DEFAULT);
}

intptr_t EcTextButton(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&CTL3TEXTBUTTON::statics, EntMake<CTL3TEXTBUTTON>, TextButtonDeclare,
                                nullptr, nullptr};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

int CTL3TEXTBUTTON::Init(EntNode *entityNode) {
  CTL3BUTTONBASE::Init(entityNode);
  localRect = CTL3RECT{0, 0, 0, 0};
  charSpacing = 0;
  return 1;
}

int CTL3TEXTBUTTON::Start() {
  CTL3BUTTONBASE::Start();
  Refresh();
  return 0;
}

int CTL3TEXTBUTTON::Shutdown() {
  Destroy();
  return 0;
}

int CTL3TEXTBUTTON::Destroy() {
  if (state == CTL3S_PRESSED)
    Ctl3RumbleRelease();
  return CTL3BASE::Destroy();
}

int CTL3TEXTBUTTON::Refresh() {
  float w = 0, h = 0;
  if (font) {
    // Spacing and scale belong to the font object, so they are set before measuring; otherwise the
    // width would follow whatever was set last.
    font->SetCharSpacing(charSpacing);
    font->SetScale(horizScale, vertScale);
    w = font->GetTextWidth(text);
    h = font->GetLineHeight();
  }
  // With position.x 100 and a text 40 wide, the left edge is 80 when centred, 60 when far and 100
  // otherwise.
  localRect.left = horizAlign == CTL3AL_CENTER ? position.x - w / 2
                   : horizAlign == CTL3AL_FAR  ? position.x - w
                                               : position.x;
  localRect.top = position.y;
  localRect.right = localRect.left + w;
  localRect.bottom = localRect.top + h;
  AnchorRect(&screenRect, &localRect);
  return 1;
}

int CTL3TEXTBUTTON::Draw() {
  if (!visible || !font)
    return 0;
  const int drawState = GetDrawState();
  AnchorRect(&screenRect, &localRect);
  // localRect already includes the alignment, so the font draws near-aligned; passing horizAlign
  // here would shift the text twice.
  Ctl3SetFontState(font, this, CTL3AL_NEAR, CTL3AL_NEAR, charSpacing, GetStateColorFor(drawState));
  const float offset = GetTextOffsetFor(drawState);
  font->DrawText(screenRect.left + offset, screenRect.top + offset, text);
  return 1;
}
