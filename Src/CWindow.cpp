/*
 * Routes platform window messages to C++ objects and wraps a few window calls. Create hands the
 * object's address to the platform, StaticWindowProc stores it with the window on WM_CREATE, and
 * later messages find the object there.
 */
#include "Src/CWindow.h"

#include "platform/window/PlatWindow.h"

CWINDOW::CWINDOW() : instance(nullptr), window(nullptr) {}
CWINDOW::~CWINDOW() {}

SLWINDOW CWINDOW::Create(uint32_t, const char *className, const char *title, uint32_t style, int x, int y,
                         int width, int height, SLWINDOW, void *, SLINSTANCE newInstance) {
  instance = newInstance;
  int flags = (style & WS_VISIBLE) ? 0 : PLATWINDOW_HIDDEN;
  // The member is set only when this call returns, so a WindowProc that runs during creation must
  // use its window argument.
  window = PlatWindowCreateEx(className, title, x, y, width, height, flags, this);
  return window;
}

SLLRESULT CWINDOW::StaticWindowProc(SLWINDOW window, uint32_t message, SLWPARAM wParam, SLLPARAM lParam) {
  // Stored before the lookup below, so WM_CREATE itself already reaches the object's WindowProc.
  if (message == WM_CREATE)
    PlatWindowSetUserData(window, ((PLATCREATEINFO *)lParam)->createParam);
  CWINDOW *object = (CWINDOW *)PlatWindowGetUserData(window);
  if (object)
    return object->WindowProc(window, message, wParam, lParam);
  return PlatWindowDefProc(window, message, wParam, lParam);
}

int CWINDOW::SetText(const char *text) {
  return (int)PlatWindowSendMessage(window, WM_SETTEXT, 0, (SLLPARAM)text);
}

void CWINDOW::Show(int command) {
  if (window)
    PlatWindowShow(window, command != SW_HIDE);
}

void CWINDOW::GetClientRect(SLRECT *rect) {
  *rect = {0, 0, 0, 0};
  // Left and top stay 0, so right and bottom are the client width and height; without a window all
  // four are 0.
  if (window)
    PlatWindowGetClientSize(window, &rect->right, &rect->bottom);
}

int CWINDOW::GetWidth() {
  int width = 0, height = 0;
  if (window)
    PlatWindowGetFrameSize(window, &width, &height);
  return width;
}

int CWINDOW::GetClientWidth() {
  SLRECT rect;
  GetClientRect(&rect);
  return rect.right - rect.left;
}

int SlRegisterWindowClass(const char *className) {
  return PlatWindowRegisterClass(className, CWINDOW::StaticWindowProc);
}

SLLRESULT SlDefWindowProc(SLWINDOW window, uint32_t message, SLWPARAM wParam, SLLPARAM lParam) {
  return PlatWindowDefProc(window, message, wParam, lParam);
}
