#include "gui/Ctl3ButtonBase.h"

#include "Src/SlEvent.h"
#include "gui/Ctl3Draw.h"
#include "gui/TexFont2.h"

const EntClassInfo CTL3BUTTONBASE::classInfo("CTL3BUTTONBASE", &CTL3BASE::classInfo);

int CTL3BUTTONBASE::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  pulseTimer = 0;
  pulseSize = 4;
  pointerOver = false;
  radio = false;
  color = 0xFFFFFFFF;
  timer = 0;
  checked = false;
  return 1;
}

int CTL3BUTTONBASE::Update(float dt) {
  CTL3BASE::Update(dt);
  if (pulseTimer >= 0)
    pulseTimer -= dt;
  return 1;
}

// A button drawn or enabled under a pointer at rest has seen no position
// over it yet: a click is tested where the pointer is now.
bool CTL3BUTTONBASE::PointerOverNow() {
  float x, y;
  Ctl3GetLastPointer(&x, &y);
  pointerOver = HitTest(x, y);
  return pointerOver;
}

float CTL3BUTTONBASE::GetPulseGrowth() const { return Ctl3PulseGrowth(pulseTimer, pulseSize); }

void CTL3BUTTONBASE::GainFocus() {
  CTL3BASE::GainFocus();
  StartPulse();
}

void CTL3BUTTONBASE::Disable() {
  pointerOver = false;
  CTL3BASE::Disable();
}

void CTL3BUTTONBASE::Release() {
  if (state == CTL3S_PRESSED)
    SetChecked(radio ? true : !checked);
  CTL3BASE::Release();
}

int CTL3BUTTONBASE::OnInput(SLEVENT *ev) {
  if (CTL3BASE::OnInput(ev) == 0)
    return 0;
  if (!enabled)
    return 1;
  switch (ev->type) {
  case SL_MOUSE0UP:
    ReleaseOrCancel(PointerOverNow());
    break;
  case SL_MOUSE0DOWN:
    if (state != CTL3S_DISABLED && PointerOverNow())
      Press();
    break;
  case SL_MOUSEPOS:
    pointerOver = HitTest(SlBitsFloat(ev->data0), SlBitsFloat(ev->data1));
    if (pointerOver) {
      if (state == CTL3S_NORMAL) {
        Ctl3PointFocus(this);
        state = CTL3S_HIGHLIGHTED;
      }
    } else if (!Ctl3GetStickyFocus()) {
      if (HasFocus())
        Ctl3SetFocus(nullptr);
      state = CTL3S_NORMAL;
    }
    break;
  case SL_MENUSELECT:
    if (Ctl3GetNavigation() && HasFocus())
      Press();
    break;
  case SL_MENUSELECT_REL:
    if (Ctl3GetNavigation() && HasFocus())
      Release();
    break;
  default: break;
  }
  return 1;
}

int CTL3BUTTONBASE::GetCellState() const {
  if (!enabled)
    return CTL3S_DISABLED;
  const int drawState = GetDrawState();
  return drawState >= 0 && drawState <= CTL3S_DISABLED ? drawState : CTL3S_NORMAL;
}

// A release elsewhere cancels a press made on the button; one that follows
// no press (a click on the background) leaves its look alone: a focused
// button lost its light, and Enter still pressed it.
void CTL3BUTTONBASE::ReleaseOrCancel(bool over) {
  if (over)
    Release();
  else if (state == CTL3S_PRESSED)
    state = CTL3S_NORMAL;
}

void CTL3BUTTONBASE::DrawCentredText(const CTL3RECT &rect) {
  const int drawState = GetDrawState();
  uint32_t textColor = GetStateColorFor(drawState);
  if (!inheritFade)
    textColor = (textColor & 0x00FFFFFFu) | (color & 0xFF000000u);
  Ctl3SetFontState(font, this, CTL3AL_CENTER, CTL3AL_CENTER, 0, textColor);
  const float offset = GetTextOffsetFor(drawState);
  font->DrawText((rect.left + rect.right) / 2 + offset, (rect.top + rect.bottom) / 2 + offset, text);
}
