// The one game window, on SDL2. Engine code holds it as an opaque pointer
// (SLWINDOW); only platform layers look inside.
#pragma once

struct PLATWINDOW;

enum {
  PLATWINDOW_FULLSCREEN = 1,
  PLATWINDOW_HIDDEN = 2,
  PLATWINDOW_OPENGL = 4,
};

// Starts SDL's video and creates a window with the given client size;
// null when no video driver can be had.
PLATWINDOW *PlatWindowCreate(const char *title, int width, int height, int flags);
void PlatWindowDestroy(PLATWINDOW *window);
void PlatWindowGetClientSize(PLATWINDOW *window, int *width, int *height);
void PlatWindowSetTitle(PLATWINDOW *window, const char *title);
void PlatWindowShow(PLATWINDOW *window, int show);

// Size of the primary desktop; 0, 0 when no video driver can be had.
void PlatWindowGetDesktopSize(int *width, int *height);
// Hides the mouse pointer over our windows.
void PlatWindowHideCursor();
