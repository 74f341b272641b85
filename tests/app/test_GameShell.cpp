// The game object's hold on the fixed entities of its tree: a script that
// destroys one of them must leave the game with no pointer to it (run
// under the sanitizers, a stale one is a use after free in the next frame).
#include <gtest/gtest.h>

#include <string>

#include "AppTestKit.h"
#include "Src/SlEvent.h"
#include "app/Game.h"
#include "entity/EntClass.h"
#include "entity/EntNull.h"
#include "entity/EntTree.h"
#include "entity/EntViewport.h"
#include "entity/GameEvents.h"
#include "gui/MouseCursor1.h"
#include "entity/LuaEntity.h"
#include "entity/LuaGame.h"
#include "entity/Script.h"
#include "entity/ScriptMgr.h"
#include "menus/MenuDebug.h"
#include "menus/MenuRoot.h"
#include "support/TestSupport.h"

namespace {

// A stand-in of the rules entity, so that with the menu classes every fixed
// entity of the tree exists.
template <int Kind>
class ENTSHELLPROBE : public ENTAPPPROBE {
public:
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)
  static intptr_t Proc(EntNode *node, int kind, int a, void *p, int b) {
    return EntClassProcCommon(&statics, EntMake<ENTSHELLPROBE>, node, kind, a, p, b);
  }
};
template <>
ENTCLASSSTATICS ENTSHELLPROBE<0>::statics("Tmb1Game");

class GameShellTest : public AppDeviceTest {
protected:
  void SetUp() override {
    AppDeviceTest::SetUp();
    ASSERT_EQ(EntClassRegistryStart(), 0);
    for (EntClassProc proc :
         {EcNull, EcViewport, EcAppProbe, ENTSHELLPROBE<0>::Proc, EcMenuRoot, EcMenuDebug, EcMouseCursor1})
      ASSERT_EQ(EntCreateClass(proc, nullptr, 0), 0);
    SCRIPTMGR *manager = ScriptMgrGet();
    ASSERT_NE(manager, nullptr);
    ScriptOpenEntity(manager);
    ScriptOpenGame(manager, &game);
    game.CreateEntityTree();
    walker = EntCreate("AppProbe", game.world);
    walker->SetName("Walker");
    game.active = true;
  }
  void TearDown() override {
    game.DestroyEntityTree();
    ScriptMgrDestroy();
    EntClassRegistryStop();
    AppDeviceTest::TearDown();
  }
  void Run(const std::string &source) {
    std::string path = dir.File("shell.lua");
    ASSERT_TRUE(TmbWriteFile(path, source));
    SCRIPT *script = ScriptNew();
    ASSERT_NE(script, nullptr);
    script->SetAutoDelete(true);
    script->LoadFile(path.c_str());
  }

  TmbTempDir dir;
  GAME game;
  ENTBASE *walker = nullptr;
};

TEST_F(GameShellTest, EveryFixedEntityExistsAndTheMenuViewportLivesUnderTheMenuRoot) {
  ASSERT_TRUE(game.root && game.game && game.world && game.viewport && game.menuRoot && game.menus &&
              game.menuDebug);
  ASSERT_NE(game.menuViewport, nullptr);
  EXPECT_EQ(game.menuViewport->GetParent(), game.menuRoot);
}

TEST_F(GameShellTest, TheGameAnswersScriptsThatItLaunchedItself) {
  Run("Game.SetKeyboardEnt(Game.IsSelfLaunched() and Entity.FindName(Game.GetRootEntity(), 'Walker') or nil)");
  EXPECT_EQ(game.keyboardEnt, walker);
}

TEST_F(GameShellTest, WithoutTheMenuRootClassThereIsNoMenuTreeAndNoParentlessViewport) {
  game.DestroyEntityTree();
  ASSERT_EQ(EntUnregisterClass("MenuRoot"), 0);
  game.CreateEntityTree();
  EXPECT_EQ(game.menuRoot, nullptr);
  EXPECT_EQ(game.menuViewport, nullptr);
  EXPECT_EQ(game.menus, nullptr);
  EXPECT_EQ(game.root->CountChildren(), 3) << "Game, World and Viewport only";
  game.Frame();
}

// The tree is built once, by the start-up script: a later script that asks
// again (from a round's achievements, a menu, a stage) leaves the tree in
// place; a second one took the place of the first, which nothing freed, with
// a second rules entity that read the save folder anew.
TEST_F(GameShellTest, AScriptCannotBuildASecondTreeOverTheOneInPlace) {
  ENTBASE *const kept[] = {game.root, game.game, game.world, game.viewport, game.menuRoot, game.menus};
  const int children = game.root->CountChildren();
  Run("Game.CreateEntityTree()");
  const ENTBASE *const now[] = {game.root, game.game, game.world, game.viewport, game.menuRoot, game.menus};
  for (size_t i = 0; i < sizeof kept / sizeof kept[0]; ++i)
    EXPECT_EQ(now[i], kept[i]) << i;
  EXPECT_EQ(GameGetEventRoot(), game.root);
  EXPECT_EQ(game.root->CountChildren(), children);
  game.Frame();
}

struct DestroyCase {
  const char *name;
  const char *find;  // Lua expression of the entity the script destroys
  ENTBASE *GAME::*kept;
};

void PrintTo(const DestroyCase &c, std::ostream *os) { *os << c.name; }

class GameShellDestroyTest : public GameShellTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(GameShellDestroyTest, AScriptThatDestroysAFixedEntityLeavesNoPointerToIt) {
  const DestroyCase &c = GetParam();
  Run(std::string("local r = Game.GetRootEntity() Game.SetKeyboardEnt(Entity.FindName(r, 'Walker')) "
                  "Entity.Destroy(") +
      c.find + ")");
  EXPECT_EQ(game.*c.kept, nullptr);
  if (c.kept == &GAME::root) {
    EXPECT_EQ(GameGetEventRoot(), nullptr);
  }
  for (int frame = 0; frame < 2; ++frame) {
    SlAddEvent(SL_CHAR, 'a', 0);
    game.Frame();
    GameSendShotFired(0);
  }
}

// The four pointers are fixed entities too: a window resize after a script
// destroyed one bounds only the three left.
TEST_F(GameShellTest, AScriptThatDestroysACursorLeavesNoPointerToIt) {
  for (ENTMOUSECURSOR1 *cursor : game.cursors)
    ASSERT_NE(cursor, nullptr);
  Run("local cursors = Entity.FindName(Game.GetRootEntity(), 'Cursors') "
      "Entity.Destroy(Entity.FindName(cursors, 'Cursor'))");
  int kept = 0;
  for (ENTMOUSECURSOR1 *cursor : game.cursors)
    kept += cursor != nullptr;
  EXPECT_EQ(kept, 3);
  game.OnResize(800, 600);
  game.Frame();
}

const DestroyCase kDestroyCases[] = {
    {"Root", "r", &GAME::root},
    {"Game", "Entity.FindName(r, 'Game')", &GAME::game},
    {"World", "Entity.FindName(r, 'World')", &GAME::world},
    {"Viewport", "Entity.FindName(r, 'Viewport')", &GAME::viewport},
    {"MenuRoot", "Entity.FindName(r, 'MenuRoot')", &GAME::menuRoot},
    {"MenuViewport", "Entity.FindName(r, 'Menu Viewport')", &GAME::menuViewport},
    {"Menus", "Entity.FindName(r, 'Menus')", &GAME::menus},
    {"MenuDebug", "Entity.FindClass(r, 'MenuDebug')", &GAME::menuDebug},
    {"KeyboardEntity", "Entity.FindName(r, 'Walker')", &GAME::keyboardEnt},
};

INSTANTIATE_TEST_SUITE_P(Fixed, GameShellDestroyTest, ::testing::ValuesIn(kDestroyCases),
                         [](const ::testing::TestParamInfo<DestroyCase> &info) { return info.param.name; });

}  // namespace
