#include "platform/input/PlatJoysticks.h"

#include <cstdio>

#include <SDL.h>

#include "platform/input/PlatInput.h"

namespace {

enum { kHandles = 4 };

struct Joy {
  SDL_Joystick *joystick;
  bool acquired;
};

Joy joys[kHandles];

Joy *JoyFromHandle(int handle) {
  if (handle < 0 || handle >= kHandles || !joys[handle].joystick)
    return nullptr;
  return &joys[handle];
}

int32_t JoyAxis(SDL_Joystick *j, int axis) {
  if (axis >= SDL_JoystickNumAxes(j))
    return 0;
  int32_t v = SDL_JoystickGetAxis(j, axis);
  return v >= 0 ? (v * 1024 + 16383) / 32767 : -((-v * 1024 + 16384) / 32768);
}

int32_t JoyHat(SDL_Joystick *j, int hat) {
  if (hat >= SDL_JoystickNumHats(j))
    return -1;
  switch (SDL_JoystickGetHat(j, hat)) {
  case SDL_HAT_UP: return 0;
  case SDL_HAT_RIGHTUP: return 4500;
  case SDL_HAT_RIGHT: return 9000;
  case SDL_HAT_RIGHTDOWN: return 13500;
  case SDL_HAT_DOWN: return 18000;
  case SDL_HAT_LEFTDOWN: return 22500;
  case SDL_HAT_LEFT: return 27000;
  case SDL_HAT_LEFTUP: return 31500;
  default: return -1;
  }
}

}  // namespace

int PlatJoyCount() { return SDL_WasInit(SDL_INIT_JOYSTICK) ? SDL_NumJoysticks() : 0; }

int PlatJoyGetInfo(int device, PLATJOYINFO *out) {
  if (!out || device < 0 || device >= PlatJoyCount())
    return -1;
  const char *name = SDL_JoystickNameForIndex(device);
  std::snprintf(out->name, sizeof out->name, "%s", name ? name : "");
  out->isGameController = SDL_IsGameController(device) ? 1 : 0;
  return 0;
}

int PlatJoyOpen(int device) {
  if (device < 0 || device >= PlatJoyCount())
    return -1;
  for (int h = 0; h < kHandles; h++) {
    if (joys[h].joystick)
      continue;
    joys[h].joystick = SDL_JoystickOpen(device);
    joys[h].acquired = false;
    return joys[h].joystick ? h : -1;
  }
  return -1;
}

void PlatJoyClose(int handle) {
  Joy *joy = JoyFromHandle(handle);
  if (!joy)
    return;
  SDL_JoystickClose(joy->joystick);
  *joy = Joy();
}

int PlatJoyAcquire(int handle, int flag) {
  Joy *joy = JoyFromHandle(handle);
  if (!joy)
    return PLATINPUT_INVALIDARG;
  if (flag && !SDL_JoystickGetAttached(joy->joystick))
    return PLATINPUT_INPUTLOST;
  joy->acquired = flag != 0;
  return PLATINPUT_OK;
}

int PlatJoyPoll(int handle) {
  Joy *joy = JoyFromHandle(handle);
  if (!joy)
    return PLATINPUT_INVALIDARG;
  if (!joy->acquired)
    return PLATINPUT_NOTACQUIRED;
  SDL_JoystickUpdate();
  if (!SDL_JoystickGetAttached(joy->joystick)) {
    joy->acquired = false;
    return PLATINPUT_INPUTLOST;
  }
  return PLATINPUT_OK;
}

int PlatJoyGetState(int handle, PLATJOYSTATE *out) {
  Joy *joy = JoyFromHandle(handle);
  if (!joy || !out)
    return PLATINPUT_INVALIDARG;
  if (!joy->acquired)
    return PLATINPUT_NOTACQUIRED;
  SDL_Joystick *j = joy->joystick;
  *out = PLATJOYSTATE();
  int32_t *axes[] = {&out->x, &out->y, &out->z, &out->rx, &out->ry, &out->rz,
                     &out->slider[0], &out->slider[1]};
  for (int a = 0; a < 8; a++)
    *axes[a] = JoyAxis(j, a);
  for (int h = 0; h < 4; h++)
    out->pov[h] = JoyHat(j, h);
  int buttons = SDL_min(SDL_JoystickNumButtons(j), 128);
  for (int b = 0; b < buttons; b++)
    out->buttons[b] = SDL_JoystickGetButton(j, b) ? 0x80 : 0;
  return PLATINPUT_OK;
}

int PlatJoyHasRumble(int handle) {
  Joy *joy = JoyFromHandle(handle);
  return joy && SDL_JoystickHasRumble(joy->joystick) ? 1 : 0;
}
