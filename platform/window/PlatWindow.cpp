#include "platform/window/PlatWindowSdl.h"

#include <dlfcn.h>

#include <initializer_list>

// SDL loads and unloads the GL libraries with each window. Pinned for the
// whole run they keep their state between windows, and the leak checker can
// still name their frames (an unloaded library's allocations cannot be
// matched against its suppressions).
static void PlatWindowPinGlLibraries() {
  static bool pinned = false;
  if (pinned)
    return;
  pinned = true;
  for (const char *name : {"libEGL.so.1", "libGL.so.1", "libGLX.so.0"})
    dlopen(name, RTLD_LAZY | RTLD_GLOBAL | RTLD_NODELETE);
}

PLATWINDOW *PlatWindowCreate(const char *title, int width, int height, int flags) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return nullptr;
  if (flags & PLATWINDOW_OPENGL)
    PlatWindowPinGlLibraries();
  Uint32 sdlFlags = 0;
  if (flags & PLATWINDOW_FULLSCREEN)
    sdlFlags |= SDL_WINDOW_FULLSCREEN;
  if (flags & PLATWINDOW_HIDDEN)
    sdlFlags |= SDL_WINDOW_HIDDEN;
  if (flags & PLATWINDOW_OPENGL)
    sdlFlags |= SDL_WINDOW_OPENGL;
  SDL_Window *sdl = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     width, height, sdlFlags);
  if (!sdl) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return new PLATWINDOW{sdl, flags};
}

void PlatWindowDestroy(PLATWINDOW *window) {
  if (!window)
    return;
  SDL_DestroyWindow(window->sdl);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  delete window;
}

void PlatWindowGetClientSize(PLATWINDOW *window, int *width, int *height) {
  SDL_GetWindowSize(window->sdl, width, height);
}

void PlatWindowSetTitle(PLATWINDOW *window, const char *title) {
  SDL_SetWindowTitle(window->sdl, title);
}

void PlatWindowShow(PLATWINDOW *window, int show) {
  if (show)
    SDL_ShowWindow(window->sdl);
  else
    SDL_HideWindow(window->sdl);
}

void PlatWindowGetDesktopSize(int *width, int *height) {
  *width = 0;
  *height = 0;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    *width = mode.w;
    *height = mode.h;
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void PlatWindowHideCursor() {
  if (SDL_WasInit(SDL_INIT_VIDEO))
    SDL_ShowCursor(SDL_DISABLE);
}
