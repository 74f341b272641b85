// Inside view of PLATWINDOW for the other platform layers (graphics, input).
#pragma once

#include <SDL.h>

#include "platform/window/PlatWindow.h"

struct PLATWINDOW {
  SDL_Window *sdl;
  int flags;
  PLATWNDPROC proc;  // null for windows made without a class
  void *userData;
  int flashesLeft;       // flashes still to come, one after the other
  Uint32 nextFlashTicks;  // when the next may start
};

inline SDL_Window *PlatWindowSdl(PLATWINDOW *window) { return window ? window->sdl : nullptr; }

// The pump hands every SDL event it takes to the observer first, so the
// input layer sees keys and pads even though the pump owns the event queue.
typedef void (*PLATEVENTOBSERVER)(const SDL_Event *event);
void PlatWindowSetEventObserver(PLATEVENTOBSERVER observer);

// The filter sees every event after the observer; true keeps the event from
// the windows (a layer drawn over a window takes it).
typedef bool (*PLATEVENTFILTER)(const SDL_Event *event);
void PlatWindowSetEventFilter(PLATEVENTFILTER filter);

// The GL driver modules come with the first context and would go with the
// last: once a context exists, this keeps them loaded, so they keep their
// state between contexts and the leak checker can still name their frames.
void PlatWindowPinGlDriver();

// Settings for a software GL driver, made before the first GL window: its
// driver reads them once, when it starts.
void PlatWindowTuneSoftwareGl();

// Starts SDL's video; fails (with SDL's error set) where it reaches no
// display and falls back to a driver nobody asked for that shows nothing.
int PlatWindowStartVideo();
