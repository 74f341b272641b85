#include "platform/input/PlatInput.h"

#include <initializer_list>

#include "platform/input/PlatInputSdl.h"
#include "platform/window/PlatWindowSdl.h"

static int platInputOpens;

static void PlatInputObserveEvent(const SDL_Event *event) { PlatInputHandleEvent(event); }
static bool platInputJoysticks;  // we hold SDL's joystick service

int PlatInputOpen() {
  if (platInputOpens == 0) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
      return -1;
    // A missing joystick service leaves keyboard and mouse.
    platInputJoysticks = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    if (platInputJoysticks)
      PlatInputQueueButtons();
    // The window's pump owns the event queue: it shows us every event first.
    PlatWindowSetEventObserver(PlatInputObserveEvent);
  }
  platInputOpens++;
  return 0;
}

void PlatInputClose() {
  if (platInputOpens == 0 || --platInputOpens > 0)
    return;
  PlatWindowSetEventObserver(nullptr);
  if (platInputJoysticks)
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  platInputJoysticks = false;
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

int PlatInputHandleEvent(const SDL_Event *event) {
  return PlatKbdHandleEvent(event) | PlatMouseHandleEvent(event) | PlatPadsHandleEvent(event) |
         PlatJoyHandleEvent(event);
}

// Joysticks are polled for their axes, but a button's press and release
// may both come within one poll: only the queue keeps the press. Hats go
// through the queue too, as SDL's controllers make d-pad buttons of them.
// Axis and device events stay off: they would only pile up.
void PlatInputQueueButtons() {
  SDL_JoystickEventState(SDL_IGNORE);
  SDL_GameControllerEventState(SDL_IGNORE);
  for (Uint32 type : {SDL_JOYHATMOTION, SDL_JOYBUTTONDOWN, SDL_JOYBUTTONUP, SDL_CONTROLLERBUTTONDOWN,
                      SDL_CONTROLLERBUTTONUP})
    SDL_EventState(type, SDL_ENABLE);
}

static void PlatInputTake(Uint32 first, Uint32 last) {
  SDL_Event events[32];
  int n;
  while ((n = SDL_PeepEvents(events, 32, SDL_GETEVENT, first, last)) > 0)
    for (int i = 0; i < n; i++)
      PlatInputHandleEvent(&events[i]);
}

void PlatInputTakeButtons() {
  PlatInputTake(SDL_JOYHATMOTION, SDL_JOYBUTTONUP);
  PlatInputTake(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP);
}

void PlatInputNextFrame() {
  PlatKbdNextFrame();
  PlatMouseNextFrame();
}

void PlatInputPump() {
  if (!SDL_WasInit(SDL_INIT_EVENTS))
    return;
  SDL_PumpEvents();
  PlatInputTake(SDL_KEYDOWN, SDL_KEYUP);
  PlatInputTake(SDL_MOUSEMOTION, SDL_MOUSEWHEEL);
  PlatInputTakeButtons();
}
