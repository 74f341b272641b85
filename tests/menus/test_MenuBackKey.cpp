// The back key: Esc (as the application's frame hands it on, a key and the
// back event it makes) and pad B press the back control of the screen that
// takes input, once, and only while that control shows and is enabled; a
// screen without one, or covered by another, is left as it is.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "HuntTestKit.h"
#include "Src/SlEvent.h"
#include "game/Profile.h"
#include "gui/Ctl3Base.h"
#include "menus/MenuClass.h"
#include "menus/MenuConfirmExit.h"
#include "menus/MenuCredits.h"
#include "menus/MenuDebugLevels.h"
#include "menus/MenuLeaderboard.h"
#include "menus/MenuManual.h"
#include "menus/MenuOptions.h"
#include "menus/MenuOptionsGame.h"
#include "menus/MenuProfiles.h"
#include "menus/MenuStack.h"
#include "menus/MenuSystemError.h"
#include "menus/MenuTrophyRoom.h"
#include "menus/MenuVKeyboard.h"
#include "menus/MenuWfcError.h"

namespace {

class BackKeyTest : public HuntTest {
protected:
  void Clear() {
    MenuStackClear();
    while (ENTBASE *left = menus->GetChild())
      left->DestroyTree();
  }
  MENU3BASE *Top() const {
    MENU3BASE *last = nullptr;
    for (ENTBASE *m = menus->GetChild(); m; m = m->GetNext())
      last = static_cast<MENU3BASE *>(m);
    return last;
  }
};

// Esc as a key (the kit hands it on as the frame does) and pad B.
const struct {
  const char *how;
  int type, data0;
} kBackKeys[] = {{"Esc", SL_KEYDOWN, 1}, {"pad B", SL_MENUBACK, 0}};

TEST_F(BackKeyTest, EscAndPadBPressTheBackControlOfEachScreen) {
  const struct {
    const char *screen;
    std::function<MENU3BASE *()> open;
    const char *to;
  } cases[] = {
      {"manual", [&] { MENUMANUAL::SetInGame(false); return MenuOpen("MenuManual", menus); }, "MenuMain"},
      {"credits", [&] { MENUCREDITS::SetInGame(false); return MenuOpen("MenuCredits", menus); }, "MenuOptions"},
      {"quit question", [&] { return MenuOpen("MenuConfirmExit", menus); }, "MenuMain"},
      {"play modes", [&] { return MenuOpen("MenuPlay", menus); }, "MenuMain"},
      {"options", [&] { MENUOPTIONS::SetInGame(false); return MenuOpen("MenuOptions", menus); }, "MenuMain"},
      {"sound options", [&] { MENUOPTIONSGAME::SetInGame(false); return MenuOpen("MenuOptionsGame", menus); },
       "MenuOptions"},
      {"leaderboard", [&] { return MENULEADERBOARD::Open("MenuStages", 0, 0, menus); }, "MenuStages"},
      {"online error", [&] { return MENUWFCERROR::Open("MenuLeaderboard", "MenuStages", -20102, menus, false); },
       "MenuStages"},
      {"trophy room", [&] { return MENUTROPHYROOM::Open("MenuMain", nullptr, menus); }, "MenuMain"},
      {"profiles with a profile in use",
       [&] {
         rules->SetSavingEnabled(true);
         rules->SetProfileSlot(0);
         rules->NewProfile(u"Ann");  // in use, saved in slot 1
         return MenuOpen("MenuProfiles", menus);
       },
       "MenuMain"},
      {"profile keyboard",
       [&] {
         MENUVKEYBOARD::AllowCancel();
         return MENUVKEYBOARD::Open("TestMenu", "MenuProfiles", menus);
       },
       "MenuProfiles"},
      {"developer picker made by class name",
       [&] {
         if (MENU3BASE *opened = MENUDEBUGLEVELS::Open(nullptr, "", menus))  // no back class kept
           opened->DestroyTree();
         return MenuOpen("MenuDebugLevels", menus);
       },
       "MenuMain"},
  };
  for (const auto &c : cases)
    for (const auto &key : kBackKeys) {
      SCOPED_TRACE(std::string(c.screen) + ", " + key.how);
      MENU3BASE *screen = c.open();
      ASSERT_NE(screen, nullptr);
      ASSERT_EQ(Top(), screen);
      const std::string className = screen->GetClassName();
      PostAll(key.type, key.data0);
      EXPECT_EQ(Screen(className.c_str()), nullptr);
      EXPECT_NE(Screen(c.to), nullptr);
      Clear();
    }
}

// Pointing at another slot leaves the game's profile slot; leaving with back
// keeps the profile in use in its own slot, where it is saved.
TEST_F(BackKeyTest, BackFromTheProfilesKeepsTheSlotOfTheProfileInUse) {
  rules->SetSavingEnabled(true);
  rules->SetProfileSlot(2);
  ASSERT_EQ(rules->NewProfile(u"Ann"), 0);  // in use, saved in slot 3
  ASSERT_NE(MenuOpen("MenuProfiles", menus), nullptr);
  PostAll(SL_CONTROL, 0, CTL3N_FOCUSED);
  EXPECT_EQ(rules->GetProfileSlot(), 2) << "slot 1 is only pointed at";
  PostAll(SL_KEYDOWN, 1);
  ASSERT_NE(Screen("MenuMain"), nullptr);
  EXPECT_EQ(rules->GetProfileSlot(), 2);
  Clear();

  // From the start (no profile in use) a profile must be chosen.
  rules->ResetProfile();
  ASSERT_NE(MenuOpen("MenuProfiles", menus), nullptr);
  EXPECT_EQ(Top()->FindControl(PROFILES_BACK), nullptr);
  PostAll(SL_KEYDOWN, 1);
  EXPECT_NE(Screen("MenuProfiles"), nullptr);
}

// One press is one step: the options over a hunt pop and push, and Esc
// must not also reach the screen pushed in their place.
TEST_F(BackKeyTest, OnePressGoesOneScreenBack) {
  ASSERT_NE(MenuPush(menus, "TestMenu"), nullptr);  // the hunt
  MENUOPTIONSGAME::SetInGame(true);
  ASSERT_NE(MenuPush(menus, "MenuOptionsGame"), nullptr);
  PostAll(SL_KEYDOWN, 1);
  ASSERT_NE(MenuTop(), nullptr);
  EXPECT_TRUE(MenuTop()->IsClassName("MenuOptions"));
  EXPECT_EQ(MenuStackCount(), 2);
  MENUOPTIONSGAME::SetInGame(false);
  MENUOPTIONS::SetInGame(false);
}

// Over the hunt, pad B is the hunter's weapon switch: the pause menu and
// the weapon list leave it to the hunt (the hunt they resume would take the
// same press); Esc leaves them.
TEST_F(BackKeyTest, PadBLeavesThePauseMenuAndTheWeaponListToTheHunt) {
  for (const char *screen : {"MenuInGame", "MenuWeaponChange"}) {
    SCOPED_TRACE(screen);
    MENU3BASE *hunt = MenuPush(menus, "TestMenu");
    ASSERT_NE(hunt, nullptr);
    ASSERT_NE(MenuPush(menus, screen), nullptr);
    PostAll(SL_MENUBACK);
    EXPECT_TRUE(MenuTop()->IsClassName(screen));
    PostAll(SL_KEYDOWN, 1);
    EXPECT_EQ(MenuTop(), hunt);
    Clear();
  }
}

TEST_F(BackKeyTest, AHiddenDisabledOrCoveredBackControlIsNotPressed) {
  const struct {
    const char *state;
    std::function<void(MENU3BASE *)> make;
  } cases[] = {
      {"hidden", [](MENU3BASE *m) { m->FindControl(1)->SetVisible(false); }},
      {"disabled", [](MENU3BASE *m) { m->FindControl(1)->Disable(); }},
      {"covered", [this](MENU3BASE *m) { ASSERT_NE(MenuPushEntity(m), nullptr); MenuPush(menus, "TestMenu"); }},
  };
  for (const auto &c : cases)
    for (const auto &key : kBackKeys) {
      SCOPED_TRACE(std::string(c.state) + ", " + key.how);
      MENU3BASE *question = MenuOpen("MenuConfirmExit", menus);
      ASSERT_NE(question, nullptr);
      c.make(question);
      PostAll(key.type, key.data0);
      EXPECT_EQ(Screen("MenuConfirmExit"), question);
      EXPECT_EQ(Screen("MenuMain"), nullptr);
      Clear();
    }
}

// The key that closes a system notice ends with it: the screen under the
// notice does not take it as its own back key.
TEST_F(BackKeyTest, EscClosingASystemNoticeLeavesTheScreenUnderIt) {
  MENU3BASE *question = MenuOpen("MenuConfirmExit", menus);
  ASSERT_NE(question, nullptr);
  ASSERT_NE(MenuPushEntity(question), nullptr);
  ASSERT_NE(MENUSYSTEMERROR::Show(menus, 22, 0, false), nullptr);
  PostAll(SL_KEYDOWN, 1);
  EXPECT_EQ(MenuTop(), question);
  EXPECT_EQ(Screen("MenuConfirmExit"), question);
  EXPECT_EQ(Screen("MenuMain"), nullptr);
}

}  // namespace
