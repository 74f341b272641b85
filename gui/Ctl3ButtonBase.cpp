#include "gui/Ctl3ButtonBase.h"

#include "Src/SlEvent.h"
#include "gui/Ctl3Draw.h"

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
    if (pointerOver)
      Release();
    else
      state = CTL3S_NORMAL;
    break;
  case SL_MOUSE0DOWN:
    if (state != CTL3S_DISABLED && pointerOver)
      Press();
    break;
  case SL_MOUSEPOS:
    pointerOver = HitTest(SlBitsFloat(ev->data0), SlBitsFloat(ev->data1));
    if (pointerOver) {
      if (state == CTL3S_NORMAL) {
        Ctl3SetFocus(this);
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
