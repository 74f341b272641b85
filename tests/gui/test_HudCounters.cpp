// The HUD's counters with pushed values and fixed steps: the score's
// two-second count-up, its retarget mid-count and the chain line; the
// timer's m:ss text and its red pulse from 10 seconds; the coin total; the
// wide-screen HUD frame.
#include "HudTestKit.h"
#include "Src/Dx9KernelState.h"
#include "Src/StrTable.h"
#include "gui/HudCoins.h"
#include "gui/HudScore.h"
#include "gui/HudTimer.h"
#include "gui/TexFont2.h"

namespace {

class HudCountersTest : public HudTest {};

TEST_F(HudCountersTest, ScoreArrivesTwoSecondsAfterEachPushPulsingWhileItCounts) {
  auto *s = Make<HUDSCORE>("HudScore");
  s->Start();
  s->SetScore(1000);
  // Each push sets a new rate from the shown number to the new one over two seconds. At 500 a push
  // of 1500 leaves 1000 to go, again 500 a second. From 1500 down to 300 it is 600 a second: 900
  // after one second, 300 after two, and then it rests for the remaining half.
  struct Step {
    int pushBefore;  // 0: none
    float seconds;
    int shown;
    const char *text;
  } steps[] = {
      {0, 0.5f, 250, "250"}, {0, 0.5f, 500, "500"},           // 500 a second
      {1500, 1.0f, 1000, "1,000"}, {0, 1.0f, 1500, "1,500"},  // retarget at 500: 500 a second again
      {300, 1.0f, 900, "900"},     {0, 1.5f, 300, "300"},     // down at the same kind of rate
      {2000000, 2.0f, 999999, "999,999"},                     // cut at six digits
  };
  for (const Step &st : steps) {
    if (st.pushBefore)
      s->SetScore(st.pushBefore);
    // A quarter is exact in binary, so the steps add up without rounding error and the counts can
    // be compared exactly.
    for (float t = 0; t < st.seconds; t += 0.25f)
      s->Update(0.25f);
    EXPECT_EQ(s->count.shown, st.shown) << st.text;
    EXPECT_EQ(HudNarrow(s->scoreText), st.text);
  }
  EXPECT_FLOAT_EQ(s->count.PulseScale(0.1f), 1.0f) << "still once arrived";
  auto *fresh = Make<HUDSCORE>("HudScore");
  fresh->Start();
  fresh->SetScore(1000);
  // The pulse is a sine about 1: at 0.125 seconds it is at its top, 1 + 0.1, and at 0.375, three
  // quarters through, at its bottom, 1 - 0.1.
  fresh->Update(0.125f);  // a quarter of a 2 Hz pulse
  EXPECT_NEAR(fresh->count.PulseScale(0.1f), 1.1f, 1e-4f);
  fresh->Update(0.25f);
  EXPECT_NEAR(fresh->count.PulseScale(0.1f), 0.9f, 1e-4f);
}

TEST_F(HudCountersTest, ChainLineShowsFromTwoHalfSizeFortyBelowTheScore) {
  auto *s = Make<HUDSCORE>("HudScore");
  s->SetFont("Fonts/Test");
  s->SetPosXYF(300, 30);
  s->Start();
  s->SetChain(1);
  ASSERT_EQ(DrawOnly(s).size(), 1u) << "score text only";
  s->SetChain(2);
  EXPECT_EQ(HudNarrow(s->chainText), HudNarrow(LocGetString(HUD_STR_CHAIN)) + "2");
  EXPECT_FLOAT_EQ(s->chainPulse, 1.0f);
  s->Update(1.5f);
  // The pulse set by the new chain has run down by now, so the chain line is measured below at its
  // resting size.
  EXPECT_FLOAT_EQ(s->chainPulse, 0.0f);
  const std::vector<Dx9Draw> draws = DrawOnly(s);
  ASSERT_EQ(draws.size(), 2u);
  // Vertex 0 is a glyph's bottom-left corner, vertex 2 its top-right.
  const float scoreTop = Vertex(draws[0], 2).y, chainTop = Vertex(draws[1], 2).y;
  EXPECT_FLOAT_EQ(scoreTop, 30 - 0.5f) << "glyph quads carry the half-texel shift";
  EXPECT_FLOAT_EQ(chainTop - scoreTop, 40);
  EXPECT_FLOAT_EQ(Vertex(draws[1], 0).y - chainTop, 8) << "a 16-texel cell at half size";
  EXPECT_LT(Vertex(draws[0], 2).x, 300.01f) << "the text ends at the position";
}

TEST_F(HudCountersTest, CountersWithoutFontDrawNothing) {
  for (const char *cls : {"HudScore", "HudTimer", "HudCoins"}) {
    // The objects are made by class name and handled through their common base, so one loop covers
    // the three counters.
    auto *c = Make<CTL3BASE>(cls);
    c->Start();
    EXPECT_TRUE(DrawOnly(c).empty()) << cls;
  }
}

TEST_F(HudCountersTest, TimerShowsMinutesAndSeconds) {
  auto *t = Make<HUDTIMER>("HudTimer");
  EXPECT_STREQ(t->text, ":00") << "after Init";
  // 125 is 2 * 60 + 5, with the seconds padded to two digits. Below a minute nothing stands before
  // the colon, a negative time counts as 0, and the minutes run past 59 because there are no
  // hours: 3725 gives 62:05.
  const struct {
    int seconds;
    const char *text;
  } cases[] = {{125, "2:05"}, {45, ":45"}, {0, ":00"}, {-5, ":00"}, {3725, "62:05"}, {600, "10:00"}};
  for (const auto &c : cases) {
    t->SetTime(c.seconds);
    EXPECT_STREQ(t->text, c.text) << c.seconds;
  }
}

TEST_F(HudCountersTest, TimerTurnsToARedPulseAtTenSecondsForGood) {
  auto *t = Make<HUDTIMER>("HudTimer");
  t->SetFont("Fonts/Test");
  t->SetColor(0xFFFED946);
  t->Start();
  // Ten itself starts the pulse. Going back up to 30 does not end it, so the order of these steps
  // matters.
  const struct {
    int seconds;
    bool pulse;
  } steps[] = {{11, false}, {10, true}, {30, true}};
  for (const auto &st : steps) {
    t->SetTime(st.seconds);
    t->Update(0.25f);
    EXPECT_EQ(t->pulse, st.pulse) << st.seconds;
    ASSERT_EQ(DrawOnly(t).size(), 1u);
    // The font keeps the colour of its last use, so this reads what the draw on the line above
    // set.
    EXPECT_EQ(t->font->colour, st.pulse ? 0xFFFF0000u : 0xFFFED946u) << st.seconds;
  }
  auto *unset = Make<HUDTIMER>("HudTimer");
  unset->Start();
  unset->Update(0.1f);
  EXPECT_TRUE(unset->pulse) << "a timer still at 0 pulses from its first update";
}

TEST_F(HudCountersTest, CoinsCountUpBehindADollarSign) {
  auto *c = Make<HUDCOINS>("HudCoins");
  c->Start();
  EXPECT_EQ(HudNarrow(c->text), "$0");
  c->SetValue(1000);
  // Eight quarter steps make the two seconds the count needs to arrive.
  for (int i = 0; i < 8; ++i)
    c->Update(0.25f);
  EXPECT_EQ(HudNarrow(c->text), "$1,000");
  c->SetValue(5000000);
  // The target is cut to six digits when it is set, before an update runs.
  EXPECT_EQ(c->count.value, 999999);
}

TEST_F(HudCountersTest, WideScreenWidensTheFrameAndMovesCentredElementsRight) {
  auto *t = Make<HUDTIMER>("HudTimer");
  t->SetAnchor(CTL3A_CENTER, CTL3A_START);
  for (float wide : {0.0f, 1.0f}) {
    gDx9.wideScreen = wide;
    // The new flag reaches the projection through this call, so it has to come before the frame is
    // measured.
    HudSetFrame();
    float w, h;
    HudGetFrameSize(&w, &h);
    // The wide frame is 640 * 1.3328125 = 853 units across with the height unchanged, which moves
    // the centre from 320 to 426.5.
    EXPECT_FLOAT_EQ(w, wide != 0 ? 640 * 1.3328125f : 640);
    EXPECT_FLOAT_EQ(h, 480);
    EXPECT_FLOAT_EQ(2 / gDx9.projection.m[0][0], w) << "the projection is the frame";
    EXPECT_FLOAT_EQ(HudAnchoredPos(t).x, w / 2);
  }
}

}  // namespace
