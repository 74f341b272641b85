/*
 * Draws and measures plain text buttons through free functions that take any control and an
 * optional prefix. Start and Refresh set the hit rectangle, while Draw picks a colour from the
 * control's state and prints the text. The rectangle is not updated by drawing, so a change of
 * text, font, scale or position needs a Refresh.
 */
#include "gui/Ctl3TextButton2.h"

#include <string>

#include "gui/Ctl3Draw.h"
#include "gui/Ctl3StaticText.h"
#include "gui/TexFont2.h"

const EntClassInfo CTL3TEXTBUTTON2::classInfo("CTL3TEXTBUTTON2", &CTL3BUTTONBASE::classInfo);
ENTCLASSSTATICS CTL3TEXTBUTTON2::statics("TextButton2");

static void TextButton2Declare(VARDB2 *table) { Ctl3DeclareButtonTextKeys(table, "pos"); }

intptr_t EcTextButton2(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&CTL3TEXTBUTTON2::statics, EntMake<CTL3TEXTBUTTON2>, TextButton2Declare,
                                nullptr, nullptr};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

uint32_t Ctl3DefaultStateColor(const CTL3BASE *c) {
  uint32_t argb;
  // Tested before the state, so a control that is not enabled shows the disabled colour even while
  // highlighted or pressed.
  if (!c->enabled) {
    argb = CTL3_COLOR_DISABLED;
  } else {
    switch (c->state) {
    case CTL3S_HIGHLIGHTED:
      // The pulse replaces the colour's own alpha: a pulse alpha of 128 gives 0x80 above the
      // unchanged RGB. The cast comes before the shift, as 128 << 24 does not fit a signed int.
      argb = (CTL3_COLOR_HIGHLIGHT & 0x00FFFFFFu) | static_cast<uint32_t>(c->GetPulseAlpha()) << 24;
      break;
    case CTL3S_PRESSED: argb = CTL3_COLOR_PRESSED; break;
    case CTL3S_DISABLED: argb = CTL3_COLOR_DISABLED; break;
    default: argb = CTL3_COLOR_NORMAL; break;
    }
  }
  return Ctl3ScaleAlpha(argb, Ctl3ParentFadeOf(c));
}

static std::u16string PlainLine(const CTL3BASE *c, const char16_t *prefix) {
  return std::u16string(prefix ? prefix : u"") + c->text;
}

int Ctl3DrawPlainButtonText(CTL3BASE *c, const char16_t *prefix) {
  if (!c->visible || !c->font)
    return 0;
  Ctl3SetFontState(c->font, c, c->horizAlign, c->vertAlign, 0, Ctl3DefaultStateColor(c));
  const float offset = c->GetTextOffset();
  // The joined string is a temporary that lives until the call returns, so its pointer must not be
  // kept beyond it.
  c->font->DrawText(c->position.x + offset, c->position.y + offset, PlainLine(c, prefix).c_str());
  return 1;
}

void Ctl3PlainButtonRect(CTL3BASE *c, const char16_t *prefix) {
  // Without a font both sizes stay 0 and the rectangle shrinks to the position.
  float w = 0, h = 0;
  if (c->font) {
    c->font->SetScale(c->horizScale, c->vertScale);
    w = c->font->GetTextWidth(PlainLine(c, prefix).c_str());
    h = c->font->GetLineHeight();
  }
  c->screenRect = CTL3RECT{c->position.x, c->position.y, c->position.x + w, c->position.y + h};
}

int CTL3TEXTBUTTON2::Init(EntNode *entityNode) {
  CTL3BUTTONBASE::Init(entityNode);
  width = 0.1f;
  color = 0xFFFFFFFF;
  return 1;
}

int CTL3TEXTBUTTON2::Start() {
  CTL3BUTTONBASE::Start();
  Refresh();
  return 0;
}

int CTL3TEXTBUTTON2::Draw() { return Ctl3DrawPlainButtonText(this, nullptr); }

int CTL3TEXTBUTTON2::Refresh() {
  Ctl3PlainButtonRect(this, nullptr);
  return 1;
}
