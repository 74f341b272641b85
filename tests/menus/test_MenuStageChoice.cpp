// The way from the play-mode menus to the start of a stage: which game mode
// and players each choice sets and where it leads; the tournament menu's
// opening page, medals and arrows; the stage menu's opening stage (fresh,
// kept, next-stage request), what it shows by mode, and starting a stage
// (a missing script keeps the player on the menu); the trade-show picker;
// arrows that reach the end of their list hand the focus on.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "HuntTestKit.h"
#include "entity/EntClass.h"
#include "game/Profile.h"
#include "game/StageInfo.h"
#include "gui/Ctl3Base.h"
#include "gui/Ctl3StaticGraphic.h"
#include "menus/MenuLodge.h"
#include "menus/MenuManual.h"
#include "menus/MenuPlay.h"
#include "menus/MenuSafari.h"
#include "menus/MenuStack.h"
#include "menus/MenuStageChoice.h"
#include "menus/MenuLeaderboard.h"
#include "menus/MenuStages.h"
#include "menus/MenuTournaments.h"
#include "menus/MenuTradeshow.h"
#include "menus/MenuVersus.h"

namespace {

// A stand-in lodge under its class name.
class PROBELODGE : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()
};
// The type is PROBELODGE, but the statics below carry the name MenuLodge. Menus are opened by
// class name, so a request for MenuLodge makes this empty screen once EcProbeLodge is registered.
const EntClassInfo PROBELODGE::classInfo("PROBELODGE", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS PROBELODGE::statics("MenuLodge");
intptr_t EcProbeLodge(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&PROBELODGE::statics, EntMake<PROBELODGE>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

// Adds the career profile and the menus' static state to the hunt kit. Those statics outlive a
// screen and a test, so they are saved or reset around each test; otherwise a greeting already
// given, a pending next-stage request or the trade-show position would change what the next test
// sees.
class StageChoiceTest : public HuntTest {
protected:
  void SetUp() override {
    HuntTest::SetUp();
    greeted = MENUPLAY::greeted;
    std::copy(std::begin(MENULEADERBOARD::backClass), std::end(MENULEADERBOARD::backClass), boardBack);
    boardGroup = MENULEADERBOARD::stageGroup;
    boardNumber = MENULEADERBOARD::stageNumber;
    profile = rules->GetProfile();
    ASSERT_NE(profile, nullptr);
  }
  void TearDown() override {
    MENUPLAY::greeted = greeted;
    std::copy(std::begin(boardBack), std::end(boardBack), MENULEADERBOARD::backClass);
    MENULEADERBOARD::stageGroup = boardGroup;
    MENULEADERBOARD::stageNumber = boardNumber;
    // These are the values an opening stage menu itself leaves behind: no request pending, and the
    // next opening a fresh one.
    MENUSTAGES::nextRequested = false;
    MENUSTAGES::freshOpen = true;
    MENUTRADESHOW::current = 0;
    EntUnregisterClass("MenuLodge");
    HuntTest::TearDown();
  }
  MENU3BASE *OpenStarted(const char *className) { return MenuOpen(className, menus); }
  // Destroys the open screens first, then empties the stack. Clearing the stack deletes nothing by
  // itself, so both steps are needed between cases.
  void Clear() {
    menus->DestroyChildren();
    MenuStackClear();
  }
  // Makes the given stages the only unlocked ones; earlier unlocks are wiped first. Indices run
  // through all tournaments, seven stages each: group * 7 + number, so stage 6 of group 4 is 34.
  void Unlock(std::initializer_list<int> stages) {
    for (int i = 0; i < PROFILE_STAGES; ++i)
      profile->stageUnlocked[i] = 0;
    for (int s : stages)
      profile->stageUnlocked[s] = 1;
  }
  // Puts a minimal script where the game will look for it, using the game's own path formatter.
  // Group and number count from 0 while the path counts from 1: (0, 1) gives
  // Maps\Stage1-2\Stage1-2.lua.
  void WriteScript(int group, int number) {
    char script[64];
    ENTTMB1GAME::FormatStageScript(script, sizeof script, group, number);
    std::string path = script;
    // The formatter writes backslashes, which are plain name characters outside Windows; slashes
    // give the folders on either kind of host.
    for (char &c : path)
      if (c == '\\')
        c = '/';
    ASSERT_TRUE(TmbWriteFile(dir.File(path), "-- stage\n"));
  }
  // Tells which medal an icon shows from its texture coordinates. No width between r and b means
  // nothing is drawn, given as -1. Otherwise the rows are eighths of the picture and g is the
  // row's top edge: 0.25 * 8 + 0.5 is 2.5, cut to row 2. The half guards against a product just
  // below a whole number. The icon must be a static graphic, as the cast is unchecked.
  static int MedalRow(const CTL3BASE *icon) {
    const auto *g = static_cast<const CTL3STATICGRAPHIC *>(icon);
    if (g->uv.b == g->uv.r)
      return -1;
    return static_cast<int>(g->uv.g * 8 + 0.5f);
  }

  PROFILE *profile = nullptr;
  bool greeted = false;
  char boardBack[MENU_CLASS_NAME_MAX] = "";
  int boardGroup = 0, boardNumber = 0;
};

TEST_F(StageChoiceTest, EachPlayModeSetsModeAndPlayersThenOpensTheTournaments) {
  const struct {
    const char *menu;
    int id, mode;
    bool othersOut;
  } cases[] = {{"MenuPlay", PLAY_CAREER, GM_PROFILE, true},     {"MenuPlay", PLAY_SINGLE, GM_SINGLE, true},
               {"MenuPlay", PLAY_COOP, GM_COOP, false},         {"MenuSafari", SAFARI_CAREER, GM_PROFILE, true},
               {"MenuSafari", SAFARI_SINGLE, GM_SINGLE, true},  {"MenuSafari", SAFARI_COOP, GM_COOP, false},
               {"MenuVersus", VERSUS_COOP, GM_COOP, false},     {"MenuVersus", VERSUS_VERSUS, GM_VERSUS, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.menu) + " " + std::to_string(c.id));
    // No mode in the table is expected to be -1, so a mode left by the case before cannot pass for
    // one the menu set.
    rules->SetGameMode(-1);
    // Player 0 starts out and the other three in, the reverse of what a one-player mode needs.
    // Both the joining of player 0 and the removal of the others must then come from the menu.
    for (int player = 0; player < 4; ++player)
      rules->ActivatePlayer(player);
    rules->DeactivatePlayer(0);
    MENU3BASE *modeMenu = OpenStarted(c.menu);
    ASSERT_NE(modeMenu, nullptr);
    PostAll(SL_MENUSTART);
    EXPECT_EQ(Screen(c.menu), modeMenu) << "pad start does nothing";
    PostAll(SL_CONTROL, c.id, CTL3N_ACTIVATED);
    EXPECT_EQ(Screen(c.menu), nullptr);
    EXPECT_NE(Screen("MenuTournaments"), nullptr);
    EXPECT_EQ(rules->GetGameMode(), c.mode);
    EXPECT_TRUE(rules->IsPlayerActive(0));
    // Career and single put players 1 to 3 out; co-op and versus leave them as they were.
    for (int player = 1; player < 4; ++player)
      EXPECT_EQ(rules->IsPlayerActive(player), !c.othersOut) << player;
    Clear();
  }
}

TEST_F(StageChoiceTest, BackButtonsLeadUpTheChain) {
  const struct {
    const char *menu;
    int id;
    const char *to;
  } cases[] = {{"MenuPlay", PLAY_BACK, "MenuMain"},           {"MenuSafari", SAFARI_BACK, "MenuPlay"},
               {"MenuVersus", VERSUS_BACK, "MenuPlay"},       {"MenuTournaments", TOURNEY_BACK, "MenuPlay"},
               {"MenuStages", STAGES_BACK, "MenuTournaments"}, {"MenuTradeshow", TRADESHOW_BACK, "MenuMain"}};
  // The button itself, Esc (as the frame hands it on) and pad B.
  const struct {
    const char *how;
    int type, data0, data1;
  } presses[] = {{"button", SL_CONTROL, -1, CTL3N_ACTIVATED}, {"Esc", SL_KEYDOWN, 1, 0}, {"pad B", SL_MENUBACK, 0, 0}};
  // Six menus with three ways back each give 18 openings, each from a cleared stack.
  for (const auto &c : cases)
    for (const auto &press : presses) {
      SCOPED_TRACE(std::string(c.menu) + ", " + press.how);
      ASSERT_NE(OpenStarted(c.menu), nullptr);
      // A data0 of -1 in the table stands for the menu's own back button, whose id differs from
      // case to case.
      PostAll(press.type, press.data0 < 0 ? c.id : press.data0, press.data1);
      EXPECT_EQ(Screen(c.menu), nullptr);
      EXPECT_NE(Screen(c.to), nullptr);
      Clear();
    }
}

TEST_F(StageChoiceTest, ThePlayMenuGreetsOnceAndItsLodgeReturnsToIt) {
  MENUPLAY::greeted = false;
  OpenStarted("MenuPlay");
  EXPECT_TRUE(MENUPLAY::greeted);
  // With no class registered under the name, opening the lodge fails, and the play menu must not
  // close before the new screen exists.
  EntUnregisterClass("MenuLodge");
  PostAll(SL_CONTROL, PLAY_LODGE, CTL3N_ACTIVATED);
  EXPECT_NE(Screen("MenuPlay"), nullptr) << "no lodge: the menu stays";

  ASSERT_EQ(EntCreateClass(EcProbeLodge, dir.File("").c_str(), 0), 0);
  PostAll(SL_CONTROL, PLAY_LODGE, CTL3N_ACTIVATED);
  EXPECT_EQ(Screen("MenuPlay"), nullptr);
  MENU3BASE *lodge = Screen("MenuLodge");
  ASSERT_NE(lodge, nullptr);
  EXPECT_EQ(MenuTop(), lodge);
  EXPECT_STREQ(MENULODGE::GetReturnClass(), "MenuPlay");
  // The return class is static, so it is reset to keep it from steering a later test.
  MENULODGE::SetReturnClass(nullptr);
}

// The opening page is the last tournament in the unbroken run of unlocked first stages. Medals are
// checked on the first page, then the arrows at both ends of the list, then the choice handed to
// the rules.
TEST_F(StageChoiceTest, TournamentsOpenOnTheLastReachedTournamentAndShowItsMedals) {
  Unlock({0});
  profile->stageBest[0] = 2500;  // silver against 1000/2000/3000
  auto *menu = static_cast<MENUTOURNAMENTS *>(OpenStarted("MenuTournaments"));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->current, 0);
  EXPECT_FALSE(menu->prev->enabled);
  EXPECT_TRUE(menu->next->enabled);
  EXPECT_TRUE(menu->accept->enabled);
  EXPECT_EQ(MedalRow(menu->medals[0]), MEDALROW_SILVER);
  // Only stage 0 is unlocked, so the other six icons on the page show the lock.
  for (int i = 1; i < 7; ++i)
    EXPECT_EQ(MedalRow(menu->medals[i]), MEDALROW_LOCKED) << i;

  // Five presses over five tournaments: current goes 1, 2, 3, 4 and stays at 4, as the arrow is
  // disabled once the last page shows.
  for (int step = 1; step <= 5; ++step) {
    PostAll(SL_CONTROL, TOURNEY_NEXT, CTL3N_ACTIVATED);
    EXPECT_EQ(menu->current, step < 4 ? step : 4);
    EXPECT_FALSE(menu->accept->enabled) << "nothing unlocked there";
  }
  EXPECT_FALSE(menu->next->enabled);
  EXPECT_TRUE(menu->prev->enabled);
  // Picture names count from 1, so page 4 shows the fifth icon.
  EXPECT_STREQ(static_cast<CTL3STATICGRAPHIC *>(menu->icon)->textureName, "Menu\\TMB1Tournament5Icon.dds");
  Clear();

  // The first stages of the five tournaments are 0, 7, 14, 21 and 28. With 21 missing the run ends
  // at 14, page 2, and the unlocked 28 beyond the gap does not count.
  Unlock({0, 7, 14, 28});  // the run from the first tournament breaks at the fourth
  menu = static_cast<MENUTOURNAMENTS *>(OpenStarted("MenuTournaments"));
  EXPECT_EQ(menu->current, 2);
  PostAll(SL_CONTROL, TOURNEY_ACCEPT, CTL3N_ACTIVATED);
  EXPECT_EQ(rules->GetStageGroup(), 2);
  EXPECT_NE(Screen("MenuStages"), nullptr);
}

// Each row sets the unlocked stages and the rules' last selection, then opens the menu fresh, with
// a next-stage request or with the selection kept. The next stage may cross into the following
// tournament: from 0-6, index 6, it is index 7, shown as 1-0, but only if that is unlocked.
TEST_F(StageChoiceTest, TheStageMenuOpensOnTheRunTheKeptStageOrTheNextOne) {
  const struct {
    std::initializer_list<int> unlocked;
    int group, number;
    bool next, keep;
    int shownGroup, shownNumber;
  } cases[] = {
      {{0}, 0, -1, false, false, 0, 0},             // fresh profile
      {{0, 1, 2, 4}, 0, 0, false, false, 0, 2},     // the end of the unbroken run
      {{}, 1, -1, false, false, 1, 0},              // nothing unlocked: the first
      {{0, 1, 2, 4}, 0, 0, false, true, 0, 0},      // kept selection
      {{0, 1, 2, 3}, 0, 1, true, false, 0, 2},      // next stage
      {{0, 1}, 0, 1, true, false, 0, 1},            // next is locked: stays
      {{6, 7}, 0, 6, true, false, 1, 0},            // next tournament
      {{6}, 0, 6, true, false, 0, 6},               // next tournament locked
      {{34}, 4, 6, true, false, 4, 6},              // after the last stage: itself
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.group << "-" << c.number << (c.next ? " next" : "") << (c.keep ? " keep" : ""));
    Unlock(c.unlocked);
    rules->SetStageGroup(c.group);
    rules->SetStageNumber(c.number);
    // Both requests are static flags read when the menu opens, so they must be set before it is
    // created.
    if (c.next)
      MENUSTAGES::RequestNextStage();
    if (c.keep)
      MENUSTAGES::KeepSelection();
    auto *menu = static_cast<MENUSTAGES *>(OpenStarted("MenuStages"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->group, c.shownGroup);
    EXPECT_EQ(menu->number, c.shownNumber);
    // Opening uses the request up and restores the fresh state, so neither a request nor a kept
    // selection lasts for a second opening.
    EXPECT_FALSE(MENUSTAGES::nextRequested);
    EXPECT_TRUE(MENUSTAGES::freshOpen);
    // The arrows stop at the tournament's own ends, stages 0 and 6, whatever is locked.
    EXPECT_EQ(menu->prev->enabled, c.shownNumber > 0);
    EXPECT_EQ(menu->next->enabled, c.shownNumber < 6);
    Clear();
  }
}

// Looks at the unlocked first stage and then, one press on, at a locked one, in three modes. Medal
// and best score belong to career only, and the leaderboard button to single play only.
TEST_F(StageChoiceTest, TheStageMenuShowsLockMedalScoreAndLeaderboardByMode) {
  Unlock({0});
  profile->stageBest[0] = 3200;  // gold
  const struct {
    int mode;
    bool board, medal;
  } cases[] = {{GM_PROFILE, false, true}, {GM_SINGLE, true, false}, {GM_COOP, false, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.mode);
    rules->SetGameMode(c.mode);
    // No stage is chosen yet, so the menu opens on stage 0, the end of the run, and one press of
    // the arrow is enough to reach a locked stage.
    rules->SetStageNumber(-1);
    auto *menu = static_cast<MENUSTAGES *>(OpenStarted("MenuStages"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->FindControl(STAGES_LEADERBOARD) != nullptr, c.board);
    EXPECT_FALSE(menu->lock->visible);
    EXPECT_TRUE(menu->accept->enabled);
    // 3200 is past the gold mark of 3000 but shows only in career; -1 is MedalRow's answer for an
    // icon that draws nothing.
    EXPECT_EQ(MedalRow(menu->medal), c.medal ? MEDALROW_GOLD : -1);
    EXPECT_EQ(std::u16string(menu->best->text), c.medal ? u"3,200" : u"");
    EXPECT_STREQ(static_cast<CTL3STATICGRAPHIC *>(menu->preview)->textureName, "Menu\\Tmb1PreviewDefault.dds");

    PostAll(SL_CONTROL, STAGES_NEXT, CTL3N_ACTIVATED);  // stage 1-2: locked
    EXPECT_TRUE(menu->lock->visible);
    // The padlock, drawn in its picture's middle, stands over the preview's
    // middle (it stood right of it).
    const CTL3RECT &lock = menu->lock->screenRect, &preview = menu->preview->screenRect;
    EXPECT_FLOAT_EQ((lock.left + lock.right) / 2, (preview.left + preview.right) / 2);
    EXPECT_FLOAT_EQ((lock.top + lock.bottom) / 2, (preview.top + preview.bottom) / 2);
    EXPECT_FALSE(menu->accept->enabled);
    // An opaque dark grey tint: 0x5F of 0xFF leaves the locked stage's picture at about 37 percent
    // brightness.
    EXPECT_EQ(menu->preview->color, 0xFF5F5F5Fu);
    EXPECT_EQ(MedalRow(menu->medal), -1);
    EXPECT_EQ(std::u16string(menu->best->text), u"");
    // Accept is disabled, so its notice must be ignored. Comparing the pointer shows that the same
    // menu is still up, not one closed and opened again.
    PostAll(SL_CONTROL, STAGES_ACCEPT, CTL3N_ACTIVATED);
    EXPECT_EQ(Screen("MenuStages"), menu);
    if (c.board) {  // the table of the stage shown, whose back button leads here
      PostAll(SL_CONTROL, STAGES_LEADERBOARD, CTL3N_ACTIVATED);
      EXPECT_NE(Screen("MenuLeaderboard"), nullptr);
      EXPECT_STREQ(MENULEADERBOARD::backClass, "MenuStages");
      EXPECT_EQ(MENULEADERBOARD::stageNumber, 1);
    }
    Clear();
  }
}

// The same choice is accepted twice, first without and then with the script on disk, so the script
// alone makes the difference.
TEST_F(StageChoiceTest, StartingAStageNeedsItsScriptAndStoresTheChoice) {
  Unlock({0, 1});
  rules->SetGameMode(GM_PROFILE);
  rules->SetStageNumber(-1);
  auto *menu = static_cast<MENUSTAGES *>(OpenStarted("MenuStages"));
  ASSERT_EQ(menu->number, 1);
  PostAll(SL_CONTROL, STAGES_ACCEPT, CTL3N_ACTIVATED);
  EXPECT_EQ(Screen("MenuStages"), menu) << "no stage script: the player stays";
  // A refused start must not leave the script path pointing at the missing stage.
  EXPECT_STRNE(rules->GetStageScriptPath(), "Maps\\Stage1-2\\Stage1-2.lua");

  WriteScript(0, 1);
  PostAll(SL_CONTROL, STAGES_ACCEPT, CTL3N_ACTIVATED);
  EXPECT_EQ(Screen("MenuStages"), nullptr);
  EXPECT_NE(Screen("MenuPrepareHunt"), nullptr) << "career: the loadout";
  EXPECT_EQ(rules->GetStageGroup(), 0);
  EXPECT_EQ(rules->GetStageNumber(), 1);
  // The stage list is flat as well: group 0, number 1 is item 0 * 7 + 1.
  EXPECT_EQ(rules->GetStageInfo(), rules->GetStageList()->GetItem(1));
  EXPECT_STREQ(rules->GetStageScriptPath(), "Maps\\Stage1-2\\Stage1-2.lua");
}

// Walks the picker to its end, then starts the last entry.
TEST_F(StageChoiceTest, TheTradeShowPickerOffersFiveFixedStagesInCareerMode) {
  auto *menu = static_cast<MENUTRADESHOW *>(OpenStarted("MenuTradeshow"));
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->prev->enabled);
  // Flat stage indices. The sixth value repeats the fifth because the fifth press finds the arrow
  // disabled and current stays at 4.
  const int expected[] = {1, 9, 16, 27, 29, 29};
  for (int step = 0; step < 6; ++step) {
    EXPECT_EQ(MENUTRADESHOW::EntryStage(MENUTRADESHOW::current), expected[step]);
    PostAll(SL_CONTROL, TRADESHOW_NEXT, CTL3N_ACTIVATED);
  }
  EXPECT_EQ(MENUTRADESHOW::current, 4);
  EXPECT_FALSE(menu->next->enabled);
  EXPECT_TRUE(menu->prev->enabled);

  // Co-op with a second player is set first, so that the career mode and the lone player seen
  // afterwards must come from the picker.
  rules->SetGameMode(GM_COOP);
  rules->ActivatePlayer(2);
  // The last entry is stage 29, which is 4 * 7 + 1: group 4, number 1, or Stage5-2 in the path.
  WriteScript(4, 1);
  PostAll(SL_CONTROL, TRADESHOW_ACCEPT, CTL3N_ACTIVATED);
  EXPECT_EQ(rules->GetGameMode(), GM_PROFILE);
  EXPECT_FALSE(rules->IsPlayerActive(2));
  EXPECT_EQ(rules->GetStageGroup(), 4);
  EXPECT_EQ(rules->GetStageNumber(), 1);
  EXPECT_STREQ(rules->GetStageScriptPath(), "Maps\\Stage5-2\\Stage5-2.lua");
  EXPECT_NE(Screen("MenuHunterSetup"), nullptr);
}

// None of these screens takes Esc: a keyboard or pad player who pressed an
// arrow to the end of its list must still have a focused control to go on
// with.
TEST_F(StageChoiceTest, AnArrowAtTheEndOfItsListHandsTheFocusOn) {
  // With the whole first tournament unlocked, the stage menu opens on its last stage, 6, where the
  // next arrow is already disabled.
  Unlock({0, 1, 2, 3, 4, 5, 6});
  const struct {
    const char *className;
    int next, prev;
  } cases[] = {{"MenuStages", STAGES_NEXT, STAGES_PREV},
               {"MenuTournaments", TOURNEY_NEXT, TOURNEY_PREV},
               {"MenuTradeshow", TRADESHOW_NEXT, TRADESHOW_PREV},
               {"MenuManual", MANUAL_NEXT, MANUAL_PREV}};
  for (const auto &c : cases) {
    MENU3BASE *menu = OpenStarted(c.className);
    ASSERT_NE(menu, nullptr) << c.className;
    int ends = 0;  // a screen may open at either end of its list
    // Next, back, then next again reaches both ends wherever the screen opened. An arrow that is
    // disabled at the start is passed over: the stage menu skips the first next, then runs back to
    // 0 and forward to 6, which makes two ends.
    for (int arrow : {c.next, c.prev, c.next}) {
      if (!menu->FindControl(arrow)->enabled)
        continue;
      ASSERT_TRUE(menu->FocusControl(arrow)) << c.className;
      // Stops as soon as the arrow is disabled. The cap of eight covers the six presses from stage
      // 0 to stage 6 and turns an arrow that never ends into a failed check, not an endless loop.
      for (int press = 0; press < 8 && menu->FindControl(arrow)->enabled; ++press) {
        PostAll(SL_MENUSELECT);
        PostAll(SL_MENUSELECT_REL);
      }
      ASSERT_FALSE(menu->FindControl(arrow)->enabled) << c.className << " " << arrow;
      ++ends;
      // The focus is global, so it must also be a child of this menu, enabled and visible, for the
      // next key press to have an effect.
      const CTL3BASE *focus = Ctl3GetFocus();
      ASSERT_NE(focus, nullptr) << c.className << " " << arrow;
      EXPECT_EQ(focus->GetParent(), menu) << c.className;
      EXPECT_TRUE(focus->enabled && focus->visible) << c.className << " " << arrow << " -> " << focus->id;
    }
    // At least two of the three runs must have reached an end; otherwise the skips above could let
    // a screen pass with little or nothing tested.
    EXPECT_GE(ends, 2) << c.className;
    Clear();
  }
}

}  // namespace
