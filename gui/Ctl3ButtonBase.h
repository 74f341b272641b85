// CTL3BUTTONBASE: the base of the clickable controls. Turns pointer and
// select input into Press and Release, tracks whether the pointer is over
// the button, toggles `checked` on a click (a radio button checks itself and
// clears its group) and swells for 0.25 s of game time when it gains the
// focus. A click notifies, in order: CTL3N_POINTED (pointer entered: the
// focus the pointer gives, told apart from the keys' CTL3N_FOCUSED),
// CTL3N_PRESSED (button down), CTL3N_RELEASED and CTL3N_ACTIVATED (button
// up over it); a press that ends outside is cancelled without a word.
// Every case of its own handling passes the event on to later controls.
#pragma once

#include "gui/Ctl3Base.h"

class CTL3BUTTONBASE : public CTL3BASE {
public:
  static const EntClassInfo classInfo;
  const EntClassInfo *GetClassInfo() const override { return &classInfo; }

  int Init(EntNode *node) override;  // base defaults, then pulse size 4, white; 1
  int Update(float dt) override;     // base timer; the pulse runs down on game time; 1
  int Refresh() override { return 1; }
  int OnInput(SLEVENT *ev) override;
  void GainFocus() override;  // base, then StartPulse
  void Disable() override;    // pointer no longer over, then base
  void Release() override;    // toggles or checks after a press, then base
  bool TakesKeyFocus() const override { return true; }

  virtual void StartPulse() { pulseTimer = 0.25f; }
  virtual void SetRadio(bool r) { radio = r; }

  CTL3BUTTONBASE *SetPulseSize(float v) { pulseSize = v; return this; }
  // The state drawn: a checked radio button looks pressed.
  int GetDrawState() const { return radio && checked ? CTL3S_PRESSED : state; }
  // The texture cell or row of the drawn state: disabled while not enabled,
  // else the drawn state (normal when out of range).
  int GetCellState() const;
  float GetPulseGrowth() const;  // 2-D units each side grows now
  // The text centred on rect in the drawn state's colour (with its pressed
  // shift); without inheritFade the alpha is that of `color`. Needs the font.
  void DrawCentredText(const CTL3RECT &rect);
  // A mouse-button release: Release over the button, else a press made on
  // it is cancelled without a word (any other look stays).
  void ReleaseOrCancel(bool over);
  // pointerOver taken again at the last pointer position, for a click.
  bool PointerOverNow();

  float pulseTimer;
  float pulseSize;
  bool pointerOver;
  bool radio;
};
