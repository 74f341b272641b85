// The game menus' hold on what scripts may take away: the menu's own script
// deleting itself, the rules entity destroyed by a script, and a stage
// PostStage that destroys every menu while a menu ends the stage. Run under
// the sanitizers, a pointer kept to any of them is a use after free.
#include <gtest/gtest.h>

#include <functional>

#include <cstring>

#include "HuntTestKit.h"
#include "entity/EntTree.h"
#include "entity/LuaEntity.h"
#include "entity/Script.h"
#include "entity/ScriptMgr.h"
#include "menus/MenuHunt.h"
#include "menus/MenuLoadScript.h"
#include "menus/MenuScoreRecord.h"
#include "menus/MenuStack.h"
#include "menus/MenuTitleCard.h"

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

// A script may take away the menu that runs it, a menu its caller holds, or
// every menu, and go on making entities: the loading screen's stage script,
// the lodge's script while the lodge is made, the achievements script once a
// round is booked, and the scripted start of the screen a title card hands
// over to. Each caller finds what it holds gone and touches none of it.
TEST_F(Tmb1MenuBaseTest, AScriptThatTakesItsMenuAwayLeavesTheCallerNothingToTouch) {
  enum Door { LOADING, LODGE, ACHIEVEMENTS, TITLE_CARD };
  const struct {
    const char *what;
    Door door;
    const char *script;  // run where the door runs its script
    const char *gone;    // the menu class no longer there (null: every menu went)
  } cases[] = {
      {"loading screen: itself", LOADING, "Entity.Destroy(Entity.FindClass(root, 'MenuLoadScript'))",
       "MenuLoadScript"},
      {"loading screen: the menu after it in the walk", LOADING, "EntGame.PopMenu()", "TestMenu"},
      {"lodge: itself while it is made", LODGE, "Entity.Destroy(Entity.FindClass(root, 'MenuLodge'))",
       "MenuLodge"},
      {"achievements: every menu", ACHIEVEMENTS, "Entity.Destroy(Entity.FindName(root, 'Menus'))", nullptr},
      {"next screen's start: itself", TITLE_CARD, "function Start(menu) Entity.Destroy(menu) end",
       "MenuSplashStart"},
      {"next screen's start: the card", TITLE_CARD, "Entity.Destroy(Entity.FindClass(root, 'MenuTitleCard'))",
       "MenuTitleCard"},
  };
  ScriptOpenEntity(ScriptMgrGet());
  ENTWATCH kitMenus = EntLiveWatch(menus);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    if (!EntLiveWatched(kitMenus)) {
      menus = EntCreate("EntNull", menu);  // the kit's "Menus" again
      ASSERT_NE(menus, nullptr);
      menus->SetName("Menus");
      host.menus = menus;
      kitMenus = EntLiveWatch(menus);
    }
    MenuStackClear();
    // Many entities after it, so that freed memory is soon in use again.
    const std::string script = std::string("local root = EntGame.GetRootEntity()\n") + c.script +
                               "\nfor i = 1, 50 do Entity.Create('EntNull', root) end\n";
    switch (c.door) {
    case LOADING:
      ASSERT_TRUE(TmbWriteFile(dir.File("Stage.lua"), script));
      rules->SetStageScriptPath("Stage.lua");
      ASSERT_NE(MenuOpen("MenuLoadScript", menus), nullptr);
      ASSERT_NE(MenuPush(menus, "TestMenu"), nullptr);
      for (int frame = 0; frame < 4; ++frame)
        Update(0.02f);
      break;
    case LODGE:
      ASSERT_TRUE(TmbWriteFile(dir.File("Maps/HuntingLodge/HuntingLodgeMain.lua"), script));
      ASSERT_NE(MenuPush(menus, "TestMenu"), nullptr);
      EXPECT_EQ(MenuPush(menus, "MenuLodge"), nullptr);
      ASSERT_EQ(MenuStackCount(), 1);
      EXPECT_TRUE(MenuTop()->active) << "the menu under it takes over again";
      break;
    case ACHIEVEMENTS:
      ASSERT_TRUE(TmbWriteFile(dir.File("Achievements.lua"), script));
      MenuFinishCareerRound(rules, menus);
      break;
    case TITLE_CARD: {
      ASSERT_TRUE(TmbWriteFile(dir.File("Next.lua"), script));
      auto *card = Open<MENUTITLECARD>("MenuTitleCard");
      strcpy(card->nextClass, "MenuSplashStart");
      strcpy(card->nextMenuScript, "Next.lua");
      card->Start();
      EXPECT_EQ(PostAll(SL_KEYDOWN, 1), 0);
      break;
    }
    }
    EXPECT_EQ(EntLiveWatched(kitMenus) != nullptr, c.gone != nullptr);
    if (c.gone && EntLiveWatched(kitMenus)) {
      EXPECT_EQ(Screen(c.gone), nullptr);
    }
    // What the frame does after its walk: dead nodes go, with what hangs below them.
    EntNodeReleaseDead(menu->GetNode());
    if (EntLiveWatched(kitMenus))
      menus->DestroyChildren();
  }
  if (!EntLiveWatched(kitMenus))
    menus = host.menus = nullptr;
}

// A menu whose script pushes others as it is made (the lodge's script in
// its Init) or as it starts (a title card's scripted start) leaves only the
// top active, so the screen beneath takes no key meant for the top; a
// script that fills the stack while the lodge is made leaves it no room.
TEST_F(Tmb1MenuBaseTest, AMenuWhoseScriptPushesOthersIsNotActiveBeneathThem) {
  const struct {
    const char *what;
    bool start;  // the title card's start, else the lodge's Init
    int pushes;
    bool made;
  } cases[] = {
      {"a title card's start pushes a menu", true, 1, true},
      {"the lodge's script pushes a menu as it is made", false, 1, true},
      {"the lodge's script fills the stack", false, MENU_STACK_MAX, false},
  };
  ScriptOpenEntity(ScriptMgrGet());
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    MenuStackClear();
    const std::string pushes =
        "for i = 1, " + std::to_string(c.pushes) + " do EntGame.PushMenu('TestMenu') end\n";
    MENU3BASE *pushed;
    if (c.start) {
      ASSERT_TRUE(TmbWriteFile(dir.File("Card.lua"), "function Start(menu)\n" + pushes + "end\n"));
      auto *card = Open<MENUTITLECARD>("MenuTitleCard");
      card->SetScriptFile("Card.lua");
      pushed = MenuPushEntity(card);
    } else {
      ASSERT_TRUE(TmbWriteFile(dir.File("Maps/HuntingLodge/HuntingLodgeMain.lua"), pushes));
      pushed = MenuPush(menus, "MenuLodge");
    }
    EXPECT_EQ(pushed != nullptr, c.made);
    EXPECT_EQ(MenuStackCount(), c.made ? c.pushes + 1 : MENU_STACK_MAX);
    for (int i = 0; i < MenuStackCount(); ++i)
      EXPECT_EQ(MenuStackEntry(i)->IsActive(), i == MenuStackCount() - 1) << "entry " << i;
    menus->DestroyChildren();
    EntNodeReleaseDead(menu->GetNode());
  }
  MenuStackClear();
}

} // namespace
