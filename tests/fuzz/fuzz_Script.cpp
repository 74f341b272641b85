// Lua script files: the input loaded as the start-up script of the manager
// (compiled, run to its first wait) and stepped a few frames with the
// game's tree, as the game runs it: the engine's tables (Entity, System,
// Vector, Game and the rules' tables) over a small entity tree, every class
// published as the game publishes them. The input may carry two more files
// after "\n#--#\n" cuts: "Other.lua", for System.DoFile or a menu's
// "scriptFile", and "World.ini", for Game.LoadEntitiesIni. Scripts are code,
// so a script may loop or grow for ever by design: the manager's own limits
// (steps, memory, time) stop it, lowered here so that each input ends
// quickly; the harness looks only for crashes.
#include <cstdlib>

#include "Src/SlDataFolder.h"
#include "entity/EntBase.h"
#include "entity/EntClasses.h"
#include "entity/EntLive.h"
#include "entity/EntTree.h"
#include "entity/GameEvents.h"
#include "entity/LuaEntity.h"
#include "entity/LuaGame.h"
#include "entity/LuaSystem.h"
#include "entity/ScriptMgr.h"
#include "fuzz/FuzzSupport.h"
#include "game/GameClasses.h"
#include "game/LuaEntGame.h"
#include "gui/GuiClasses.h"
#include "menus/MenuClasses.h"
#include "world/WorldClasses.h"

namespace {

// The game object of the table "Game": the tree below, built before the
// script runs (CreateEntityTree finds it built, as a second call in the
// game does).
class FUZZGAME : public SCRIPTGAME {
public:
  void RequestQuit() override {}
  void CreateEntityTree() override {}
  ENTBASE *GetRootEntity() override { return root; }
  ENTBASE *GetViewportEntity() override { return viewport; }
  ENTBASE *GetWorldEntity() override { return world; }
  ENTBASE *GetMenuEntity() override { return menuRoot; }
  const char *GetDataPath() override { return FuzzFolder().c_str(); }
  void SetKeyboardEnt(ENTBASE *) override {}
  // Named inside the data folder, as the table checked.
  void LoadEntitiesIni(const char *name) override { FuzzLoadWorld(root, world, FuzzFolder() + name, 64); }
  INPUTMAP *GetInputMap() override { return nullptr; }
  bool IsSelfLaunched() override { return true; }

  ENTBASE *root = nullptr, *viewport = nullptr, *world = nullptr, *menuRoot = nullptr;
};

FUZZGAME gGame;

// A script may destroy any of them, as in the game.
void FuzzForgetEntity(ENTBASE *gone) {
  for (ENTBASE **kept : {&gGame.root, &gGame.viewport, &gGame.world, &gGame.menuRoot})
    if (*kept == gone)
      *kept = nullptr;
  if (GameGetEventRoot() == gone)
    GameSetEventRoot(nullptr);
}

ENTBASE *FuzzNamed(const char *name, ENTBASE *parent) {
  ENTBASE *entity = EntCreate("EntNull", parent);
  entity->SetName(name);
  return entity;
}

// Root with the children the game's tree has, and "Menus" under the menu
// root, where the start-up script puts its menus.
void FuzzBuildTree() {
  gGame.root = FuzzNamed("Root", nullptr);
  gGame.viewport = FuzzNamed("Viewport", gGame.root);
  gGame.world = FuzzNamed("World", gGame.root);
  gGame.menuRoot = FuzzNamed("MenuRoot", gGame.root);
  FuzzNamed("Menus", gGame.menuRoot);
  GameSetEventRoot(gGame.root);
  EntLiveSetRemovedFn(FuzzForgetEntity);
}

void FuzzOpenTables(SCRIPTMGR *manager) {
  ScriptOpenEntity(manager);
  ScriptOpenSystem(manager);
  ScriptOpenGame(manager, &gGame);
  ScriptOpenRulesTables(manager);
  const struct {
    const ENTCLASSGLOBAL *classes;
    int count;
  } tables[] = {{gEntEngineClasses, gEntEngineClassCount}, {gWorldClasses, gWorldClassCount},
                {gGameClasses, gGameClassCount},         {gGuiClasses, gGuiClassCount},
                {gMenuClasses, gMenuClassCount}};
  for (const auto &table : tables)
    EntPublishClassTable(table.classes, table.count, ScriptPublishClass, manager);
}

}  // namespace

TMB_FUZZ_TARGET(Script) {
  FuzzQuiet();
  FuzzDevice();
  FuzzRegisterClasses();
  FuzzSaveFolder();
  srand(1);  // math.random draws from the C library's generator
  SCRIPTMGR *manager = ScriptMgrGet();
  if (!manager)
    abort();  // the harness cannot go on without Lua
  manager->SetWorkLimit(2000000);
  manager->SetTimeLimit(250);
  manager->SetMemoryLimit(64 << 20);
  SlDataSetFolder(FuzzFolder().c_str());
  const std::vector<std::string> files = FuzzSplit(data, size, 3);
  FuzzWriteFile("Startup.lua", files[0]);
  FuzzWriteFile("Other.lua", files[1]);
  FuzzWriteFile("World.ini", files[2]);
  FuzzBuildTree();
  FuzzOpenTables(manager);
  // The start-up script before the first frame, as the game runs it; the
  // scripts' step at the start of each frame after.
  FuzzRunAndDropWorld(gGame.root, 5, [](int frame) {
    if (frame > 0)
      ScriptMgrGet()->Update(0.5f);
    else if (SCRIPT *script = ScriptNew()) {
      script->SetAutoDelete(true);
      script->LoadFile((FuzzFolder() + "Startup.lua").c_str());
    }
  });
  EntLiveSetRemovedFn(nullptr);
  ScriptMgrDestroy();
  SlDataSetFolder(nullptr);
}
