/*
 * Draws a single text at an anchored point, shrinking it when it would not fit on the screen. Draw
 * asks FitFactor for the reduction, then sets the font again with that factor applied and the
 * inherited colour. The fit is worked out on every visible draw, so a changed text or position
 * needs no Refresh.
 */
#include "gui/Ctl3StaticText.h"

#include "gui/Ctl3Draw.h"
#include "gui/TexFont2.h"

const EntClassInfo CTL3STATICTEXT::classInfo("CTL3STATICTEXT", &CTL3BASE::classInfo);
ENTCLASSSTATICS CTL3STATICTEXT::statics("StaticText");

void Ctl3DeclareTextKeys(VARDB2 *table) {
  VARDB2 &db = *table;
  CTL3_KEY_NAME(db);
  CTL3_KEY_POS(db, "pos");
  Ctl3DeclareTextLookKeys(table);
}

void Ctl3DeclareTextLookKeys(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddFloat("height", VAR2_OFFSET(CTL3BASE, height), 0, VF_DEFAULT);
  db.AddFloat("horizScale", VAR2_OFFSET(CTL3BASE, horizScale), 0, VF_DEFAULT);
  db.AddFloat("vertScale", VAR2_OFFSET(CTL3BASE, vertScale), 0, VF_DEFAULT);
  db.AddFloat("italic", VAR2_OFFSET(CTL3BASE, italic), 0, VF_DEFAULT);
  db.AddInt("horizAlign", VAR2_OFFSET(CTL3BASE, horizAlign), 0, VF_DEFAULT);
  db.AddInt("vertAlign", VAR2_OFFSET(CTL3BASE, vertAlign), 0, VF_DEFAULT);
}

intptr_t EcStaticText(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&CTL3STATICTEXT::statics, EntMake<CTL3STATICTEXT>, Ctl3DeclareTextKeys,
                                nullptr, nullptr};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

int CTL3STATICTEXT::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  color = CTL3_COLOR_TEXT;
  charSpacing = 0;
  return 0;
}

int CTL3STATICTEXT::Shutdown() {
  Destroy();
  return 0;
}

int CTL3STATICTEXT::Destroy() {
  CTL3BASE::Destroy();
  return 0;
}

// The anchor is applied to a rectangle of no size, which yields the point itself. The font must
// carry the control's full scale and spacing before the text is measured, as the factor is
// relative to that.
float CTL3STATICTEXT::FitFactor() const {
  if (!font)
    return 1;
  const CTL3RECT point{position.x, position.y, position.x, position.y};
  CTL3RECT at;
  AnchorRect(&at, &point);
  float screenWidth, screenHeight;
  Ctl3GetScreenSize(&screenWidth, &screenHeight);
  Ctl3SetFontState(font, this, horizAlign, vertAlign, charSpacing, color);
  return TexFont2FitFactor(font, GetShownText(), TexFont2LineRoom(at.left, horizAlign, screenWidth, TEXFONT2_EDGE));
}

int CTL3STATICTEXT::Draw() {
  const CTL3RECT point{position.x, position.y, position.x, position.y};
  AnchorRect(&screenRect, &point);
  if (!visible || !font || !TestFlag(EF_VISIBLE))
    return 1;
  const float fit = FitFactor();
  // FitFactor left the font at the unreduced scale, so the look is set anew. Both scales take the
  // same factor to keep the letters' proportions: 1.5 with a fit of 0.8 becomes 1.2.
  Ctl3SetFontLook(font, horizScale * fit, vertScale * fit, italic, horizAlign, vertAlign, charSpacing,
                  Ctl3InheritedColor(this, color));
  font->DrawText(screenRect.left, screenRect.top, GetShownText());
  return 1;
}
