// The game's windows, on SDL2. Engine code holds them as opaque pointers
// (SLWINDOW); only platform layers look inside. A window made from a
// registered class has a window procedure: the pump turns SDL events into
// the messages of PlatMessages.h and hands them to it.
#pragma once

#include "platform/window/PlatMessages.h"

struct PLATWINDOW;
typedef SLLRESULT (*PLATWNDPROC)(PLATWINDOW *window, uint32_t message, SLWPARAM wParam, SLLPARAM lParam);

enum {
  PLATWINDOW_FULLSCREEN = 1,
  PLATWINDOW_HIDDEN = 2,
  PLATWINDOW_OPENGL = 4,
};

// Starts SDL's video and creates a window with the given client size;
// null when no video driver can be had.
PLATWINDOW *PlatWindowCreate(const char *title, int width, int height, int flags);
void PlatWindowDestroy(PLATWINDOW *window);
// Why the last window or video start failed (e.g. no display could be opened).
const char *PlatWindowLastError();
// Whether the game's window could be made here: a display, and on it an
// OpenGL 2.1 context of the device's pixel format. 0, or -1 with the reason
// for PlatWindowLastError.
int PlatWindowCheckGl();
void PlatWindowGetClientSize(PLATWINDOW *window, int *width, int *height);
void PlatWindowSetTitle(PLATWINDOW *window, const char *title);
void PlatWindowGetTitle(PLATWINDOW *window, char *out, int size);  // cut to size with its terminator
void PlatWindowShow(PLATWINDOW *window, int show);

// Size of the primary desktop; 0, 0 when no video driver can be had.
void PlatWindowGetDesktopSize(int *width, int *height);

// One more hold on the display's connection (0), or none reached (-1);
// each hold is released once.
int PlatWindowHoldDisplay();
void PlatWindowReleaseDisplay();

// While one lives the program keeps its connection to the display, however
// often the looks inside (the launcher, the OpenGL check, the desktop's
// size) start and stop the video. A display server that no other client
// holds (a plain Xvfb, a kiosk's X) resets as its last connection closes
// and refuses the next for a moment, longer on a busy machine: the game's
// window would find no display. Without a display it holds nothing, and
// the looks say why as before.
class PLATDISPLAYHOLD {
public:
  PLATDISPLAYHOLD() : held(PlatWindowHoldDisplay() == 0) {}
  ~PLATDISPLAYHOLD() {
    if (held)
      PlatWindowReleaseDisplay();
  }
  PLATDISPLAYHOLD(const PLATDISPLAYHOLD &) = delete;
  PLATDISPLAYHOLD &operator=(const PLATDISPLAYHOLD &) = delete;

private:
  const bool held;
};
// Shows or hides the mouse pointer over our windows.
void PlatWindowShowCursor(int show);
// Holds the pointer where it is and gives only relative motion (on), or
// lets it go (off); the window keeps the mouse's events while held.
// 0, or -1 without a window or when the video driver refuses.
int PlatWindowHoldMouse(PLATWINDOW *window, int on);
// Keeps every key to the window (on: shortcuts of the desktop included) or
// shares the keyboard (off). 0, or -1 without a window.
int PlatWindowGrabKeyboard(PLATWINDOW *window, int on);
// Brings the window up from minimised, shows it and puts it on top.
void PlatWindowRaise(PLATWINDOW *window);
// Asks the window manager to draw attention to the window count times: a
// brief flash now, each further one once the one before is over (the pump
// starts them).
void PlatWindowFlash(PLATWINDOW *window, int count);
int PlatWindowFlashesPending(PLATWINDOW *window);

// Window classes: a name and its window procedure. 0, or -1 when the name is
// empty or taken.
int PlatWindowRegisterClass(const char *className, PLATWNDPROC proc);
int PlatWindowUnregisterClass(const char *className);
// A window of a registered class. WM_NCCREATE and WM_CREATE reach the procedure
// with lParam pointing at a PLATCREATEINFO holding createParam; a WM_CREATE
// answer of -1 (or WM_NCCREATE of 0) destroys the window and gives null.
// x or y of CW_USEDEFAULT centres the window.
PLATWINDOW *PlatWindowCreateEx(const char *className, const char *title, int x, int y, int width,
                               int height, int flags, void *createParam);
SLLRESULT PlatWindowSendMessage(PLATWINDOW *window, uint32_t message, SLWPARAM wParam, SLLPARAM lParam);
// What a procedure does with messages it leaves alone: WM_SETTEXT sets the
// title (answer 1), WM_CLOSE destroys the window, WM_NCCREATE answers 1,
// WM_NCHITTEST answers HTCLIENT for lParam 1, else HTNOWHERE.
SLLRESULT PlatWindowDefProc(PLATWINDOW *window, uint32_t message, SLWPARAM wParam, SLLPARAM lParam);
// Replaces the window's procedure; the previous one (null for a window made
// without a class). A window with a procedure gets the pump's messages.
PLATWNDPROC PlatWindowSetProc(PLATWINDOW *window, PLATWNDPROC proc);
// Resizes the client area; the pump then brings WM_SIZE.
void PlatWindowSetClientSize(PLATWINDOW *window, int width, int height);
void PlatWindowCentre(PLATWINDOW *window);  // on the desktop it is on
// The window's top-left corner on the desktop.
void PlatWindowSetPosition(PLATWINDOW *window, int x, int y);
void PlatWindowGetPosition(PLATWINDOW *window, int *x, int *y);
void PlatWindowSetUserData(PLATWINDOW *window, void *data);
void *PlatWindowGetUserData(PLATWINDOW *window);
void PlatWindowGetFrameSize(PLATWINDOW *window, int *width, int *height);  // with borders

// Takes SDL's pending events and dispatches them as messages. waitMs 0 takes
// what is there; otherwise the first event is waited for up to waitMs
// milliseconds (-1: without limit). Returns the number of events taken;
// 0 at once while no window exists. A window's close reaches that window
// alone (WM_CLOSE), also when it is the last one; SDL's quit (the session's
// end) reaches every window as WM_ENDSESSION. A signal's request to end is
// not queued: loops look at PlatLastResortSignalled.
int PlatWindowPumpMessages(int waitMs);
// Whether SDL's quit or, given a window, that window's close waits in the
// queue, for code that runs long without pumping; every event stays queued
// for the next pump. False while no window exists.
bool PlatWindowQuitPending(PLATWINDOW *closing);
