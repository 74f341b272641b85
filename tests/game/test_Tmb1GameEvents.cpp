// The rules entity's scoring of game events: points with the hunter-vision
// and chain multipliers, kill chains, the hit texts in order, the spoken
// rows, the score blips with their places and colours, coins, treasures,
// wounds, and events whose record or entities are missing.
#include <gtest/gtest.h>

#include "RulesTestKit.h"
#include "Src/Dx9Kernel.h"
#include "Src/Dx9KernelState.h"
#include "Src/I3dViewport.h"
#include "entity/EntNode.h"
#include "entity/EntTree.h"
#include "entity/GameEvents.h"
#include "entity/LuaEntity.h"
#include "entity/Script.h"
#include "entity/ScriptMgr.h"
#include "game/EntWeapon1.h"
#include "game/Profile.h"
#include "game/VoiceLines.h"

namespace {

struct HitCase {
  const char *name;
  int record;     // 0 male, 1 female
  int hitPoints;  // after the shot
  int zone;
  float distance;
  int chainBefore;
  int scoreBefore;
  int points;  // the kill blip's points
  int chainAfter;
  std::vector<std::u16string> texts;
  std::vector<int> voices;  // -1: one of the female lines; -2: one of the long-shot lines
};

void PrintTo(const HitCase &c, std::ostream *os) { *os << c.name; }

class HitTable : public RulesTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTable, ScoresChainsTextsAndVoices) {
  const HitCase &c = GetParam();
  PLAYERSTATE *p = rules->GetPlayerState(0);
  p->score = c.scoreBefore;
  p->chain = c.chainBefore;
  Hit(0, Animal(c.record, c.hitPoints, c.zone), c.distance);
  EXPECT_EQ(p->GetLastPoints(), c.points);
  EXPECT_EQ(p->score, c.scoreBefore + c.points < 0 ? 0 : c.scoreBefore + c.points);
  EXPECT_EQ(p->chain, c.chainAfter);
  EXPECT_EQ(Texts(), c.texts);
  std::vector<int> voices = Voices();
  ASSERT_EQ(voices.size(), c.voices.size());
  for (size_t i = 0; i < voices.size(); ++i) {
    if (c.voices[i] == -2) {
      EXPECT_TRUE(voices[i] == VOX_LONG_SHOT_A || voices[i] == VOX_LONG_SHOT_B) << voices[i];
    } else if (c.voices[i] == -1) {
      EXPECT_GE(voices[i], VOX_DO_NOT_SHOOT_DOES);
      EXPECT_LE(voices[i], VOX_YOU_SHOT_FEMALE);
      EXPECT_FALSE(voices[i] == VOX_DO_NOT_SHOOT_COWS || voices[i] == VOX_YOU_SHOT_COW);
    } else {
      EXPECT_EQ(voices[i], c.voices[i]);
    }
  }
  // The points float up as a two-layer blip; a penalty shows its sign.
  const BLIPRECORD last = Blips().back();
  EXPECT_TRUE(last.score);
  const std::string points = (c.points > 0 ? "+" : "") + std::to_string(c.points);
  EXPECT_EQ(last.text, std::u16string(points.begin(), points.end()));
}

const HitCase kHitCases[] = {
    // (50 head + 100 species) x 1.2 at chain 3.
    {"HeadKillAtChainThree", 0, 0, 1, 10, 2, 0, 180, 3, {u"s10350", u"s237"}, {VOX_HEAD_SHOT, VOX_TRIPLE_CHAIN}},
    {"VitalKill", 0, -5, 2, 10, 0, 0, 140, 1, {u"s10540"}, {VOX_HEART_SHOT}},
    {"WoundedMale", 0, 30, 0, 10, 0, 0, 10, 1, {}, {}},
    {"WoundedHeadShotAtChainThree", 0, 30, 1, 10, 2, 0, 12, 3, {u"s10350", u"s237"},
     {VOX_HEAD_SHOT, VOX_TRIPLE_CHAIN}},
    {"KillAt25IsNoLongShot", 0, 0, 0, 25, 0, 0, 100, 1, {}, {}},
    {"LongShotAt30", 0, 0, 0, 30, 0, 0, 100, 1, {u"s119"}, {-2}},
    {"ExtremeLongShotAt40", 0, 0, 0, 40, 0, 0, 100, 1, {u"s265"}, {VOX_EXTREME_LONG_SHOT}},
    {"DoubleChain", 0, 0, 0, 10, 1, 0, 100, 2, {u"s78"}, {}},
    {"QuadChain", 0, 0, 0, 10, 3, 0, 120, 4, {u"s191"}, {VOX_QUAD_CHAIN}},
    {"ChainOfSixIsTimesOneAndAHalf", 0, 0, 0, 10, 5, 0, 150, 6, {u"6s264"}, {}},
    {"ChainOfSevenSpeaksTheExtremeLine", 0, 0, 0, 10, 6, 0, 150, 7, {u"7s264"}, {VOX_EXTREME_CHAIN}},
    {"ChainOfNineDoubles", 0, 0, 0, 10, 8, 0, 200, 9, {u"9s264"}, {VOX_EXTREME_CHAIN}},
    {"ChainOfTwelveIsTimesTwoAndAHalf", 0, 0, 0, 10, 11, 0, 250, 12, {u"12s264"}, {}},
    {"FemaleKillCostsHerScoreUnmultiplied", 1, 0, 1, 10, 5, 1000, -200, 0, {u"s77"}, {-1}},
    {"WoundedFemaleCostsFifty", 1, 20, 0, 10, 3, 1000, -50, 0, {u"s77"}, {-1}},
    {"PenaltyNeverTakesTheScoreBelowZero", 1, 0, 0, 10, 0, 30, -200, 0, {u"s77"}, {-1}},
};

INSTANTIATE_TEST_SUITE_P(Hits, HitTable, ::testing::ValuesIn(kHitCases),
                         [](const ::testing::TestParamInfo<HitCase> &info) { return info.param.name; });

class EventTest : public RulesTest {};

// A kill fills the meter of player 0 outside profile play, of the shooter in
// it, and never during hunter vision; kills count per record and weapon kind.
TEST_F(EventTest, KillsFillTheMeterAndCountByWeaponKind) {
  auto *pistol = Make<ENTWEAPON1>("Weapon1", root);
  pistol->SetWeaponType(1);
  rules->SetGameMode(GM_SINGLE);
  Hit(1, Animal(0, 0, 0), 10, pistol);
  EXPECT_EQ(rules->GetPlayerState(0)->hunterMeter, 25);
  EXPECT_EQ(rules->GetPlayerState(1)->hunterMeter, 0);
  EXPECT_EQ(rules->GetPlayerState(1)->pistolKills, 1);
  EXPECT_EQ(rules->GetPlayerState(1)->GetAnimalKills(0), 1);
  rules->SetGameMode(GM_PROFILE);
  Hit(1, Animal(0, 0, 0), 10);
  EXPECT_EQ(rules->GetPlayerState(1)->hunterMeter, 25);
  EXPECT_EQ(rules->GetPlayerState(1)->rifleKills, 0);  // no weapon named
  Hit(1, Animal(0, 40, 0), 10);  // survives: no meter
  EXPECT_EQ(rules->GetPlayerState(1)->hunterMeter, 25);
}

// Two chain lines within 4 s: the second is skipped; the cooldown runs down
// with the stage timer's update only.
TEST_F(EventTest, ChainVoicesCoolDownForFourSeconds) {
  EXPECT_TRUE(rules->PlayChainVoice(3));
  EXPECT_FALSE(rules->PlayChainVoice(4));
  EXPECT_EQ(Voices(), std::vector<int>{VOX_TRIPLE_CHAIN});
  RegisterScreen();
  rules->SetFlag(GF_READYTOSTART);
  rules->SetStageTimer(100);
  Run(3.9f, 0.1f);
  EXPECT_FALSE(rules->PlayChainVoice(4));
  Run(0.2f, 0.1f);
  EXPECT_EQ(rules->GetChainVoiceCooldown(), 0.0f);
  EXPECT_TRUE(rules->PlayChainVoice(4));
  EXPECT_EQ(Voices(), std::vector<int>{VOX_QUAD_CHAIN});
}

// The long-shot line shares the chain lines' cooldown; the head-shot line
// speaks for zone 1 only.
TEST_F(EventTest, LongShotAndHeadShotVoices) {
  EXPECT_FALSE(rules->PlayLongShotVoice(25));
  EXPECT_TRUE(Voices().empty());
  EXPECT_TRUE(rules->PlayLongShotVoice(36));
  EXPECT_EQ(Voices(), std::vector<int>{VOX_EXTREME_LONG_SHOT});
  EXPECT_EQ(rules->GetChainVoiceCooldown(), 4.0f);
  EXPECT_FALSE(rules->PlayLongShotVoice(40));  // cooling down
  EXPECT_FALSE(rules->PlayChainVoice(3));
  EXPECT_TRUE(Voices().empty());
  RegisterScreen();
  rules->SetFlag(GF_READYTOSTART);
  rules->SetStageTimer(100);
  Run(4.1f, 0.1f);
  EXPECT_TRUE(rules->PlayLongShotVoice(30));
  const std::vector<int> longShot = Voices();
  ASSERT_EQ(longShot.size(), 1u);
  EXPECT_TRUE(longShot[0] == VOX_LONG_SHOT_A || longShot[0] == VOX_LONG_SHOT_B) << longShot[0];

  for (int zone : {0, 2, 3})
    EXPECT_FALSE(rules->PlayHeadShotVoice(zone)) << zone;
  EXPECT_TRUE(rules->PlayHeadShotVoice(1));
  EXPECT_TRUE(rules->PlayHeadShotVoice(1));  // no cooldown
  EXPECT_EQ(Voices(), (std::vector<int>{VOX_HEAD_SHOT, VOX_HEAD_SHOT}));
}

TEST_F(EventTest, BlipsMoveAwayFromTheMiddleAndStayOnScreen) {
  ASSERT_EQ(D3dResize(1280, 720), 0);
  D3dSetBackBufferSize(1280, 720);
  I3dSetViewport(0, 0, 1280, 720, 0, 1);
  // A kill's text rises 145 in its life (late phase ends counted) and
  // keeps 8 from the top.
  struct {
    float x, y, placedX, placedY;
  } cases[] = {{10, 400, 100, 340}, {700, 400, 730, 340}, {1275, 10, 1180, 153}, {500, 700, 470, 620}};
  for (const auto &c : cases) {
    rules->ShowKillBlip(0, 10, c.x, c.y);
    const BLIPRECORD blip = Blips().back();
    EXPECT_EQ(blip.x, c.placedX) << c.x;
    EXPECT_EQ(blip.y, c.placedY) << c.y;
  }
}

TEST_F(EventTest, BlipAndTextColoursFollowThePlayerInCoopAndSingle) {
  rules->SetGameMode(GM_COOP);
  Hit(1, Animal(0, 0, 1), 10);
  EXPECT_EQ(Blips().front().color, 0xFFCF00CFu);  // the head-shot text
  EXPECT_EQ(Blips().back().color, 0xFFCF00CFu);
  EXPECT_EQ(Blips().back().burstColor, 0xFFCF00CFu);
  rules->SetGameMode(GM_PROFILE);
  Hit(1, Animal(0, 0, 0), 10);
  EXPECT_EQ(Blips().back().color, 0xFF00FF00u);
  EXPECT_EQ(Blips().back().burstColor, 0xFF008000u);
  EXPECT_EQ(rules->GetPlayerColor(7), 0xFFFED946u);
  rules->SetGameMode(GM_VERSUS);
  EXPECT_EQ(rules->GetPlayerColor(3), 0xFFFF9C00u);
  EXPECT_EQ(rules->GetPlayerColor(4), 0u);
}

TEST_F(EventTest, ReloadMessageOnlyOutsideSingleAndCoop) {
  rules->SetGameMode(GM_COOP);
  GameSendReload(0, 1.5f);
  EXPECT_TRUE(Blips().empty());
  rules->SetGameMode(GM_PROFILE);
  GameSendReload(0, 1.5f);
  ASSERT_EQ(Blips().size(), 1u);
  EXPECT_EQ(Blips()[0].text, u"s198");
  EXPECT_EQ(Blips()[0].hold, 1.5f);
  EXPECT_EQ(Blips()[0].y, 50.0f);
}

TEST_F(EventTest, MissesResetTheChainAndShotsAreCounted) {
  PLAYERSTATE *p = rules->GetPlayerState(2);
  p->chain = 4;
  GameSendShotFired(2);
  GameSendMiss(2);
  EXPECT_EQ(p->chain, 0);
  EXPECT_EQ(p->shotsFired, 1);
}

TEST_F(EventTest, CoinHitsCreditEveryHitAndCountTheFirst) {
  auto *coin = Make<ENTCOIN>("Coin", world);
  coin->SetValue(200);
  PLAYERSTATE *p = rules->GetPlayerState(0);
  p->chain = 3;
  GameSendCoinHit(0, coin, 100, 100);
  coin->juggles = 1;
  GameSendCoinHit(0, coin, 100, 100);
  EXPECT_EQ(p->coinValue, 400);
  EXPECT_EQ(p->score, 480);  // both at chain 3
  EXPECT_EQ(p->coinsShot, 1);
  EXPECT_EQ(p->shotsHit, 2);
  EXPECT_EQ(coin->GetState(), COIN_COLLECT);
  EXPECT_EQ(Blips().back().text, u"+200");
}

TEST_F(EventTest, ATreasureIsFoundOnceAndStartsTheFountain) {
  auto *treasure = Make<ENTTREASURE>("Treasure", world);
  treasure->id = 1;
  for (int i = 0; i < 2; ++i)
    GameSendTreasureHit(0, treasure, 300, 300);
  EXPECT_EQ(treasure->GetState(), TREASURE_COLLECT);
  EXPECT_TRUE(treasure->IsFound());
  EXPECT_EQ(rules->GetTreasureHit(), 1);
  EXPECT_EQ(rules->GetPlayerState(0)->treasureHit, 1);
  EXPECT_EQ(rules->GetFountainCoinsLeft(), 20);
  ASSERT_EQ(Blips().size(), 1u);
  EXPECT_EQ(Blips()[0].text, u"Mask found");
  std::vector<int> voices = Voices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_TRUE(voices[0] == VOX_YOU_FOUND_MASK || voices[0] == VOX_YOU_FOUND_TREASURE);
}

// A treasure whose achievement record is missing still starts the fountain,
// without a blip.
TEST_F(EventTest, ATreasureWithoutItsRecordShowsNoBlip) {
  auto *treasure = Make<ENTTREASURE>("Treasure", world);
  treasure->id = 7;
  GameSendTreasureHit(0, treasure, 300, 300);
  EXPECT_TRUE(Blips().empty());
  EXPECT_EQ(rules->GetFountainCoinsLeft(), 20);
  EXPECT_EQ(treasure->GetState(), TREASURE_COLLECT);
  EXPECT_TRUE(treasure->IsFound());
}

TEST_F(EventTest, WoundsTakeHeartsAndTheLastEndsTheStage) {
  GameSendPlayerHit(nullptr);  // no screen: nothing
  EXPECT_EQ(rules->GetPlayerState(0)->hearts, PLAYER_HEARTS);
  RegisterScreen();
  rules->GetPlayerState(0)->hearts = 2;
  GameSendPlayerHit(nullptr);
  EXPECT_EQ(rules->GetPlayerState(0)->hearts, 1);
  std::vector<int> voices = Voices();
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_GE(voices[0], VOX_SCREAM_A);
  EXPECT_LE(voices[0], VOX_SCREAM_G);
  EXPECT_GE(voices[1], VOX_WOUNDED_GRUNT_A);
  EXPECT_LE(voices[1], VOX_WOUNDED_GRUNT_F);
  ASSERT_TRUE(TmbWriteFile(data.File("Stage.lua"), "function PostStage() postStage = 1 end\n"));
  ASSERT_TRUE(TmbWriteFile(data.File("AchInGame.lua"), "achievements = 1\n"));
  ASSERT_EQ(rules->LoadStageScript("Stage.lua"), 0);
  GameSendPlayerHit(nullptr);
  EXPECT_EQ(rules->GetPlayerState(0)->hearts, 0);
  EXPECT_EQ(rules->GetProfile()->GetDeaths(), 1);
  EXPECT_EQ(rules->GetStageScript()->GetGlobalInt("postStage"), 0) << "the stage ends after the update walk";
  rules->PostUpdate();
  EXPECT_EQ(rules->GetStageScript()->GetGlobalInt("postStage"), 1);
  EXPECT_NE(log->Text().find("PushMenu(MenuRoundDead)"), std::string::npos);
  GameSendPlayerHit(nullptr);  // no hearts left: nothing
  rules->PostUpdate();
  EXPECT_EQ(rules->GetProfile()->GetDeaths(), 1);
  EXPECT_EQ(screen.strikes, 2);
}

// The last heart's strike comes from inside the attacking animal's update:
// a PostStage that destroys the world runs after the walk, never freeing
// the animal in its own update.
TEST_F(EventTest, TheLastHeartEndsTheStageAfterTheUpdateWalk) {
  RegisterScreen();
  rules->GetPlayerState(0)->hearts = 1;
  ASSERT_TRUE(TmbWriteFile(data.File("Stage.lua"), "function PostStage() EntGame.DestroyWorld() ended = 1 end\n"));
  ASSERT_EQ(rules->LoadStageScript("Stage.lua"), 0);
  auto *animal = Make<ENTANIMAL1>("Animal1", world);
  animal->state = ST_ATTACK_STATIC;
  animal->attackTimer = 0.01f;
  animal->aiTimer = 5;
  animal->attackRepeat = 3;
  root->UpdateTree(0.05f);
  EXPECT_EQ(rules->GetPlayerState(0)->hearts, 0);
  EXPECT_TRUE(Alive(animal));
  EntNodeReleaseDead(root->GetNode());
  rules->PostUpdate();
  EXPECT_EQ(rules->GetStageScript()->GetGlobalInt("ended"), 1);
  EXPECT_EQ(world->GetChild(), nullptr);
  EXPECT_NE(log->Text().find("PushMenu(MenuRoundDead)"), std::string::npos);
}

// A PostStage that destroys the rules entity itself ends the lost round
// there: nothing more is asked of the entity that went.
TEST_F(EventTest, APostStageThatDestroysTheRulesEntityEndsTheLostRound) {
  RegisterScreen();
  rules->GetPlayerState(0)->hearts = 1;
  ScriptOpenEntity(ScriptMgrGet());
  ASSERT_TRUE(TmbWriteFile(data.File("Stage.lua"),
                           "function PostStage() Entity.Destroy(Entity.FindName(EntGame.GetRootEntity(), 'Game')) end\n"));
  ASSERT_EQ(rules->LoadStageScript("Stage.lua"), 0);
  GameSendPlayerHit(nullptr);
  rules->PostUpdate();
  EXPECT_EQ(Tmb1GameGet(), nullptr);
  EXPECT_EQ(log->Text().find("PushMenu(MenuRoundDead)"), std::string::npos);
  ScriptMgrGet()->Update(0.1f);
}

// Scripts send events without a record; other senders may name entities
// that are gone, of another kind, or a player outside 0-3.
TEST_F(EventTest, EventsWithoutRecordsOrWithStrayEntitiesDoNothing) {
  for (int id : {GE_SHOTMISSED, GE_SHOTFIRED, GE_ANIMALHIT, GE_SHOWMESSAGE, GE_COINHIT, GE_TREASUREHIT})
    EXPECT_EQ(rules->GameEvent(id, nullptr), 1) << id;
  ENTANIMAL1 *animal = Animal(0, 0, 0);
  Hit(4, animal, 10);
  Hit(-1, animal, 10);
  Hit(0, world, 10);  // not an animal
  GameSendCoinHit(0, animal, 0, 0);
  GameSendTreasureHit(0, animal, 0, 0);
  animal->DestroyTree();
  Hit(0, animal, 10);
  for (int i = 0; i < TMB1_PLAYERS; ++i) {
    EXPECT_EQ(rules->GetPlayerState(i)->score, 0);
    EXPECT_EQ(rules->GetPlayerState(i)->shotsHit, 0);
  }
  EXPECT_TRUE(Blips().empty());
}

TEST_F(EventTest, TeamScoreSumsTheActivePlayers) {
  rules->ActivatePlayer(0);
  rules->ActivatePlayer(2);
  rules->GetPlayerState(0)->score = 100;
  rules->GetPlayerState(1)->score = 1000;  // not active
  rules->GetPlayerState(2)->score = INT32_MAX;
  EXPECT_EQ(rules->SumTeamScore(), INT32_MAX);
  rules->GetPlayerState(2)->score = 20;
  EXPECT_EQ(rules->SumTeamScore(), 120);
  EXPECT_EQ(rules->GetTeamScore(), 120);
}

// Every value of a player's round, as the results and the booking read it.
std::vector<int> RoundValues(const PLAYERSTATE &p) {
  std::vector<int> values = {p.score,       p.money,       p.shotsFired, p.shotsHit,    p.kills,
                             p.rifleKills,  p.pistolKills, p.headShots,  p.vitalShots,  p.femaleKills,
                             p.chain,       p.lastPoints,  p.hunterMeter, p.coinValue,  p.hearts,
                             p.coins,       p.coinsShot,   p.treasureHit, p.jawsOfDeath, p.bestChain};
  values.insert(values.end(), std::begin(p.animalKills), std::end(p.animalKills));
  return values;
}

// Once the round is booked (the time ran out, or the last heart went), what
// still lands changes nothing the results show and shows no points: a shot
// in flight on "Time's Up" at a male or a female, a coin, a treasure and
// its fountain's coins, a strike, hunter vision running down. The next
// hunt screen opens a round that scores again.
TEST_F(EventTest, NothingChangesABookedRound) {
  RegisterScreen();
  rules->SetGameMode(GM_PROFILE);
  auto *pistol = Make<ENTWEAPON1>("Weapon1", root);
  pistol->SetWeaponType(1);
  PLAYERSTATE *p = rules->GetPlayerState(0);
  p->hunterMeter = 100;
  GameSendHunterVision(0);
  ASSERT_TRUE(rules->IsHunterVisionOn());
  Hit(0, Animal(0, 0, 1), 10, pistol);
  rules->StartCoinFountain(nullptr, world, 20);
  rules->SetRoundBooked();
  std::vector<std::vector<int>> booked;
  for (int i = 0; i < TMB1_PLAYERS; ++i)
    booked.push_back(RoundValues(*rules->GetPlayerState(i)));
  const size_t blips = Blips().size();

  GameSendShotFired(0);
  auto *attacker = Animal(0, 0, 2);
  attacker->killedWhileAttacking = true;
  Hit(0, attacker, 40, pistol);
  Hit(1, Animal(1, 0, 0), 10);
  auto *coin = Make<ENTCOIN>("Coin", world);
  coin->SetValue(200);
  GameSendCoinHit(0, coin, 100, 100);
  auto *treasure = Make<ENTTREASURE>("Treasure", world);
  treasure->id = 1;
  GameSendTreasureHit(0, treasure, 300, 300);
  GameSendPlayerHit(nullptr);
  GameSendMiss(0);
  Run(3, 0.1f);  // "Time's Up": the fountain's coins fall, vision runs down
  EXPECT_LT(rules->GetFountainCoinsLeft(), 20);
  for (int i = 0; i < TMB1_PLAYERS; ++i)
    EXPECT_EQ(RoundValues(*rules->GetPlayerState(i)), booked[(size_t)i]) << "player " << i;
  EXPECT_EQ(Blips().size(), blips) << "no points shown for what was not scored";

  FAKESCREEN next;
  rules->SetMenuGameRunning(&next);
  EXPECT_FALSE(rules->IsRoundBooked());
  const int score = p->score;
  Hit(0, Animal(0, 0, 0), 10);
  EXPECT_GT(p->score, score) << "a new round scores";
  rules->SetMenuGameRunning(nullptr);
}

}  // namespace
