// The on-screen keyboard both name screens carry: an edit line above four
// rows of character keys, backspace, shift, space, caps lock, done and
// cancel. It works with the pointer, the navigation of pads and keyboard,
// and the physical keyboard (every key has the scan code that presses it as
// its hot key; the upper set shows while a physical Shift is held).
//
// Keys act when pressed; Esc and pad B press cancel. The focus starts on
// done when a name is preset, so that Enter or pad A takes it, else on the
// first key. A key typed on the physical keyboard moves the focus to done,
// so Enter then accepts. Typing a character first replaces the preset
// text; backspace first edits it instead. Shift starts on (the first letter
// is a capital) and goes off after any key; caps lock keeps the upper set
// until pressed again, and shift cannot be switched on while it is on.
// Done is enabled while the edit text is not empty. The screens decide what
// done and cancel lead to.
#pragma once

#include "menus/Tmb1MenuBase.h"

class CTL3EDITLINE;

enum {
  VKEY_ROW1 = 101,  // 101-110: digits
  VKEY_ROW2 = 201,  // 201-210
  VKEY_ROW3 = 301,  // 301-310
  VKEY_ROW4 = 400,  // 400-405
  VKEY_BACKSPACE = 406,
  VKEY_SPACE = 500,
  VKEY_LEFT = 501,   // no key carries these two: menus may post them
  VKEY_RIGHT = 502,
  VKEY_DONE = 600,
  VKEY_SHIFT = 601,
  VKEY_CAPS = 602,
  VKEY_CANCEL = 699,
  VKEY_TEXT_MAX = 256,  // wide characters of a name buffer, terminator included
};

// A screen's choices: done key position, whether a cancel key is made, the
// neighbours of shift and done.
struct MENUKEYBOARDLOOK {
  int doneX, doneY;
  bool cancelKey;
};

class MENUKEYBOARDBASE : public TMB1MENUBASE {
public:
  static const EntClassInfo classInfo;
  const EntClassInfo *GetClassInfo() const override { return &classInfo; }

  // Walk code; the active flag is not tested.
  int OnInput(SLEVENT *ev) override;

  // Done or cancel of the screen; the walk code.
  virtual int Done() = 0;
  virtual int Cancel() = 0;

  // The label a key shows now (null for ids outside the four rows).
  const char16_t *KeyLabel(int id) const;
  const char *GetEditText() const;
  bool IsShift() const { return shift; }
  bool IsCapsLock() const { return capsLock; }

  CTL3EDITLINE *editLine;

protected:
  // The edit line, the keys and their neighbours; focus on done (a preset
  // text) or key 101, and the voice line asking for a name. Starts shift
  // on, caps and typed off.
  void BuildKeyboard(const char16_t *text, int capacity, bool leadingSpace, const MENUKEYBOARDLOOK &look);
  // Copies the edit text (converted to wide, within VKEY_TEXT_MAX) to out.
  void CopyEditText(char16_t *out) const;

private:
  static const char16_t *KeyLabelIn(int id, bool upper);
  void Type(char16_t c);
  void EditKey(int scanCode);
  void UpdateDone();
  void Relabel();
  int OnKeyPressed(int id);
  void FocusDoneAfterTyping(int id);

  bool shift, capsLock, typed;
  bool shiftHeld;       // a physical Shift is down
  bool shiftAtKeyDown;  // ... when the last physical key went down
  int lastKeyDown;  // scan code of the last physical key down, 0 after a select or click
};
