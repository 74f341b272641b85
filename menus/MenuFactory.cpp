/*
 * Builds the menus' ready-made controls: the functions create a control under the given menu, set
 * its look and place, and return it, or null when it cannot be created. Many public functions are
 * thin wrappers that choose a sprite, font or colour for a shared builder in the unnamed
 * namespace. The button builders call Start as their last step, while the bare graphic, picture
 * and ticker builders leave Start to their caller. Positions are mostly offsets from the middle of
 * the screen, set up by the centre anchor.
 */
#include "menus/MenuFactory.h"

#include "entity/EntTree.h"
#include "gui/Ctl3GraphicButton.h"
#include "gui/Ctl3GraphicCheckBox.h"
#include "gui/Ctl3ListBox.h"
#include "gui/Ctl3Model2.h"
#include "gui/Ctl3ScalableGraphicButton.h"
#include "gui/Ctl3ScrollingText.h"
#include "gui/Ctl3Slider.h"
#include "gui/Ctl3StaticGraphic.h"
#include "gui/Ctl3StaticText.h"
#include "gui/Ctl3StaticTextBox.h"
#include "gui/Ctl3TextButton.h"
#include "gui/Ctl3TickerText.h"
#include "gui/TexFont2.h"
#include "menus/MenuClass.h"
#include "Src/I3dWideScale.h"

namespace {

const char kNavigation[] = "Menu\\TMB1NavigationButtons.dds";
const char kNavigationSmall[] = "Menu\\TMB1NavigationButtonsSmall.dds";
const char kScores[] = "Menu\\TMB1ScoresButtons.dds";
const char kMenuButtons[] = "Menu\\Qvr1MenuButtons";
const char kBody[] = "Fonts\\Hard Compound_20";
const char kBodySmall[] = "Fonts\\Hard Compound_14";
const char kLarge[] = "Fonts\\Mafuta28o.fnt";
const char kButtonFont[] = "Fonts\\Mafuta_32.fnt";
const char kItalicByName[] = "AvantGardeMdITCTT_20";
const uint32_t kWhite = 0xFFFFFFFF;
const float kUvRight = 0.8339844f, kUvBottom = 0.9375f;  // 854 x 480 of a 1024 x 512 picture

// A control of the class as the menu's last child with its id, position and
// text (in that order); null as MenuCreateAs gives it.
template <class T>
T *MenuNewControl(const char *className, int id, int x, int y, const char16_t *text, ENTBASE *menu) {
  T *c = MenuCreateAs<T>(className, menu);
  if (c) {
    c->SetId(id);
    c->SetPosXY(x, y);
    c->SetTextW(text);
  }
  return c;
}

// For fonts known by name, where SetFont takes a file path. What Find returns goes straight to the
// control, so the name has to match a font that Find can see at this moment.
void MenuFontByName(CTL3BASE *c, const char *name) { c->SetFontRes(TEXFONT2::Find(name)); }

// Highlighted and pressed share one colour, so a press does not show by colour; the buttons that
// use this also get a press sound.
void MenuGoldColors(CTL3BASE *c) {
  c->SetColor(kWhite);
  c->SetColorDisabled(MENU_GOLD_DISABLED)->SetColorNormal(MENU_GOLD_NORMAL);
  c->SetColorHighlight(MENU_GOLD_HIGHLIGHT)->SetColorPressed(MENU_GOLD_HIGHLIGHT);
}

// White text that turns gold with the focus, so keyboard and pad players
// see where they are.
void MenuWhiteColors(CTL3BASE *c) {
  c->SetColor(kWhite);
  c->SetColorDisabled(0xFF404040)->SetColorNormal(kWhite);
  c->SetColorHighlight(MENU_GOLD_HIGHLIGHT)->SetColorPressed(MENU_GOLD_HIGHLIGHT);
}

// A part of a larger picture, with edges in pixels. Right and bottom lie just past the sprite: the
// two small arrows cover 0 to 64 and 64 to 128 and share the edge at 64. The accept sprite, from
// 224 to 312, is thus 88 wide.
struct MENUSPRITE {
  const char *texture;
  int left, top, right, bottom;
};

const MENUSPRITE kAccept = {kNavigation, 224, 0, 312, 79};
const MENUSPRITE kBack = {kNavigation, 138, 0, 220, 79};
const MENUSPRITE kArrowLeft = {kNavigation, 0, 0, 66, 128};
const MENUSPRITE kArrowRight = {kNavigation, 69, 0, 135, 128};
const MENUSPRITE kArrowLeftSmall = {kNavigationSmall, 0, 0, 64, 64};
const MENUSPRITE kArrowRightSmall = {kNavigationSmall, 64, 0, 128, 64};
const MENUSPRITE kLodgePrev = {kNavigation, 310, 0, 403, 63};
const MENUSPRITE kLodgeNext = {kNavigation, 405, 0, 503, 63};
const MENUSPRITE kLodgeSelect = {kNavigation, 309, 257, 367, 336};
const MENUSPRITE kOnlineScores = {kScores, 0, 0, 88, 89};
const MENUSPRITE kLocalScores = {kScores, 162, 0, 256, 89};
const MENUSPRITE kKey = {kMenuButtons, 60, 0, 95, 33};
const MENUSPRITE kKeyBackspace = {kMenuButtons, 128, 0, 174, 40};
const MENUSPRITE kKeyShift = {kMenuButtons, 256, 0, 356, 40};
const MENUSPRITE kKeyCaps = {kMenuButtons, 356, 0, 456, 40};

void MenuSprite(CTL3GRAPHICBUTTON *b, const MENUSPRITE &s) {
  b->SetTexture(s.texture);
  b->SetSpriteRect(s.left, s.top, s.right, s.bottom);
}

// The looks of a one-sprite button, centred, with sounds: the navigation's
// (gold, empty text), the scores' (white) and the keyboard's (the
// navigation's with the italic font).
enum { MENU_SPRITE_GOLD, MENU_SPRITE_WHITE, MENU_SPRITE_KEY };

CTL3BASE *MenuAddSpriteButton(int id, int x, int y, const MENUSPRITE &sprite, int look, ENTBASE *menu) {
  auto *b = MenuCreateAs<CTL3GRAPHICBUTTON>("GraphicButton", menu);
  if (!b)
    return nullptr;
  b->SetId(id);
  b->SetPosXY(x, y);
  // The white look sets only the base colour and leaves text and state colours as the control has
  // them. The other two looks take the gold state colours, so focus tints their sprite.
  if (look == MENU_SPRITE_WHITE) {
    b->SetColor(kWhite);
  } else {
    b->SetTextW(u"");
    MenuGoldColors(b);
  }
  b->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
  if (look == MENU_SPRITE_KEY)
    MenuFontByName(b, kItalicByName);
  b->SetHorizAlign(CTL3AL_CENTER);
  MenuSprite(b, sprite);
  MenuSetButtonSounds(b);
  b->Start();
  return b;
}

CTL3BASE *MenuAddGoldSprite(int id, int x, int y, const MENUSPRITE &sprite, ENTBASE *menu) {
  return MenuAddSpriteButton(id, x, y, sprite, MENU_SPRITE_GOLD, menu);
}

CTL3BASE *MenuAddScoresSprite(int id, int x, int y, const MENUSPRITE &sprite, ENTBASE *menu) {
  return MenuAddSpriteButton(id, x, y, sprite, MENU_SPRITE_WHITE, menu);
}

CTL3BASE *MenuAddKeySprite(int id, int x, int y, const MENUSPRITE &sprite, ENTBASE *menu) {
  return MenuAddSpriteButton(id, x, y, sprite, MENU_SPRITE_KEY, menu);
}

// Common builder of the player-facing text buttons. It places the label exactly at x and y; any
// shift that a font needs is added by the wrapper that chooses the font.
CTL3BASE *MenuAddTextButtonIn(int id, const char16_t *text, int x, int y, const char *font, int spacing,
                              ENTBASE *menu) {
  auto *b = MenuNewControl<CTL3TEXTBUTTON>("TextButton", id, x, y, text, menu);
  if (!b)
    return nullptr;
  MenuWhiteColors(b);
  b->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
  b->SetFont(font);
  b->SetHorizAlign(CTL3AL_CENTER);
  MenuSetButtonSounds(b);
  b->SetCharSpacing(spacing);
  b->Start();
  return b;
}

// Texts made here share the id -1, so an id cannot tell them apart. A menu that wants to change
// one later has to keep the returned pointer.
CTL3STATICTEXT *MenuAddTextIn(const char16_t *text, int x, int y, int align, uint32_t color, const char *font,
                              bool byName, ENTBASE *menu) {
  auto *t = MenuNewControl<CTL3STATICTEXT>("StaticText", -1, x, y, text, menu);
  if (!t)
    return nullptr;
  t->SetColor(color);
  t->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
  // A font is given either by name, through Find, or as a file path, through SetFont. The flag has
  // to agree with the kind of string passed, as the two are not interchangeable.
  if (byName)
    MenuFontByName(t, font);
  else
    t->SetFont(font);
  t->SetHorizAlign(align);
  t->SetCharSpacing(0);
  t->Start();
  return t;
}

// The ticker comes back without Start, which is left to the caller. Until then it can still be
// adjusted, for example given another id than -1.
CTL3BASE *MenuAddTickerIn(int x, int y, int start, int final, float duration, int align, const char *font,
                          ENTBASE *menu) {
  auto *t = MenuCreateAs<CTL3TICKERTEXT>("TickerText", menu);
  if (!t)
    return nullptr;
  t->SetId(-1);
  t->SetPosXY(x, y);
  t->SetColor(MENU_TEXT_COLOR);
  t->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
  t->SetFont(font);
  t->SetHorizAlign(align);
  t->SetTextSource(nullptr);
  // The current value is set to the start value as well, so the first number shown is the one the
  // count begins from.
  t->SetDuration(duration)->SetStartValue(start)->SetFinalValue(final)->SetCurValue(start);
  return t;
}

CTL3BASE *MenuAddLockedIn(int id, int x, int y, int size, uint32_t color, const char *texture, ENTBASE *menu) {
  // Only a size of exactly 128 gives the small square; any other value gives the 1024 by 512
  // picture. The whole texture is shown in both cases, since the UV range runs to 1.
  const bool small = size == 128;
  CTL3STATICGRAPHIC *g = MenuAddPicture("Locked", texture, x, y, small ? 128 : 1024, small ? 128 : 512, 1, 1, menu);
  if (!g)
    return nullptr;
  // MenuAddPicture has set the id to -1 and the colour to white but has not started the picture,
  // so both are replaced here before Start.
  g->SetId(id);
  g->SetColor(color);
  g->Start();
  return g;
}

}  // namespace

// Gives the bare control: no id, position, look or Start. All of that is up to the caller, who
// also has to check for null.
CTL3BASE *MenuCreateControl(const char *className, ENTBASE *menu) {
  return MenuCreateAs<CTL3BASE>(className, menu);
}

// The common first step of pictures, backdrops and the dimmer. It sets only a name and an id, so
// size, colour and Start have to follow.
CTL3STATICGRAPHIC *MenuAddGraphic(const char *name, int id, ENTBASE *menu) {
  auto *g = MenuCreateAs<CTL3STATICGRAPHIC>("StaticGraphic", menu);
  if (!g)
    return nullptr;
  g->SetName(name);
  g->SetId(id);
  return g;
}

// The UV limits are fractions of the texture, so a picture stored in the corner of a larger
// texture can be shown without its padding. The result is not started, which lets callers change
// the id or colour first.
CTL3STATICGRAPHIC *MenuAddPicture(const char *name, const char *texture, int x, int y, int w, int h, float uvRight,
                                  float uvBottom, ENTBASE *menu) {
  CTL3STATICGRAPHIC *g = MenuAddGraphic(name, -1, menu);
  if (!g)
    return nullptr;
  g->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
  g->SetHorizAlign(CTL3AL_CENTER)->SetVertAlign(CTL3AL_CENTER);
  g->SetPosXY(x, y);
  g->SetUv(0, 0, uvRight, uvBottom);
  g->SetWidth(w)->SetHeight(h);
  g->SetColor(kWhite);
  g->SetTexture(texture);
  return g;
}

// The control must exist: unlike the show, enable and text helpers that follow, this one does not
// test for null.
void MenuSetButtonSounds(CTL3BASE *control) {
  control->SetHoverSound("Sound\\MenuHover.wav");
  control->SetPressSound("Sound\\MenuPress.wav");
  control->SetReleaseSound("Sound\\MenuRelease.wav");
}

// Null is accepted, so a menu can pass on the result of a failed creation without a check of its
// own. The enable, allow and text helpers keep the same rule.
void MenuShowControl(CTL3BASE *control, bool on) {
  if (control)
    control->SetVisible(on);
}

// Enabling leaves a control in its normal look; the focused one keeps its
// highlight, or the focus no longer shows (the lodge enables its buttons
// at every station).
void MenuEnableControl(CTL3BASE *control, bool on) {
  if (!control)
    return;
  if (!on)
    return control->Disable();
  control->Enable();
  // This has to come after Enable, which would otherwise put the normal state back over the
  // highlight.
  if (control->HasFocus())
    control->state = CTL3S_HIGHLIGHTED;
}

// Visibility and input change together, so a control hidden this way is not left enabled. Use
// MenuShowControl alone to hide one without touching its enabled state.
void MenuAllowControl(CTL3BASE *control, bool on) {
  MenuShowControl(control, on);
  MenuEnableControl(control, on);
}

void MenuSetControlText(CTL3BASE *control, const char16_t *text) {
  if (control)
    control->SetTextW(text);
}

CTL3BASE *MenuAddAcceptButton(int id, int x, int y, ENTBASE *menu) { return MenuAddGoldSprite(id, x, y, kAccept, menu); }
CTL3BASE *MenuAddBackButton(int id, int x, int y, ENTBASE *menu) { return MenuAddGoldSprite(id, x, y, kBack, menu); }
CTL3BASE *MenuAddArrowLeft(int id, int x, int y, ENTBASE *menu) {
  return MenuAddGoldSprite(id, x, y, kArrowLeft, menu);
}
CTL3BASE *MenuAddArrowRight(int id, int x, int y, ENTBASE *menu) {
  return MenuAddGoldSprite(id, x, y, kArrowRight, menu);
}
CTL3BASE *MenuAddArrowLeftSmall(int id, int x, int y, ENTBASE *menu) {
  return MenuAddGoldSprite(id, x, y, kArrowLeftSmall, menu);
}
CTL3BASE *MenuAddArrowRightSmall(int id, int x, int y, ENTBASE *menu) {
  return MenuAddGoldSprite(id, x, y, kArrowRightSmall, menu);
}
CTL3BASE *MenuAddLodgePrevButton(int id, int x, int y, ENTBASE *menu) {
  return MenuAddGoldSprite(id, x, y, kLodgePrev, menu);
}
CTL3BASE *MenuAddLodgeNextButton(int id, int x, int y, ENTBASE *menu) {
  return MenuAddGoldSprite(id, x, y, kLodgeNext, menu);
}
CTL3BASE *MenuAddLodgeSelectButton(int id, int x, int y, ENTBASE *menu) {
  return MenuAddGoldSprite(id, x, y, kLodgeSelect, menu);
}
CTL3BASE *MenuAddOnlineScoresButton(int id, int x, int y, ENTBASE *menu) {
  return MenuAddScoresSprite(id, x, y, kOnlineScores, menu);
}
CTL3BASE *MenuAddLocalScoresButton(int id, int x, int y, ENTBASE *menu) {
  return MenuAddScoresSprite(id, x, y, kLocalScores, menu);
}

CTL3BASE *MenuAddTextButton(int id, const char16_t *text, int x, int y, ENTBASE *menu) {
  // The label goes 9 units higher than asked: y 100 becomes 91. The medium button does the same,
  // but the small one does not, so changing a button to the small kind also moves it down by 9.
  return MenuAddTextButtonIn(id, text, x, y - 9, kButtonFont, -2, menu);
}

CTL3BASE *MenuAddTextButtonMedium(int id, const char16_t *text, int x, int y, ENTBASE *menu) {
  return MenuAddTextButtonIn(id, text, x, y - 9, "Fonts\\Mafuta28o", -2, menu);
}

CTL3BASE *MenuAddTextButtonSmall(int id, const char16_t *text, int x, int y, ENTBASE *menu) {
  return MenuAddTextButtonIn(id, text, x, y, kBody, 0, menu);
}

// No anchor, alignment or sounds are set here, so x and y count from the control's default anchor
// and not from the middle of the screen as with the other text buttons. Focus colours are left at
// their defaults too.
CTL3BASE *MenuAddDebugButton(int id, const char16_t *text, int x, int y, ENTBASE *menu) {
  auto *b = MenuNewControl<CTL3TEXTBUTTON>("TextButton", id, x, y, text, menu);
  if (!b)
    return nullptr;
  b->SetColor(kWhite);
  MenuFontByName(b, "CourierNew9o");
  b->Start();
  return b;
}

// The width is set apart from the sprite, so one piece of texture serves labels of different
// lengths. The caller has to pick a width that holds the text, because nothing here measures it.
CTL3BASE *MenuAddScalableButton(int id, const char16_t *text, int x, int y, int width, ENTBASE *menu) {
  auto *b = MenuNewControl<CTL3SCALABLEGRAPHICBUTTON>("ScalableGraphicButton", id, x, y, text, menu);
  if (!b)
    return nullptr;
  MenuGoldColors(b);
  b->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
  MenuFontByName(b, kItalicByName);
  b->SetHorizAlign(CTL3AL_CENTER);
  b->SetTexture(kMenuButtons);
  b->SetSpriteRect(0, 0, 48, 41, 21, 0);
  b->SetButtonWidth(width);
  MenuSetButtonSounds(b);
  b->Start();
  return b;
}

CTL3BASE *MenuAddWideButton(int id, const char16_t *text, int x, int y, ENTBASE *menu) {
  return MenuAddScalableButton(id, text, x, y, 200, menu);
}

// A character key, with its letter drawn over the key sprite and turning gold with the focus. No
// sounds are set here, whereas backspace, shift and caps get theirs from the sprite button
// builder.
CTL3BASE *MenuAddKeyButton(int id, const char16_t *text, int x, int y, ENTBASE *menu) {
  auto *b = MenuNewControl<CTL3GRAPHICBUTTON>("GraphicButton", id, x, y, text, menu);
  if (!b)
    return nullptr;
  MenuWhiteColors(b);
  b->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
  b->SetFont(kBody);
  b->SetHorizAlign(CTL3AL_CENTER);
  MenuSprite(b, kKey);
  b->Start();
  return b;
}

CTL3BASE *MenuAddKeyBackspace(int id, int x, int y, ENTBASE *menu) { return MenuAddKeySprite(id, x, y, kKeyBackspace, menu); }
CTL3BASE *MenuAddKeyShift(int id, int x, int y, ENTBASE *menu) { return MenuAddKeySprite(id, x, y, kKeyShift, menu); }
CTL3BASE *MenuAddKeyCaps(int id, int x, int y, ENTBASE *menu) { return MenuAddKeySprite(id, x, y, kKeyCaps, menu); }

CTL3BASE *MenuAddCheckBox(int id, const char16_t *text, int x, int y, bool checked, int group, ENTBASE *menu) {
  auto *b = MenuNewControl<CTL3GRAPHICCHECKBOX>("GraphicCheckBox", id, x, y, text, menu);
  if (!b)
    return nullptr;
  b->SetColor(kWhite);
  b->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
  b->SetFont(kBodySmall);
  b->SetHorizAlign(CTL3AL_NEAR);
  b->SetTextAlign(2);
  b->SetWidth(32)->SetHeight(32);
  b->SetCheckTexture("Menu\\TMB1CheckBox.dds");
  b->SetCheckRect(0, 0, 31, 31);
  b->SetChecked(checked);
  b->SetGroup(group);
  // The group number also decides the kind: 0 or more makes a radio button of that group, and a
  // negative number such as -1 makes an independent check box.
  b->SetRadio(group >= 0);
  MenuSetButtonSounds(b);
  b->Start();
  return b;
}

CTL3BASE *MenuAddSlider(int id, const char16_t *text, int x, int y, float width, float value, ENTBASE *menu) {
  auto *s = MenuNewControl<CTL3SLIDER>("Slider", id, x, y, text, menu);
  if (!s)
    return nullptr;
  // The focused slider's label turns gold like a focused button's (a white
  // one pulsing to half opacity read as greyed out).
  s->SetColorDisabled(MENU_GOLD_DISABLED)->SetColorNormal(kWhite)->SetColorHighlight(MENU_GOLD_HIGHLIGHT);
  s->SetColorPressed(MENU_GOLD_HIGHLIGHT);
  s->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
  // SetFont hands back the font it set, which is needed below to size the track. Without a font
  // the control keeps its default track height and label gap.
  TEXFONT2 *font = s->SetFont(kBody);
  s->SetHorizAlign(CTL3AL_FAR);
  s->SetLayout(0)->SetTrackWidth(width);
  if (font) {
    // The track follows the label's font: a line height of 20 gives a track 16 high, and the gap
    // is as wide as one space. A change of font therefore needs no new numbers here.
    s->SetTrackHeight(0.8f * font->GetLineHeight());
    s->SetLabelGap(font->GetTextWidth(u" "));
  }
  s->SetFillColor(MENU_GOLD_NORMAL)->SetEmptyColor(0xFF404040);
  s->SetTrackColorNormal(0xFF9F9F9F)->SetTrackColorHighlight(0xFFE1CD44)->SetTrackColorDisabled(0xFF404040);
  s->SetValue(value);
  s->Start();
  return s;
}

// Only the base and pressed colours are set, so the other state colours stay at the control's
// defaults. The box comes back empty, and the menu adds the rows.
CTL3BASE *MenuAddListBox(int id, const char16_t *text, int x, int y, float width, float height, ENTBASE *menu) {
  auto *l = MenuNewControl<CTL3LISTBOX>("ListBox", id, x, y, text, menu);
  if (!l)
    return nullptr;
  l->SetColor(kWhite);
  l->SetColorPressed(0xFFF0F000);
  l->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
  l->SetWidthF(width)->SetHeightF(height);
  l->SetFont("Fonts\\FranklinGothicMed13");
  l->Start();
  return l;
}

// Titles sit 22 units above the y that is asked for, so -200 ends up at -222. MenuAddTextIn sets
// the character spacing to 0, which is why the title's own spacing is applied after it returns.
CTL3BASE *MenuAddTitle(const char16_t *text, int x, int y, int align, ENTBASE *menu) {
  CTL3STATICTEXT *t = MenuAddTextIn(text, x, y - 22, align, kWhite, "Fonts\\Mafuta_48_Beveled.fnt", false, menu);
  if (t)
    t->SetCharSpacing(MENU_TITLE_CHAR_SPACING);
  return t;
}

// Shrinks a text that is wider than width and leaves a narrower one alone. Both scales are
// multiplied by the same factor, so the letters keep their proportions: 250 drawn into 200 gives
// 0.8. The new scale stays on the control, so a shorter text set later does not grow back by
// itself.
void MenuFitTextWidth(CTL3BASE *text, float width, int charSpacing) {
  if (!text || !text->font)
    return;
  // The width depends on the font's present scale and spacing, which another control may have set.
  // The control's own scale and the caller's spacing go in first, so charSpacing has to match what
  // the control is drawn with.
  text->font->SetScale(text->horizScale, text->vertScale);
  text->font->SetCharSpacing(charSpacing);
  const float drawn = text->font->GetTextWidth(text->text);
  // The second test keeps zero out of the division below, even when a negative width lets an empty
  // text past the first.
  if (drawn <= width || drawn <= 0)
    return;
  const float shrink = width / drawn;
  text->SetHorizScale(text->horizScale * shrink)->SetVertScale(text->vertScale * shrink);
}

CTL3BASE *MenuAddText(const char16_t *text, int x, int y, int align, ENTBASE *menu) {
  return MenuAddTextIn(text, x, y, align, MENU_TEXT_COLOR, kBody, false, menu);
}

CTL3BASE *MenuAddTextSmall(const char16_t *text, int x, int y, int align, ENTBASE *menu) {
  return MenuAddTextIn(text, x, y, align, MENU_TEXT_COLOR, kBodySmall, false, menu);
}

CTL3BASE *MenuAddTextLarge(const char16_t *text, int x, int y, int align, ENTBASE *menu) {
  return MenuAddTextIn(text, x, y, align, MENU_TEXT_COLOR, kLarge, false, menu);
}

// Differs from the 18 point version in two ways besides the size: the text is white and not the
// menu text colour, and the font is given as a path and not by name.
CTL3BASE *MenuAddTextGothic15(const char16_t *text, int x, int y, int align, ENTBASE *menu) {
  return MenuAddTextIn(text, x, y, align, kWhite, "Fonts\\FranklinGothicMed15", false, menu);
}

CTL3BASE *MenuAddTextGothic18(const char16_t *text, int x, int y, int align, ENTBASE *menu) {
  return MenuAddTextIn(text, x, y, align, MENU_TEXT_COLOR, "FranklinGothicMed18", true, menu);
}

CTL3BASE *MenuAddTextNamedFont(const char16_t *text, int x, int y, int align, uint32_t color, const char *fontName,
                               ENTBASE *menu) {
  return MenuAddTextIn(text, x, y, align, color, fontName, true, menu);
}

CTL3BASE *MenuAddInfoBox(int id, const char16_t *text, int x, int y, int a, int b, int align, ENTBASE *menu) {
  auto *box = MenuCreateAs<CTL3STATICTEXTBOX>("StaticTextBox", menu);
  if (!box)
    return nullptr;
  box->SetName("Info");
  box->SetId(id);
  box->SetPosXY(x, y);
  box->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
  box->SetHitBoxI(x, y, a, b);
  box->SetTextColor(MENU_TEXT_COLOR);
  box->SetFont(kBody);
  box->SetHorizAlign(align);
  // SwapText has to follow FadeToText, so that it works on the text just handed in.
  box->FadeToText(text);
  box->SwapText();
  box->Start();
  return box;
}

CTL3BASE *MenuAddTicker(int x, int y, int start, int final, float duration, int align, ENTBASE *menu) {
  return MenuAddTickerIn(x, y, start, final, duration, align, kBody, menu);
}

CTL3BASE *MenuAddTickerLarge(int x, int y, int start, int final, float duration, int align, ENTBASE *menu) {
  return MenuAddTickerIn(x, y, start, final, duration, align, kLarge, menu);
}

// The line array has to outlive the control. A menu that owns the lines destroys its controls
// first and frees the array after, as the credits screen does.
CTL3BASE *MenuAddScrollingText(const char16_t *const *lines, int top, int bottom, int fade, float speed,
                               float spacing, int count, int align, ENTBASE *menu) {
  auto *s = MenuCreateAs<CTL3SCROLLINGTEXT>("ScrollingText", menu);
  if (!s)
    return nullptr;
  s->SetLines(lines);
  // The text starts at the edge it moves away from. Height grows downwards, so a speed of 0 or
  // more, which scrolls up, starts at bottom, and a negative one starts at top. The credits, with
  // limits -150 and 100 and speed 35, start at 100.
  s->SetPosXY(0, speed >= 0 ? bottom : top);
  s->SetTopLimit(top)->SetBottomLimit(bottom)->SetFadeHeight(fade);
  s->SetSpeed(speed)->SetLineSpacing(spacing)->SetMaxLines(count)->SetLoop(true);
  s->SetColor(kWhite);
  s->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
  s->SetFont(kBody);
  s->SetHorizAlign(align);
  s->SetCharSpacing(0);
  s->Start();
  return s;
}

// The part both background builders share. UV range, size and Start are missing on purpose, since
// the two differ there.
static CTL3STATICGRAPHIC *MenuAddBackdrop(const char *texture, ENTBASE *menu) {
  CTL3STATICGRAPHIC *g = MenuAddGraphic("Background", -1, menu);
  if (!g)
    return nullptr;
  g->SetPosXY(0, 0);
  g->SetColor(kWhite);
  g->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
  g->SetHorizAlign(CTL3AL_CENTER)->SetVertAlign(CTL3AL_CENTER);
  g->SetTexture(texture);
  return g;
}

CTL3BASE *MenuAddBackground(const char *texture, ENTBASE *menu) {
  CTL3STATICGRAPHIC *g = MenuAddBackdrop(texture, menu);
  if (!g)
    return nullptr;
  g->SetUv(0, 0, kUvRight, kUvBottom);
  g->SetWidth(854)->SetHeight(480);
  g->SetFitToScreen(true);
  g->Start();
  return g;
}

CTL3BASE *MenuAddBackgroundEx(const char *texture, bool crop, ENTBASE *menu) {
  CTL3STATICGRAPHIC *g = MenuAddBackdrop(texture, menu);
  if (!g)
    return nullptr;
  if (crop) {
    // Crops the 854 wide picture to its middle 640 columns. (854 - 640) / 2 leaves 107 on either
    // side, so the range runs from 107 / 1024 = 0.1044922 to 747 / 1024 = 0.7294922.
    g->SetUv(0.10449219f, 0, 0.7294922f, kUvBottom);
    g->SetWidthF(640 * I3dGetWideScale())->SetHeight(480);
  } else {
    g->SetUv(0, 0, kUvRight, kUvBottom);
    g->SetWidth(0)->SetHeight(0);
  }
  g->Start();
  return g;
}

CTL3BASE *MenuAddDimmer(ENTBASE *menu) {
  CTL3STATICGRAPHIC *g = MenuAddGraphic("Background", -1, menu);
  if (!g)
    return nullptr;
  float w = 0, h = 0;
  Ctl3GetBackBuffer(&w, &h);
  // Scaled before both the position and the width are taken from it, so the rectangle stays
  // centred on the area it covers. No anchor is set here, which is why the middle is worked out as
  // w / 2 and h / 2.
  w *= I3dGetWideScale();
  g->SetHorizAlign(CTL3AL_CENTER)->SetVertAlign(CTL3AL_CENTER);
  g->SetPosXYF(w / 2, h / 2);
  g->SetWidthF(w)->SetHeightF(h);
  // Black with an alpha of 127 out of 255, so about half of the picture behind still shows. There
  // is no texture, only the colour.
  g->SetColor(0x7F000000);
  g->Start();
  return g;
}

CTL3BASE *MenuAddLockedIcon(int id, int x, int y, ENTBASE *menu) {
  return MenuAddLockedIn(id, x, y, 1024, kWhite, "Menu\\LockedIcon.dds", menu);
}

CTL3BASE *MenuAddLockedIconGeneric(int id, int x, int y, ENTBASE *menu) {
  return MenuAddLockedIn(id, x, y, 128, 0xFFFED946, "Menu\\LockedIconGeneric.dds", menu);
}

CTL3BASE *MenuAddThumbnail(int x, int y, int w, int h, const char *texture, ENTBASE *menu) {
  // The texture's real size is not read; it is taken to be 64 high and 64, 128 or 256 wide, the
  // smallest that holds w. A thumbnail of 100 by 48 uses 100 / 128 = 0.78125 across and 48 / 64 =
  // 0.75 down. Above 256 by 64 the range would run past 1.
  const float span = w <= 64 ? 64.0f : w <= 128 ? 128.0f : 256.0f;
  CTL3STATICGRAPHIC *g = MenuAddPicture("Thumbnail", texture, x, y, w, h, static_cast<float>(w) / span,
                                        static_cast<float>(h) / 64.0f, menu);
  if (g)
    g->Start();
  return g;
}

CTL3BASE *MenuAddModel(int x, int y, int w, int h, const char *model, ENTBASE *menu) {
  auto *m = MenuCreateAs<CTL3MODEL2>("Ctl3Model2", menu);
  if (!m)
    return nullptr;
  m->SetId(-1);
  m->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
  // Null is allowed and gives a viewport without a model, to be filled later. MenuAddSpinningModel
  // relies on this.
  if (model)
    m->SetModel(model);
  m->SetViewport(x, y, w, h);
  m->Start();
  return m;
}

CTL3BASE *MenuAddSpinningModel(int, int x, int y, int w, int h, ENTBASE *menu) {
  float bw = 0, bh = 0;
  Ctl3GetBackBuffer(&bw, &bh);
  // The viewport is centred on the back buffer: 400 wide in 1024 starts at (1024 - 400) / 2 = 312.
  // The caller's x and y do not move it; they go to SetPosXY below. The cast holds because
  // MenuAddModel creates a CTL3MODEL2.
  auto *m = static_cast<CTL3MODEL2 *>(MenuAddModel(static_cast<int>((bw - static_cast<float>(w)) / 2),
                                                   static_cast<int>((bh - static_cast<float>(h)) / 2), w, h,
                                                   nullptr, menu));
  if (!m)
    return nullptr;
  m->SetPosXY(x, y);
  m->spinAngle = 1.570796f;
  m->SetSpinRate(0.392699f)->SetFadeTime(0.25f)->SetFov(0.785385f);
  // With automatic fitting off, the view distance set next stays the same for whatever model is
  // put in, so models of different sizes also look different in size.
  m->SetAutoFit(false);
  m->SetViewDistance(0.5f);
  m->SetLightColor(1, 1, 1);
  m->SetOtherLightColor(1, 1, 1);
  return m;
}
