// An X server of the test's own (Xvfb) for the real program, and the one
// thing a test asks of it as a client: a window's close, sent the way a
// window manager sends it when the close box is clicked (WM_DELETE_WINDOW).
// libX11 is loaded when first needed; the game's SDL brings it already.
#pragma once

#include <string>

#include "support/TestSupport.h"

class XVFBSERVER {
public:
  XVFBSERVER();  // waits (with a generous ceiling) until it takes clients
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
