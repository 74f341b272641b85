/*
 * Checks RANDGEN with scripted draws, so that each result can be worked out by hand, and then
 * POSSEQUENCE, which waits for a list of positions in turn. The script is shared by the tests, so
 * Script must run before draws whose values matter.
 */
#include <gtest/gtest.h>

#include "Src/PosSequence.h"
#include "Src/SlRandGen.h"

namespace {

// A scripted draw function: returns the queued values in turn.
int scriptedDraws[8];
int scriptedIndex;
uint32_t seededWith;

int ScriptedDraw() { return scriptedDraws[scriptedIndex++ % 8]; }
void ScriptedSeed(uint32_t seed) { seededWith = seed; }

// Takes at most eight draws, the size of the array. Unused slots repeat the first value, so
// Script({0x7FFF}) makes every draw the largest one.
void Script(std::initializer_list<int> draws) {
  int i = 0;
  for (int d : draws) scriptedDraws[i++] = d;
  for (; i < 8; i++) scriptedDraws[i] = draws.size() ? *draws.begin() : 0;
  scriptedIndex = 0;
}

TEST(RandGen, ConstructionSeedsThroughTheSeedFunction) {
  RANDGEN rng(1234, 0x7FFF, ScriptedSeed, ScriptedDraw);
  EXPECT_EQ(seededWith, 1234u);
  rng.SetSeed(55);
  EXPECT_EQ(seededWith, 1234u); // stored only
  rng.Seed(77);
  EXPECT_EQ(seededWith, 77u);
}

TEST(RandGen, RangesHoldTheirBoundsAtTheExtremeDraws) {
  RANDGEN rng(1, 0x7FFF, ScriptedSeed, ScriptedDraw);
  Script({0x7FFF});
  EXPECT_EQ(rng.NextIntRange(1, 6), 6); // never 7
  EXPECT_EQ(rng.NextUnit(), 1.0f);
  EXPECT_EQ(rng.NextFloatRange(-2, 3), 3.0f);
  EXPECT_EQ(rng.NextBell(), 1.0f);
  Script({0});
  EXPECT_EQ(rng.NextIntRange(1, 6), 1);
  EXPECT_EQ(rng.NextUnit(), 0.0f);
  EXPECT_EQ(rng.NextIntRange(-2000000000, 2000000000), -2000000000); // no overflow
  Script({0x7FFF});
  // The span is 4000000001 values. Times 32767 / 32768 that is 3999877930 after rounding down, and
  // adding the lower bound gives 1999877930.
  EXPECT_EQ(rng.NextIntRange(-2000000000, 2000000000), 1999877930);
}

TEST(RandGen, BiasSpreadsAroundItsValue) {
  RANDGEN rng(1, 0x7FFF, ScriptedSeed, ScriptedDraw);
  // Values outside 0 to 1 come back as the nearer end.
  EXPECT_EQ(rng.Bias(1.2f), 1.0f);
  EXPECT_EQ(rng.Bias(-0.5f), 0.0f);
  Script({0});
  EXPECT_EQ(rng.Bias(0.5f), 0.0f); // bell 0: the bottom of the spread
  Script({0x7FFF});
  EXPECT_EQ(rng.Bias(0.5f), 1.0f); // bell 1: the top
  Script({0x4000, 0x4000, 0x4000, 0x4000});
  // 0x4000 / 0x7FFF is slightly more than one half, hence the tolerance.
  EXPECT_NEAR(rng.Bias(0.3f), 0.3f, 0.001f); // bell 0.5: x itself
}

// The real generator's draws are not scripted here, so only the bounds can be checked.
TEST(RandGen, DefaultObjectDrawsFromTheEngineGenerator) {
  RANDGEN rng;
  EXPECT_EQ(rng.maximum, 0x7FFFu);
  for (int i = 0; i < 100; i++) {
    int v = rng.NextIntRange(1, 6);
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 6);
  }
}

// Check returns 0 for a miss, 1 when it moves on to the next position and 2 when the last one is
// reached and next returns to 0. The same point fails the second time because the second position
// is now awaited. With a single position every hit is the last, so it gives 2 each time.
TEST(PosSequence, AdvancesOnXAndZAndWraps) {
  POSSEQUENCE seq(2);
  seq.positions[0].Set(0, 0, 0);
  seq.positions[1].Set(5, 0, 5);
  VECTOR3 away(1, 0, 0), first(0.1f, 50, -0.1f), second(5, 0, 5.05f);
  EXPECT_EQ(seq.Check(&away), 0);
  EXPECT_EQ(seq.Check(&first), 1); // bounds and any height count
  EXPECT_EQ(seq.Check(&first), 0);
  EXPECT_EQ(seq.Check(&second), 2);
  EXPECT_EQ(seq.next, 0);

  POSSEQUENCE one(1);
  one.positions[0].Set(1, 1, 1);
  VECTOR3 at(1, 1, 1);
  EXPECT_EQ(one.Check(&at), 2);
  EXPECT_EQ(one.Check(&at), 2);

  POSSEQUENCE empty(0);
  EXPECT_EQ(empty.Check(&at), 0);
}

} // namespace
