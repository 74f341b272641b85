/*
 * Runs the whole game inside a test and plays it through key presses. GameDataLink and
 * ScratchSaveHome arrange the folders for as long as they live. On each frame DRIVENGAME lets go
 * of a key that is due, notes the top screen, calls Drive and then updates the game. SCENEGAME's
 * Drive works through its queue of scenes, at most one step a frame, and finds its way to a button
 * by searching the arrow links between controls.
 */
#include "GameDriveKit.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include "Src/SlEvent.h"
#include "Src/SlSys.h"
#include "entity/EntBase.h"
#include "gui/Ctl3Base.h"
#include "menus/MenuKeyboardBase.h"
#include "platform/input/PlatInputVirtual.h"

std::string GameBinaryDir() {
  const char *binary = getenv("TMB_BINARY_DIR");
  return binary ? binary : "";
}

GameDataLink::GameDataLink() : GameDataLink(GameBinaryDir() + "/Data") {}

GameDataLink::GameDataLink(const std::string &target) : link(std::string(SlGetBasePath()) + "Data") {
  std::error_code error;
  // A link left by a run that was killed is taken over, so it goes at the
  // end: the other application tests expect no data folder there.
  if (std::filesystem::is_symlink(link, error) && std::filesystem::read_symlink(link, error) == target) {
    made = true;
    return;
  }
  // Anything already there, such as a real folder, is left alone; made then stays false and the
  // destructor does not touch it.
  if (!std::filesystem::exists(link, error)) {
    std::filesystem::create_directory_symlink(target, link, error);
    made = !error;
  }
}

GameDataLink::~GameDataLink() {
  std::error_code error;
  // Removes the link itself, not the folder it leads to.
  if (made)
    std::filesystem::remove(link, error);
}

ScratchSaveHome::ScratchSaveHome() {
  const char *value = getenv("XDG_DATA_HOME");
  // Kept apart from the text so that a variable set to nothing comes back as set, not as missing.
  had = value != nullptr;
  old = value ? value : "";
  setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
}

ScratchSaveHome::~ScratchSaveHome() {
  if (had)
    setenv("XDG_DATA_HOME", old.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

std::string GameArtefact(const char *name) {
  const std::string folder = GameBinaryDir() + "/tests/artefacts";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::string path = folder + "/" + name;
  std::filesystem::remove(path, error);
  return path;
}

void DRIVENGAME::Update() {
  ++frame;
  // The count falls before the test, so a press of one frame is released by the next update, and
  // HoldKey with 3 by the third.
  if (held >= 0 && --holdFrames <= 0) {
    PlatVirtualKey(held, 0, 0);
    held = -1;
  }
  ENTBASE *menu = TopMenu();
  top = menu ? menu->GetClassName() : "";
  // Only a change is recorded, but a screen that comes back after another is listed again. Frames
  // with no menu add nothing.
  if (!top.empty() && (screens.empty() || screens.back() != top))
    screens.push_back(top);
  Drive();
  GAME::Update();
}

ENTBASE *DRIVENGAME::TopMenu() const {
  ENTBASE *last = nullptr;
  for (ENTBASE *m = menus ? menus->GetChild() : nullptr; m; m = m->GetNext())
    last = m;
  return last;
}

void DRIVENGAME::PressKey(int scanCode) { HoldKey(scanCode, 1); }

void DRIVENGAME::HoldKey(int scanCode, int frames) {
  // Only one key is remembered, so the earlier one is let go first; otherwise nothing would ever
  // release it.
  if (held >= 0)
    PlatVirtualKey(held, 0, 0);
  PlatVirtualKey(scanCode, 1, 0);
  held = scanCode;
  holdFrames = frames;
}

std::string GameScreensSeen(const DRIVENGAME &game) {
  std::string seen;
  for (const std::string &s : game.screens)
    seen += s + " ";
  return seen;
}

STEP Button(int id) { return {STEP::BUTTON, id, 0, nullptr}; }
STEP Key(int scanCode) { return {STEP::KEY, scanCode, 0, nullptr}; }
STEP Hold(int scanCode, int frames) { return {STEP::HOLD, scanCode, frames, nullptr}; }
STEP Check(std::function<bool()> check) { return {STEP::CHECK, 0, 0, std::move(check)}; }

int SCENEGAME::KeyTowards(int id) const {
  const CTL3BASE *focus = Ctl3GetFocus();
  if (!focus)
    return KEY_DOWN;
  // Each control reached is stored with the first arrow pressed on the way to it. If down leads
  // from the focus to B and right from B to C, C is stored with KEY_DOWN. The focus has 0, which
  // is the answer when it is the target already.
  std::map<const CTL3BASE *, int> firstKey = {{focus, 0}};
  std::deque<const CTL3BASE *> todo = {focus};
  while (!todo.empty()) {
    const CTL3BASE *c = todo.front();
    todo.pop_front();
    if (c->id == id)
      return firstKey[c];
    const std::pair<const CTL3BASE *, int> links[] = {{c->NavTarget(SL_MENUDOWN), KEY_DOWN},
                                                      {c->NavTarget(SL_MENUUP), KEY_UP},
                                                      {c->NavTarget(SL_MENURIGHT), KEY_RIGHT},
                                                      {c->NavTarget(SL_MENULEFT), KEY_LEFT}};
    // Skipping controls already stored keeps the shortest way and ends the search where the links
    // run in a circle.
    for (const auto &link : links)
      if (link.first && !firstKey.count(link.first)) {
        firstKey[link.first] = c == focus ? link.second : firstKey[c];
        todo.push_back(link.first);
      }
  }
  return -1;
}

int SCENEGAME::PassKey() const {
  // The loading screen accepts once the world is loaded; the round intro
  // hands the round over; the high-score name keeps the name it offers.
  // Any other screen is waited for: one the player chose a button on may
  // still be on top for a frame.
  if (top == "MenuLoadScript" || top == "MenuRoundIntro")
    return KEY_ESC;
  if (top == "MenuTitleCard" || top == "MenuSplashStart" || top == "MenuHighScore" || top == "MenuAchieveNotice" ||
      top == "MenuUnlockNotice" || top == "MenuWeaponChange")
    return KEY_ENTER;
  if (top == "MenuHighScoreName") {
    const CTL3BASE *focus = Ctl3GetFocus();
    return focus && focus->id == VKEY_DONE ? KEY_ENTER : KeyTowards(VKEY_DONE);
  }
  return -1;
}

bool SCENEGAME::RunStep(const STEP &step) {
  switch (step.kind) {
  case STEP::CHECK:
    return step.check();
  case STEP::KEY:
    PressKey(step.value);
    return true;
  case STEP::HOLD:
    HoldKey(step.value, step.frames);
    return true;
  case STEP::BUTTON: {
    const CTL3BASE *focus = Ctl3GetFocus();
    if (focus && focus->id == step.value) {
      PressKey(KEY_ENTER);
      return true;
    }
    const int key = KeyTowards(step.value);
    if (key >= 0)
      PressKey(key);
    // The button was not pressed yet, only the focus moved, so the same step runs again until the
    // focus has arrived.
    return false;
  }
  }
  return false;
}

void SCENEGAME::Drive() {
  // A press at frame 10 lets the next one come at frame 14 at the earliest, and not while a key is
  // still down.
  if (finished || KeyDown() || frame - lastPress < PRESS_GAP)
    return;
  // stepIndex is kept here, so a scene interrupted by another screen goes on where it was.
  if (scenes.empty() || top != scenes.front().screen) {
    const int key = PassKey();
    if (key >= 0) {
      PressKey(key);
      lastPress = frame;
    }
    return;
  }
  // Written before the step runs, so a game that never finishes leaves the name of the step it
  // waits on.
  stuck = std::string(scenes.front().screen) + " step " + std::to_string(stepIndex);
  const SCENE &scene = scenes.front();
  const STEP &step = scene.steps[stepIndex];
  const bool done = RunStep(step);
  // A check presses nothing, so the step after it need not wait for the gap.
  if (step.kind != STEP::CHECK)
    lastPress = frame;
  if (done && ++stepIndex >= scene.steps.size()) {
    // The references scene and step end with this call and must not be used below it.
    scenes.pop_front();
    stepIndex = 0;
    finished = finished || scenes.empty();
  }
  if (finished)
    SetFrameLimit(GetFrameCount() + 2);
}
