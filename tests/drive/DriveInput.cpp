// The driver's hands: SDL events into the program's queue, and virtual game
// controllers SDL lists beside real ones.
#include <SDL2/SDL.h>

#include "app/Game.h"
#include "tests/drive/Drive.h"

namespace {

// Taps span two frames: a tap sends the press and remembers the key or button, and the next
// DriveInputFrame sends the release, so that call belongs at the start of a frame, before new
// input. Keys and mouse travel as queued SDL events, while pads set the state of virtual joysticks
// that DrivePadsAttach must have opened first.
int gHeldKey = -1;
SDL_Joystick *gPads[4];
int gHeldButton[4] = {-1, -1, -1, -1};
int gMouseX, gMouseY;

// SDL numbers windows from 1, so 0 can stand for no window found.
Uint32 DriveWindowId() {
  for (Uint32 id = 1; id < 64; id++)
    if (SDL_GetWindowFromID(id))
      return id;
  return 0;
}

void DriveKey(int scancode, bool down) {
  SDL_Event e;
  SDL_zero(e);
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = DriveWindowId();
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = SDL_Scancode(scancode);
  e.key.keysym.sym = SDL_GetKeyFromScancode(SDL_Scancode(scancode));
  SDL_PushEvent(&e);
}

}  // namespace

void DriveKeyTap(int scancode) {
  // A second tap before the next frame lets the first key go early, as only one key is remembered.
  if (gHeldKey >= 0)
    DriveKey(gHeldKey, false);
  DriveKey(scancode, true);
  gHeldKey = scancode;
}

// Nothing is remembered here, so the caller must send the release itself.
void DriveKeyHold(int scancode, bool down) { DriveKey(scancode, down); }

void DriveInputFrame() {
  if (gHeldKey >= 0)
    DriveKey(gHeldKey, false);
  gHeldKey = -1;
  for (int pad = 0; pad < 4; pad++)
    if (gHeldButton[pad] >= 0) {
      DrivePadButton(pad, gHeldButton[pad], 0);
      gHeldButton[pad] = -1;
    }
}

void DrivePadTap(int pad, int button) {
  if (pad < 0 || pad >= 4)
    return;
  if (gHeldButton[pad] >= 0)
    DrivePadButton(pad, gHeldButton[pad], 0);
  DrivePadButton(pad, button, 1);
  gHeldButton[pad] = button;
}

void DriveMouseTo(float layerX, float layerY) {
  GAME *game = GAME::Get();
  // Divides by the mouse factor and rounds: layer 301 at factor 2 gives 150.5 + 0.5, so 151. A
  // factor of zero or less counts as 1.
  int x = (int)(layerX / (game->mouseFactorX > 0 ? game->mouseFactorX : 1.0f) + 0.5f);
  int y = (int)(layerY / (game->mouseFactorY > 0 ? game->mouseFactorY : 1.0f) + 0.5f);
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = DriveWindowId();
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = x - gMouseX;
  e.motion.yrel = y - gMouseY;
  gMouseX = x;
  gMouseY = y;
  SDL_PushEvent(&e);
}

void DriveMouseClick(int button, int down) {
  SDL_Event e;
  SDL_zero(e);
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = DriveWindowId();
  e.button.button = button ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  // The click lands where DriveMouseTo last put the pointer, or at 0,0 before any move.
  e.button.x = gMouseX;
  e.button.y = gMouseY;
  SDL_PushEvent(&e);
}

int DrivePadsAttach(int count) {
  // A headless window never has the focus, without which SDL drops pad input.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  int attached = 0;
  for (int i = 0; i < count && i < 4; i++) {
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    // Stopping at the first failure keeps the attached pads numbered from 0 without gaps.
    if (index < 0 || !(gPads[i] = SDL_JoystickOpen(index)))
      break;
    SDL_JoystickSetPlayerIndex(gPads[i], i);
    attached++;
  }
  return attached;
}

void DrivePadButton(int pad, int button, int down) {
  if (pad >= 0 && pad < 4 && gPads[pad])
    SDL_JoystickSetVirtualButton(gPads[pad], button, down ? 1 : 0);
}

void DrivePadAxis(int pad, int axis, int value) {
  // Clamped before narrowing, as 40000 would otherwise wrap to -25536 and reverse the stick.
  if (pad >= 0 && pad < 4 && gPads[pad])
    SDL_JoystickSetVirtualAxis(gPads[pad], axis, Sint16(SDL_clamp(value, -32768, 32767)));
}
