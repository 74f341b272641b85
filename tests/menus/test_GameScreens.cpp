// The game screens with the real rules entity: the developer picker starts
// a stage in the profile mode through the loading screen (never one whose
// script is missing), and its results carry that stage's number; the
// loading screen refuses Esc until the world is loaded and then hands the
// round over, shows a stage script's failure and leads back to the stage
// menu, and offers that way back when a load stalls; the post-stage screen
// hands over by game mode, running the stage's PostStage once however long
// the hand-over waits; the round-over screen books the round into the
// profile; the pause menu goes back to the menu it covered; the in-hunt
// notices confirm with the pad's A button, and the achievement notice wraps
// a long description to its dialog; a weapon has one name on every screen,
// and amounts read in digit groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "HuntTestKit.h"
#include "Src/SlFile.h"
#include "Src/SlLog.h"
#include "Src/SlTimer.h"
#include "Src/StrTable.h"
#include "entity/EntClass.h"
#include "entity/GameEvents.h"
#include "entity/Script.h"
#include "game/PlayerState.h"
#include "game/Profile.h"
#include "game/Settings.h"
#include "game/EquipInfo.h"
#include "game/StageInfo.h"
#include "game/Tmb1GameLists.h"
#include "gui/Ctl3Base.h"
#include "gui/Ctl3ListBox.h"
#include "gui/Ctl3StaticText.h"
#include "gui/Ctl3StaticTextBox.h"
#include "gui/MouseCursor1.h"
#include "gui/TexFont2.h"
#include "menus/MenuBuyEquip.h"
#include "menus/MenuDebugLevels.h"
#include "menus/MenuInGame.h"
#include "menus/MenuLoadScript.h"
#include "menus/MenuPostStage.h"
#include "menus/MenuRoundOver.h"
#include "menus/MenuStack.h"
#include "menus/MenuWeaponChange.h"

namespace {

using GameScreensTest = HuntTest;

TEST_F(GameScreensTest, ThePickerOffersOnlyDebugStagesAndStartsOneThroughTheLoadingScreen) {
  MENU3BASE *picker = MENUDEBUGLEVELS::Open(nullptr, "NoSuchMenu", menus);
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->FindControl(0)->enabled);
  EXPECT_FALSE(picker->FindControl(1)->enabled) << "stage 1-2 lacks the debug flag";
  EXPECT_FALSE(picker->FindControl(34)->enabled) << "no record";
  EXPECT_EQ(PostAll(SL_KEYDOWN, 1), 1) << "Esc presses back: an unknown back class keeps the picker";
  EXPECT_EQ(PostAll(SL_CONTROL, PICKER_BACK, CTL3N_ACTIVATED), 1) << "an unknown back class keeps the picker";
  ASSERT_EQ(Screen("MenuDebugLevels"), picker);

  rules->SetGameMode(GM_SINGLE);
  // As the stage menus do, the picker starts no stage whose script is missing.
  for (int id : {0, int{PICKER_LINEUP}}) {
    EXPECT_EQ(PostAll(SL_CONTROL, id, CTL3N_ACTIVATED), 1) << id;
    EXPECT_EQ(Screen("MenuDebugLevels"), picker) << id;
    EXPECT_EQ(Screen("MenuLoadScript"), nullptr) << id;
    EXPECT_EQ(rules->GetGameMode(), GM_SINGLE) << id << ": nothing chosen";
    EXPECT_STREQ(rules->GetStageScriptPath(), "") << id;
  }
  ASSERT_TRUE(TmbWriteFile(dir.File("Maps/Stage1-1/Stage1-1.lua"), "Script.WaitFrame()\n"));
  PostAll(SL_CONTROL, 0, CTL3N_ACTIVATED);
  EXPECT_EQ(Screen("MenuDebugLevels"), nullptr);
  EXPECT_NE(Screen("MenuLoadScript"), nullptr);
  EXPECT_EQ(rules->GetGameMode(), GM_PROFILE);
  EXPECT_EQ(rules->GetStageInfo(), rules->GetStageList()->GetItem(0));
  EXPECT_STREQ(rules->GetStageScriptPath(), "Maps\\Stage1-1\\Stage1-1.lua");
  EXPECT_TRUE(rules->IsPlayerActive(0));
  EXPECT_FALSE(rules->IsPlayerActive(1));
  EXPECT_STREQ(MENUDEBUGLEVELS::StageScript(PICKER_LINEUP), "Maps\\AnimalLineup\\AnimalLineup.lua");
  EXPECT_STREQ(MENUDEBUGLEVELS::StageScript(34), "Maps\\Stage5-7\\Stage5-7.lua");
}

int gLoadSteps = 0;
int gLoadAnswer = 0;

int CountLoadStep(int, const char *) {
  ++gLoadSteps;
  return gLoadAnswer;
}

// The press-start screen and the picker each ask for the shared resources
// (scripts may open them by the dozen): only a resource loaded is a step of
// the load, which may draw a loading frame, and a closing program's answer
// stops the load.
TEST_F(GameScreensTest, OnlyAResourceLoadedIsALoadStepAndAClosingProgramStopsTheLoad) {
  auto loaded = [this] {
    int count = 0;
    for (int i = 0; i < TMB1_RESOURCES; ++i)
      count += rules->GetResource(i) != nullptr;
    return count;
  };
  SlSetProgressCallback(CountLoadStep);
  gLoadSteps = 0;
  gLoadAnswer = SL_PROGRESS_STOP;
  rules->LoadResources();
  EXPECT_EQ(gLoadSteps, 1);
  EXPECT_LE(loaded(), 1);
  gLoadAnswer = 0;
  rules->LoadResources();
  const int found = loaded();
  EXPECT_GT(found, 1) << "the kit's fonts";
  gLoadSteps = 0;
  for (int ask = 0; ask < 2; ++ask)
    MENUDEBUGLEVELS::Open(nullptr, "MenuMain", menus)->DestroyTree();
  EXPECT_EQ(gLoadSteps, 2 * (TMB1_RESOURCES - found)) << "only the missing ones are loaded again";
  SlSetProgressCallback(nullptr);
}

TEST_F(GameScreensTest, LoadingRefusesEscUntilTheWorldIsLoadedThenHandsTheRoundOver) {
  // A stage script still building its world.
  ASSERT_TRUE(TmbWriteFile(dir.File("Maps/Stage1-1/Stage1-1.lua"), "Script.WaitFrame()\n"));
  rules->SetStageScriptPath("Maps\\Stage1-1\\Stage1-1.lua");
  rules->SetFlag(GF_READYTOSTART);
  MENU3BASE *loading = MENULOADSCRIPT::Open(menus);
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(rules->GetFlag(GF_READYTOSTART)) << "a new round is not ready";
  EXPECT_EQ(PostAll(SL_KEYDOWN, 1), 1);
  EXPECT_EQ(PostAll(SL_CONTROL, 0, CTL3N_ACTIVATED), 1) << "the hidden accept button neither";
  EXPECT_EQ(Screen("MenuLoadScript"), loading);
  EXPECT_FALSE(rules->GetFlag(GF_READYTOSTART));

  const int clears = host.clears;
  for (int frame = 0; frame < 4; ++frame)
    Update(0.02f);
  EXPECT_EQ(host.clears, clears + 1) << "the old world goes once, on the third update";

  menu->GameEventPre(GE_WORLDLOADED, nullptr);
  EXPECT_TRUE(loading->FindControl(0)->visible);
  host.pause = 2;
  PostAll(SL_KEYDOWN, 1);
  EXPECT_EQ(Screen("MenuLoadScript"), nullptr);
  EXPECT_TRUE(rules->GetFlag(GF_READYTOSTART));
  EXPECT_EQ(host.pause, 0) << "the game clock runs";
}

// A stage script that cannot build the world must not leave the player on
// the loading screen with the old world gone: the screen says so, the back
// button (and Esc) tears down what the script built and leads back to the
// stage menu; a late GE_WORLDLOADED no longer hands a round over.
TEST_F(GameScreensTest, AStageScriptThatFailsShowsTheFailureAndLeadsBackToTheStageMenu) {
  const struct {
    const char *what, *script;  // null: no file
  } cases[] = {{"missing", nullptr},
               {"not compiling", "this is not Lua\n"},
               {"failing", "error('no world today')\n"},
               {"ending without a world", "local nothing = 0\n"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = std::string("Maps/Test/") + c.what + ".lua";
    if (c.script) {
      ASSERT_TRUE(TmbWriteFile(dir.File(file), c.script));
    }
    std::string script = file;
    std::replace(script.begin(), script.end(), '/', '\\');
    rules->SetStageScriptPath(script.c_str());
    auto *loading = static_cast<MENULOADSCRIPT *>(MENULOADSCRIPT::Open(menus));
    ASSERT_NE(loading, nullptr);
    const int clears = host.clears;
    for (int frame = 0; frame < 4; ++frame)
      Update(0.02f);
    ASSERT_TRUE(loading->loadFailed);
    EXPECT_EQ(std::u16string(loading->title->text), std::u16string(GameGetString(LOADSCRIPT_FAILED_STRING)));
    EXPECT_FALSE(loading->loadingAnim->visible);
    ASSERT_TRUE(loading->back->visible && loading->back->enabled);
    EXPECT_EQ(Ctl3GetFocus(), loading->back) << "a pad player can take it";
    EXPECT_FALSE(MouseCursorHidden);

    menu->GameEventPre(GE_WORLDLOADED, nullptr);
    EXPECT_FALSE(loading->accept->enabled) << "no round without its script";
    PostAll(SL_KEYDOWN, 1);
    EXPECT_EQ(Screen("MenuLoadScript"), nullptr);
    EXPECT_NE(Screen("MenuStages"), nullptr);
    EXPECT_EQ(rules->GetStageScript(), nullptr);
    EXPECT_EQ(host.clears, clears + 2) << "what the script built goes too";
    EXPECT_FALSE(rules->GetFlag(GF_READYTOSTART));
    menus->DestroyChildren();
  }
}

// A script that keeps waiting without building the world is not failed, but
// after a while the way back is offered beside the loading; a world that
// loads after all takes the screen back to its accept button.
TEST_F(GameScreensTest, ALoadThatStallsOffersTheWayBackUntilTheWorldArrives) {
  ASSERT_TRUE(TmbWriteFile(dir.File("Maps/Stage1-1/Stage1-1.lua"), "Script.WaitFrame()\n"));
  rules->SetStageScriptPath("Maps\\Stage1-1\\Stage1-1.lua");
  for (bool arrives : {true, false}) {
    SCOPED_TRACE(arrives);
    auto *loading = static_cast<MENULOADSCRIPT *>(MENULOADSCRIPT::Open(menus));
    ASSERT_NE(loading, nullptr);
    for (int frame = 0; frame < 4; ++frame)
      Update(0.02f);
    EXPECT_FALSE(loading->back->visible) << "a script that waits is still loading";
    loading->stallTime = SlGetMilliseconds() - LOADSCRIPT_STALL_MS;
    Update(0.02f);
    EXPECT_FALSE(loading->loadFailed);
    ASSERT_TRUE(loading->back->visible && loading->back->enabled);
    EXPECT_EQ(Ctl3GetFocus(), loading->back);
    EXPECT_EQ(std::u16string(loading->title->text), std::u16string(GameGetString(116))) << "still loading";
    if (arrives) {
      menu->GameEventPre(GE_WORLDLOADED, nullptr);
      EXPECT_FALSE(loading->back->visible);
      EXPECT_EQ(Ctl3GetFocus(), loading->accept) << "the focus went on to the accept button";
      PostAll(SL_KEYDOWN, 1);
      EXPECT_TRUE(rules->GetFlag(GF_READYTOSTART)) << "Esc hands the round over";
      EXPECT_EQ(Screen("MenuStages"), nullptr);
    } else {
      PostAll(SL_KEYDOWN, 1);
      EXPECT_NE(Screen("MenuStages"), nullptr);
      EXPECT_EQ(rules->GetStageScript(), nullptr);
    }
    EXPECT_EQ(Screen("MenuLoadScript"), nullptr);
    menus->DestroyChildren();
    rules->ClearFlag(GF_READYTOSTART);
  }
}

// The mode text sits under the medal targets with room for its one line of
// the body font above the accept button, which shows once the world is
// loaded; the hint is written dark, on its picture's light card.
TEST_F(GameScreensTest, LoadingPagesKeepTheirTextsClearOfTheAcceptButton) {
  rules->SetGameMode(GM_PROFILE);
  auto *loading = static_cast<MENULOADSCRIPT *>(MENULOADSCRIPT::Open(menus));
  ASSERT_NE(loading, nullptr);
  ASSERT_TRUE(loading->accept && loading->modeBox && loading->targets[2] && loading->hintBox);
  auto *mode = static_cast<CTL3STATICTEXTBOX *>(loading->modeBox);
  ASSERT_NE(mode->font, nullptr);
  const float line = mode->font->GetLineHeight();
  EXPECT_GE(mode->hitBox.top, loading->targets[2]->position.y + line) << "below the bronze target";
  EXPECT_LE(mode->hitBox.top + line, loading->accept->position.y) << "a line above the button";
  const uint32_t ink = static_cast<CTL3STATICTEXTBOX *>(loading->hintBox)->textColor;
  const uint32_t luma = (299 * ((ink >> 16) & 255) + 587 * ((ink >> 8) & 255) + 114 * (ink & 255)) / 1000;
  EXPECT_LT(luma, 96u) << "dark on the light card";
}

TEST_F(GameScreensTest, PostStageHandsOverToTheResultsOfTheGameModeAfterThreeSeconds) {
  const char *const *profile = MENUPOSTSTAGE::ResultsFor(GM_PROFILE, 1);
  EXPECT_STREQ(profile[0], "MenuRoundOver");
  EXPECT_EQ(profile[1], nullptr);
  EXPECT_STREQ(MENUPOSTSTAGE::ResultsFor(GM_SINGLE, 2)[0], "MenuMultiCoopTotals");
  EXPECT_STREQ(MENUPOSTSTAGE::ResultsFor(GM_COOP, 2)[0], "MenuMultiVsWinner");
  EXPECT_STREQ(MENUPOSTSTAGE::ResultsFor(GM_VERSUS, 2)[0], "MenuMultiVsWinner");

  rules->SetGameMode(GM_VERSUS);
  rules->ActivatePlayer(0);
  rules->ActivatePlayer(1);
  ASSERT_NE(MENUPOSTSTAGE::Open(menus), nullptr);
  Update(2.9f);
  EXPECT_NE(Screen("MenuPostStage"), nullptr);
  Update(0.2f);
  EXPECT_EQ(Screen("MenuPostStage"), nullptr);
  EXPECT_NE(Screen("MenuMultiVsWinner"), nullptr);
}

// One hunter alone in a multiplayer hunt has beaten no one: no winner
// screen names them, the statistics come at once.
TEST_F(GameScreensTest, AHunterAloneInAMultiplayerHuntGetsTheStatisticsWithoutAWinnerScreen) {
  for (int mode : {GM_COOP, GM_VERSUS}) {
    SCOPED_TRACE(mode);
    rules->SetGameMode(mode);
    rules->ActivatePlayer(0);
    for (int player = 1; player < 4; ++player)
      rules->DeactivatePlayer(player);
    ASSERT_NE(MENUPOSTSTAGE::Open(menus), nullptr);
    Update(3.1f);
    EXPECT_EQ(Screen("MenuPostStage"), nullptr);
    EXPECT_EQ(Screen("MenuMultiVsWinner"), nullptr);
    MENU3BASE *statistics = Screen("MenuMultiVsRoundOver");
    ASSERT_NE(statistics, nullptr);
    statistics->DestroyTree();
  }
}

// The top score reads as the hunt and the other results write scores, in
// groups of three digits.
TEST_F(GameScreensTest, TheWinnerScreenWritesTheTopScoreInGroupsOfThree) {
  rules->SetGameMode(GM_VERSUS);
  const int scores[] = {5000, 110000};
  for (int player = 0; player < 2; ++player) {
    rules->ActivatePlayer(player);
    rules->GetPlayerState(player)->score = scores[player];
  }
  MENU3BASE *winner = MenuOpen("MenuMultiVsWinner", menus);
  ASSERT_NE(winner, nullptr);
  char16_t grouped[32] = {};
  GameFormatNumber(grouped, 32, 110000);
  ASSERT_NE(std::u16string(grouped), u"110000");
  std::vector<std::u16string> texts;
  for (ENTBASE *c = winner->GetChild(); c; c = c->GetNext())
    if (EntIsKindOf(&CTL3STATICTEXT::classInfo, c))
      if (const char16_t *shown = static_cast<CTL3STATICTEXT *>(c)->GetShownText())
        texts.push_back(shown);
  EXPECT_NE(std::find(texts.begin(), texts.end(), std::u16string(grouped)), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), u"110000"), texts.end());
}

// While no results screen can be made (here its class is gone), the
// post-stage screen tries the hand-over again each frame; the stage's
// PostStage, which hands gear over and awards, runs once.
TEST_F(GameScreensTest, PostStageRunsTheStagesPostStageOnceWhileNoResultsScreenOpens) {
  ASSERT_TRUE(TmbWriteFile(dir.File("Stage.lua"), "ended = 0\nfunction PostStage() ended = ended + 1 end\n"));
  ASSERT_EQ(rules->LoadStageScript("Stage.lua"), 0);
  rules->SetGameMode(GM_PROFILE);
  rules->SetStageInfo(rules->GetStageList()->GetItem(0));
  ASSERT_EQ(EntUnregisterClass("MenuRoundOver"), 0);
  ASSERT_NE(MENUPOSTSTAGE::Open(menus), nullptr);
  for (int frame = 0; frame < 6; ++frame)
    Update(1.0f);
  EXPECT_NE(Screen("MenuPostStage"), nullptr);
  EXPECT_EQ(rules->GetStageScript()->GetGlobalInt("ended"), 1);
  ASSERT_EQ(EntCreateClass(EcMenuRoundOver, dir.File("").c_str(), 0), 0);
  Update(0.02f);
  EXPECT_EQ(Screen("MenuPostStage"), nullptr);
  EXPECT_NE(Screen("MenuRoundOver"), nullptr);
  EXPECT_EQ(rules->GetStageScript()->GetGlobalInt("ended"), 1);
}

TEST_F(GameScreensTest, RoundOverBooksTheRoundIntoTheProfile) {
  rules->SetGameMode(GM_PROFILE);
  rules->SetStageInfo(rules->GetStageList()->GetItem(0));
  PROFILE *profile = rules->GetProfile();
  ASSERT_NE(profile, nullptr);
  profile->stageUnlocked[1] = 0;
  const int credits = profile->GetCredits();
  PLAYERSTATE *round = rules->GetPlayerState(0);
  round->score = 2500;
  round->shotsFired = 4;
  round->shotsHit = 4;
  round->hearts = 5;
  round->femaleKills = 0;
  round->SetHunterMeter(60);
  ASSERT_NE(MenuOpen("MenuRoundOver", menus), nullptr);
  EXPECT_TRUE(profile->IsStageUnlocked(1)) << "a new silver opens the next stage";
  EXPECT_EQ(profile->GetGoldTrophies(), 0);
  EXPECT_EQ(profile->GetCredits(), credits + 2500);
  EXPECT_EQ(profile->hunterMeter, 60);
  EXPECT_EQ(profile->GetStageBest(0), 2500) << "the best before the local table's name entry";
  EXPECT_EQ(profile->GetRoundsAccurate(), 1);
  EXPECT_EQ(profile->noDamageStage[0][0], 1);

  PostAll(SL_KEYDOWN, 1);
  EXPECT_EQ(Screen("MenuRoundOver"), nullptr) << "Esc is OK";
  EXPECT_NE(Screen("MenuHighScore"), nullptr);
}

// The largest score a round can reach on the richest career: the credits
// saturate (a wrap would leave the player in debt).
TEST_F(GameScreensTest, RoundOverCreditsSaturateAtTheTopOfTheirRange) {
  rules->SetGameMode(GM_PROFILE);
  rules->SetStageInfo(rules->GetStageList()->GetItem(0));
  rules->GetProfile()->credits = PROFILE_COUNT_MAX - 1000;
  rules->GetPlayerState(0)->score = INT32_MAX;
  ASSERT_NE(MenuOpen("MenuRoundOver", menus), nullptr);
  EXPECT_EQ(rules->GetProfile()->GetCredits(), PROFILE_COUNT_MAX);
}

TEST_F(GameScreensTest, ThePauseMenuGoesBackToTheMenuItCoveredAndQuitAsksFirst) {
  MENU3BASE *hunt = MenuPush(menus, "TestMenu");
  ASSERT_NE(hunt, nullptr);
  ASSERT_NE(MenuPush(menus, MENUINGAME::ClassName()), nullptr);
  EXPECT_FALSE(hunt->IsActive());
  PostAll(SL_MENUSTART);
  EXPECT_TRUE(hunt->IsActive()) << "pad start is the back button";
  EXPECT_EQ(MenuStackCount(), 1);

  ASSERT_NE(MenuPush(menus, MENUINGAME::ClassName()), nullptr);
  PostAll(SL_CONTROL, INGAME_QUIT, CTL3N_ACTIVATED);
  MENU3BASE *confirm = MenuTop();
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(confirm->IsClassName("MenuConfirmExitEvent"));
  PostAll(SL_KEYDOWN, 1);  // Esc presses no
  ASSERT_NE(MenuTop(), nullptr);
  EXPECT_TRUE(MenuTop()->IsClassName("MenuInGame")) << "a fresh pause menu";
  EXPECT_EQ(MenuStackCount(), 2);
}

// Each notice pushed over the hunt starts with its OK button in focus, so
// the pad's A button (and Return, which the input map turns into it)
// confirms it and the hunt is on top again. The weapon list's A picks the
// row under the pointer; its pad start confirms.
TEST_F(GameScreensTest, InHuntNoticesConfirmWithThePad) {
  PROFILE *profile = rules->GetProfile();
  const struct {
    const char *notice;
    int press, release;
  } cases[] = {{"MenuAchieveNotice", SL_MENUSELECT, SL_MENUSELECT_REL},
               {"MenuUnlockNotice", SL_MENUSELECT, SL_MENUSELECT_REL},
               {"MenuAccessoryChange", SL_MENUSELECT, SL_MENUSELECT_REL},
               {"MenuScopeChange", SL_MENUSELECT, SL_MENUSELECT_REL},
               {"MenuWeaponChange", SL_MENUSTART, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.notice);
    profile->lastWeapon = 1;  // the unlock notice shows a weapon
    MENU3BASE *hunt = MenuPush(menus, "TestMenu");
    ASSERT_NE(hunt, nullptr);
    ASSERT_NE(MenuPush(menus, c.notice), nullptr);
    ASSERT_NE(Ctl3GetFocus(), nullptr);
    EXPECT_EQ(Ctl3GetFocus()->GetParent(), MenuTop());
    PostAll(c.press);
    if (c.release)
      PostAll(c.release);
    EXPECT_EQ(MenuTop(), hunt);
    EXPECT_EQ(Screen(c.notice), nullptr);
    MenuPop();
  }
}

// The stage hands new gear over bought and equipped: its notice does not
// send the player to buy it.
TEST_F(GameScreensTest, TheUnlockNoticeSaysTheGearIsHandedOverNotForSale) {
  PROFILE *profile = rules->GetProfile();
  profile->UnlockWeapon(1);
  profile->PurchaseWeapon(1);
  ASSERT_EQ(profile->lastWeapon, 1);
  MENU3BASE *notice = MenuPush(menus, "MenuUnlockNotice");
  ASSERT_NE(notice, nullptr);
  int texts = 0;
  for (ENTBASE *c = notice->GetChild(); c; c = c->GetNext()) {
    if (!EntIsKindOf(&CTL3STATICTEXT::classInfo, c))
      continue;
    std::string text;
    for (const char16_t *t = static_cast<CTL3STATICTEXT *>(c)->GetShownText(); t && *t; ++t)
      text += static_cast<char>(std::tolower(*t < 128 ? static_cast<int>(*t) : '?'));
    ++texts;
    EXPECT_EQ(text.find("buy"), std::string::npos) << text;
  }
  EXPECT_GE(texts, 4) << "title, name and the two lines under the stand";
  MenuPop();
}

// The weapon list lies on the smallest screen (640 x 480 about the centre),
// between the info text and the OK button.
TEST_F(GameScreensTest, TheWeaponListLiesInsideItsDialogAboveTheOkButton) {
  auto *change = static_cast<MENUWEAPONCHANGE *>(MenuPush(menus, "MenuWeaponChange"));
  ASSERT_NE(change, nullptr);
  ASSERT_NE(change->list, nullptr);
  const CTL3BASE *ok = change->FindControl(WEAPONCHANGE_OK);
  ASSERT_NE(ok, nullptr);
  const CTL3BASE &list = *change->list;
  EXPECT_EQ(list.horizAnchor, CTL3A_CENTER);
  EXPECT_EQ(list.vertAnchor, CTL3A_CENTER);
  EXPECT_GE(list.position.x, -320.0f);
  EXPECT_LE(list.position.x + list.width, 320.0f);
  EXPECT_GE(list.position.y, -240.0f);
  EXPECT_LE(list.position.y + list.height, ok->position.y - 40) << "clear of the OK button's upper half";
}

// Every weapon owned is a row: the last one too.
TEST_F(GameScreensTest, TheWeaponListShowsEveryWeaponOwned) {
  const WEAPONINFOLIST *weapons = Tmb1GameLists()->weapons;
  ASSERT_NE(weapons, nullptr);
  const int total = weapons->GetCount();
  ASSERT_GT(total, 1);
  rules->GetProfile()->PurchaseAllWeapons();
  auto *change = static_cast<MENUWEAPONCHANGE *>(MenuPush(menus, "MenuWeaponChange"));
  ASSERT_NE(change, nullptr);
  ASSERT_NE(change->list, nullptr);
  EXPECT_EQ(change->list->count, total);
  EXPECT_EQ(std::u16string(change->list->GetItem(total - 1)), std::u16string(weapons->GetItem(total - 1)->shortName));
}

// The arrows choose in the weapon list, within its rows, and OK takes the
// row chosen.
TEST_F(GameScreensTest, TheArrowsChooseInTheWeaponList) {
  PROFILE *profile = rules->GetProfile();
  profile->UnlockWeapon(1);
  profile->PurchaseWeapon(1);
  profile->primaryWeapons[0] = 0;
  auto *change = static_cast<MENUWEAPONCHANGE *>(MenuPush(menus, "MenuWeaponChange"));
  ASSERT_NE(change, nullptr);
  ASSERT_NE(change->list, nullptr);
  ASSERT_EQ(change->list->count, 2);
  const struct {
    int key, row;
  } steps[] = {{SL_MENUDOWN, 1}, {SL_MENUDOWN, 1}, {SL_MENUUP, 0}, {SL_MENUUP, 0}, {SL_MENUDOWN, 1}};
  for (const auto &step : steps) {
    PostAll(step.key);
    EXPECT_EQ(change->list->GetSelection(), step.row) << step.key;
  }
  PostAll(SL_CONTROL, WEAPONCHANGE_OK, CTL3N_ACTIVATED);
  EXPECT_EQ(profile->GetPrimaryWeapon(0), 1);
}

// The static texts a screen shows.
std::vector<std::u16string> ShownTexts(const ENTBASE *screen) {
  std::vector<std::u16string> texts;
  for (ENTBASE *c = screen->GetChild(); c; c = c->GetNext())
    if (EntIsKindOf(&CTL3STATICTEXT::classInfo, c))
      if (const char16_t *shown = static_cast<CTL3STATICTEXT *>(c)->GetShownText())
        texts.push_back(shown);
  return texts;
}

bool Shows(const ENTBASE *screen, const std::u16string &text) {
  const std::vector<std::u16string> texts = ShownTexts(screen);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

template <size_t N>
void SetName(char16_t (&field)[N], const std::u16string &text) {
  const size_t n = std::min(text.size(), N - 1);
  std::copy(text.begin(), text.begin() + n, field);
  field[n] = 0;
}

// A weapon goes by one name: its short name on the unlock notice and in
// the weapon list, where the shop puts its maker's name before it.
TEST_F(GameScreensTest, AWeaponGoesByOneNameOnEveryScreen) {
  WEAPONINFO *carbine = Tmb1GameLists()->weapons->GetItem(1);
  ASSERT_NE(carbine, nullptr);
  SetName(carbine->name, u"Marsh Carbine");
  SetName(carbine->shortName, u"Carbine");
  SetName(carbine->mfrName, u"Okavango Gunworks");
  PROFILE *profile = rules->GetProfile();
  profile->UnlockWeapon(1);
  profile->PurchaseWeapon(1);
  MENU3BASE *notice = MenuPush(menus, "MenuUnlockNotice");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(Shows(notice, u"Carbine"));
  EXPECT_FALSE(Shows(notice, u"Marsh Carbine"));
  MenuPop();
  auto *change = static_cast<MENUWEAPONCHANGE *>(MenuPush(menus, "MenuWeaponChange"));
  ASSERT_NE(change, nullptr);
  ASSERT_NE(change->list, nullptr);
  ASSERT_GE(change->list->count, 2);
  EXPECT_EQ(std::u16string(change->list->GetItem(1)), u"Carbine");
  MenuPop();
  auto *shop = static_cast<MENUBUYEQUIP *>(MENUBUYEQUIP::Open(menus, 0));
  ASSERT_NE(shop, nullptr);
  MenuPushEntity(shop);
  shop->current = 1;
  shop->Refresh();
  EXPECT_EQ(std::u16string(static_cast<CTL3STATICTEXT *>(shop->title)->GetShownText()), u"Okavango Gunworks Carbine");
  MenuPop();
}

// A stage the developer picker starts is the current one whole: its
// results and its high-score notice carry its number.
TEST_F(GameScreensTest, AStageThePickerStartsTitlesItsResults) {
  STRTABLE strings;
  ASSERT_EQ(strings.CompileCsv((TmbSourceDir() + "/Data/Tmb1Localization.csv").c_str(), "English"), 0);
  ASSERT_TRUE(TmbWriteFile(dir.File("Maps/Stage1-2/Stage1-2.lua"), "Script.WaitFrame()\n"));
  ASSERT_NE(MENUDEBUGLEVELS::Open(nullptr, "NoSuchMenu", menus), nullptr);
  PostAll(SL_CONTROL, 1, CTL3N_ACTIVATED);
  ASSERT_NE(Screen("MenuLoadScript"), nullptr);
  EXPECT_EQ(rules->GetStageInfo(), rules->GetStageList()->GetItem(1));
  menus->DestroyChildren();
  for (const char *results : {"MenuRoundOver", "MenuHighScore"}) {
    SCOPED_TRACE(results);
    MENU3BASE *screen = MenuOpen(results, menus);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Shows(screen, u"Stage 1-2"));
    EXPECT_FALSE(Shows(screen, u"Stage 1-1"));
    screen->DestroyTree();
  }
}

// Amounts read in one format, in digit groups, on every screen that shows
// one: the shop's credits, the loading screen's targets, the co-op scores,
// the results' medal mark.
TEST_F(GameScreensTest, AmountsReadInDigitGroupsOnEveryScreen) {
  STRTABLE strings;
  ASSERT_EQ(strings.CompileCsv((TmbSourceDir() + "/Data/Tmb1Localization.csv").c_str(), "English"), 0);
  rules->SetStageInfo(rules->GetStageList()->GetItem(0));  // bronze 1000, gold 3000
  rules->GetProfile()->credits = 10980;
  auto *shop = static_cast<MENUBUYEQUIP *>(MENUBUYEQUIP::Open(menus, 0));
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(std::u16string(static_cast<CTL3STATICTEXT *>(shop->credits)->GetShownText()), u"Credits: 10,980");
  shop->DestroyTree();

  rules->SetGameMode(GM_PROFILE);
  auto *loading = static_cast<MENULOADSCRIPT *>(MENULOADSCRIPT::Open(menus));
  ASSERT_NE(loading, nullptr);
  ASSERT_NE(loading->targets[0], nullptr);
  EXPECT_EQ(std::u16string(static_cast<CTL3STATICTEXT *>(loading->targets[0])->GetShownText()), u"Gold: 3,000");
  loading->DestroyTree();

  rules->GetPlayerState(0)->score = 500;
  MENU3BASE *results = MenuOpen("MenuRoundOver", menus);
  ASSERT_NE(results, nullptr);
  bool mark = false;
  for (const std::u16string &text : ShownTexts(results))
    mark = mark || text.find(u" 1,000 ") != std::u16string::npos;
  EXPECT_TRUE(mark) << "the bronze mark";
  results->DestroyTree();

  rules->SetGameMode(GM_SINGLE);
  rules->ActivatePlayer(0);
  rules->GetPlayerState(0)->score = 10000;
  MENU3BASE *totals = MenuOpen("MenuMultiCoopTotals", menus);
  ASSERT_NE(totals, nullptr);
  EXPECT_TRUE(Shows(totals, u"10,000\n"));
  totals->DestroyTree();
}

const char kLongDescription[] =
    "Play all seven stages of a tournament without shooting a female in them, then do it all again.";

class AchieveNoticeTest : public HuntTest {
protected:
  void SetUp() override {
    achievementsIni = std::string("[Achievement]\nnumAchs=1\n[Achievement000]\nid=7\nname=Long Walk\ndescription=") +
                      kLongDescription + "\n";
    HuntTest::SetUp();
  }
};

// The name heads the text; the description follows in lines no wider than
// the dialog's 480 units, nothing lost at the breaks.
TEST_F(AchieveNoticeTest, ALongDescriptionIsWrappedToTheDialogsWidth) {
  rules->GetProfile()->lastAchievement = 7;
  MENU3BASE *notice = MenuPush(menus, "MenuAchieveNotice");
  ASSERT_NE(notice, nullptr);
  const CTL3STATICTEXT *text = nullptr;
  for (ENTBASE *c = notice->GetChild(); c; c = c->GetNext())
    if (EntIsKindOf(&CTL3STATICTEXT::classInfo, c) &&
        std::u16string(static_cast<CTL3STATICTEXT *>(c)->GetShownText()).rfind(u"Long Walk: \n", 0) == 0)
      text = static_cast<CTL3STATICTEXT *>(c);
  ASSERT_NE(text, nullptr);
  ASSERT_NE(text->font, nullptr);
  const std::string description = kLongDescription;
  const std::u16string wide(description.begin(), description.end());
  float width = 0, height = 0;
  ASSERT_EQ(text->font->MeasureText(wide.c_str(), &width, &height, 0), 0);
  ASSERT_GT(width, 480.0f) << "a description that needs wrapping";
  std::vector<std::u16string> lines(1);
  for (char16_t c : std::u16string(text->GetShownText())) {
    if (c == u'\n')
      lines.emplace_back();
    else
      lines.back().push_back(c);
  }
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], u"Long Walk: ");
  std::u16string joined;
  for (size_t i = 1; i < lines.size(); ++i) {
    ASSERT_EQ(text->font->MeasureText(lines[i].c_str(), &width, &height, 0), 0);
    EXPECT_LE(width, 480.0f) << i;
    joined += (i > 1 ? u" " : u"") + lines[i];
  }
  EXPECT_EQ(joined, wide);
}

// The co-op results pay player 0's coins into the profile in play, and the
// pay is on disk as soon as their first screen (the totals) shows; the
// statistics after it pay nothing more.
TEST_F(GameScreensTest, TheCoopResultsPayIsSavedAsTheyOpen) {
  rules->SetSavingEnabled(true);
  rules->LoadProfile(0);  // no file: a new profile with 500 credits
  rules->SetGameMode(GM_SINGLE);
  rules->ActivatePlayer(0);
  rules->ActivatePlayer(1);
  rules->GetPlayerState(0)->coinValue = 250;
  ASSERT_NE(MenuOpen("MenuMultiCoopTotals", menus), nullptr);
  PROFILE saved;
  ASSERT_TRUE(saved.Read("save01.sav"));
  EXPECT_EQ(saved.GetCredits(), 750);
  PostAll(SL_KEYDOWN, 1);  // Esc is OK
  ASSERT_NE(Screen("MenuMultiCoopRoundOver"), nullptr);
  EXPECT_EQ(rules->GetProfile()->GetCredits(), 750);
}

// The team's score becomes the profile's team best as the co-op results
// show, whether or not the local table takes it (a full one of better
// scores left the best where it was for good).
TEST_F(GameScreensTest, TheCoopResultsSaveANewTeamBestWhetherOrNotTheTableTakesIt) {
  for (const bool tableFull : {false, true}) {
    SCOPED_TRACE(tableFull ? "the table full of better scores" : "the table taking the score");
    rules->SetSavingEnabled(true);
    rules->GetSettings()->Reset();
    SlSaveDelete("save01.sav");
    rules->LoadProfile(0);
    rules->SetGameMode(GM_SINGLE);
    rules->SetStageInfo(rules->GetStageList()->GetItem(0));
    if (tableFull)
      for (HISCOREENTRY &entry : rules->GetSettings()->hiScores[1][0])
        entry.score = 90000;
    rules->GetProfile()->SetTeamBest(0, 1000);
    rules->ActivatePlayer(0);
    rules->ActivatePlayer(1);
    rules->GetPlayerState(0)->score = 1500;
    rules->GetPlayerState(1)->score = 700;
    ASSERT_NE(MenuOpen("MenuMultiCoopTotals", menus), nullptr);
    PROFILE saved;
    ASSERT_TRUE(saved.Read("save01.sav"));
    EXPECT_EQ(saved.GetTeamBest(0), 2200);
    EXPECT_TRUE(rules->IsRoundBestNew()) << "the name entry may offer it online";
    menus->DestroyChildren();
  }
}

}  // namespace
