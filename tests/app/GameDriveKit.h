// Fixtures for the tests that run the whole program in this process from
// the build's data folder: the data folder linked beside the test program,
// a scratch save folder, and the game driven frame by frame through the
// input layer (keys pushed into SDL's event queue, as a player types them).
#pragma once

#include <string>
#include <vector>

#include "app/Game.h"
#include "support/TestSupport.h"

// The program looks for "Data" beside itself: beside this test program, a
// link to the build's data folder while the object lives (one left behind
// by a killed run is reused and removed).
class GameDataLink {
public:
  GameDataLink();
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
