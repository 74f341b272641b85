// CWINDOW: binds one of our windows to one object. Every window class the
// engine registers uses CWINDOW::StaticWindowProc, which hands each message
// to the object's WindowProc once WM_CREATE has stored the object in the
// window's user data; messages before that get the default handling.
#pragma once

#include "Src/SlSys.h"
#include "platform/window/PlatMessages.h"

struct SLRECT {
  int left, top, right, bottom;
};

class CWINDOW {
public:
  CWINDOW();
  virtual SLLRESULT WindowProc(SLWINDOW window, uint32_t message, SLWPARAM wParam, SLLPARAM lParam) = 0;
  virtual ~CWINDOW();  // leaves the window alone

  // The class named must have been registered with StaticWindowProc
  // (SlRegisterWindowClass). exStyle, parent and menu have no meaning here and
  // are kept for the call's shape; style WS_VISIBLE shows the window.
  SLWINDOW Create(uint32_t exStyle, const char *className, const char *title, uint32_t style, int x,
                  int y, int width, int height, SLWINDOW parent, void *menu, SLINSTANCE instance);
  static SLLRESULT StaticWindowProc(SLWINDOW window, uint32_t message, SLWPARAM wParam, SLLPARAM lParam);

  int SetText(const char *text);  // nonzero on success
  void Show(int command);         // SW_HIDE hides, anything else shows
  void GetClientRect(SLRECT *rect);
  int GetWidth();
  int GetClientWidth();
  SLWINDOW GetWindow() const { return window; }

protected:
  SLINSTANCE instance;
  SLWINDOW window;
};

// Registers a window class whose procedure is CWINDOW::StaticWindowProc.
int SlRegisterWindowClass(const char *className);
// Default handling of a message a WindowProc leaves alone.
SLLRESULT SlDefWindowProc(SLWINDOW window, uint32_t message, SLWPARAM wParam, SLLPARAM lParam);
