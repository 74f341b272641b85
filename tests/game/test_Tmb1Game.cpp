// The rules entity's life cycle, players, frame, bindings, scripts, menus,
// world services, leaderboard ring and text helpers, a loaded world that
// waits for the screens, and the developer choice of a stage.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "RulesTestKit.h"
#include "Src/InputMap.h"
#include "Src/Loc.h"
#include "Src/SlFile.h"
#include "Src/SlTimer.h"
#include "entity/EntLive.h"
#include "entity/EntNode.h"
#include "entity/EntTree.h"
#include "entity/EntViewport.h"
#include "entity/GameEvents.h"
#include "entity/Script.h"
#include "entity/ScriptMgr.h"
#include "game/EntReticleCursor1.h"
#include "game/EntWeapon1.h"
#include "game/GameModelQueue.h"
#include "game/Profile.h"
#include "game/AnimalInfo.h"
#include "game/EntAnimal1.h"
#include "game/Tmb1GameLists.h"
#include "Src/SwNarrow.h"
#include "game/StageInfo.h"
#include "world/EntGrassMesh.h"
#include "Src/SlSys.h"
#include "world/EntStorm.h"

namespace {

class RulesEntityTest : public RulesTest {
protected:
  ENTSHOOTERPLAYER *Shooter(int i) const { return rules->GetShooter(i); }
};

TEST_F(RulesEntityTest, PlayersGetReticlesIndicesSettingsAndWeapons) {
  rules->settings.sensitivity[2] = 0.8f;
  rules->GetProfile()->secondaryWeapons[1] = 3;
  rules->SetGameMode(GM_COOP);
  rules->CreatePlayerEntities();
  for (int i = 0; i < TMB1_PLAYERS; ++i) {
    ENTSHOOTERPLAYER *p = Shooter(i);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetParent(), world);
    EXPECT_EQ(std::string(p->GetName()), "Player" + std::to_string(i + 1));
    EXPECT_EQ(p->playerIndex, i);
    EXPECT_EQ(p->GetPad(), i);
    EXPECT_EQ(p->settings, &rules->settings);
    EXPECT_FALSE(p->controlEnabled);
    EXPECT_EQ(p->reticleColor, rules->GetPlayerColor(i));
    EXPECT_FALSE(p->GetPrimaryWeapon()->TestFlag(EF_VISIBLE));
    EXPECT_STREQ(p->scopeModelFile, "");
    ENTRETICLECURSOR1 *reticle = p->GetReticle();
    ASSERT_NE(reticle, nullptr);
    EXPECT_EQ(reticle->GetParent(), root->FindName("Cursors"));
    EXPECT_EQ(std::string(reticle->GetName()), "Cursor");
    EXPECT_NE(std::string(reticle->textureFile).find("TMB1Cursors.dds"), std::string::npos);
    EXPECT_EQ(reticle->cellCount, 10);
    EXPECT_EQ(reticle->cellRight, 75);
    EXPECT_EQ(reticle->hotSpot[1][0], 38);
    EXPECT_EQ(reticle->hotSpot[2][1], 40);
    EXPECT_EQ(reticle->hotSpot[3][0], 0);
  }
  EXPECT_EQ(Shooter(2)->sensitivity, 0.8f);
  EXPECT_EQ(Shooter(1)->secondaryIndex, 3);
  EXPECT_EQ(root->FindName("Cursors")->GetChild(), Shooter(3)->GetReticle());  // each new one goes first
}

// Outside profile play the players carry the weapons chosen for the round
// (the profile's where none was); profile play carries the career's.
TEST_F(RulesEntityTest, PlayersCarryTheRoundsWeaponsOutsideProfilePlay) {
  PROFILE *profile = rules->GetProfile();
  profile->primaryWeapons[0] = 1;
  profile->secondaryWeapons[0] = 3;
  rules->SetRoundWeapon(0, 2, true);
  rules->SetGameMode(GM_VERSUS);
  rules->CreatePlayerEntities();
  ASSERT_TRUE(Shooter(0) && Shooter(1));
  EXPECT_EQ(Shooter(0)->primaryIndex, 2);
  EXPECT_EQ(Shooter(0)->secondaryIndex, 3);
  EXPECT_EQ(Shooter(1)->primaryIndex, profile->GetPrimaryWeapon(1));
  rules->SetGameMode(GM_PROFILE);
  rules->CreatePlayerEntities();
  EXPECT_EQ(Shooter(0)->primaryIndex, 1);
  EXPECT_EQ(profile->GetPrimaryWeapon(0), 1);
}

// A stage script that makes the players twice leaves four, each with its
// reticle: the first four go with theirs.
TEST_F(RulesEntityTest, PlayersMadeTwiceReplaceTheFirstFour) {
  ASSERT_TRUE(TmbWriteFile(data.File("Stage.lua"), "EntGame.CreatePlayerEntities()\nEntGame.CreatePlayerEntities()\n"));
  ASSERT_EQ(rules->LoadStageScript("Stage.lua"), 0);
  ENTBASE *found[16];
  ASSERT_EQ(root->CollectClass("ShooterPlayer", found, 16), TMB1_PLAYERS);
  for (int i = 0; i < TMB1_PLAYERS; ++i)
    EXPECT_EQ(found[i], Shooter(i)) << i;
  EXPECT_EQ(root->FindName("Cursors")->CountChildren(), TMB1_PLAYERS);
  EntNodeReleaseDead(root->GetNode());
  Run(0.1f, 0.05f);
}

// The rules entity is one: "Tmb1Game" is a class like any other to a world
// file or a script, and another one took the game's place with a blank
// profile and settings read afresh; when its world went it released the
// shared state the first one's models use and left the game without rules.
TEST_F(RulesEntityTest, ASecondRulesEntityIsNotMade) {
  ASSERT_EQ(Tmb1GameGet(), rules);
  rules->SetSavingEnabled(true);
  rules->LoadProfile(0);
  rules->GetProfile()->credits = 4321;
  for (ENTBASE *parent : {world, root}) {
    EXPECT_EQ(EntCreate("Tmb1Game", parent), nullptr);
    EXPECT_EQ(Tmb1GameGet(), rules);
  }
  ENTBASE *found[4];
  EXPECT_EQ(root->CollectClass("Tmb1Game", found, 4), 1);
  EXPECT_EQ(rules->GetProfile()->credits, 4321);
  world->DestroyChildren();
  EXPECT_EQ(Tmb1GameGet(), rules);
  ASSERT_NE(rules->GetProfile(), nullptr);
  EXPECT_EQ(rules->SaveProfile(), 0);
}

// Made outside the tree, players or reticles would be held by nothing and
// never freed (the leak checker reports them at exit).
TEST_F(RulesEntityTest, WithoutWorldOrCursorsNothingIsMadeOutsideTheTree) {
  ENTBASE *cursors = root->FindName("Cursors");
  cursors->SetName("Elsewhere");
  rules->CreatePlayerEntities();
  ASSERT_NE(Shooter(0), nullptr);
  EXPECT_EQ(Shooter(0)->GetReticle(), nullptr);
  EXPECT_EQ(cursors->GetChild(), nullptr);
  cursors->SetName("Cursors");
  world->SetName("Elsewhere");
  rules->CreatePlayerEntities();
  for (int i = 0; i < TMB1_PLAYERS; ++i)
    EXPECT_EQ(rules->GetPlayerEntity(i), nullptr) << i;
  ENTBASE *found[8];
  EXPECT_EQ(root->CollectClass("ShooterPlayer", found, 8), 0);
  EXPECT_EQ(cursors->GetChild(), nullptr);
}

TEST_F(RulesEntityTest, InProfilePlayThePlayersShowWeaponsAndTheEquippedScope) {
  rules->SetGameMode(GM_PROFILE);
  rules->GetProfile()->equipped[2] = 1;
  rules->CreatePlayerEntities();
  EXPECT_EQ(Shooter(0)->reticleColor, 0xFFFFFFFFu);
  EXPECT_TRUE(Shooter(0)->GetPrimaryWeapon()->TestFlag(EF_VISIBLE));
  EXPECT_STREQ(Shooter(0)->scopeModelFile, "Scope");
}

// A zoom that does nothing says why on its first press, once until the
// button is let go: without a scope, and with the handgun (the secondary
// weapon), scope or not.
TEST_F(RulesEntityTest, AZoomThatCannotZoomSaysWhy) {
  rules->SetGameMode(GM_PROFILE);
  rules->CreatePlayerEntities();
  RegisterScreen();
  ENTSHOOTERPLAYER *player = Shooter(0);
  ASSERT_NE(player, nullptr);
  player->EnablePlayerControl(true);
  SLEVENT zoom = {GFN_ZOOM, 0, 0, 0}, unzoom = {GFN_ZOOM + 1, 0, 0, 0}, change = {GFN_CHANGEWEAPON, 0, 0, 0};
  const std::u16string scopeHint = u"s335", handgunHint = u"s354";
  const struct {
    float scopeZoom;
    bool handgun;
    std::u16string hint;
  } cases[] = {{1, false, scopeHint}, {1, true, handgunHint}, {2, true, handgunHint}, {2, false, u""}};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.scopeZoom) + (c.handgun ? " handgun" : " rifle"));
    ENTSHOOTERPLAYER::SetManualZoomFactor(c.scopeZoom);
    if ((player->GetCurrentWeapon() == player->GetSecondaryWeapon()) != c.handgun) {
      player->OnInput(&change);
      for (int i = 0; i < 60 && (player->GetCurrentWeapon() == player->GetSecondaryWeapon()) != c.handgun; ++i) {
        Run(1.0f / 30, 1.0f / 30);
        player->OnInput(&change);
      }
    }
    ASSERT_EQ(player->GetCurrentWeapon() == player->GetSecondaryWeapon(), c.handgun);
    screen.caption.clear();
    player->OnInput(&zoom);
    EXPECT_EQ(screen.caption, c.hint);
    EXPECT_EQ(player->zoomed, c.hint.empty());
    screen.caption.clear();
    player->OnInput(&zoom);
    EXPECT_EQ(screen.caption, u"") << "once a press";
    player->OnInput(&unzoom);
  }
  ENTSHOOTERPLAYER::SetManualZoomFactor(1);
}

// The next round's loading screen sends it while the last round is still
// booked (until the next hunt screen opens).
TEST_F(RulesEntityTest, ReadyToStartEnablesTheJoinedPlayersAndBindsPlayerOne) {
  rules->SetGameMode(GM_PROFILE);
  rules->CreatePlayerEntities();
  rules->ActivatePlayer(0);
  rules->ActivatePlayer(2);
  rules->SetRoundBooked();
  GameSendReadyToStart(0);
  EXPECT_TRUE(Shooter(0)->controlEnabled);
  EXPECT_FALSE(Shooter(1)->controlEnabled);
  EXPECT_TRUE(Shooter(2)->controlEnabled);
  EXPECT_TRUE(Shooter(3)->weaponSwitchAllowed);
  EXPECT_EQ(rules->GetCameraEntity(), Shooter(0));
  EXPECT_EQ(rules->GetInputEntity(), Shooter(0));
  EXPECT_EQ(Shooter(0)->GetPad(), 0);
  EXPECT_EQ(host.keyboard, Shooter(0));
  // A camera the stage bound keeps the view; the players follow it.
  ENTBASE *rail = EntCreate("WaypointGeneric", world);
  rules->ClearBindings();
  rules->CreatePlayerEntities();
  rules->BindCameraToEntity(rail);
  GameSendReadyToStart(0);
  EXPECT_EQ(rules->GetCameraEntity(), rail);
  EXPECT_EQ(rules->GetInputEntity(), Shooter(0));
}

TEST_F(RulesEntityTest, PostUpdatePutsThePlayersAtTheCameraOnlyWithAScreen) {
  rules->CreatePlayerEntities();
  ENTBASE *camera = EntCreate("WaypointGeneric", world);
  VECTOR3 at(3, 4, 5);
  camera->SetPos(&at);
  camera->GetMatrix()[12] = 3;
  rules->BindCameraToEntity(camera);
  rules->PostUpdate();
  EXPECT_EQ(Shooter(1)->position.x, 0.0f);
  RegisterScreen();
  rules->PostUpdate();
  EXPECT_EQ(Shooter(1)->position.z, 5.0f);
  EXPECT_EQ(Shooter(3)->matrix.m[3][0], 3.0f);
  EXPECT_EQ(Shooter(3)->GetCurrentWeapon()->GetPos()->z, 5.0f);
  camera->DestroyTree();
  rules->PostUpdate();  // a camera that went is forgotten
  EXPECT_EQ(rules->GetCameraEntity(), nullptr);
}

TEST_F(RulesEntityTest, GameSpeedAndPauseGoToTheClock) {
  struct {
    int speed;
    float scale;
  } cases[] = {{1, 1.5f}, {2, 2.0f}, {5, 1.0f}, {0, 1.0f}};
  for (const auto &c : cases) {
    rules->SetGameSpeed(c.speed);
    EXPECT_EQ(host.scale, c.scale) << c.speed;
  }
  rules->PushPauseLevel();
  EXPECT_TRUE(rules->IsPaused());
  rules->PopPause();
  EXPECT_FALSE(rules->IsPaused());
  rules->Pause();
  rules->ForceResume();
  EXPECT_EQ(host.pause, 0);
}

TEST_F(RulesEntityTest, BindingsLeaveTheViewportAloneForTheSameOrNoCamera) {
  auto *viewport = static_cast<ENTVIEWPORT *>(EntCreate("Viewport", root));
  ENTBASE *a = EntCreate("WaypointGeneric", world);
  ENTBASE *b = EntCreate("WaypointGeneric", world);
  rules->BindCameraToEntity(a);
  EXPECT_EQ(viewport->GetLiveCamera(), a);
  viewport->SetCamera(b);
  rules->BindCameraToEntity(a);  // already bound: the viewport keeps b
  EXPECT_EQ(viewport->GetLiveCamera(), b);
  rules->BindCameraToEntity(nullptr);
  EXPECT_EQ(rules->GetCameraEntity(), a);
  rules->BindInputToEntity(a);
  static_cast<ENTTYPICAL *>(a)->SetPad(3);
  rules->BindInputToEntity(a);  // the same entity: nothing, its pad stays
  EXPECT_EQ(static_cast<ENTTYPICAL *>(a)->GetPad(), 3);
  rules->BindInputToEntity(b);
  EXPECT_EQ(static_cast<ENTTYPICAL *>(a)->GetPad(), -1);
  EXPECT_FALSE(static_cast<ENTTYPICAL *>(a)->IsPlayerControlled());
  EXPECT_TRUE(static_cast<ENTTYPICAL *>(b)->IsPlayerControlled());
  rules->OnEntityRemoved(b);
  EXPECT_EQ(rules->GetInputEntity(), nullptr);
}

// Pushes and pops go through the stack the menu layer installs, pushes
// under "Menus"; without a stack nothing is pushed.
std::vector<std::string> gStackCalls;

TEST_F(RulesEntityTest, MenusArePushedThroughTheInstalledStack) {
  EXPECT_EQ(rules->PushMenu("EntNull"), nullptr);
  EXPECT_NE(log->Text().find("PushMenu(EntNull): no menu stack"), std::string::npos);
  EXPECT_FALSE(rules->PopMenu());
  static const TMB1MENUSTACK stack = {
      [](ENTBASE *menus, const char *className) {
        gStackCalls.push_back(std::string("push ") + menus->GetName() + " " + className);
        return menus;
      },
      [] { return gStackCalls.push_back("pop"), true; }};
  gStackCalls.clear();
  Tmb1GameSetMenuStack(&stack);
  EXPECT_EQ(rules->PushMenu("MenuNobodyBuilt"), nullptr);
  EXPECT_NE(log->Text().find("PushMenu(MenuNobodyBuilt): no such menu"), std::string::npos);
  EXPECT_EQ(rules->PushMenu("EntNull"), root->FindName("Menus"));
  EXPECT_TRUE(rules->PopMenu());
  Tmb1GameSetMenuStack(nullptr);
  EXPECT_EQ(gStackCalls, (std::vector<std::string>{"push Menus EntNull", "pop"}));
}

TEST_F(RulesEntityTest, WorldServicesByName) {
  ENTBASE *tree = EntCreate("EntNull", world);
  tree->SetName("Acacia");
  EXPECT_TRUE(rules->HideEntityByName("Acacia"));
  EXPECT_FALSE(tree->TestFlag(EF_VISIBLE));
  EXPECT_TRUE(rules->ShowEntityByName("Acacia"));
  EXPECT_TRUE(tree->TestFlag(EF_VISIBLE));
  EXPECT_FALSE(rules->ShowEntityByName("Baobab"));
  rules->DestroyEntityByName("Root");  // refused
  rules->DestroyEntityByName("Game");  // refused
  EXPECT_TRUE(EntLiveFind(rules));
  rules->DestroyEntityByName("Acacia");
  EXPECT_FALSE(EntLiveFind(tree));
  rules->CreatePlayerEntities();
  rules->DestroyWorld();
  EXPECT_EQ(host.clears, 1);
  EXPECT_EQ(world->CountChildren(), 0);
  EXPECT_EQ(rules->GetPlayerEntity(0), nullptr);
  EXPECT_EQ(Events(GE_WORLDUNLOAD), 1);
}

// An existing animal made over into another record's species: name,
// record, model, speeds, hit points, coin, zone and attack values; an
// unknown species leaves it as it was.
TEST_F(RulesEntityTest, AnAnimalTakesOnARecordsValues) {
  ENTANIMAL1 *animal = Animal(0, 5, 0);
  animal->SetName("Before");
  animal->attackType = ATK_STRAFE;
  animal->coinValue = -3;
  animal->femaleType = 9;
  const AnimalInfo *female = Tmb1GameLists()->animals->GetItem(1);
  ASSERT_NE(female, nullptr);
  rules->ApplyAnimalInfo(animal, 1);
  char name[32];
  SwNarrow(name, sizeof name, female->name, 64);
  EXPECT_STREQ(animal->GetName(), name);
  EXPECT_EQ(animal->recordIndex, 1);
  EXPECT_FALSE(animal->male);
  EXPECT_EQ(animal->hitPoints, female->hitPoints);
  EXPECT_EQ(animal->femaleType, 1);
  EXPECT_EQ(animal->coinValue, female->dropmax);
  EXPECT_EQ(animal->coinProbability, female->droppct);
  EXPECT_EQ(animal->headShotDamage, female->headShotDamage);
  EXPECT_EQ(animal->attackType, ATK_STATIC);
  EXPECT_GE(animal->runSpeed, female->runMin);
  EXPECT_LE(animal->runSpeed, female->runMax);
  rules->ApplyAnimalInfo(animal, ANIMAL_RECORDS);  // no such record
  rules->ApplyAnimalInfo(nullptr, 0);
  EXPECT_EQ(animal->recordIndex, 1);
}

// The pause menu's hook gives nothing.
TEST_F(RulesEntityTest, AwardPointsChangesNoScore) {
  PLAYERSTATE *p = rules->GetPlayerState(0);
  p->score = 40;
  rules->AwardPoints(25000);
  EXPECT_EQ(p->score, 40);
  EXPECT_EQ(rules->GetProfile()->GetCredits(), 500);
}

std::string gDebugOutput;

TEST_F(RulesEntityTest, TheStormIsSwitchedByName) {
  SlSetDebugOutputHook([](const char *text) { gDebugOutput += text; });
  gDebugOutput.clear();
  rules->LightningFlash();  // no storm: nothing
  EXPECT_EQ(gDebugOutput, "");
  auto *storm = static_cast<ENTSTORM *>(EntCreate("Storm", world));
  storm->SetName("Storm");
  rules->DisableStorm();
  EXPECT_FALSE(storm->enabled);
  rules->EnableStorm();
  EXPECT_TRUE(storm->enabled);
  rules->LightningFlash();
  SlSetDebugOutputHook(nullptr);
  EXPECT_EQ(gDebugOutput, "Manually Disabled Storm\nManually Enabled Storm\nManual Lightning Flash Triggered\n");
}

TEST_F(RulesEntityTest, StageScriptsLoadRestartCallAndFree) {
  rules->RunPostStage();  // no stage script: nothing
  ASSERT_TRUE(TmbWriteFile(data.File("Stage.lua"),
                           "runs = (runs or 0) + 1\nfunction PostStage() post = runs end\nnotAFunction = 3\n"
                           "while true do Script.WaitFrame() end\n"));
  rules->SetStageScriptPath("Stage.lua");
  ASSERT_EQ(rules->RestartStageScript(), 0);
  ASSERT_EQ(rules->RestartStageScript(), 0);
  SCRIPT *script = rules->GetStageScript();
  ASSERT_NE(script, nullptr);
  int top = script->GetStackTop();
  for (int i = 0; i < 3; ++i)
    rules->CallStageFunction("notAFunction");
  rules->CallStageFunction("missing");
  EXPECT_EQ(script->GetStackTop(), top);
  rules->RunPostStage();
  EXPECT_EQ(script->GetWaitState(), LSS_SUSPEND);
  EXPECT_EQ(script->GetGlobalInt("post"), 2);
  rules->FreeStageScript();
  EXPECT_EQ(rules->GetStageScript(), nullptr);
}

// A stage script that deletes itself (as it loads, or from its PostStage)
// is forgotten by the rules entity once the manager releases it: the
// stage's end and the next load touch no freed script.
TEST_F(RulesEntityTest, AStageScriptThatDeletesItselfIsForgotten) {
  for (const char *source : {"Script.Delete()\nfunction PostStage() post = 1 end\n",
                             "function PostStage() Script.Delete() end\nwhile true do Script.WaitFrame() end\n"}) {
    SCOPED_TRACE(source);
    ASSERT_TRUE(TmbWriteFile(data.File("Stage.lua"), source));
    ASSERT_EQ(rules->LoadStageScript("Stage.lua"), 0);
    rules->RunPostStage();
    ScriptMgrGet()->Update(0.1f);
    EXPECT_EQ(rules->GetStageScript(), nullptr);
    rules->RunPostStage();
    rules->FreeStageScript();
    ASSERT_EQ(rules->LoadStageScript("Stage.lua"), 0);
    ScriptMgrGet()->Update(0.1f);
  }
  EXPECT_EQ(ScriptMgrGet()->GetCount(), 1) << "the last load waits in its loop";
}

// Four online queries may start in any window of five minutes, counted
// from the stamps the ring keeps; whenever the rules start (the clock near
// its wrap too) and however long after, the first four are allowed and
// the fifth in the same window is not.
uint64_t gQueryClockNs;

TEST_F(RulesEntityTest, TheFirstFourLeaderboardQueriesAreAllowedWhenever) {
  SlTimerSetSource([] { return gQueryClockNs; });
  const struct {
    uint32_t startMs, laterMs;
  } cases[] = {
      {0, 0}, {1000, 5000}, {1000, 630000}, {60000, 900000}, {0xFFFFF000u, 700000}, {0xFFFFF000u, 2000},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.startMs << " + " << c.laterMs);
    gQueryClockNs = (uint64_t)c.startMs * 1000000;
    rules->SetSavingEnabled(false);
    rules->DestroyTree();
    rules = static_cast<ENTTMB1GAME *>(EntCreate("Tmb1Game", root));
    ASSERT_NE(rules, nullptr);
    rules->SetName("Game");
    rules->Start();
    gQueryClockNs += (uint64_t)c.laterMs * 1000000;
    for (int query = 0; query < TMB1_QUERY_RING; ++query) {
      EXPECT_GT(SlGetMilliseconds() - rules->GetOldestQueryTime(), (uint32_t)TMB1_QUERY_WINDOW_MS) << query;
      rules->StampQueryTime();
    }
    EXPECT_LE(SlGetMilliseconds() - rules->GetOldestQueryTime(), (uint32_t)TMB1_QUERY_WINDOW_MS);
  }
  SlTimerSetSource(nullptr);
}

// A failed login is reported, not taken for a started query.
TEST_F(RulesEntityTest, QueriesAndSubmissionsReportAFailedLogin) {
  EXPECT_NE(rules->QueryLeaderboard(3, 10, nullptr, nullptr), 0);
  EXPECT_NE(rules->SubmitScore(3, rules->GetProfile(), u"Ann", 100, 0, nullptr, nullptr), 0);
}

TEST_F(RulesEntityTest, NumbersGetThousandsSeparators) {
  struct {
    int value;
    const char16_t *text;
  } cases[] = {{0, u"0"}, {999, u"999"}, {1000, u"1,000"}, {1234567, u"1,234,567"}, {12345, u"12,345"}};
  for (const auto &c : cases) {
    char16_t out[32] = {};
    EXPECT_EQ(std::u16string(GameFormatNumber(out, 32, c.value)), c.text) << c.value;
  }
  char16_t out[12] = u"Score ";
  EXPECT_EQ(std::u16string(GameFormatNumber(out, 12, 1234567)), u"Score 1,234");  // cut to fit
}

// The tables were read moments before Start: it reads them again only when
// the language it sets changes the localised keys they are read from.
TEST_F(RulesEntityTest, GameDataIsReadAgainOnlyInAnotherLanguage) {
  struct LOCALHOST : FAKEHOST {
    int SetLanguage(int id) override { return LocSetLanguageId(id), 0; }
  } localHost;
  Tmb1GameSetHost(&localHost);
  ASSERT_TRUE(TmbWriteFile(data.File("StageData.ini"), "[Stage]\nnumStages=1\n[Stage000]\nbronze=5\nname.ger=Tal\n"));
  const STAGEINFO *stage = rules->GetStageList()->GetItem(0);
  rules->ReloadGameData(LANG_ENGLISH);
  EXPECT_EQ(stage->bronze, 1000) << "the same language: not read again";
  rules->ReloadGameData(LANG_GERMAN);
  EXPECT_EQ(stage->bronze, 5);
  EXPECT_EQ(std::u16string(stage->name), u"Tal");
  LocSetLanguageId(LANG_ENGLISH);
  Tmb1GameSetHost(&host);
}

TEST_F(RulesEntityTest, TheClassRunsTheModelWorkerWhileTheEntityLives) {
  EXPECT_NE(GameModelQueueGetWorker(), nullptr);
  rules->SetSavingEnabled(false);
  rules->DestroyTree();
  rules = nullptr;
  EXPECT_EQ(GameModelQueueGetWorker(), nullptr);
}

TEST_F(RulesEntityTest, InitLetsTheGrassDrawTheProjectedTexture) {
  rules->SetSavingEnabled(false);
  rules->DestroyTree();
  GrassMeshSetProjection(0);
  rules = static_cast<ENTTMB1GAME *>(EntCreate("Tmb1Game", root));
  ASSERT_NE(rules, nullptr);
  EXPECT_TRUE(GrassMeshGetProjection());
}

// A loaded world waits for the screens: the rules start no hunt of their own.
TEST_F(RulesEntityTest, ALoadedWorldLeavesTheStartToTheScreens) {
  rules->SetGameMode(GM_SINGLE);
  rules->SetStageInfo(rules->GetStageList()->GetItem(0));
  rules->ActivatePlayer(0);
  rules->CreatePlayerEntities();
  rules->SetStageTimer(2);
  root->GameEventPre(GE_WORLDLOADED, nullptr);
  EXPECT_FALSE(rules->GetFlag(GF_READYTOSTART));
  EXPECT_EQ(rules->GetMenuGameRunning(), nullptr);
  EXPECT_FALSE(Shooter(0)->controlEnabled);
  Run(0.5f, 0.1f);
  EXPECT_EQ(rules->GetStageTimer(), 2) << "no screen: the timer stands";
}

// The developer switch chooses the named stage as the stage picker does;
// the loading screen runs its script.
TEST_F(RulesEntityTest, TheDeveloperSwitchChoosesTheNamedStage) {
  EXPECT_FALSE(rules->ChooseDebugStage());  // no key
  std::string config = std::string(SlSaveGetFolder()) + "Config.ini";
  for (const char *stage : {"6-1", "1-1"}) {  // no record; no script
    ASSERT_TRUE(TmbWriteFile(config, std::string("[Debug]\nstartStage=") + stage + "\n"));
    EXPECT_FALSE(rules->ChooseDebugStage()) << stage;
  }
  ASSERT_TRUE(TmbWriteFile(data.File("Maps/Stage1-1/Stage1-1.lua"), "started = 1\n"));
  ASSERT_TRUE(rules->ChooseDebugStage());
  EXPECT_EQ(rules->GetStageScript(), nullptr) << "the script is the loading screen's to run";
  EXPECT_EQ(rules->GetProfileSlot(), 0);
  EXPECT_TRUE(SlSaveExists("save05.sav"));
  EXPECT_EQ(rules->GetGameMode(), GM_PROFILE);
  EXPECT_TRUE(rules->IsPlayerActive(0));
  EXPECT_EQ(rules->GetStageInfo(), rules->GetStageList()->GetItem(0));
  EXPECT_EQ(rules->GetStageIndex(), 0);
  EXPECT_STREQ(rules->GetStageScriptPath(), "Maps\\Stage1-1\\Stage1-1.lua");
  ASSERT_EQ(rules->RestartStageScript(), 0);
  EXPECT_EQ(rules->GetStageScript()->GetGlobalInt("started"), 1);
}

}  // namespace
