// The in-hunt screen with the real rules entity: it registers as the rules'
// hunt screen, what the rules push reaches its HUD, it pauses the game while
// covered, opens the pause menu only once the round is ready, ends the
// stage through "MenuPostStage" when the countdown falls below zero, and
// takes its developer keys only from developers.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "HuntTestKit.h"
#include "Src/Dx9KernelState.h"
#include "Src/SlEvent.h"
#include "Src/SlInput.h"
#include "Src/SlKeyboard.h"
#include "entity/EntClass.h"
#include "entity/GameEvents.h"
#include "game/EntScoreBlip.h"
#include "game/PlayerState.h"
#include "gui/HudAmmo.h"
#include "gui/HudCaption.h"
#include "gui/HudHealth.h"
#include "gui/HudIconBar.h"
#include "gui/HudScore.h"
#include "gui/HudStrike.h"
#include "gui/HudWarn.h"
#include "gui/HudZoom.h"
#include "gui/HudTimer.h"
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
  EXPECT_TRUE(hunt->reloadHint[1]->visible) << "an empty weapon shows its player's reload hint";
  EXPECT_FALSE(hunt->reloadHint[0]->visible);
  rules->GetMenuGameRunning()->SetAmmo(1, 4);
  EXPECT_FALSE(hunt->reloadHint[1]->visible);
  EXPECT_EQ(hunt->ammo[1]->cartridges, 4);
  rules->GetMenuGameRunning()->SetCalibre(1, 2);
  EXPECT_EQ(hunt->ammo[1]->calibre, 2) << "a shotgun's shells";
  EXPECT_EQ(hunt->ammo[0]->calibre, 0);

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

// The bottom panel on a 640 x 480 screen (the kit's), with the HUD's
// textures at their shipped sizes, a full clip of ten shown rounds and five
// hearts: the equipment icons, the ammunition row with its count and every
// heart stand apart, inside the screen and inside the dashboard strip.
class HuntHudLayoutTest : public HuntTest {};

TEST_F(HuntHudLayoutTest, TheBottomPanelsPartsDoNotOverlap) {
  for (const char *name : {"ThumbBrelinNone", "ThumbGlassesNone", "ThumbGloveNone", "ThumbScentNone", "ThumbCamoNone",
                           "ThumbShell300WinMag", "ThumbShell50AE", "ThumbShell20Gauge", "ThumbArrow"})
    Texture(name, 64, 64);
  Texture("TMB1HudParts", 128, 32);
  rules->SetGameMode(GM_PROFILE);
  auto *hunt = static_cast<MENUGAMERUNNING *>(MenuPush(menus, "MenuGameRunning"));
  ASSERT_NE(hunt, nullptr);
  ASSERT_NE(hunt->iconBar, nullptr);
  const char *const icons[HUDICONBAR_SLOTS] = {"ThumbBrelinNone", "ThumbGlassesNone", "ThumbGloveNone",
                                               "ThumbScentNone",  "ThumbCamoNone",    "ThumbArrow"};
  for (int slot = 0; slot < HUDICONBAR_SLOTS; ++slot)
    hunt->iconBar->SetIcon(slot, (std::string("Models\\Accessories\\") + icons[slot] + ".dds").c_str());
  hunt->ammo[0]->SetFont("Fonts/Test");
  hunt->SetAmmo(0, 10);
  hunt->health->SetHealth(5);
  hunt->health->Update(1);
  for (CTL3BASE *shown : {static_cast<CTL3BASE *>(hunt->iconBar), static_cast<CTL3BASE *>(hunt->ammo[0])})
    shown->SetFlag(EF_VISIBLE);  // as the round's start shows them
  const int oldWidth = gDx9.screenWidth, oldHeight = gDx9.screenHeight;
  const struct {
    int width, height;
  } screens[] = {{640, 480}, {1024, 768}};
  for (const auto &screen : screens) {
    SCOPED_TRACE(testing::Message() << screen.width << " x " << screen.height);
    gDx9.screenWidth = screen.width;
    gDx9.screenHeight = screen.height;
    std::vector<std::pair<std::string, CTL3RECT>> parts;
    hunt->iconBar->Draw();
    for (int slot = 0; slot < HUDICONBAR_SLOTS; ++slot) {
      CTL3RECT r;
      ASSERT_TRUE(hunt->iconBar->GetSlotRect(slot, &r)) << slot;
      parts.push_back({"icon " + std::to_string(slot), r});
    }
    CTL3RECT ammo;
    hunt->ammo[0]->GetExtent(&ammo);
    EXPECT_GT(ammo.right - ammo.left, 10 * 6.0f) << "ten rounds and the count";
    parts.push_back({"ammunition", ammo});
    for (int pip = 0; pip < 5; ++pip) {
      CTL3RECT r;
      hunt->health->GetPipRect(pip, &r);
      parts.push_back({"heart " + std::to_string(pip), r});
    }
    // The dashboard strip's rim runs 8 in from its ends, 592 wide about the centre.
    const float centre = static_cast<float>(screen.width) / 2, dashLeft = centre - 288, dashRight = centre + 288;
    for (size_t i = 0; i < parts.size(); ++i) {
      const CTL3RECT &a = parts[i].second;
      EXPECT_GT(a.right, a.left) << parts[i].first;
      EXPECT_GE(a.left, dashLeft) << parts[i].first;
      EXPECT_LE(a.right, dashRight) << parts[i].first;
      EXPECT_LE(a.bottom, static_cast<float>(screen.height)) << parts[i].first;
      for (size_t j = i + 1; j < parts.size(); ++j) {
        const CTL3RECT &b = parts[j].second;
        const bool apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
        EXPECT_TRUE(apart) << parts[i].first << " overlaps " << parts[j].first;
      }
    }
  }
  gDx9.screenWidth = oldWidth;
  gDx9.screenHeight = oldHeight;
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

// A notice over the hunt stands where the scores and the timer are on a
// small screen: they hide while it covers the hunt and come back as they
// were (a player who is not in the round stays hidden).
// The HUD draws by the entity flag, so that is what must go and come back.
TEST_F(HuntScreenTest, ANoticeOverTheHuntHidesTheTopCountersUntilItGoes) {
  ASSERT_TRUE(hunt->score[0] && hunt->score[1] && hunt->timer);
  hunt->score[0]->SetFlag(EF_VISIBLE);
  hunt->score[1]->ClearFlag(EF_VISIBLE);
  hunt->timer->SetFlag(EF_VISIBLE);
  ASSERT_NE(MenuPush(menus, "MenuAccessoryChange"), nullptr);
  EXPECT_FALSE(hunt->score[0]->TestFlag(EF_VISIBLE));
  EXPECT_FALSE(hunt->timer->TestFlag(EF_VISIBLE));
  PostAll(SL_KEYDOWN, 1);  // Esc confirms the notice
  EXPECT_EQ(MenuStackCount(), 1);
  EXPECT_TRUE(hunt->score[0]->TestFlag(EF_VISIBLE));
  EXPECT_FALSE(hunt->score[1]->TestFlag(EF_VISIBLE));
  EXPECT_TRUE(hunt->timer->TestFlag(EF_VISIBLE));
}

// A kill's pop-up waits with the hunt under a notice: it hides while the
// notice covers the hunt (a "+150" stood over the achievement's title) and
// shows again, where it was, once the notice goes.
TEST_F(HuntScreenTest, AScorePopUpHidesUnderANotice) {
  ASSERT_EQ(EntCreateClass(EcEntScoreBlip, dir.File("").c_str(), 0), 0);
  ENTBASE *blips = EntCreate("EntNull", menuRoot);
  ASSERT_NE(blips, nullptr);
  blips->SetName("Blips");
  rules->CreateScoreBlips();
  ENTSCOREBLIP *pool = rules->GetScoreBlips();
  ASSERT_NE(pool, nullptr);
  rules->ShowKillBlip(0, 150, 320, 100);
  ASSERT_TRUE(pool->TestFlag(EF_VISIBLE));
  ASSERT_NE(MenuPush(menus, "MenuAchieveNotice"), nullptr);
  EXPECT_FALSE(pool->TestFlag(EF_VISIBLE));
  PostAll(SL_KEYDOWN, 1);  // Esc confirms the notice
  EXPECT_EQ(MenuStackCount(), 1);
  EXPECT_TRUE(pool->TestFlag(EF_VISIBLE));
  // A hunt left while covered (quit from its pause menu) leaves the pool,
  // which the rules keep for the next hunt, showing.
  ASSERT_NE(MenuPush(menus, "MenuInGame"), nullptr);
  ASSERT_FALSE(pool->TestFlag(EF_VISIBLE));
  hunt->DestroyTree();
  EXPECT_TRUE(pool->TestFlag(EF_VISIBLE));
}

// Several hunters each have a column across the top of a 640-wide screen:
// the score, then the ammunition row and the reload hint under it, which
// shows while that player's weapon is empty. A pause menu over the hunt
// hides them with the scores; they come back as they were.
class HuntSeveralPlayersTest : public HuntTest {};

TEST_F(HuntSeveralPlayersTest, EachHunterSeesAmmunitionAndReloadHintUnderTheScore) {
  for (int mode : {GM_SINGLE, GM_COOP, GM_VERSUS}) {
    SCOPED_TRACE(mode);
    rules->SetGameMode(mode);
    for (int player = 0; player < 4; ++player)
      rules->ActivatePlayer(player);
    rules->SetFlag(GF_READYTOSTART);
    auto *hunt = static_cast<MENUGAMERUNNING *>(MenuPush(menus, "MenuGameRunning"));
    ASSERT_NE(hunt, nullptr);
    hunt->GameEvent(TMB1_START, nullptr);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      const float left = -320.0f + 160 * i, right = left + 160;
      CTL3BASE *parts[] = {hunt->score[i], hunt->ammo[i], hunt->reloadHint[i]};
      float below = -1;
      for (CTL3BASE *part : parts) {
        ASSERT_NE(part, nullptr);
        EXPECT_TRUE(part->TestFlag(EF_VISIBLE));
        EXPECT_EQ(part->horizAnchor, CTL3A_CENTER);
        EXPECT_EQ(part->vertAnchor, CTL3A_START);
        EXPECT_GT(part->position.x, left);
        EXPECT_LT(part->position.x, right);
        EXPECT_GT(part->position.y, below) << "each part under the one before";
        below = part->position.y;
      }
      hunt->SetAmmo(i, i == 2 ? 0 : 3);
    }
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(hunt->reloadHint[i]->visible, i == 2) << i;

    ASSERT_NE(MenuPush(menus, "MenuInGame"), nullptr);
    for (int i = 0; i < 4; ++i)
      for (CTL3BASE *part : {static_cast<CTL3BASE *>(hunt->score[i]), static_cast<CTL3BASE *>(hunt->ammo[i]),
                             hunt->reloadHint[i]})
        EXPECT_FALSE(part->TestFlag(EF_VISIBLE)) << i << " under the pause menu";
    PostAll(SL_KEYDOWN, 1);  // back to the hunt
    ASSERT_EQ(MenuTop(), hunt);
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(hunt->ammo[i]->TestFlag(EF_VISIBLE) && hunt->reloadHint[i]->TestFlag(EF_VISIBLE)) << i;
    MenuPop();  // the hunt goes with it
  }
}

// The rules keep the score pop-ups below the counters' bottom the hunt
// screen reports: every glyph its top parts draw lies above it, with one
// hunter and with four, a chain line under each score and every reload hint
// showing.
TEST_F(HuntSeveralPlayersTest, TheCountersBottomLiesBelowEveryTopPart) {
  const int oldWidth = gDx9.screenWidth, oldHeight = gDx9.screenHeight;
  gDx9.screenWidth = 640;
  gDx9.screenHeight = 480;
  for (int players : {1, 4}) {
    SCOPED_TRACE(players);
    rules->SetGameMode(players == 1 ? GM_PROFILE : GM_VERSUS);
    for (int player = 0; player < players; ++player)
      rules->ActivatePlayer(player);
    rules->SetFlag(GF_READYTOSTART);
    auto *hunt = static_cast<MENUGAMERUNNING *>(MenuPush(menus, "MenuGameRunning"));
    ASSERT_NE(hunt, nullptr);
    hunt->GameEvent(TMB1_START, nullptr);
    std::vector<CTL3BASE *> top;
    if (hunt->timer->vertAnchor == CTL3A_START)  // with several hunters it stands at the bottom
      top.push_back(hunt->timer);
    for (int i = 0; i < players; ++i) {
      hunt->SetScore(i, 999999);
      hunt->SetChain(i, 12);
      hunt->SetAmmo(i, 0);
      for (CTL3BASE *part : {static_cast<CTL3BASE *>(hunt->score[i]), static_cast<CTL3BASE *>(hunt->ammo[i]),
                             hunt->reloadHint[i]})
        if (part->vertAnchor == CTL3A_START)
          top.push_back(part);
    }
    for (CTL3BASE *part : top)
      part->Update(1);  // the counts reach their values
    const float bottom = hunt->GetCountersBottom();
    int glyphs = 0;
    for (CTL3BASE *part : top) {
      record->draws.clear();
      part->Draw();
      for (const Dx9Draw &d : record->draws)
        for (uint32_t v = 0; v < d.vertexCount; ++v, ++glyphs)
          EXPECT_LE(Vertex(d, static_cast<int>(v)).y, bottom) << part->GetName();
    }
    EXPECT_GT(glyphs, 0);
    MenuPop();
  }
  gDx9.screenWidth = oldWidth;
  gDx9.screenHeight = oldHeight;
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
