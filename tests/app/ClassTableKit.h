// Every class a script can create, as the game publishes them (the class
// tables of app/Game.cpp), each with a recipe for its largest making: every
// instance property at its largest value, string properties naming the
// largest real data file the shipped world files give that key, and every
// command of its table. The game's classes are registered on a copy of the
// build's data folder (a command may write a file), with the scripts' tables
// open and the game's entity tree made, on the recording device.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "AppTestKit.h"
#include "GameDriveKit.h"
#include "app/Game.h"
#include "entity/EntClasses.h"
#include "support/TestSupport.h"

class ENTBASE;

struct CLASSRECIPE {
  struct Setting {
    int type;  // VT_INT, VT_FLOAT, VT_BOOL or VT_STRING
    std::string key;
    std::string text;  // the data file of a string
  };
  std::string name;  // as registered
  EntClassProc proc = nullptr;
  bool menu = false;  // made under the menus, else in the world
  std::vector<Setting> settings;
  std::vector<std::string> commands;
};

enum : int { CLASS_LARGEST_INT = 1 << 30 };
constexpr float CLASS_LARGEST_FLOAT = 1e9f;

// Every published class with whether it is a menu or a control.
struct PUBLISHEDCLASS {
  const ENTCLASSGLOBAL *entry;
  bool menu;
};
std::vector<PUBLISHEDCLASS> ClassTablePublished();

// The recipe's settings written to an entity, as a script's calls would.
void ClassRecipeApply(const CLASSRECIPE &recipe, ENTBASE *entity);

class ClassTableTest : public AppDeviceTest {
protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // The recipe of a class: its properties read from one entity made and
  // destroyed outside any script.
  CLASSRECIPE Recipe(const PUBLISHEDCLASS &published);
  // An entity that holds what a case makes, under the menus or the world.
  ENTBASE *Holder(bool menu);
  // Every entity the tree did not have before the case destroyed: the
  // class's, wherever its start put them, and what their scripts left in
  // the world (a lodge's view stays with the world, as the game's rule is).
  void DestroyWhatTheCaseMade();
  // The class released (what it holds for all its entities goes) and
  // registered again.
  void ReleaseAndRegisterAgain(const CLASSRECIPE &recipe);
  // Lua: function Make(parent) making one entity of the recipe.
  static std::string MakerSource(const CLASSRECIPE &recipe);

  static std::string DataFolder();  // the copy, ending in '/'
  // The rules' saves and settings (a command may delete a slot) go to a
  // scratch folder, never the player's.
  ScratchSaveHome saveHome;
  GAME game;
  std::vector<ENTBASE *> before;  // the tree's entities once made

private:
  static TmbTempDir *copy;
};

// What the process holds: with the address sanitizer the live heap blocks
// (freed ones wait in its quarantine, so the resident size is no measure)
// plus the resources' blocks mapped outside the heap; otherwise the
// resident size.
size_t ClassTableHeldBytes();
