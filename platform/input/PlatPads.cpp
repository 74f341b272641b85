/*
 * Gives SDL game controllers fixed slots and reports each as a state with button bits, triggers,
 * sticks and a packet number. PlatPadsPoll is the frame step: it moves the latches on, frees the
 * slots of unplugged pads, opens new ones and renews long rumbles. Button events reach the latches
 * through PlatPadsHandleEvent, while axes are asked of SDL when PlatPadGetState reads a slot.
 * Apart from the battery conversion, the slot calls fail until PlatPadsOpen has succeeded.
 */
#include "platform/input/PlatPads.h"

#include <cstring>

#include <SDL.h>

#include "platform/input/PlatInputSdl.h"
#include "platform/input/PlatLatch.h"

namespace {

const Uint32 kRumbleMs = 60000;       // SDL's longest rumble is a little over this
// Renewing at half the rumble's length leaves 30 seconds for a late poll before the motors would
// stop.
const Uint32 kRumbleRefreshMs = 30000;

struct ButtonBit {
  SDL_GameControllerButton button;
  uint16_t bit;
};

// An entry's position is also its latch index in PadSlot. Buttons not listed, such as the guide
// button, get -1 from PadButtonIndex and are ignored.
const ButtonBit kButtonBits[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PLATPAD_DPAD_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PLATPAD_DPAD_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PLATPAD_DPAD_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PLATPAD_DPAD_RIGHT},
    {SDL_CONTROLLER_BUTTON_START, PLATPAD_START},
    {SDL_CONTROLLER_BUTTON_BACK, PLATPAD_BACK},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PLATPAD_LEFT_THUMB},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PLATPAD_RIGHT_THUMB},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PLATPAD_LEFT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PLATPAD_RIGHT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_A, PLATPAD_A},
    {SDL_CONTROLLER_BUTTON_B, PLATPAD_B},
    {SDL_CONTROLLER_BUTTON_X, PLATPAD_X},
    {SDL_CONTROLLER_BUTTON_Y, PLATPAD_Y},
};
const int kButtons = sizeof kButtonBits / sizeof kButtonBits[0];

// A slot is free while controller is null. The instance id ties events to the slot, and low and
// high are kept so that the rumble can be sent again.
struct PadSlot {
  SDL_GameController *controller;
  SDL_JoystickID id;
  PLATPADSTATE last;
  PLATLATCH buttons[kButtons];  // in the order of kButtonBits
  uint16_t low, high;
  Uint32 rumbleSentAt;
};

bool padsOpen;
PadSlot padSlots[PLATPAD_COUNT];

PadSlot *PadSlotOf(SDL_JoystickID id) {
  for (PadSlot &slot : padSlots)
    if (slot.controller && slot.id == id)
      return &slot;
  return nullptr;
}

int PadButtonIndex(Uint8 sdlButton) {
  for (int i = 0; i < kButtons; i++)
    if (kButtonBits[i].button == sdlButton)
      return i;
  return -1;
}

// Levels the queue did not bring (a button held when the pad came) still count.
void PadFollowLevels(PadSlot &slot) {
  for (int i = 0; i < kButtons; i++)
    PlatLatchSet(&slot.buttons[i], SDL_GameControllerGetButton(slot.controller, kButtonBits[i].button));
}

// The player index SDL reports wins if that slot is free, otherwise the lowest free slot is used.
// An unset index of -1 fails the range test and takes the second path.
int PadFreeSlot(int preferred) {
  if (preferred >= 0 && preferred < PLATPAD_COUNT && !padSlots[preferred].controller)
    return preferred;
  for (int i = 0; i < PLATPAD_COUNT; i++)
    if (!padSlots[i].controller)
      return i;
  return -1;
}

void PadCloseSlot(PadSlot &slot) {
  if (slot.controller)
    SDL_GameControllerClose(slot.controller);
  slot = PadSlot();
}

void PadOpenNew() {
  int n = SDL_NumJoysticks();
  for (int device = 0; device < n; device++) {
    // Device positions shift as pads come and go, so a pad already open is recognised by its
    // instance id.
    if (!SDL_IsGameController(device) || PadSlotOf(SDL_JoystickGetDeviceInstanceID(device)))
      continue;
    int slot = PadFreeSlot(SDL_JoystickGetDevicePlayerIndex(device));
    // With every slot taken, no later device could be placed either.
    if (slot < 0)
      return;
    SDL_GameController *controller = SDL_GameControllerOpen(device);
    // Nothing is recorded for a pad that would not open, so the next poll tries it again.
    if (!controller)
      continue;
    padSlots[slot] = PadSlot();
    padSlots[slot].controller = controller;
    padSlots[slot].id = SDL_JoystickGetDeviceInstanceID(device);
  }
}

// Full-range stick value with up positive: the bitwise complement maps
// SDL's down-positive -32768..32767 exactly onto 32767..-32768.
int16_t PadFlip(Sint16 v) { return int16_t(~v); }

// Truncates to 0..255: 32767 gives 255, 16384 gives 127, and values up to 128 still give 0.
uint8_t PadTrigger(Sint16 v) { return v <= 0 ? 0 : uint8_t(v * 255 / 32767); }

void PadRead(PadSlot &slot, PLATPADSTATE *out) {
  SDL_GameController *c = slot.controller;
  PLATPADSTATE s = {};
  for (int i = 0; i < kButtons; i++)
    if (PlatLatchRead(&slot.buttons[i]))
      s.buttons |= kButtonBits[i].bit;
  s.leftTrigger = PadTrigger(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
  s.rightTrigger = PadTrigger(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
  s.thumbLX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
  s.thumbLY = PadFlip(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
  s.thumbRX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX);
  s.thumbRY = PadFlip(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY));
  // The old number is copied in before the comparison so that only a change of input can make the
  // states differ. Reading an unchanged pad therefore repeats the number.
  s.packetNumber = slot.last.packetNumber;
  if (std::memcmp(&s, &slot.last, sizeof s) != 0)
    s.packetNumber++;
  slot.last = s;
  *out = s;
}

int PadSendRumble(PadSlot &slot) {
  // The time is noted even if the send fails, so a poll retries only after the refresh interval.
  slot.rumbleSentAt = SDL_GetTicks();
  return SDL_GameControllerRumble(slot.controller, slot.low, slot.high, kRumbleMs) == 0 ? 0 : -1;
}

}  // namespace

int PlatPadsOpen() {
  // Opening again takes no second subsystem reference, which matches the single release in
  // PlatPadsClose.
  if (padsOpen)
    return 0;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    return -1;
  PlatInputQueueButtons();
  padsOpen = true;
  return 0;
}

void PlatPadsClose() {
  if (!padsOpen)
    return;
  // Controllers are closed while their subsystem is still running.
  for (PadSlot &slot : padSlots)
    PadCloseSlot(slot);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  padsOpen = false;
}

void PlatPadsPoll() {
  if (!padsOpen)
    return;
  for (PadSlot &slot : padSlots)
    for (PLATLATCH &button : slot.buttons)
      PlatLatchNextFrame(&button);
  SDL_GameControllerUpdate();
  PlatInputTakeButtons();
  // Unplugged pads leave before PadOpenNew looks for space, so a replacement can take the freed
  // slot in the same poll.
  for (PadSlot &slot : padSlots)
    if (slot.controller && !SDL_GameControllerGetAttached(slot.controller))
      PadCloseSlot(slot);
  PadOpenNew();
  for (PadSlot &slot : padSlots)
    if (slot.controller)
      PadFollowLevels(slot);
  // Silent pads are skipped. The unsigned difference stays right when the millisecond counter
  // wraps: sent at 4294967290 and checked at 30000, it gives 30006.
  for (PadSlot &slot : padSlots)
    if (slot.controller && (slot.low || slot.high) &&
        SDL_GetTicks() - slot.rumbleSentAt >= kRumbleRefreshMs)
      PadSendRumble(slot);
}

int PlatPadsHandleEvent(const SDL_Event *event) {
  if (event->type != SDL_CONTROLLERBUTTONDOWN && event->type != SDL_CONTROLLERBUTTONUP)
    return 0;
  PadSlot *slot = padsOpen ? PadSlotOf(event->cbutton.which) : nullptr;
  const int i = PadButtonIndex(event->cbutton.button);
  if (slot && i >= 0)
    PlatLatchSet(&slot->buttons[i], event->type == SDL_CONTROLLERBUTTONDOWN);
  // Button events of unknown pads are also reported as handled.
  return 1;
}

int PlatPadGetState(int slot, PLATPADSTATE *out) {
  if (!padsOpen || slot < 0 || slot >= PLATPAD_COUNT || !padSlots[slot].controller || !out)
    return -1;
  PadRead(padSlots[slot], out);
  return 0;
}

// On -1 the level is left untouched, so the caller must not rely on it.
int PlatPadBatteryFromPower(int power, float *level) {
  switch (power) {
  case SDL_JOYSTICK_POWER_EMPTY:
    *level = 0.05f;
    return 0;
  case SDL_JOYSTICK_POWER_LOW:
    *level = 0.2f;
    return 0;
  case SDL_JOYSTICK_POWER_MEDIUM:
    *level = 0.6f;
    return 0;
  case SDL_JOYSTICK_POWER_FULL:
    *level = 1.0f;
    return 0;
  default:  // unknown, wired
    return -1;
  }
}

int PlatPadGetBattery(int slot, float *level) {
  if (!padsOpen || slot < 0 || slot >= PLATPAD_COUNT || !padSlots[slot].controller || !level)
    return -1;
  SDL_Joystick *joystick = SDL_GameControllerGetJoystick(padSlots[slot].controller);
  return PlatPadBatteryFromPower(joystick ? SDL_JoystickCurrentPowerLevel(joystick) : SDL_JOYSTICK_POWER_UNKNOWN,
                                 level);
}

int PlatPadRumble(int slot, uint16_t low, uint16_t high) {
  if (!padsOpen || slot < 0 || slot >= PLATPAD_COUNT || !padSlots[slot].controller)
    return -1;
  // The levels are stored before sending, so polls keep renewing them; 0 and 0 are sent once, to
  // stop the motors, and not renewed.
  padSlots[slot].low = low;
  padSlots[slot].high = high;
  return PadSendRumble(padSlots[slot]);
}
