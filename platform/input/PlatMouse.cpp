/*
 * Sums mouse motion and wheel steps from SDL events into one shared record and follows four
 * buttons through latches. PlatMouseHandleEvent feeds the record, PlatMouseNextFrame moves the
 * latches on, and PlatMouseRead hands out the sums and restarts them. The mouse must be opened and
 * then acquired before a read succeeds.
 */
#include "platform/input/PlatMouse.h"

#include "platform/input/PlatInput.h"
#include "platform/input/PlatInputSdl.h"
#include "platform/input/PlatLatch.h"

namespace {

const int kWheelNotch = 120;

struct Mouse {
  bool open;
  bool acquired;
  PLATMOUSESTATE state;  // the sums; buttons come from the latches
  PLATLATCH buttons[4];
};

Mouse mouse;

int MouseButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
  case SDL_BUTTON_LEFT: return 0;
  case SDL_BUTTON_RIGHT: return 1;
  case SDL_BUTTON_MIDDLE: return 2;
  case SDL_BUTTON_X1: return 3;
  default: return -1;
  }
}

void MouseClearSums() { mouse.state.x = mouse.state.y = mouse.state.wheel = 0; }

}  // namespace

int PlatMouseOpen() {
  if (!SDL_WasInit(SDL_INIT_EVENTS))
    return PLATINPUT_INVALIDARG;
  mouse = Mouse();
  mouse.open = true;
  return PLATINPUT_OK;
}

void PlatMouseClose() { mouse = Mouse(); }

int PlatMouseAcquire(int flag) {
  if (!mouse.open)
    return PLATINPUT_INVALIDARG;
  // Taps while released are not replayed: a read shows what is held.
  if (flag && !mouse.acquired)
    for (PLATLATCH &button : mouse.buttons)
      PlatLatchDrop(&button);
  mouse.acquired = flag != 0;
  // Cleared on release as well as on acquire; acquiring again while acquired also discards motion
  // not yet read.
  MouseClearSums();
  return PLATINPUT_OK;
}

int PlatMouseRead(PLATMOUSESTATE *out) {
  if (!mouse.open || !out)
    return PLATINPUT_INVALIDARG;
  if (!mouse.acquired)
    return PLATINPUT_NOTACQUIRED;
  *out = mouse.state;
  for (int i = 0; i < 4; i++)
    out->buttons[i] = PlatLatchRead(&mouse.buttons[i]) ? 0x80 : 0;
  // Motions of 3 and 4 read as 7, and a read straight after gives 0, while the buttons repeat
  // within the frame.
  MouseClearSums();
  return PLATINPUT_OK;
}

void PlatMouseNextFrame() {
  for (PLATLATCH &button : mouse.buttons)
    PlatLatchNextFrame(&button);
}

int PlatMouseHandleEvent(const SDL_Event *event) {
  switch (event->type) {
  case SDL_MOUSEMOTION:
    if (mouse.acquired) {
      mouse.state.x += event->motion.xrel;
      mouse.state.y += event->motion.yrel;
    }
    return 1;
  case SDL_MOUSEWHEEL:
    if (mouse.acquired) {
      int notches = event->wheel.y;
      // A flipped wheel reports the opposite sign, so -1 is turned back and adds 120.
      if (event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
        notches = -notches;
      mouse.state.wheel += notches * kWheelNotch;
    }
    return 1;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP: {
    int i = MouseButtonIndex(event->button.button);
    // Buttons outside the four change nothing, yet the event still counts as handled.
    if (mouse.open && i >= 0)
      PlatLatchSet(&mouse.buttons[i], event->type == SDL_MOUSEBUTTONDOWN);
    return 1;
  }
  default:
    return 0;
  }
}
