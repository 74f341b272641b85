// Inside view of the input layer for the window's event loop and the other
// platform layers: the loop hands every SDL event it takes to
// PlatInputHandleEvent, on the window thread, before its own handling.
#pragma once

#include <SDL.h>

// 1 when the event was keyboard or mouse input (it still may be used by
// the window layer too, e.g. for mouse positions and characters).
int PlatInputHandleEvent(const SDL_Event *event);

int PlatKbdHandleEvent(const SDL_Event *event);

struct PLATVEFFECT;
// The effect slots (PLATVFORCE_SLOTS) of a virtual joystick given force
// feedback; null for every other joystick.
PLATVEFFECT *PlatVirtualForceSlots(SDL_JoystickID instance);
int PlatMouseHandleEvent(const SDL_Event *event);
