// Fixtures for the tests that run the whole program in this process from
// the build's data folder: the data folder linked beside the test program,
// a scratch save folder, and the game driven frame by frame through the
// input layer (keys pushed into SDL's event queue, as a player types them).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "support/TestSupport.h"

// The program looks for "Data" beside itself: beside this test program, a
// link to the build's data folder (or the folder given) while the object
// lives (one left behind by a killed run is reused and removed).
class GameDataLink {
public:
  GameDataLink();
  explicit GameDataLink(const std::string &target);
  ~GameDataLink();
  GameDataLink(const GameDataLink &) = delete;
  GameDataLink &operator=(const GameDataLink &) = delete;

private:
  std::string link;
  bool made = false;
};

// XDG_DATA_HOME points into a scratch folder while the object lives, so the
// save folder starts empty; the old value comes back after.
class ScratchSaveHome {
public:
  ScratchSaveHome();
  ~ScratchSaveHome();

private:
  TmbTempDir home;
  std::string old;
  bool had = false;
};

// The build's folder (TMB_BINARY_DIR), "" when the test runs without it.
std::string GameBinaryDir();
// "tests/artefacts/<name>" in the build folder, its folder made and an old
// file of that name removed.
std::string GameArtefact(const char *name);

// The game with a hook that runs before each frame's update. A key pressed
// with PressKey goes down now and up at the start of the next frame.
class DRIVENGAME : public GAME {
public:
  void Update() override;
  virtual void Drive() = 0;

  // The newest menu under "Menus" (the screen on top), or null.
  ENTBASE *TopMenu() const;
  void PressKey(int scanCode);
  // Holds a key down for frames frames.
  void HoldKey(int scanCode, int frames);
  bool KeyDown() const { return held >= 0; }

  std::vector<std::string> screens;  // every change of the top screen
  std::string top;                   // its class name now
  int frame = 0;

private:
  int held = -1, holdFrames = 0;
};

// The screens seen, joined with spaces.
std::string GameScreensSeen(const DRIVENGAME &game);

enum {
  KEY_ESC = 1,
  KEY_TAB = 15,
  KEY_ENTER = 28,
  KEY_UP = 200,
  KEY_LEFT = 203,
  KEY_RIGHT = 205,
  KEY_DOWN = 208,
  PRESS_GAP = 4,  // frames from one key press to the next (a key acts two frames on)
};

// One step on a screen: press the control with this id (the focus moved
// there first), press a key, hold a key, or run a check; a check that
// returns false is run again next frame (the step waits).
struct STEP {
  enum Kind { BUTTON, KEY, HOLD, CHECK } kind;
  int value = 0, frames = 0;
  std::function<bool()> check;
};

STEP Button(int id);
STEP Key(int scanCode);
STEP Hold(int scanCode, int frames);
STEP Check(std::function<bool()> check);

// The steps taken while a screen of this class is on top.
struct SCENE {
  const char *screen;
  std::vector<STEP> steps;
};

// A game played through a list of scenes in order, as a player would: on
// each scene's screen its steps run one after another; a screen that has
// no scene of its own is passed (PassKey) or waited out. Once the last
// scene is done (or a step sets finished), the game stops two frames on.
class SCENEGAME : public DRIVENGAME {
public:
  bool finished = false;
  std::string stuck;  // the last scene and step begun

protected:
  std::deque<SCENE> scenes;
  // The key for a screen the player only goes through; -1 to wait.
  virtual int PassKey() const;
  // The key that brings the focus one step nearer to the control id (a
  // breadth-first walk over where the arrows lead); -1 when no path.
  int KeyTowards(int id) const;

private:
  void Drive() override;
  bool RunStep(const STEP &step);

  size_t stepIndex = 0;
  int lastPress = 0;
};
