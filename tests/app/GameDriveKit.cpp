#include "GameDriveKit.h"

#include <cstdlib>
#include <filesystem>

#include "Src/SlSys.h"
#include "entity/EntBase.h"
#include "platform/input/PlatInputVirtual.h"

std::string GameBinaryDir() {
  const char *binary = getenv("TMB_BINARY_DIR");
  return binary ? binary : "";
}

GameDataLink::GameDataLink() : link(std::string(SlGetBasePath()) + "Data") {
  const std::string target = GameBinaryDir() + "/Data";
  std::error_code error;
  // A link left by a run that was killed is taken over, so it goes at the
  // end: the other application tests expect no data folder there.
  if (std::filesystem::is_symlink(link, error) && std::filesystem::read_symlink(link, error) == target) {
    made = true;
    return;
  }
  if (!std::filesystem::exists(link, error)) {
    std::filesystem::create_directory_symlink(target, link, error);
    made = !error;
  }
}

GameDataLink::~GameDataLink() {
  std::error_code error;
  if (made)
    std::filesystem::remove(link, error);
}

ScratchSaveHome::ScratchSaveHome() {
  const char *value = getenv("XDG_DATA_HOME");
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
  if (held >= 0 && --holdFrames <= 0) {
    PlatVirtualKey(held, 0, 0);
    held = -1;
  }
  ENTBASE *menu = TopMenu();
  top = menu ? menu->GetClassName() : "";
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
