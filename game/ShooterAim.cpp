// The shooter player's pad aiming and the aim point it publishes for the HUD.
#include <cmath>
#include <initializer_list>

#include "Src/SlPad.h"
#include "entity/EntLive.h"
#include "game/EntReticleCursor1.h"
#include "game/EntShooterPlayer.h"
#include "game/EntWeapon1.h"
#include "game/Settings.h"

namespace {

float gMainAimX, gMainAimY;

float ShooterClampUnit(float v) { return v < -1 ? -1 : v > 1 ? 1 : v; }

}  // namespace

void ShooterSetAimPoint(float x, float y) {
  gMainAimX = x;
  gMainAimY = y;
}

void HudGetAimPoint(float *x, float *y) {
  *x = gMainAimX;
  *y = gMainAimY;
}

// Buttons in a fixed order, then the left stick moves the aim by a spring-
// smoothed step of dt x deflection x its length x the speed of the
// sensitivity (0.5 at 0, 2 at 0.5, 3.5 at 1). Pad 0 starts from the
// reticle, so that mouse and stick movements add up.
void ENTSHOOTERPLAYER::UpdatePadAim(float dt) {
  if (!controlEnabled)
    return;
  ENTRETICLECURSOR1 *r = GetReticle();
  if (SLPAD *pad = padIndex >= 0 ? SlGetPad(padIndex) : nullptr) {
    if (padIndex == 0 && r)
      r->GetNormalizedPos(&aimX, &aimY);
    const uint32_t trigger = SLPAD_RTRIGGER | SLPAD_RSHOULDER;
    if (pad->pressedButtons & trigger)
      pendingShot = true;
    if (pad->releasedButtons & trigger)
      pendingShot = false;
    if (pad->pressedButtons & SLPAD_X)
      RequestReload();
    if (pad->pressedButtons & SLPAD_B)
      SwitchWeapon();
    if (pad->pressedButtons & SLPAD_A)
      RequestHunterVision();
    if (pad->buttons & (SLPAD_LTRIGGER | SLPAD_LSHOULDER))
      ZoomIn();
    for (uint32_t bit : {uint32_t(SLPAD_LTRIGGER), uint32_t(SLPAD_LSHOULDER)})
      if ((pad->prevButtons & bit) && !(pad->buttons & bit))
        ZoomOut();

    float x = pad->leftX, y = pad->leftY;
    if (settings && settings->invertCont[padIndex])
      y = -y;
    const float m = std::sqrt(x * x + y * y);
    const float k = (sensitivity - 0.5f) / 0.5f * 1.5f + 2;
    aimSpringX.SetTarget(dt * x * m * k);
    aimSpringY.SetTarget(dt * y * m * k);
    aimX = ShooterClampUnit(aimX + aimSpringX.GetValue());
    aimY = ShooterClampUnit(aimY + aimSpringY.GetValue());
    if (r)
      r->SetNormalizedPos(aimX, aimY);
    for (ENTWEAPON1 *weapon : {GetPrimaryWeapon(), GetSecondaryWeapon()})
      if (EntLiveFind(weapon))
        weapon->SetAim(aimX, aimY);
  }
  if (playerIndex == 0)
    ShooterSetAimPoint(aimX, aimY);
}
