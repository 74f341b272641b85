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

// Every GL context of the program is made here. SDL loads the GL libraries
// and the driver with a context and unloads them with the last one; a
// driver unloaded loses its state, and what it still holds on the heap is
// reported as leaked by a module nobody can name (the display check at the
// first start made and dropped one). So the libraries are pinned before the
// first context and the driver modules as soon as one exists, for the run.
SDL_GLContext PlatWindowCreateGlContext(SDL_Window *window);
// Before a window for GL is made: the libraries SDL would load with it.
void PlatWindowPinGlLibraries();

// Settings for a software GL driver, made before the first GL window: its
// driver reads them once, when it starts.
void PlatWindowTuneSoftwareGl();

// Starts SDL's video; fails (with SDL's error set) where it reaches no
// display and falls back to a driver nobody asked for that shows nothing.
// On X, from then on an X error about a window that is gone is dropped
// instead of ending the process.
int PlatWindowStartVideo();
