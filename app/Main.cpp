// Program entry: the one game object runs from start to stop. The program
// takes no command-line options; TMB_EXIT_AFTER_FRAMES=n ends it by itself
// after n frames (unattended runs and tests), and with it
// TMB_SCREENSHOT=file writes that last frame as a TGA file.
#include <cstdlib>

#include "Src/SlLog.h"
#include "app/Game.h"
#include "platform/sys/PlatLastResort.h"
#include "platform/sys/PlatSys.h"

static GAME gGame;

int main() {
  // First of all, before anything is opened: the standard descriptors are
  // the program's, whatever the shell handed over, and SIGTERM is the last
  // resort's from the start.
  PlatSysFillStdDescriptors();
  PlatLastResortStart(SlLogLastWords);
  if (const char *frames = getenv("TMB_EXIT_AFTER_FRAMES"))
    gGame.SetFrameLimit(atoi(frames));
  gGame.SetExitScreenshot(getenv("TMB_SCREENSHOT"));
  const int result = gGame.Run() == -1 ? 1 : 0;
  PlatLastResortStop();
  return result;
}
