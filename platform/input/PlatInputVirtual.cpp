/*
 * Attaches virtual joysticks to SDL and pushes made-up keyboard and mouse events into its queue,
 * so that input code can be driven without hardware. Devices live in a fixed table whose index is
 * the id given to callers, and VirtualFromId checks that id for the device calls. An attached slot
 * holds an open joystick and one count on SDL's joystick service, both given back by
 * PlatVirtualDetach. Axis, button and hat values reach SDL's readers at its next joystick update.
 */
#include "platform/input/PlatInputVirtual.h"

#include <string>

#include <SDL.h>

#include "platform/input/PlatInputSdl.h"
#include "platform/input/PlatKeys.h"

// Axis and button numbers go to SDL unconverted, so the two numberings must agree; the last shared
// entry of each is compared here.
static_assert(int(PLATVPAD_AXIS_TRIGGERRIGHT) == int(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), "axis numbering");
static_assert(int(PLATVPAD_DPAD_RIGHT) == int(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), "button numbering");

namespace {

enum { kDevices = 8 };

struct VirtualDevice {
  // Non-null marks the slot as taken.
  SDL_Joystick *joystick;
  bool isPad;
  std::string name;
  uint16_t low, high;
  int rumbles;
  bool force;
  PLATVEFFECT effects[PLATVFORCE_SLOTS];
};

// Static, so a slot's address stays valid as the userdata SDL hands back to VirtualRumble.
VirtualDevice devices[kDevices];

int SDLCALL VirtualRumble(void *userdata, Uint16 low, Uint16 high) {
  VirtualDevice *d = static_cast<VirtualDevice *>(userdata);
  d->low = low;
  d->high = high;
  // Counts every call, also one that stops the motors or repeats the same strengths.
  d->rumbles++;
  return 0;
}

VirtualDevice *VirtualFromId(int id) {
  if (id < 0 || id >= kDevices || !devices[id].joystick)
    return nullptr;
  return &devices[id];
}

// Takes the lowest free slot, so an id is used again after its device is detached.
int VirtualAttach(SDL_VirtualJoystickDesc &desc, const char *name, bool isPad) {
  int id = 0;
  while (id < kDevices && devices[id].joystick)
    id++;
  // The table is tested first: when it is full, the joystick service is not started and there is
  // no count to give back.
  if (id == kDevices || SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
    return -1;
  VirtualDevice &d = devices[id];
  // Clears the rumble, force and effect values a former device left in the slot.
  d = VirtualDevice();
  d.name = name;
  d.isPad = isPad;
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.name = d.name.c_str();
  desc.userdata = &d;
  desc.Rumble = VirtualRumble;
  int device = SDL_JoystickAttachVirtualEx(&desc);
  if (device >= 0)
    d.joystick = SDL_JoystickOpen(device);
  // Undoes whatever succeeded, in reverse order; joystick is still null, so the slot stays free.
  if (!d.joystick) {
    if (device >= 0)
      SDL_JoystickDetachVirtual(device);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    return -1;
  }
  return id;
}

// SDL answers 0 when an event filter drops the event and a negative number on error; both become
// -1.
int PushEvent(SDL_Event &e) { return SDL_PushEvent(&e) == 1 ? 0 : -1; }

}  // namespace

int PlatVirtualPadAttach(const char *name) {
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  return VirtualAttach(desc, name, true);
}

int PlatVirtualJoyAttach(const char *name, int axes, int buttons, int hats) {
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
  desc.naxes = Uint16(axes);
  desc.nbuttons = Uint16(buttons);
  desc.nhats = Uint16(hats);
  return VirtualAttach(desc, name, false);
}

int PlatVirtualDetach(int id) {
  VirtualDevice *d = VirtualFromId(id);
  if (!d)
    return -1;
  // Read before the close, as the handle is gone afterwards.
  SDL_JoystickID instance = SDL_JoystickInstanceID(d->joystick);
  SDL_JoystickClose(d->joystick);
  d->joystick = nullptr;
  // SDL detaches by device index, which shifts as devices come and go, so the index is looked up
  // by instance id.
  for (int i = 0; i < SDL_NumJoysticks(); i++)
    if (SDL_JoystickGetDeviceInstanceID(i) == instance)
      SDL_JoystickDetachVirtual(i);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  return 0;
}

int PlatVirtualSetPlayerIndex(int id, int playerIndex) {
  VirtualDevice *d = VirtualFromId(id);
  if (!d)
    return -1;
  SDL_JoystickSetPlayerIndex(d->joystick, playerIndex);
  return 0;
}

int PlatVirtualSetAxis(int id, int axis, int value) {
  VirtualDevice *d = VirtualFromId(id);
  if (!d)
    return -1;
  // A controller's trigger reads 0..32767 scaled from the device's full
  // range; round up so that the controller reads back the value given.
  if (d->isPad && (axis == PLATVPAD_AXIS_TRIGGERLEFT || axis == PLATVPAD_AXIS_TRIGGERRIGHT))
    value = (SDL_clamp(value, 0, 32767) * 65535 + 32766) / 32767 - 32768;
  value = SDL_clamp(value, -32768, 32767);
  return SDL_JoystickSetVirtualAxis(d->joystick, axis, Sint16(value)) == 0 ? 0 : -1;
}

int PlatVirtualSetButton(int id, int button, int down) {
  VirtualDevice *d = VirtualFromId(id);
  if (!d)
    return -1;
  return SDL_JoystickSetVirtualButton(d->joystick, button, down ? 1 : 0) == 0 ? 0 : -1;
}

int PlatVirtualSetHat(int id, int hat, int angle) {
  VirtualDevice *d = VirtualFromId(id);
  if (!d)
    return -1;
  const Uint8 kHats[] = {SDL_HAT_UP, SDL_HAT_RIGHTUP, SDL_HAT_RIGHT, SDL_HAT_RIGHTDOWN,
                         SDL_HAT_DOWN, SDL_HAT_LEFTDOWN, SDL_HAT_LEFT, SDL_HAT_LEFTUP};
  Uint8 bits = SDL_HAT_CENTERED;
  // Eight steps of 4500 make a full turn: 13500 / 4500 = 3 picks right-down. Anything else, such
  // as -1, 1000 or 36000, centres the hat.
  if (angle >= 0 && angle % 4500 == 0 && angle < 36000)
    bits = kHats[angle / 4500];
  return SDL_JoystickSetVirtualHat(d->joystick, hat, bits) == 0 ? 0 : -1;
}

int PlatVirtualGetRumble(int id, uint16_t *low, uint16_t *high) {
  VirtualDevice *d = VirtualFromId(id);
  if (!d)
    return -1;
  *low = d->low;
  *high = d->high;
  // The count lets a caller notice a new rumble call even when the strengths are unchanged.
  return d->rumbles;
}

int PlatVirtualKey(int scanCode, int down, int repeat) {
  SDL_Event e;
  SDL_zero(e);
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = Uint8(repeat ? 1 : 0);
  // The scancode is the only key identity filled in; the key symbol stays 0.
  e.key.keysym.scancode = SDL_Scancode(PlatKeyToScancode(scanCode));
  return PushEvent(e);
}

int PlatVirtualMouseMove(int dx, int dy) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_MOUSEMOTION;
  // Only the relative motion is set; the absolute position stays 0.
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return PushEvent(e);
}

int PlatVirtualMouseButton(int button, int down) {
  // Indexed by our button number, which differs from SDL's: 1 is the right button here.
  const Uint8 kButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE, SDL_BUTTON_X1};
  if (button < 0 || button > 3)
    return -1;
  SDL_Event e;
  SDL_zero(e);
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = kButtons[button];
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  return PushEvent(e);
}

int PlatVirtualMouseWheel(int notches) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = notches;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  return PushEvent(e);
}

int PlatVirtualSetForce(int id, int on) {
  VirtualDevice *d = VirtualFromId(id);
  if (!d)
    return -1;
  d->force = on != 0;
  // Runs when force is turned off as well as on, so old effects never reappear.
  for (PLATVEFFECT &e : d->effects)
    e = PLATVEFFECT();
  return 0;
}

const PLATVEFFECT *PlatVirtualGetEffect(int id, int slot) {
  VirtualDevice *d = VirtualFromId(id);
  if (!d || !d->force || slot < 0 || slot >= PLATVFORCE_SLOTS)
    return nullptr;
  return &d->effects[slot];
}

// An unknown id, or a device without force, gives 0, because each slot lookup then answers null.
int PlatVirtualLiveEffects(int id) {
  int live = 0;
  for (int slot = 0; slot < PLATVFORCE_SLOTS; slot++)
    if (const PLATVEFFECT *e = PlatVirtualGetEffect(id, slot))
      live += e->live;
  return live;
}

// Searches by SDL's instance id, not by our slot id, and hands out the slot's own array, so what
// the caller writes shows up in PlatVirtualGetEffect.
PLATVEFFECT *PlatVirtualForceSlots(SDL_JoystickID instance) {
  for (VirtualDevice &d : devices)
    if (d.joystick && d.force && SDL_JoystickInstanceID(d.joystick) == instance)
      return d.effects;
  return nullptr;
}
