// The game menus' hold on what scripts may take away: the menu's own script
// deleting itself, the rules entity destroyed by a script, and a stage
// PostStage that destroys every menu while a menu ends the stage. Run under
// the sanitizers, a pointer kept to any of them is a use after free.
#include <gtest/gtest.h>

#include <functional>

#include "HuntTestKit.h"
#include "entity/EntTree.h"
#include "entity/LuaEntity.h"
#include "entity/Script.h"
#include "entity/ScriptMgr.h"
#include "menus/MenuHunt.h"
#include "menus/MenuStack.h"

namespace {

using Tmb1MenuBaseTest = HuntTest;

TEST_F(Tmb1MenuBaseTest, AMenuScriptThatDeletesItselfIsForgottenByItsMenu) {
  ASSERT_TRUE(
      TmbWriteFile(dir.File("Menu.lua"),
                   "function Start(menu) started = 1 Script.Delete() end\n"));
  auto *menu = Open<TESTMENU>("TestMenu");
  menu->SetScriptFile("Menu.lua");
  ASSERT_TRUE(menu->LoadScript());
  ASSERT_TRUE(menu->CallScriptStart());
  ScriptMgrGet()->Update(0.1f);
  EXPECT_EQ(menu->script, nullptr);
  EXPECT_FALSE(menu->CallScriptCreate());
  menu->DestroyTree(); // frees nothing twice
  EXPECT_EQ(ScriptMgrGet()->GetCount(), 0);
}

TEST_F(Tmb1MenuBaseTest, AMenuFindsNoRulesEntityAfterAScriptDestroyedIt) {
  auto *menu = Open<TESTMENU>("TestMenu");
  ASSERT_EQ(MenuRules(menu), rules);
  ScriptOpenEntity(ScriptMgrGet());
  ASSERT_TRUE(TmbWriteFile(dir.File("Gone.lua"),
                           "Entity.Destroy(Entity.FindClass(EntGame."
                           "GetRootEntity(), 'Tmb1Game'))\n"));
  SCRIPT *script = ScriptNew();
  ASSERT_NE(script, nullptr);
  script->SetAutoDelete(true);
  ASSERT_EQ(script->LoadFile(dir.File("Gone.lua").c_str()), 0);
  ASSERT_EQ(Tmb1GameGet(), nullptr) << "the script destroyed the rules entity";
  EXPECT_EQ(MenuRules(menu), nullptr);
  EXPECT_EQ(MenuRules(Open<TESTMENU>("TestMenu")), nullptr);
}

// The post-stage screen's hand-over and the exit confirmation's yes each end
// the stage from inside the menu's own update or input; the stage's PostStage
// runs after the walk, so one that destroys "Menus" frees no menu that is still
// running.
TEST_F(Tmb1MenuBaseTest, APostStageThatDestroysTheMenusFreesNoRunningMenu) {
  const struct {
    const char *screen;
    std::function<void()> end;
  } cases[] = {
      {"MenuPostStage", [this] { Update(3.1f); }},
      {"MenuConfirmExitEvent",
       [this] {
         PostAll(SL_CONTROL, 0, CTL3N_ACTIVATED);
         Update(0.02f);
       }},
  };
  ScriptOpenEntity(ScriptMgrGet());
  ASSERT_TRUE(
      TmbWriteFile(dir.File("Stage.lua"),
                   "ended = 0\nfunction PostStage() ended = (ended or 0) + 1\n"
                   "  Entity.Destroy(Entity.FindName(EntGame.GetRootEntity(), "
                   "'Menus')) end\n"));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.screen);
    if (!EntLiveFind(menus))
      menus = EntCreate("EntNull", menu); // the kit's "Menus" again
    ASSERT_NE(menus, nullptr);
    menus->SetName("Menus");
    host.menus = menus;
    MenuStackClear();
    ASSERT_EQ(rules->LoadStageScript("Stage.lua"), 0);
    ASSERT_NE(MenuPush(menus, c.screen), nullptr);
    c.end();
    EXPECT_EQ(rules->GetStageScript()->GetGlobalInt("ended"), 1)
        << "PostStage ran once";
    EXPECT_EQ(EntLiveFind(menus), nullptr) << "the script destroyed the menus";
  }
  menus = host.menus = nullptr;
}

} // namespace
