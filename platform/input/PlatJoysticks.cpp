/*
 * Keeps up to four open SDL joysticks in a fixed table and turns their axes, hats and buttons into
 * raw state. Button events arrive through PlatJoyHandleEvent, a poll moves the button latches on
 * by a frame, and PlatJoyGetState reads them, so a caller opens, acquires, polls and then reads.
 * Axes and hats are not stored here but asked of SDL at each read. Effect calls go to an SDL
 * haptic device or to a virtual joystick's slots, a choice made once at open.
 */
#include "platform/input/PlatJoysticks.h"

#include <cstdio>

#include <SDL.h>

#include "platform/input/PlatInput.h"
#include "platform/input/PlatInputSdl.h"
#include "platform/input/PlatInputVirtual.h"
#include "platform/input/PlatLatch.h"

namespace {

enum { kHandles = 4, kButtons = 128 };

// A slot is free exactly while joystick is null. At most one of haptic and standIn is set, and
// both null means no force feedback.
struct Joy {
  SDL_Joystick *joystick;
  bool acquired;
  SDL_Haptic *haptic;       // null without force feedback
  bool constant;            // the haptic device plays constant forces (else rumbles)
  PLATVEFFECT *standIn;     // a virtual joystick's kept effects, instead of a device
  PLATLATCH buttons[kButtons];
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
  // Each side is scaled by its own extent and rounded to nearest, so both ends are exact: 32767
  // gives 33569791 / 32767 = 1024, and -32768 gives -(33570816 / 32768) = -1024.
  return v >= 0 ? (v * 1024 + 16383) / 32767 : -((-v * 1024 + 16384) / 32768);
}

int32_t JoyHat(SDL_Joystick *j, int hat) {
  // A hat the device lacks must read as centred, since 0 would mean pushed up.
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

const unsigned kForceKinds = SDL_HAPTIC_CONSTANT | SDL_HAPTIC_LEFTRIGHT;

void JoyOpenForce(Joy *joy) {
  joy->standIn = PlatVirtualForceSlots(SDL_JoystickInstanceID(joy->joystick));
  // The haptic subsystem is started last in this test, so leaving early never owes an
  // SDL_QuitSubSystem.
  if (joy->standIn || SDL_JoystickIsHaptic(joy->joystick) != 1 || SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0)
    return;
  joy->haptic = SDL_HapticOpenFromJoystick(joy->joystick);
  const unsigned kinds = joy->haptic ? SDL_HapticQuery(joy->haptic) : 0;
  // One of the two kinds is enough. A device that failed to open or plays neither gives back the
  // subsystem reference taken above.
  if (!(kinds & kForceKinds)) {
    if (joy->haptic)
      SDL_HapticClose(joy->haptic);
    joy->haptic = nullptr;
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return;
  }
  joy->constant = (kinds & SDL_HAPTIC_CONSTANT) != 0;
}

void JoyCloseForce(Joy *joy) {
  if (joy->haptic) {
    SDL_HapticClose(joy->haptic);  // its effects go with it
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }
  joy->haptic = nullptr;
  // The slots are only let go of here; their contents are neither cleared nor freed.
  joy->standIn = nullptr;
}

// A finite value within a range SDL's directions hold; 0 for no number.
float JoyFinite(float v) { return v == v ? SDL_clamp(v, -1e6f, 1e6f) : 0.0f; }

// The force as a device can take it: strength 0..1, a finite direction.
PLATJOYFORCE JoyForceHeld(const PLATJOYFORCE &force) {
  // A strength that is no number fails the comparison and becomes 0, as a negative one does.
  return {force.strength > 0 ? SDL_min(force.strength, 1.0f) : 0.0f, JoyFinite(force.x), JoyFinite(force.y),
          force.milliseconds};
}

SDL_HapticEffect JoyForceEffect(bool constant, const PLATJOYFORCE &asked) {
  SDL_HapticEffect effect;
  SDL_zero(effect);
  const PLATJOYFORCE force = JoyForceHeld(asked);
  const float strength = force.strength;
  const Uint32 length = force.milliseconds ? force.milliseconds : SDL_HAPTIC_INFINITY;
  if (!constant) {
    effect.type = SDL_HAPTIC_LEFTRIGHT;
    effect.leftright.length = length;
    // Both motors get the same level; strength 0.5 gives 32767 after truncation.
    effect.leftright.large_magnitude = effect.leftright.small_magnitude = Uint16(strength * 65535);
    return effect;
  }
  effect.type = SDL_HAPTIC_CONSTANT;
  effect.constant.direction.type = SDL_HAPTIC_CARTESIAN;
  const float x = force.x, y = force.y;
  const bool none = x == 0 && y == 0;
  // SDL takes whole numbers, so three decimals are kept: 0.25 becomes 250. The clamp to a million
  // in JoyFinite keeps the product at 1000000000, inside Sint32.
  effect.constant.direction.dir[0] = none ? 0 : Sint32(x * 1000);
  effect.constant.direction.dir[1] = none ? -1 : Sint32(y * 1000);
  effect.constant.length = length;
  effect.constant.level = Sint16(strength * 32767);
  return effect;
}

// Every effect call passes through here. Once it returns a joystick without haptic, standIn is
// known to be set, so callers use it unchecked.
Joy *JoyWithForce(int handle) {
  Joy *joy = JoyFromHandle(handle);
  return joy && (joy->haptic || joy->standIn) ? joy : nullptr;
}

PLATVEFFECT *JoyStandInEffect(Joy *joy, int effect) {
  if (effect < 0 || effect >= PLATVFORCE_SLOTS || !joy->standIn[effect].live)
    return nullptr;
  return &joy->standIn[effect];
}

}  // namespace

// Before the joystick subsystem runs the count is 0, which makes PlatJoyGetInfo and PlatJoyOpen
// refuse every index.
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
    // Resetting first means that a refused open leaves joystick null and the slot free.
    joys[h] = Joy();
    joys[h].joystick = SDL_JoystickOpen(device);
    if (!joys[h].joystick)
      return -1;
    JoyOpenForce(&joys[h]);
    return h;
  }
  return -1;
}

void PlatJoyClose(int handle) {
  Joy *joy = JoyFromHandle(handle);
  if (!joy)
    return;
  // The haptic device was opened from this joystick, so it is closed before it.
  JoyCloseForce(joy);
  SDL_JoystickClose(joy->joystick);
  *joy = Joy();
}

int PlatJoyAcquire(int handle, int flag) {
  Joy *joy = JoyFromHandle(handle);
  if (!joy)
    return PLATINPUT_INVALIDARG;
  // Only acquiring needs the device attached; an unplugged joystick can still be released.
  if (flag && !SDL_JoystickGetAttached(joy->joystick))
    return PLATINPUT_INPUTLOST;
  // Taps while released are not replayed: a read shows what is held.
  if (flag && !joy->acquired)
    for (PLATLATCH &button : joy->buttons)
      PlatLatchDrop(&button);
  joy->acquired = flag != 0;
  return PLATINPUT_OK;
}

int PlatJoyPoll(int handle) {
  Joy *joy = JoyFromHandle(handle);
  if (!joy)
    return PLATINPUT_INVALIDARG;
  if (!joy->acquired)
    return PLATINPUT_NOTACQUIRED;
  // Levels the last frame read stop holding before new changes come in, so a fresh press can show
  // in this very poll.
  for (PLATLATCH &button : joy->buttons)
    PlatLatchNextFrame(&button);
  SDL_JoystickUpdate();
  PlatInputTakeButtons();
  if (!SDL_JoystickGetAttached(joy->joystick)) {
    // Later polls report PLATINPUT_NOTACQUIRED until an acquire succeeds again.
    joy->acquired = false;
    return PLATINPUT_INPUTLOST;
  }
  // Levels the queue did not bring (a button held when it was opened) still count.
  const int buttons = SDL_min(SDL_JoystickNumButtons(joy->joystick), int(kButtons));
  // PlatLatchSet ignores a level equal to the last one it was given, so a change already brought
  // by an event is not counted twice.
  for (int b = 0; b < buttons; b++)
    PlatLatchSet(&joy->buttons[b], SDL_JoystickGetButton(joy->joystick, b));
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
  // Reading marks the latches seen, which lets the next poll move them on; a second read before
  // that poll returns the same buttons.
  for (int b = 0; b < kButtons; b++)
    out->buttons[b] = PlatLatchRead(&joy->buttons[b]) ? 0x80 : 0;
  return PLATINPUT_OK;
}

int PlatJoyHandleEvent(const SDL_Event *event) {
  if (event->type != SDL_JOYBUTTONDOWN && event->type != SDL_JOYBUTTONUP)
    return 0;
  // The loop does not stop at a match, so two handles on one device both follow the button.
  // Changes are latched even while the handle is not acquired.
  for (Joy &joy : joys)
    if (joy.joystick && SDL_JoystickInstanceID(joy.joystick) == event->jbutton.which &&
        event->jbutton.button < kButtons)
      PlatLatchSet(&joy.buttons[event->jbutton.button], event->type == SDL_JOYBUTTONDOWN);
  return 1;
}

int PlatJoyHasForce(int handle) { return JoyWithForce(handle) ? 1 : 0; }

int PlatJoyForceNew(int handle, const PLATJOYFORCE *force) {
  Joy *joy = JoyWithForce(handle);
  if (!joy || !force)
    return -1;
  if (joy->haptic) {
    SDL_HapticEffect effect = JoyForceEffect(joy->constant, *force);
    return SDL_HapticNewEffect(joy->haptic, &effect);
  }
  for (int n = 0; n < PLATVFORCE_SLOTS; n++)
    if (!joy->standIn[n].live) {
      // The effect starts live but not running, and its slot index serves as the effect number.
      joy->standIn[n] = {1, 0, 0, JoyForceHeld(*force)};
      return n;
    }
  return -1;
}

int PlatJoyForceSet(int handle, int effect, const PLATJOYFORCE *force) {
  Joy *joy = JoyWithForce(handle);
  if (!joy || !force)
    return -1;
  if (joy->haptic) {
    SDL_HapticEffect update = JoyForceEffect(joy->constant, *force);
    return SDL_HapticUpdateEffect(joy->haptic, effect, &update) == 0 ? 0 : -1;
  }
  PLATVEFFECT *kept = JoyStandInEffect(joy, effect);
  if (!kept)
    return -1;
  // Only the force changes; a running effect stays running with its iterations.
  kept->force = JoyForceHeld(*force);
  return 0;
}

int PlatJoyForceRun(int handle, int effect, int iterations) {
  Joy *joy = JoyWithForce(handle);
  if (!joy || iterations == 0)
    return -1;
  const Uint32 times = iterations > 0 ? Uint32(iterations) : SDL_HAPTIC_INFINITY;
  if (joy->haptic)
    return SDL_HapticRunEffect(joy->haptic, effect, times) == 0 ? 0 : -1;
  PLATVEFFECT *kept = JoyStandInEffect(joy, effect);
  if (!kept)
    return -1;
  kept->running = 1;
  // The count is kept as the caller gave it, so an endless run shows as a negative number.
  kept->iterations = iterations;
  return 0;
}

int PlatJoyForceStop(int handle, int effect) {
  Joy *joy = JoyWithForce(handle);
  if (!joy)
    return -1;
  if (joy->haptic)
    return SDL_HapticStopEffect(joy->haptic, effect) == 0 ? 0 : -1;
  PLATVEFFECT *kept = JoyStandInEffect(joy, effect);
  if (!kept)
    return -1;
  kept->running = 0;
  return 0;
}

void PlatJoyForceFree(int handle, int effect) {
  Joy *joy = JoyWithForce(handle);
  // A negative number on a haptic joystick falls to the branch below, where JoyStandInEffect
  // rejects it before touching the null standIn.
  if (joy && joy->haptic && effect >= 0)
    SDL_HapticDestroyEffect(joy->haptic, effect);
  else if (PLATVEFFECT *kept = joy ? JoyStandInEffect(joy, effect) : nullptr)
    *kept = PLATVEFFECT();
}
