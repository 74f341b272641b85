// The player join screens driven by four virtual pads through the whole
// input path: each pad's join state machine and the accept rule, weapon
// stepping over purchased entries only (an accessory entry is never stored
// as a weapon), the choice kept as the round's and not the career's, a
// profile without a purchased weapon that cannot join (and never hangs the
// search), where back and accept lead, and the keyboard that plays player 0
// when no pad is bound to it (Esc cancels its ready).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HuntTestKit.h"
#include "Src/InputMap.h"
#include "Src/SlInput.h"
#include "Src/StrTable.h"
#include "game/EquipInfo.h"
#include "game/Profile.h"
#include "gui/Ctl3Base.h"
#include "gui/Ctl3StaticText.h"
#include "menus/MenuClass.h"
#include "menus/MenuMultiCoopJoin.h"
#include "menus/MenuMultiVsJoin.h"
#include "platform/input/PlatInput.h"
#include "platform/input/PlatInputVirtual.h"
#include "support/TestSupport.h"

namespace {

class JoinTest : public HuntTest {
protected:
  void SetUp() override {
    HuntTest::SetUp();
    rules->SetSavingEnabled(true);
    rules->LoadProfile(0);  // no file: a new profile
    ASSERT_EQ(SlInputStart(0, 1), 0);
    for (int i = 0; i < 4; ++i) {
      pads.push_back(PlatVirtualPadAttach("Join Pad"));
      ASSERT_GE(pads.back(), 0);
      PlatVirtualSetPlayerIndex(pads.back(), i);
    }
    SlInputStop();  // pads are found when input starts
    ASSERT_EQ(SlInputStart(0, 1), 0);
    weapons = WEAPONINFOLIST::Acquire(dir.File("WeaponData.ini").c_str());
    ASSERT_NE(weapons, nullptr);
    Frames(1);
  }
  void TearDown() override {
    if (weapons)
      weapons->Release();
    HuntTest::TearDown();
    SlInputStop();
    for (int id : pads)
      PlatVirtualDetach(id);
    SlFlushEvents();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      PlatInputPump();
      SlInputPoll();
      SLEVENT e;
      while (SlGetEvent(&e) == 0) {
        InputMapMenuKeys(&e);  // as the application's frame does
        menu->OnInputTree(&e);
      }
      Update(0.016f);
    }
  }
  // Presses the buttons of pad together for one frame, then lets them go.
  void Press(int pad, std::initializer_list<int> buttons) {
    for (int b : buttons)
      PlatVirtualSetButton(pads[pad], b, 1);
    Frames(1);
    for (int b : buttons)
      PlatVirtualSetButton(pads[pad], b, 0);
    Frames(1);
  }
  void Key(int scanCode) {
    PlatVirtualKey(scanCode, 1, 0);
    Frames(1);
    PlatVirtualKey(scanCode, 0, 0);
    Frames(1);
  }
  MENUJOINBASE *OpenVs() { return static_cast<MENUJOINBASE *>(MENUMULTIVSJOIN::Open(menus)); }

  std::vector<int> pads;
  WEAPONINFOLIST *weapons = nullptr;
};

// A hunter has one name through the round: the join screens call player i
// what the results call it, whether a pad or the keyboard and mouse drive
// it (they called player 0 "Game Pad 1" though the keyboard played it).
TEST_F(JoinTest, EachPlayerIsNamedOnTheJoinScreensAsTheResultsNameIt) {
  STRTABLE strings;
  ASSERT_EQ(strings.CompileCsv((TmbSourceDir() + "/Data/Tmb1Localization.csv").c_str(), "English"), 0);
  auto shown = [](const CTL3BASE *text) { return std::u16string(static_cast<const CTL3STATICTEXT *>(text)->GetShownText()); };
  for (int i = 0; i < 4; ++i)
    rules->ActivatePlayer(i);
  std::vector<std::u16string> results;
  MENU3BASE *roundOver = MenuOpen("MenuMultiVsRoundOver", menus);
  ASSERT_NE(roundOver, nullptr);
  for (ENTBASE *c = roundOver->GetChild(); c; c = c->GetNext())
    if (EntIsKindOf(&CTL3STATICTEXT::classInfo, c) && shown(static_cast<CTL3BASE *>(c)).rfind(u"Player ", 0) == 0)
      results.push_back(shown(static_cast<CTL3BASE *>(c)));
  roundOver->DestroyTree();
  ASSERT_EQ(results, (std::vector<std::u16string>{u"Player 1", u"Player 2", u"Player 3", u"Player 4"}));
  for (const char *className : {"MenuMultiVsJoin", "MenuMultiCoopJoin"}) {
    SCOPED_TRACE(className);
    auto *join = static_cast<MENUJOINBASE *>(MenuOpen(className, menus));
    ASSERT_NE(join, nullptr);
    const int players = std::string(className) == "MenuMultiVsJoin" ? 4 : 2;
    for (int i = 0; i < players; ++i) {
      ASSERT_NE(join->title[i], nullptr) << i;
      EXPECT_EQ(shown(join->title[i]), results[i]) << i;
      EXPECT_EQ(join->title[i]->color, rules->GetPlayerColor(i)) << i;
    }
    join->DestroyTree();
  }
}

// The four-hunter screens name the two hunters of a row at one height, the
// join screen and the results alike (the right column's names stood 4
// units lower than the left's).
TEST_F(JoinTest, TheNamesOfARowStandLevel) {
  rules->SetGameMode(GM_VERSUS);  // each hunter's colour
  for (const char *className : {"MenuMultiVsJoin", "MenuMultiVsRoundOver", "MenuMultiCoopRoundOver"}) {
    SCOPED_TRACE(className);
    for (int i = 0; i < 4; ++i)
      rules->ActivatePlayer(i);  // the join screen leaves those not joined out
    MENU3BASE *screen = MenuOpen(className, menus);
    ASSERT_NE(screen, nullptr);
    std::vector<float> y;  // the names' heights, players 1 to 4
    for (ENTBASE *c = screen->GetChild(); c; c = c->GetNext()) {
      const auto *text = static_cast<CTL3BASE *>(c);
      if (EntIsKindOf(&CTL3STATICTEXT::classInfo, c) && text->color == rules->GetPlayerColor(static_cast<int>(y.size())))
        y.push_back(text->position.y);
    }
    ASSERT_EQ(y.size(), 4u);
    EXPECT_EQ(y[0], y[1]);
    EXPECT_EQ(y[2], y[3]);
    EXPECT_LT(y[0], y[2]);
    screen->DestroyTree();
  }
}

TEST_F(JoinTest, EachPadDrivesItsPlayerAndAcceptWaitsForEveryChooser) {
  MENUJOINBASE *join = OpenVs();
  ASSERT_NE(join, nullptr);
  const struct {
    int pad;
    std::initializer_list<int> buttons;
    int states[4];
    bool accept;
  } steps[] = {
      {-1, {}, {JOIN_CHOOSING, JOIN_OUT, JOIN_OUT, JOIN_OUT}, false},
      {0, {PLATVPAD_A}, {JOIN_READY, JOIN_OUT, JOIN_OUT, JOIN_OUT}, true},
      {1, {PLATVPAD_A}, {JOIN_READY, JOIN_CHOOSING, JOIN_OUT, JOIN_OUT}, false},
      {1, {PLATVPAD_B}, {JOIN_READY, JOIN_OUT, JOIN_OUT, JOIN_OUT}, true},
      {2, {PLATVPAD_B}, {JOIN_READY, JOIN_OUT, JOIN_OUT, JOIN_OUT}, true},
      {3, {PLATVPAD_A}, {JOIN_READY, JOIN_OUT, JOIN_OUT, JOIN_CHOOSING}, false},
      {3, {PLATVPAD_A}, {JOIN_READY, JOIN_OUT, JOIN_OUT, JOIN_READY}, true},
      {0, {PLATVPAD_A, PLATVPAD_B}, {JOIN_CHOOSING, JOIN_OUT, JOIN_OUT, JOIN_READY}, false},
  };
  for (const auto &step : steps) {
    SCOPED_TRACE(&step - steps);
    if (step.pad >= 0)
      Press(step.pad, step.buttons);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(join->state[i], step.states[i]) << i;
      if (step.states[i] != JOIN_CHOOSING) {
        EXPECT_EQ(rules->IsPlayerActive(i), step.states[i] == JOIN_READY) << i;
        // The menu fonts' pad-button glyphs: A to join, B to step back.
        const char16_t button = step.states[i] == JOIN_READY ? u'\u0141' : u'\u0140';
        EXPECT_NE(std::u16string(join->status[i]->text).find(button), std::u16string::npos) << i;
      }
      EXPECT_EQ(join->model[i]->visible, step.states[i] == JOIN_CHOOSING) << i;
      EXPECT_EQ(join->status[i]->visible, step.states[i] != JOIN_CHOOSING) << i;
    }
    EXPECT_EQ(join->acceptButton->enabled, step.accept);
  }
  rules->ActivatePlayer(2);
  PostAll(SL_CONTROL, VSJOIN_BACK, CTL3N_ACTIVATED);
  EXPECT_EQ(Screen("MenuMultiVsJoin"), nullptr);
  ASSERT_NE(Screen("MenuStages"), nullptr) << "back is one screen back: the stage card";
  EXPECT_TRUE(rules->IsPlayerActive(0));
  for (int i = 1; i < 4; ++i)
    EXPECT_FALSE(rules->IsPlayerActive(i)) << i;
  Screen("MenuStages")->DestroyTree();
  ASSERT_NE(OpenVs(), nullptr);
  PostAll(SL_CONTROL, VSJOIN_ACCEPT, CTL3N_ACTIVATED);
  EXPECT_EQ(Screen("MenuMultiVsJoin"), nullptr);
  EXPECT_NE(Screen("MenuLoadScript"), nullptr);
}

TEST_F(JoinTest, TheDpadStepsOverPurchasedEntriesAndReadyStoresAWeaponOnly) {
  rules->GetProfile()->PurchaseWeapon(2);
  weapons->GetItem(2)->primaryWeapon = true;
  MENUJOINBASE *join = OpenVs();
  ASSERT_NE(join, nullptr);
  // Entries: weapons 0-3, then accessories 0 and 1; purchased: weapon ids 0
  // and 2, and accessory 0 passes the same id test.
  const struct {
    int button;
    int index;
  } steps[] = {{PLATVPAD_DPAD_RIGHT, 2}, {PLATVPAD_DPAD_RIGHT, 4}, {PLATVPAD_DPAD_RIGHT, 0},
               {PLATVPAD_DPAD_LEFT, 4}, {PLATVPAD_DPAD_LEFT, 2}};
  for (const auto &step : steps) {
    Press(0, {step.button});
    EXPECT_EQ(join->weaponIndex[0], step.index);
  }
  Press(1, {PLATVPAD_DPAD_RIGHT});  // out: the four-pad screen does not step
  EXPECT_EQ(join->weaponIndex[1], 0);
  Press(0, {PLATVPAD_A});
  EXPECT_EQ(rules->GetRoundWeapon(0, true), 2);

  Press(0, {PLATVPAD_B});
  Press(0, {PLATVPAD_DPAD_RIGHT});  // the accessory entry
  Press(0, {PLATVPAD_A});
  EXPECT_EQ(rules->GetRoundWeapon(0, true), 2);
  EXPECT_EQ(rules->GetRoundWeapon(0, false), 8);
}

// The weapons chosen are the round's: the career keeps the loadout its
// player equipped, in play and in its save, and profile play carries it.
TEST_F(JoinTest, ARoundsWeaponsLeaveTheCareersLoadout) {
  PROFILE *profile = rules->GetProfile();
  profile->PurchaseWeapon(1);
  profile->EquipWeapon(1, true);  // the career carries the carbine
  ASSERT_EQ(rules->SaveProfile(), 0);
  rules->SetGameMode(GM_COOP);
  MENUJOINBASE *join = OpenVs();
  ASSERT_NE(join, nullptr);
  Press(0, {PLATVPAD_A});  // ready with the list's first weapon, the starter rifle
  Press(1, {PLATVPAD_A});
  Press(1, {PLATVPAD_DPAD_RIGHT});
  Press(1, {PLATVPAD_A});  // ready with the carbine
  ASSERT_EQ(join->state[0], JOIN_READY);
  ASSERT_EQ(join->state[1], JOIN_READY);
  EXPECT_EQ(rules->GetRoundWeapon(0, true), 0);
  EXPECT_EQ(rules->GetRoundWeapon(1, true), 1);
  for (int player = 0; player < 2; ++player)
    EXPECT_EQ(profile->GetPrimaryWeapon(player), player == 0 ? 1 : 0) << player;
  std::unique_ptr<PROFILE> saved(rules->ReadSaveSlot(0));
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->GetPrimaryWeapon(0), 1);
  EXPECT_EQ(saved->GetPrimaryWeapon(1), 0);
  rules->SetGameMode(GM_PROFILE);
  EXPECT_EQ(rules->GetRoundWeapon(0, true), 1);
}

TEST_F(JoinTest, WithoutAPurchasedWeaponNobodyJoinsAndTheSearchEnds) {
  PROFILE *profile = rules->GetProfile();
  for (uint8_t &bought : profile->weaponPurchased)
    bought = 0;
  for (const char *className : {"MenuMultiVsJoin", "MenuMultiCoopJoin"}) {
    SCOPED_TRACE(className);
    auto *join = static_cast<MENUJOINBASE *>(MenuOpen(className, menus));
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->state[0], JOIN_OUT);
    EXPECT_EQ(std::u16string(join->status[0]->text).find(u"No weapon"), 0u);
    Press(0, {PLATVPAD_A});
    Press(1, {PLATVPAD_DPAD_RIGHT});
    Press(1, {PLATVPAD_DPAD_LEFT});
    Press(1, {PLATVPAD_A});
    EXPECT_EQ(join->state[0], JOIN_OUT);
    EXPECT_EQ(join->state[1], JOIN_OUT);
    EXPECT_EQ(join->weaponIndex[1], 0);
    EXPECT_FALSE(join->StepPurchasedWeapon(1, 1));
    EXPECT_FALSE(join->acceptButton->enabled);
    join->DestroyTree();
  }
}

// The key or button player 0's ready panel names for cancelling it.
std::u16string CancelNamed(const MENUJOINBASE *join) {
  const std::u16string status = static_cast<const CTL3STATICTEXT *>(join->status[0])->GetShownText();
  if (status.find(u"Esc") != std::u16string::npos)
    return u"Esc";
  return status.find(u'\u0141') != std::u16string::npos ? u"\u0141" : u"";
}

TEST_F(JoinTest, TheKeyboardPlaysPlayerOneOnlyWithoutItsPad) {
  enum { KEY_ESC = 1, KEY_ENTER = 28, KEY_LEFT = 203, KEY_RIGHT = 205 };
  for (const char *className : {"MenuMultiVsJoin", "MenuMultiCoopJoin"}) {
    SCOPED_TRACE(className);
    const bool fourPads = std::string(className) == "MenuMultiVsJoin";
    auto *join = static_cast<MENUJOINBASE *>(MenuOpen(className, menus));
    ASSERT_NE(join, nullptr);
    Key(KEY_ENTER);
    Key(KEY_RIGHT);
    EXPECT_EQ(join->state[0], JOIN_CHOOSING) << "pad 1 plays player 1";
    EXPECT_EQ(join->weaponIndex[0], 0);
    Press(0, {PLATVPAD_A});
    ASSERT_EQ(join->state[0], JOIN_READY);
    if (fourPads) {
      EXPECT_EQ(CancelNamed(join), u"\u0141") << "a pad's hunter cancels with B";
    }
    join->DestroyTree();
  }
  SlInputStop();
  for (int id : pads)
    PlatVirtualDetach(id);
  pads.clear();
  ASSERT_EQ(SlInputStart(0, 1), 0);
  Frames(1);
  ASSERT_FALSE(SlPadIsConnected(0));
  for (const char *className : {"MenuMultiVsJoin", "MenuMultiCoopJoin"}) {
    SCOPED_TRACE(className);
    const bool fourPads = std::string(className) == "MenuMultiVsJoin";
    auto *join = static_cast<MENUJOINBASE *>(MenuOpen(className, menus));
    ASSERT_NE(join, nullptr);
    // Entries: weapons 0-3, accessories 0 and 1; weapon id 0 is bought.
    const struct {
      int key;
      int state, index;
      bool accept;
    } steps[] = {{KEY_RIGHT, JOIN_CHOOSING, 4, false},
                 {KEY_LEFT, JOIN_CHOOSING, 0, false},
                 {KEY_ENTER, JOIN_READY, 0, true}};
    for (const auto &step : steps) {
      SCOPED_TRACE(&step - steps);
      Key(step.key);
      EXPECT_EQ(join->state[0], step.state);
      EXPECT_EQ(join->weaponIndex[0], step.index);
      EXPECT_EQ(join->acceptButton->enabled, step.accept);
    }
    EXPECT_TRUE(rules->IsPlayerActive(0));
    if (fourPads) {
      EXPECT_EQ(CancelNamed(join), u"Esc") << "the keyboard's hunter cancels with Esc, not B";
    }
    Key(KEY_ENTER);
    EXPECT_EQ(Screen(className), nullptr);
    MENU3BASE *loading = Screen("MenuLoadScript");
    ASSERT_NE(loading, nullptr);
    loading->DestroyTree();

    // Esc cancels the ready, as the screen says B does, then goes back.
    join = static_cast<MENUJOINBASE *>(MenuOpen(className, menus));
    ASSERT_NE(join, nullptr);
    Key(KEY_ENTER);
    ASSERT_EQ(join->state[0], JOIN_READY);
    Key(KEY_ESC);
    ASSERT_EQ(Screen(className), join);
    EXPECT_EQ(join->state[0], JOIN_CHOOSING);
    EXPECT_FALSE(join->acceptButton->enabled);
    Key(KEY_ESC);
    EXPECT_EQ(Screen(className), nullptr);
    MENU3BASE *stages = Screen("MenuStages");
    ASSERT_NE(stages, nullptr) << "Esc goes one screen back";
    stages->DestroyTree();
  }
}

}  // namespace
