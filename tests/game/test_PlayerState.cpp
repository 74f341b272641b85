/*
 * Drives PLAYERSTATE, the record of one player's round, through its chained calls and reads the
 * public fields and getters back. Tables of cases pin how points, hunter meter and coin value are
 * computed and clamped, and single tests cover hearts, Reset, the best chain and the kill
 * counters. The last test plays a fixed round with PlayARound and flattens the record with Values,
 * so one string comparison shows whether a closed record took a change.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/PlayerState.h"
#include "GameTestSupport.h"

namespace {

// The chain is built through IncChain, while the score goes straight into the field, so AddScore
// starts from exactly that total.
PLAYERSTATE WithChain(int chain, int score) {
  PLAYERSTATE p;
  for (int i = 0; i < chain; ++i)
    p.IncChain();
  p.score = score;
  return p;
}

// The rows bracket the steps of the chain bonus: none at 2, 1.2 times at 3 and 5, 1.5 at 6 and 8,
// 2 at 9 and 11, 2.5 at 12 and 20. The fraction is dropped, so 7 points at chain 3 make 8.4 and
// count as 8. Losses grow too, -50 becoming -60, and the score stops at 0 while the last points
// keep the whole loss.
TEST(PlayerState, AddScoreRaisesPointsByTheChain) {
  struct Case {
    int chain, points;
    bool chainBonus;
    int score, expectScore, expectLast;
  } cases[] = {
      {0, 100, true, 0, 100, 100},    {2, 100, true, 0, 100, 100},   {3, 100, true, 0, 120, 120},
      {5, 15, true, 0, 18, 18},       {3, 7, true, 0, 8, 8},         {6, 100, true, 0, 150, 150},
      {8, 10, true, 5, 20, 15},       {9, 100, true, 0, 200, 200},   {11, 33, true, 0, 66, 66},
      {12, 100, true, 0, 250, 250},   {20, 100, true, 0, 250, 250},  {12, 100, false, 0, 100, 100},
      {0, -50, true, 30, 0, -50},     {3, -50, true, 100, 40, -60},  {0, -30, false, 30, 0, -30},
      {0, 0, true, 0, 0, 0},          {9, 2000000000, true, 2000000000, 2147483647, 2000000000},
  };
  for (const Case &c : cases) {
    PLAYERSTATE p = WithChain(c.chain, c.score);
    p.AddScore(c.points, c.chainBonus);
    EXPECT_EQ(p.score, c.expectScore) << "chain " << c.chain << " points " << c.points;
    EXPECT_EQ(p.GetLastPoints(), c.expectLast) << "chain " << c.chain << " points " << c.points;
    // In the last row the sum passes the int range; a wrapped total would show here as a negative
    // score.
    EXPECT_GE(p.score, 0);
  }
}

// Setting the meter clamps it to 0-100, but adding limits only the top: 90 + 30 gives 100, while
// 10 - 20 stays at -10.
TEST(PlayerState, MeterAndHeartsKeepTheirBounds) {
  struct Case {
    int start;
    bool set;
    int value, expect;
  } meter[] = {{90, false, 30, 100}, {10, false, -20, -10}, {0, true, -5, 0}, {0, true, 250, 100}, {40, true, 60, 60}};
  for (const Case &c : meter) {
    PLAYERSTATE p;
    p.hunterMeter = c.start;
    if (c.set)
      p.SetHunterMeter(c.value);
    else
      p.AddHunterMeter(c.value);
    EXPECT_EQ(p.hunterMeter, c.expect) << c.start << " " << c.value;
  }
  PLAYERSTATE p;
  p.hearts = 2;
  EXPECT_EQ(p.RemoveHearts(3).hearts, 0);
  EXPECT_EQ(p.AddHearts(7).AddHearts(1).hearts, 8);  // no cap
}

// A script sets a coin's worth as it likes (Animal.SetCoinValue): the total
// stays within 0 and the int range, as the score does.
TEST(PlayerState, CoinValueSaturatesLikeTheScore) {
  struct Case {
    int start, value, expect;
  } cases[] = {{0, 25, 25},
               {2147483647, 2147483647, 2147483647},
               {2147483000, 1000, 2147483647},
               {10, -25, 0},
               {0, -2147483647 - 1, 0}};
  for (const Case &c : cases) {
    PLAYERSTATE p;
    p.coinValue = c.start;
    EXPECT_EQ(p.AddCoinValue(c.value).coinValue, c.expect) << c.start << " + " << c.value;
  }
}

TEST(PlayerState, ResetKeepsTheSlotAndClearsTheRound) {
  PLAYERSTATE p;
  EXPECT_EQ(p.active, 0);
  // The active flag is raised before the round because it is the one value here that Reset must
  // leave as it was.
  p.active = 1;
  p.AddScore(40, false).IncShotsFired().IncShotsHit().AddKill(4).IncCoins().IncCoinsShot().AddCoinValue(25);
  p.IncChain().RemoveHearts(2).SetHunterMeter(70);
  p.treasureHit = 3;
  p.jawsOfDeath = p.submittedScore = 1;
  p.Reset();
  EXPECT_EQ(p.active, 1);
  EXPECT_EQ(p.hearts, PLAYER_HEARTS);
  EXPECT_EQ(p.GetTreasureHit(), -1);
  EXPECT_EQ(p.score + p.GetShotsFired() + p.GetShotsHit() + p.kills + p.GetCoins() + p.GetCoinsShot(), 0);
  EXPECT_EQ(p.coinValue + p.chain + p.bestChain + p.hunterMeter + p.GetLastPoints(), 0);
  EXPECT_EQ(p.GetAnimalKills(4), 0);
  EXPECT_FALSE(p.GetJawsOfDeath());
  EXPECT_FALSE(p.GetSubmittedScore());
}

TEST(PlayerState, BestChainOutlivesAResetChain) {
  PLAYERSTATE p;
  p.IncChain().IncChain().IncChain().ResetChain().IncChain();
  EXPECT_EQ(p.chain, 1);
  EXPECT_EQ(p.bestChain, 3);
}

TEST(PlayerState, KillsCountPerAnimalRecordAndRefuseOtherIndices) {
  GameLogCapture log;
  PLAYERSTATE p;
  p.AddKill(0).AddKill(33).AddKill(33);
  EXPECT_EQ(p.GetAnimalKills(0), 1);
  EXPECT_EQ(p.GetAnimalKills(33), 2);
  EXPECT_EQ(p.kills, 3);
  // -1 and 34 lie just outside the array's ends. A refused index must leave the total alone as
  // well as the per-animal count.
  for (int bad : {-1, 34, 1000000}) {
    p.AddKill(bad);
    EXPECT_EQ(p.GetAnimalKills(bad), 0) << bad;
  }
  EXPECT_EQ(p.kills, 3);
  EXPECT_EQ(p.bestChain, 0);  // the neighbours of the array are untouched
  EXPECT_NE(log.Text().find("animal record 34 is outside 0-33"), std::string::npos);
}

// Every change a round can take, on a record with some of each.
void PlayARound(PLAYERSTATE &p) {
  p.AddScore(40, true).AddCoinValue(25).AddHunterMeter(10).AddKill(4).IncChain().IncShotsFired().IncShotsHit();
  // A new record's 5 hearts become 4 here: 5 + 1 - 2.
  p.AddHearts(1).RemoveHearts(2).IncCoins().IncCoinsShot().AddWeaponKill(0).AddWeaponKill(1).AddZoneHit(1);
  p.AddZoneHit(2).AddFemaleHit().SetJawsOfDeath().SetTreasureHit(3);
}

std::string Values(const PLAYERSTATE &p) {
  std::string text;
  // The expected string in the closed-record test follows this order, so a field added or moved
  // here changes that string too.
  for (int v : {p.score, p.shotsFired, p.shotsHit, p.kills, p.rifleKills, p.pistolKills, p.headShots, p.vitalShots,
                p.femaleKills, p.GetAnimalKills(4), p.chain, p.lastPoints, p.hunterMeter, p.coinValue, p.hearts,
                p.coins, p.coinsShot, p.treasureHit, (int)p.jawsOfDeath, p.bestChain})
    text += std::to_string(v) + " ";
  return text;
}

// A closed record (its round booked) keeps its values through every
// operation until Reopen; Reset starts a round open again.
TEST(PlayerState, AClosedRecordKeepsItsRound) {
  PLAYERSTATE p;
  PlayARound(p);
  const std::string played = Values(p);
  EXPECT_EQ(played, "40 1 1 1 1 1 1 1 1 1 1 40 10 25 4 1 1 3 1 1 ");
  p.Close();
  // On an open record these calls would double the counters, so an operation that ignores the
  // closing shows up in Values.
  PlayARound(p);
  p.SetHunterMeter(0).ResetChain();
  EXPECT_EQ(Values(p), played);
  EXPECT_TRUE(p.IsClosed());
  PLAYERSTATE copy(p);
  EXPECT_TRUE(copy.IsClosed()) << "a copy is of the same round";
  // Reopen clears nothing, so this shot is the second; Reset on the copy starts from zero, so its
  // shot is the first.
  p.Reopen().IncShotsFired();
  EXPECT_EQ(p.GetShotsFired(), 2);
  copy.Reset().IncShotsFired();
  EXPECT_FALSE(copy.IsClosed());
  EXPECT_EQ(copy.GetShotsFired(), 1);
}

}  // namespace
