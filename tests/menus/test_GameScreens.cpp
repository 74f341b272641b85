// The game screens with the real rules entity: the developer picker starts
// a stage in the profile mode through the loading screen; the loading
// screen refuses Esc until the world is loaded and then hands the round
// over; the post-stage screen hands over by game mode; the round-over
// screen books the round into the profile; the pause menu goes back to the
// menu it covered.
#include <gtest/gtest.h>

#include <cstring>

#include "HuntTestKit.h"
#include "entity/GameEvents.h"
#include "game/PlayerState.h"
#include "game/Profile.h"
#include "game/StageInfo.h"
#include "gui/Ctl3Base.h"
#include "gui/Ctl3StaticTextBox.h"
#include "gui/TexFont2.h"
#include "menus/MenuDebugLevels.h"
#include "menus/MenuInGame.h"
#include "menus/MenuLoadScript.h"
#include "menus/MenuPostStage.h"
#include "menus/MenuStack.h"

namespace {

using GameScreensTest = HuntTest;

TEST_F(GameScreensTest, ThePickerOffersOnlyDebugStagesAndStartsOneThroughTheLoadingScreen) {
  MENU3BASE *picker = MENUDEBUGLEVELS::Open(nullptr, "NoSuchMenu", menus);
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->FindControl(0)->enabled);
  EXPECT_FALSE(picker->FindControl(1)->enabled) << "stage 1-2 lacks the debug flag";
  EXPECT_FALSE(picker->FindControl(34)->enabled) << "no record";
  EXPECT_EQ(PostAll(SL_KEYDOWN, 1), 1) << "Esc does nothing here";
  EXPECT_EQ(PostAll(SL_CONTROL, PICKER_BACK, CTL3N_ACTIVATED), 1) << "an unknown back class keeps the picker";
  ASSERT_EQ(Screen("MenuDebugLevels"), picker);

  rules->SetGameMode(GM_SINGLE);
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

TEST_F(GameScreensTest, LoadingRefusesEscUntilTheWorldIsLoadedThenHandsTheRoundOver) {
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
  const char *const *profile = MENUPOSTSTAGE::ResultsFor(GM_PROFILE);
  EXPECT_STREQ(profile[0], "MenuRoundOver");
  EXPECT_EQ(profile[1], nullptr);
  EXPECT_STREQ(MENUPOSTSTAGE::ResultsFor(GM_SINGLE)[0], "MenuMultiCoopTotals");
  EXPECT_STREQ(MENUPOSTSTAGE::ResultsFor(GM_COOP)[0], "MenuMultiVsWinner");
  EXPECT_STREQ(MENUPOSTSTAGE::ResultsFor(GM_VERSUS)[0], "MenuMultiVsWinner");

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
  ASSERT_NE(MenuOpen("MenuRoundOver", menus), nullptr);
  EXPECT_TRUE(profile->IsStageUnlocked(1)) << "a new silver opens the next stage";
  EXPECT_EQ(profile->GetGoldTrophies(), 0);
  EXPECT_EQ(profile->GetCredits(), credits + 2500);
  EXPECT_EQ(profile->GetStageBest(0), 0) << "a score for the local table: its entry stores the best";
  EXPECT_EQ(profile->GetRoundsAccurate(), 1);
  EXPECT_EQ(profile->noDamageStage[0][0], 1);

  PostAll(SL_KEYDOWN, 1);
  EXPECT_EQ(Screen("MenuRoundOver"), nullptr) << "Esc is OK";
  EXPECT_NE(Screen("MenuHighScore"), nullptr);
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
  PostAll(SL_KEYDOWN, 1);
  EXPECT_EQ(MenuTop(), confirm) << "Esc does nothing in the confirmation";
  PostAll(SL_CONTROL, 1, CTL3N_ACTIVATED);  // no
  ASSERT_NE(MenuTop(), nullptr);
  EXPECT_TRUE(MenuTop()->IsClassName("MenuInGame")) << "a fresh pause menu";
  EXPECT_EQ(MenuStackCount(), 2);
}

}  // namespace
