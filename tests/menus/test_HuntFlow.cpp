// A career round of stage 1-1 through every screen, driven as a player and
// the stage script would drive it: the developer picker starts the stage
// behind the loading screen; once the world is loaded the player confirms;
// the stage script pushes the hunt screen and the round intro; the player
// confirms the intro, scores, pauses and resumes; the stage timer runs out;
// the post-stage screen hands over to the round results, which book the
// round into the profile.
#include <gtest/gtest.h>

#include "HuntTestKit.h"
#include "entity/GameEvents.h"
#include "game/PlayerState.h"
#include "game/Profile.h"
#include "menus/MenuDebugLevels.h"
#include "menus/MenuInGame.h"
#include "menus/MenuStack.h"

namespace {

using HuntFlowTest = HuntTest;

TEST_F(HuntFlowTest, PickerLoadingIntroHuntPauseResultsAndTheSavedProfile) {
  rules->SetSavingEnabled(true);
  // The test does what the stage script would; the script only waits.
  ASSERT_TRUE(TmbWriteFile(dir.File("Maps/Stage1-1/Stage1-1.lua"), "Script.WaitFrame()\n"));
  ASSERT_NE(MENUDEBUGLEVELS::Open(nullptr, "MenuMain", menus), nullptr);
  PostAll(SL_CONTROL, 0, CTL3N_ACTIVATED);  // stage 1-1
  ASSERT_NE(Screen("MenuLoadScript"), nullptr);
  EXPECT_EQ(rules->GetProfileSlot(), 0) << "the first slot's profile, straight from start-up";

  for (int frame = 0; frame < 4; ++frame)
    Update(0.02f);
  PostAll(SL_KEYDOWN, 1);
  ASSERT_NE(Screen("MenuLoadScript"), nullptr) << "no hand-over while the world loads";
  menu->GameEventPre(GE_WORLDLOADED, nullptr);
  PostAll(SL_KEYDOWN, 1);
  EXPECT_EQ(Screen("MenuLoadScript"), nullptr);

  // What the stage script does once it runs.
  rules->ClearFlag(GF_READYTOSTART);
  ASSERT_NE(rules->PushMenu("MenuGameRunning"), nullptr);
  ASSERT_NE(rules->PushMenu("MenuRoundIntro"), nullptr);
  EXPECT_STREQ(MenuTop()->GetClassName(), "MenuRoundIntro");
  PostAll(SL_KEYDOWN, 1);
  EXPECT_TRUE(rules->GetFlag(GF_READYTOSTART)) << "the intro hands the round over";
  ASSERT_EQ(MenuStackCount(), 1);
  EXPECT_STREQ(MenuTop()->GetClassName(), "MenuGameRunning");

  PLAYERSTATE *round = rules->GetPlayerState(0);
  round->AddScore(2500, false);
  round->shotsFired = 2;
  round->shotsHit = 2;

  PostAll(SL_KEYDOWN, 1);
  ASSERT_EQ(MenuStackCount(), 2);
  EXPECT_STREQ(MenuTop()->GetClassName(), "MenuInGame");
  EXPECT_TRUE(rules->IsPaused());
  PostAll(SL_KEYDOWN, 1);
  EXPECT_EQ(MenuStackCount(), 1);
  EXPECT_FALSE(rules->IsPaused());

  rules->SetStageTimer(-0.01f);  // the time is up
  Update(0.02f);
  EXPECT_EQ(Screen("MenuGameRunning"), nullptr);
  ASSERT_NE(Screen("MenuPostStage"), nullptr);
  Update(3.1f);
  EXPECT_EQ(Screen("MenuPostStage"), nullptr);
  ASSERT_NE(Screen("MenuRoundOver"), nullptr);

  const PROFILE *profile = rules->GetProfile();
  ASSERT_NE(profile, nullptr);
  EXPECT_TRUE(profile->IsStageUnlocked(1)) << "silver opens the next stage";
  EXPECT_GE(profile->GetCredits(), 2500) << "the score is paid out";
}

// A notice over the hunt screen (the stage script's achievement notice)
// holds the stage's end: the post-stage screen must not open beside it,
// where both would take the same keys.
TEST_F(HuntFlowTest, TheStageEndWaitsForTheNoticeOverTheHunt) {
  ASSERT_NE(rules->PushMenu("MenuGameRunning"), nullptr);
  ASSERT_NE(rules->PushMenu("MenuAchieveNotice"), nullptr);
  rules->SetStageTimer(-0.01f);
  Update(0.02f);
  EXPECT_EQ(Screen("MenuPostStage"), nullptr);
  ASSERT_NE(Screen("MenuGameRunning"), nullptr);

  PostAll(SL_KEYDOWN, 1);
  EXPECT_STREQ(MenuTop()->GetClassName(), "MenuGameRunning");
  Update(0.02f);
  EXPECT_EQ(Screen("MenuGameRunning"), nullptr);
  EXPECT_NE(Screen("MenuPostStage"), nullptr);
}

}  // namespace
