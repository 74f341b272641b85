// An X server of the test's own (Xvfb) for the real program, and what a
// test asks of it as a client: where a window is shown, a window's close
// sent the way a window manager sends it when the close box is clicked
// (WM_DELETE_WINDOW), and a player's keys and clicks (the XTEST extension,
// as the hardware would). libX11 and libXtst are loaded when first needed;
// the game's SDL brings the first, x11-utils the second.
#pragma once

#include <string>

#include "support/TestSupport.h"

// Kept: the server stays as it is between clients. Plain: as Xvfb starts
// by default, it resets once its last client leaves, and its output
// reports each client's connection and disconnection.
enum XVFBKIND { XVFB_KEPT, XVFB_PLAIN };

class XVFBSERVER {
public:
  explicit XVFBSERVER(XVFBKIND kind = XVFB_KEPT);  // waits (with a generous ceiling) until it takes clients
  ~XVFBSERVER();
  XVFBSERVER(const XVFBSERVER &) = delete;
  XVFBSERVER &operator=(const XVFBSERVER &) = delete;

  // ":N", or "" when the server could not start (its output says why).
  const std::string &Display() const { return display; }
  std::string Output() const;

private:
  TmbTempDir folder;
  std::string display;
  int pid = -1;
};

// Asks every top-level window of that title on the display to close; the
// number asked, or -1 without libX11 or the display.
int XCloseWindowsNamed(const std::string &display, const char *title);

// Where the first shown window of that title lies on the screen: true when
// there is one.
struct XWINDOWPLACE {
  int x, y, width, height;
};
bool XFindShownWindow(const std::string &display, const char *title, XWINDOWPLACE *place);
// One press and release of the key of that name ("Escape", "Return"), or of
// the left button at (x, y) of the screen: false without libXtst or the
// display.
bool XPressKey(const std::string &display, const char *keyName);
bool XClickAt(const std::string &display, int x, int y);
