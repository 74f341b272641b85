// Inside view of the input layer for the window's event loop and the other
// platform layers: the loop hands every SDL event it takes to
// PlatInputHandleEvent, on the window thread, before its own handling.
#pragma once

#include <SDL.h>

// 1 when the event was keyboard, mouse or joystick button input (it still
// may be used by the window layer too, e.g. for mouse positions and
// characters).
int PlatInputHandleEvent(const SDL_Event *event);

int PlatKbdHandleEvent(const SDL_Event *event);
int PlatMouseHandleEvent(const SDL_Event *event);
int PlatPadsHandleEvent(const SDL_Event *event);  // controller buttons
int PlatJoyHandleEvent(const SDL_Event *event);   // joystick buttons
void PlatKbdNextFrame();
void PlatMouseNextFrame();

// Joystick and controller buttons through SDL's queue (see PlatInput.cpp):
// turned on by whoever opens SDL's joysticks, taken after each poll.
void PlatInputQueueButtons();
void PlatInputTakeButtons();

struct PLATVEFFECT;
// The effect slots (PLATVFORCE_SLOTS) of a virtual joystick given force
// feedback; null for every other joystick.
PLATVEFFECT *PlatVirtualForceSlots(SDL_JoystickID instance);
