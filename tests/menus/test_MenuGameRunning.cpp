// The in-hunt screen with the real rules entity: it registers as the rules'
// hunt screen, what the rules push reaches its HUD, it pauses the game while
// covered, opens the pause menu only once the round is ready, ends the
// stage through "MenuPostStage" when the countdown falls below zero, and
// takes its developer keys only from developers.
#include <gtest/gtest.h>

#include <string>

#include "HuntTestKit.h"
#include "Src/SlEvent.h"
#include "Src/SlInput.h"
#include "Src/SlKeyboard.h"
#include "game/PlayerState.h"
#include "gui/HudAmmo.h"
#include "gui/HudCaption.h"
#include "gui/HudScore.h"
#include "gui/HudStrike.h"
#include "gui/HudWarn.h"
#include "gui/HudZoom.h"
#include "menus/MenuGameRunning.h"
#include "menus/MenuStack.h"
#include "platform/input/PlatInput.h"
#include "platform/input/PlatInputVirtual.h"

namespace {

class HuntScreenTest : public HuntTest {
protected:
  void SetUp() override {
    HuntTest::SetUp();
    rules->SetGameMode(GM_PROFILE);
    hunt = static_cast<MENUGAMERUNNING *>(MenuPush(menus, "MenuGameRunning"));
    ASSERT_NE(hunt, nullptr);
  }
  MENUGAMERUNNING *hunt = nullptr;
};

TEST_F(HuntScreenTest, WhatTheRulesPushReachesTheHud) {
  EXPECT_EQ(rules->GetMenuGameRunning(), static_cast<HUNTSCREEN *>(hunt));
  for (HUDSCORE *score : hunt->score)
    ASSERT_NE(score, nullptr);
  rules->GetMenuGameRunning()->SetScore(2, 1234);
  rules->GetMenuGameRunning()->SetChain(2, 3);
  EXPECT_EQ(hunt->score[2]->count.value, 1234);
  EXPECT_EQ(hunt->score[2]->chain, 3);
  EXPECT_EQ(hunt->score[0]->count.value, 0);

  ASSERT_NE(hunt->ammo[1], nullptr);
  rules->GetMenuGameRunning()->SetAmmo(1, 0);
  EXPECT_TRUE(hunt->reloadHint->visible) << "an empty weapon shows the reload hint";
  rules->GetMenuGameRunning()->SetAmmo(1, 4);
  EXPECT_FALSE(hunt->reloadHint->visible);
  EXPECT_EQ(hunt->ammo[1]->cartridges, 4);

  rules->ShowCaption(u"Look left", nullptr, 2.0f);
  ASSERT_NE(hunt->caption, nullptr);
  EXPECT_EQ(std::u16string(hunt->caption->captionText), u"Look left");

  ASSERT_NE(hunt->strike, nullptr);
  EXPECT_EQ(hunt->strike->Alpha(), 0);
  rules->GetMenuGameRunning()->FlashStrike();
  EXPECT_EQ(hunt->strike->Alpha(), 255);

  rules->GetMenuGameRunning()->SetVisionActive(true, 0x00FF8000);
  EXPECT_TRUE(hunt->visionGlow->TestFlag(EF_VISIBLE) || hunt->visionGlow->GlowColor() != 0);
  rules->GetMenuGameRunning()->SetVisionActive(false, 0);
  EXPECT_FALSE(hunt->multiplierLine->TestFlag(EF_VISIBLE));
}

TEST_F(HuntScreenTest, CoveredItPausesTheGameAndEscOpensThePauseMenuOnlyOnceReady) {
  rules->ClearFlag(GF_READYTOSTART);
  PostAll(SL_KEYDOWN, 1);
  EXPECT_EQ(MenuStackCount(), 1) << "no pause menu before the round is ready";
  PostAll(SL_MENUSTART);
  EXPECT_EQ(MenuStackCount(), 1);

  rules->SetFlag(GF_READYTOSTART);
  PostAll(SL_KEYDOWN, 1);
  ASSERT_EQ(MenuStackCount(), 2);
  EXPECT_TRUE(MenuTop()->IsClassName("MenuInGame"));
  EXPECT_FALSE(hunt->IsActive());
  EXPECT_TRUE(rules->IsPaused());

  PostAll(SL_KEYDOWN, 1);  // the pause menu's back button
  EXPECT_EQ(MenuStackCount(), 1);
  EXPECT_TRUE(hunt->IsActive());
  EXPECT_FALSE(rules->IsPaused());
}

TEST_F(HuntScreenTest, ACountdownBelowZeroEndsTheStageThroughPostStage) {
  rules->SetStageTimer(0.5f);
  Update(0.02f);
  EXPECT_EQ(Screen("MenuGameRunning"), hunt);
  rules->SetStageTimer(-0.01f);
  Update(0.02f);
  EXPECT_EQ(Screen("MenuGameRunning"), nullptr);
  EXPECT_NE(Screen("MenuPostStage"), nullptr);
  EXPECT_EQ(rules->GetMenuGameRunning(), nullptr);
  EXPECT_EQ(MenuStackCount(), 0);
}

// The hunt's developer keys change scores, hearts and the stage's end: with
// Ctrl held they act only while the developer switch is on.
TEST_F(HuntScreenTest, DeveloperKeysWorkOnlyWithTheDeveloperSwitch) {
  ASSERT_EQ(SlInputStart(0, 1), 0);
  auto pump = [] {  // the keyboard's records into its table, the events dropped
    PlatInputPump();
    SLEVENT e;
    while (SlGetEvent(&e) == 0) {
    }
  };
  PlatVirtualKey(29, 1, 0);  // left Ctrl held
  pump();
  ASSERT_TRUE(SlKeyIsDown(29));
  rules->ActivatePlayer(0);
  PLAYERSTATE *player = rules->GetPlayerState(0);
  for (bool developer : {false, true}) {
    SCOPED_TRACE(developer ? "developer" : "player");
    host.developer = developer;
    player->score = 0;
    player->hearts = 5;
    rules->SetStageTimer(100.0f);
    PostAll(SL_KEYDOWN, 45);  // X: 10000 points, the stage ends two seconds later
    EXPECT_EQ(player->score, developer ? 10000 : 0);
    EXPECT_EQ(rules->GetStageTimer(), developer ? 2.0f : 100.0f);
    PostAll(SL_KEYDOWN, 44);  // Z: a heart
    EXPECT_EQ(player->hearts, developer ? 4 : 5);
    PostAll(SL_KEYDOWN, 46);  // C: the developer buttons
    EXPECT_EQ(hunt->devItemsShown, developer);
  }
  PlatVirtualKey(29, 0, 0);
  pump();
  SlInputStop();
}

}  // namespace
