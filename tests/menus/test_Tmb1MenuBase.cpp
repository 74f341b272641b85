// The game menus' hold on what scripts may take away: the menu's own script
// deleting itself, and the rules entity destroyed by a script. Run under
// the sanitizers, a pointer kept to either is a use after free.
#include <gtest/gtest.h>

#include "HuntTestKit.h"
#include "entity/EntTree.h"
#include "entity/LuaEntity.h"
#include "entity/Script.h"
#include "entity/ScriptMgr.h"
#include "menus/MenuHunt.h"

namespace {

using Tmb1MenuBaseTest = HuntTest;

TEST_F(Tmb1MenuBaseTest, AMenuScriptThatDeletesItselfIsForgottenByItsMenu) {
  ASSERT_TRUE(TmbWriteFile(dir.File("Menu.lua"), "function Start(menu) started = 1 Script.Delete() end\n"));
  auto *menu = Open<TESTMENU>("TestMenu");
  menu->SetScriptFile("Menu.lua");
  ASSERT_TRUE(menu->LoadScript());
  ASSERT_TRUE(menu->CallScriptStart());
  ScriptMgrGet()->Update(0.1f);
  EXPECT_EQ(menu->script, nullptr);
  EXPECT_FALSE(menu->CallScriptCreate());
  menu->DestroyTree();  // frees nothing twice
  EXPECT_EQ(ScriptMgrGet()->GetCount(), 0);
}

TEST_F(Tmb1MenuBaseTest, AMenuFindsNoRulesEntityAfterAScriptDestroyedIt) {
  auto *menu = Open<TESTMENU>("TestMenu");
  ASSERT_EQ(MenuRules(menu), rules);
  ScriptOpenEntity(ScriptMgrGet());
  ASSERT_TRUE(TmbWriteFile(dir.File("Gone.lua"),
                           "Entity.Destroy(Entity.FindClass(EntGame.GetRootEntity(), 'Tmb1Game'))\n"));
  SCRIPT *script = ScriptNew();
  ASSERT_NE(script, nullptr);
  script->SetAutoDelete(true);
  ASSERT_EQ(script->LoadFile(dir.File("Gone.lua").c_str()), 0);
  ASSERT_EQ(Tmb1GameGet(), nullptr) << "the script destroyed the rules entity";
  EXPECT_EQ(MenuRules(menu), nullptr);
  EXPECT_EQ(MenuRules(Open<TESTMENU>("TestMenu")), nullptr);
}

}  // namespace
