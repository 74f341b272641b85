// CTL3BASE: the base of every GUI control and HUD element. A control is an
// entity under a menu of the "MenuRoot" tree; it reports what the user does
// by posting SL_CONTROL events (data0 its id, data1 a CTL3N_ notification)
// that the menus read later in the same input pass.
//
// Keys move the focus among the controls of one menu: an arrow follows the
// link its menu set that way, past controls disabled or hidden; on an axis
// the menu linked neither way it goes to the nearest control drawn that
// way. Tab and Shift+Tab go round them all in reading order. Only buttons
// and sliders take the focus from keys.
//
// Shared state, window thread only: at most one focused control, at most one
// capture holder (the control that takes all keyboard input), the last
// pointer position and the navigation, sticky-focus and rumble switches.
// CTL3BASE is never registered itself; each leaf class declares the base
// fields it exposes and calls Ctl3SetDataPath from its ECM_DECLARE.
#pragma once

#include <cstdint>

#include "entity/EntBase.h"

class DS2SAMPLE;
class TEXFONT2;

enum { CTL3S_NORMAL = 0, CTL3S_HIGHLIGHTED = 1, CTL3S_PRESSED = 2, CTL3S_DISABLED = 3 };
enum { CTL3A_CENTER = 0, CTL3A_START = 1, CTL3A_START10 = 2, CTL3A_END = 3, CTL3A_END90 = 4 };
enum { CTL3AL_NEAR = 0, CTL3AL_CENTER = 1, CTL3AL_FAR = 2 };
enum { CTL3_TEXT_MAX = 255, CTL3_FILE_MAX = 260 };

// Default colours (ARGB).
enum : uint32_t {
  CTL3_COLOR_TEXT = 0xFFF0F0F0,
  CTL3_COLOR_DISABLED = 0xFF404040,
  CTL3_COLOR_NORMAL = 0xFFEFEFEF,
  CTL3_COLOR_HIGHLIGHT = 0xFFF0F000,
  CTL3_COLOR_PRESSED = 0xFFF0F000,
};

struct CTL3RECT {
  float left, top, right, bottom;
};

class CTL3BASE : public ENTBASE {
public:
  static const EntClassInfo classInfo;
  const EntClassInfo *GetClassInfo() const override { return &classInfo; }
  ~CTL3BASE() override;

  int Init(EntNode *node) override;  // field defaults, Enable, visible; 0
  int Start() override;              // loads the named sounds; 0
  int Shutdown() override;           // Destroy; 0
  int Destroy() override;            // drops focus, capture, samples and font; 1
  int Update(float dt) override;     // advances the real-time timer; 1
  int Draw() override { return 1; }
  int DrawDev() override;  // green outline, name and position marker
  int Refresh() override { return 0; }
  int OnInput(SLEVENT *ev) override;  // HandleEvent: 0 consumed, 1 passed on
  const VECTOR3 *GetPos() const override { return &position; }

  virtual void SetPosXY(int x, int y);
  virtual void SetPosXYF(float x, float y);
  virtual void SetPosVec(const VECTOR3 *v);
  virtual void SetFontRes(TEXFONT2 *f);             // adds its own reference; null allowed
  virtual TEXFONT2 *SetFont(const char *fileName);  // null when the font does not load
  virtual int QueryControl(int *word, CTL3BASE **self);
  virtual void GainFocus();
  virtual void LoseFocus();
  virtual int LoseCapture() { return 0; }
  virtual void SetNeighbours(CTL3BASE *up, CTL3BASE *down, CTL3BASE *left, CTL3BASE *right);
  virtual void SetTextW(const char16_t *s);
  virtual void SetText(const char *s);
  virtual void Disable();  // a focused control hands the focus along its links
  virtual void Press();
  virtual void Release();
  // Whether the arrows and Tab may give this control the focus.
  virtual bool TakesKeyFocus() const { return false; }
  // Where an arrow or Tab (SL_MENUUP ... SL_MENUPREV) takes the focus from
  // here when this control has it and passes the key on; null: nowhere.
  CTL3BASE *NavTarget(int eventType) const;
  // Leaf classes store their class-flag word here.
  virtual void SetClassFlags(int) {}

  void Enable();
  bool HitTest(float x, float y) const;  // edges included
  void AnchorRect(CTL3RECT *out, const CTL3RECT *in) const;
  void AnchorPoint(VECTOR3 *out, const VECTOR3 *in) const;
  int GetPulseAlpha() const;
  uint32_t GetStateColor() const { return GetStateColorFor(state); }  // with pulse and parent fade
  uint32_t GetStateColorFor(int drawState) const;
  float GetTextOffset() const { return GetTextOffsetFor(state); }  // pressed-text shift, 2-D units
  float GetTextOffsetFor(int drawState) const;
  void SetChecked(bool v);
  bool IsChecked() const { return checked; }
  void UncheckGroup();
  bool HasFocus() const;
  bool HasCapture() const;
  bool CaptureAllows() const;  // nobody holds capture, or this control does
  void SetCapture();
  bool MoveFocusTo(CTL3BASE *neighbour);

  // Setters the menu code chains; each returns the control.
  CTL3BASE *SetId(int v) { id = v; return this; }
  CTL3BASE *SetHeight(int v) { height = static_cast<float>(v); return this; }
  CTL3BASE *SetWidth(int v) { width = static_cast<float>(v); return this; }
  CTL3BASE *SetHeightF(float v) { height = v; return this; }
  CTL3BASE *SetWidthF(float v) { width = v; return this; }
  CTL3BASE *SetHorizScale(float v) { horizScale = v; return this; }
  CTL3BASE *SetVertScale(float v) { vertScale = v; return this; }
  CTL3BASE *SetHorizAlign(int v) { horizAlign = v; return this; }
  CTL3BASE *SetVertAlign(int v) { vertAlign = v; return this; }
  CTL3BASE *SetAnchor(int h, int v) { horizAnchor = h; vertAnchor = v; return this; }
  CTL3BASE *SetColor(uint32_t v) { color = v; return this; }
  CTL3BASE *SetColorDisabled(uint32_t v) { colorDisabled = v; return this; }
  CTL3BASE *SetColorNormal(uint32_t v) { colorNormal = v; return this; }
  CTL3BASE *SetColorHighlight(uint32_t v) { colorHighlight = v; return this; }
  CTL3BASE *SetColorPressed(uint32_t v) { colorPressed = v; return this; }
  CTL3BASE *SetVisible(bool v) { visible = v; return this; }
  CTL3BASE *SetInheritFade(bool v) { inheritFade = v; return this; }
  CTL3BASE *SetTextSource(const char16_t *v) { textSource = v; return this; }
  CTL3BASE *SetHotKey(int v) { hotKey = v; return this; }
  CTL3BASE *SetGroup(int v) { group = v; return this; }
  CTL3BASE *SetPressSound(const char *file);
  CTL3BASE *SetReleaseSound(const char *file);
  CTL3BASE *SetHoverSound(const char *file);

  static int SetDataPath(const char *path);  // also installs the script hook; 0
  static const char *MakePath(const char *fileName);

  int32_t userWord;
  int32_t id;
  int32_t state;
  bool visible;
  float height, width;
  float horizScale, vertScale;
  float italic;
  int32_t horizAlign, vertAlign;
  VECTOR3 position;
  int32_t horizAnchor, vertAnchor;
  TEXFONT2 *font;
  bool enabled;
  CTL3RECT screenRect;
  CTL3BASE *neighbourUp, *neighbourDown, *neighbourLeft, *neighbourRight;
  char16_t text[CTL3_TEXT_MAX + 1];
  const char16_t *textSource;
  float timer;
  int32_t hotKey;
  uint32_t color;
  uint32_t colorDisabled, colorNormal, colorHighlight, colorPressed;
  bool inheritFade;
  bool checked;
  int32_t group;
  char pressSoundName[CTL3_FILE_MAX], releaseSoundName[CTL3_FILE_MAX], hoverSoundName[CTL3_FILE_MAX];
  DS2SAMPLE *pressSample, *releaseSample, *hoverSample;

private:
  void Notify(int notification) const;
  CTL3BASE *FocusHeir() const;
  CTL3BASE *FirstAlong(CTL3BASE *CTL3BASE::*link) const;
  CTL3BASE *NearestToward(float dx, float dy) const;
  CTL3BASE *NextInReading(int step) const;
};

// (out, in) moved by the anchors' fractions of the current 2-D screen size;
// an anchor code outside CTL3A_ adds nothing.
void Ctl3AnchorPoint(VECTOR3 *out, const VECTOR3 *in, int horizAnchor, int vertAnchor);
float Ctl3AnchorFraction(int anchor);
void Ctl3GetScreenSize(float *width, float *height);  // from the kernel's projection

// 128 + trunc(128 |sin(4 timer)|), at most 255.
int Ctl3PulseAlpha(float timer);

// Focus moves: false when c already has it.
bool Ctl3SetFocus(CTL3BASE *c);
bool Ctl3MoveFocus(CTL3BASE *c);
// The focus the pointer gives by passing over c: told as CTL3N_POINTED, so a
// screen acting on a chosen control is not retargeted by the pointer's way.
bool Ctl3PointFocus(CTL3BASE *c);
CTL3BASE *Ctl3GetFocus();
// The capture holder's LoseCapture is told; nobody holds capture after.
int Ctl3ReleaseCapture();
CTL3BASE *Ctl3GetCapture();
void Ctl3EnableNavigation(bool on);
bool Ctl3GetNavigation();
void Ctl3SetStickyFocus(bool on);
bool Ctl3GetStickyFocus();
void Ctl3GetLastPointer(float *x, float *y);
void Ctl3RumbleRelease();
// A file name copied into a CTL3_FILE_MAX field (cut to fit); null empties it.
void Ctl3CopyFileName(char *field, const char *file);

// Hooks the layers above install: the application's real frame time (the
// game step without it), the menus' fade level of a parent (1.0, opaque,
// without them) and the menu control factory's body-text look (text, x, y,
// alignment, parent; null without the menus, so no such text is made).
extern float (*gCtl3RealDelta)(float gameStep);
extern float (*gCtl3ParentFade)(ENTBASE *parent);
extern CTL3BASE *(*gCtl3AddText)(const char16_t *text, int x, int y, int align, ENTBASE *parent);
