// The menu control factory: one function per standard control look. Each
// creates one control as the last child of the menu (always the last
// argument), configures it completely and starts it, and returns it; null
// when the control class cannot be created (nothing is configured then).
// Coordinates are menu units; unless said otherwise a look anchors both
// axes at the screen centre, so (0, 0) is the middle of the screen. Fonts
// given with a folder are loaded through the control data path; fonts given
// by name alone must already be loaded (the control is left without a font
// otherwise). The dialog backdrops and frames are in MenuFrames.h.
#pragma once

#include <cstdint>

class CTL3BASE;
class CTL3STATICGRAPHIC;
class ENTBASE;

// Shared looks.
enum : uint32_t {
  MENU_GOLD_DISABLED = 0xFF4F4F4F,
  MENU_GOLD_NORMAL = 0xFFD0AC0A,
  MENU_GOLD_HIGHLIGHT = 0xFFFCC902,
  MENU_TEXT_COLOR = 0xFFFFFFC0,
};
enum { MENU_TITLE_CHAR_SPACING = -7 };

// A control of that class as the menu's last child, not yet configured;
// null when the class is not registered, refuses creation or is no control.
CTL3BASE *MenuCreateControl(const char *className, ENTBASE *menu);

// Hover, press and release sounds of the menus' buttons.
void MenuSetButtonSounds(CTL3BASE *control);

// A control's state by a condition; a null control is ignored. Show: drawn
// or not; enable: usable or not; allow: both.
void MenuShowControl(CTL3BASE *control, bool on);
void MenuEnableControl(CTL3BASE *control, bool on);
void MenuAllowControl(CTL3BASE *control, bool on);
// The control's text; a null control is ignored.
void MenuSetControlText(CTL3BASE *control, const char16_t *text);

// Buttons
CTL3BASE *MenuAddAcceptButton(int id, int x, int y, ENTBASE *menu);
CTL3BASE *MenuAddBackButton(int id, int x, int y, ENTBASE *menu);
CTL3BASE *MenuAddArrowLeft(int id, int x, int y, ENTBASE *menu);
CTL3BASE *MenuAddArrowRight(int id, int x, int y, ENTBASE *menu);
CTL3BASE *MenuAddArrowLeftSmall(int id, int x, int y, ENTBASE *menu);
CTL3BASE *MenuAddArrowRightSmall(int id, int x, int y, ENTBASE *menu);
CTL3BASE *MenuAddLodgePrevButton(int id, int x, int y, ENTBASE *menu);
CTL3BASE *MenuAddLodgeNextButton(int id, int x, int y, ENTBASE *menu);
CTL3BASE *MenuAddLodgeSelectButton(int id, int x, int y, ENTBASE *menu);
CTL3BASE *MenuAddOnlineScoresButton(int id, int x, int y, ENTBASE *menu);
CTL3BASE *MenuAddLocalScoresButton(int id, int x, int y, ENTBASE *menu);
// Text buttons stand 9 units above y (the small one at y).
CTL3BASE *MenuAddTextButton(int id, const char16_t *text, int x, int y, ENTBASE *menu);
CTL3BASE *MenuAddTextButtonMedium(int id, const char16_t *text, int x, int y, ENTBASE *menu);
CTL3BASE *MenuAddTextButtonSmall(int id, const char16_t *text, int x, int y, ENTBASE *menu);
CTL3BASE *MenuAddDebugButton(int id, const char16_t *text, int x, int y, ENTBASE *menu);
CTL3BASE *MenuAddScalableButton(int id, const char16_t *text, int x, int y, int width, ENTBASE *menu);
CTL3BASE *MenuAddWideButton(int id, const char16_t *text, int x, int y, ENTBASE *menu);
CTL3BASE *MenuAddKeyButton(int id, const char16_t *text, int x, int y, ENTBASE *menu);
CTL3BASE *MenuAddKeyBackspace(int id, int x, int y, ENTBASE *menu);
CTL3BASE *MenuAddKeyShift(int id, int x, int y, ENTBASE *menu);
CTL3BASE *MenuAddKeyCaps(int id, int x, int y, ENTBASE *menu);
// A radio button of group when group >= 0.
CTL3BASE *MenuAddCheckBox(int id, const char16_t *text, int x, int y, bool checked, int group, ENTBASE *menu);
CTL3BASE *MenuAddSlider(int id, const char16_t *text, int x, int y, float width, float value, ENTBASE *menu);
CTL3BASE *MenuAddListBox(int id, const char16_t *text, int x, int y, float width, float height, ENTBASE *menu);

// Texts (align: CTL3AL_ code); titles stand 22 units above y.
CTL3BASE *MenuAddTitle(const char16_t *text, int x, int y, int align, ENTBASE *menu);
CTL3BASE *MenuAddText(const char16_t *text, int x, int y, int align, ENTBASE *menu);
CTL3BASE *MenuAddTextSmall(const char16_t *text, int x, int y, int align, ENTBASE *menu);
CTL3BASE *MenuAddTextLarge(const char16_t *text, int x, int y, int align, ENTBASE *menu);
CTL3BASE *MenuAddTextGothic15(const char16_t *text, int x, int y, int align, ENTBASE *menu);
CTL3BASE *MenuAddTextGothic18(const char16_t *text, int x, int y, int align, ENTBASE *menu);
// A text of color in the font loaded under fontName (none when it is not).
CTL3BASE *MenuAddTextNamedFont(const char16_t *text, int x, int y, int align, uint32_t color, const char *fontName,
                               ENTBASE *menu);
// Shrinks a text control (both scales alike) until its text, drawn with
// charSpacing, is at most width menu units wide; a narrower text keeps its
// scale. Nothing without a font.
void MenuFitTextWidth(CTL3BASE *text, float width, int charSpacing);
// A word-wrapped text in the hit box (x, y)-(a, b): the text wraps to
// a - x and stands at x by align, from y down.
CTL3BASE *MenuAddInfoBox(int id, const char16_t *text, int x, int y, int a, int b, int align, ENTBASE *menu);
// A number counting from start to final over duration seconds; not started.
CTL3BASE *MenuAddTicker(int x, int y, int start, int final, float duration, int align, ENTBASE *menu);
CTL3BASE *MenuAddTickerLarge(int x, int y, int start, int final, float duration, int align, ENTBASE *menu);
// Null-terminated lines scrolling between top and bottom (up for speed >= 0).
CTL3BASE *MenuAddScrollingText(const char16_t *const *lines, int top, int bottom, int fade, float speed,
                               float spacing, int count, int align, ENTBASE *menu);

// Graphics and models
// A StaticGraphic "name" with id, otherwise unconfigured; not started.
CTL3STATICGRAPHIC *MenuAddGraphic(const char *name, int id, ENTBASE *menu);
// A white picture "name" (id -1), w x h centred on (x, y) both ways, showing
// the texture's (0, 0)-(uvRight, uvBottom); not started.
CTL3STATICGRAPHIC *MenuAddPicture(const char *name, const char *texture, int x, int y, int w, int h, float uvRight,
                                  float uvBottom, ENTBASE *menu);
CTL3BASE *MenuAddBackground(const char *texture, ENTBASE *menu);
CTL3BASE *MenuAddBackgroundEx(const char *texture, bool crop, ENTBASE *menu);
CTL3BASE *MenuAddDimmer(ENTBASE *menu);
CTL3BASE *MenuAddLockedIcon(int id, int x, int y, ENTBASE *menu);
CTL3BASE *MenuAddLockedIconGeneric(int id, int x, int y, ENTBASE *menu);
// uv right edge w/64, w/128 or w/256 by the smallest of 64, 128, 256 that holds w.
CTL3BASE *MenuAddThumbnail(int x, int y, int w, int h, const char *texture, ENTBASE *menu);
// The model view's viewport is x, y, w, h in back-buffer pixels.
CTL3BASE *MenuAddModel(int x, int y, int w, int h, const char *model, ENTBASE *menu);
CTL3BASE *MenuAddSpinningModel(int unused, int x, int y, int w, int h, ENTBASE *menu);
