// Program entry: the one game object runs from start to stop. The program
// takes no command-line options; TMB_EXIT_AFTER_FRAMES=n ends it by itself
// after n frames (unattended runs and tests), and with it
// TMB_SCREENSHOT=file writes that last frame as a TGA file.
#include <cstdlib>

#include "app/Game.h"

static GAME gGame;

int main() {
  if (const char *frames = getenv("TMB_EXIT_AFTER_FRAMES"))
    gGame.SetFrameLimit(atoi(frames));
  gGame.SetExitScreenshot(getenv("TMB_SCREENSHOT"));
  return gGame.Run() == -1 ? 1 : 0;
}
