// Inside view of PLATWINDOW for the other platform layers (graphics, input).
#pragma once

#include <SDL.h>

#include "platform/window/PlatWindow.h"

struct PLATWINDOW {
  SDL_Window *sdl;
  int flags;
};

inline SDL_Window *PlatWindowSdl(PLATWINDOW *window) { return window ? window->sdl : nullptr; }
