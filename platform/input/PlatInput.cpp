#include "platform/input/PlatInputSdl.h"
#include "platform/input/PlatInput.h"
#include "platform/window/PlatWindowSdl.h"

static int platInputOpens;

static void PlatInputObserveEvent(const SDL_Event *event) { PlatInputHandleEvent(event); }
static bool platInputJoysticks;  // we hold SDL's joystick service

int PlatInputOpen() {
  if (platInputOpens == 0) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
      return -1;
    // Joysticks are polled, not queued: their events would only pile up in a
    // queue nobody reads. A missing joystick service leaves keyboard and mouse.
    platInputJoysticks = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    if (platInputJoysticks)
      SDL_JoystickEventState(SDL_IGNORE);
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
  return PlatKbdHandleEvent(event) | PlatMouseHandleEvent(event);
}

void PlatInputPump() {
  if (!SDL_WasInit(SDL_INIT_EVENTS))
    return;
  SDL_PumpEvents();
  SDL_Event events[32];
  const SDL_EventType ranges[][2] = {{SDL_KEYDOWN, SDL_KEYUP}, {SDL_MOUSEMOTION, SDL_MOUSEWHEEL}};
  for (const auto &range : ranges) {
    int n;
    while ((n = SDL_PeepEvents(events, 32, SDL_GETEVENT, range[0], range[1])) > 0)
      for (int i = 0; i < n; i++)
        PlatInputHandleEvent(&events[i]);
  }
}
