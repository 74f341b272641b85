/*
 * Covers the event queue, a ring with a fixed number of places that SlAddEvent fills and
 * SlGetEvent empties in posting order. The queue is shared by the whole program, so the fixture
 * flushes it before and after a test. Posting returns the number of events now waiting, and taking
 * returns 0, or -1 when nothing is there.
 */
#include <gtest/gtest.h>

#include "Src/SlEvent.h"

namespace {

class SlEventQueue : public ::testing::Test {
protected:
  void SetUp() override { SlFlushEvents(); }
  void TearDown() override { SlFlushEvents(); }
};

TEST_F(SlEventQueue, EmptyQueueGivesNoneAndKeepsItsState) {
  // The made-up type 99 shows that an empty take overwrites it with SL_NONE.
  SLEVENT e = {99, 1, 2, 3};
  EXPECT_EQ(SlGetEvent(&e), -1);
  EXPECT_EQ(e.type, SL_NONE);
  EXPECT_EQ(SlGetEventCount(), 0);
  // Still usable after the empty take: the next post comes out first.
  SlAddEvent(SL_CHAR, 65, 0);
  ASSERT_EQ(SlGetEvent(&e), 0);
  EXPECT_EQ(e.data0, 65);
}

TEST_F(SlEventQueue, FullQueueComesOutInOrderWithTimeStamps) {
  uint32_t before = SlEventGetTime();
  for (int i = 0; i < SL_EVENT_QUEUE; i++)
    EXPECT_EQ(SlAddEvent(SL_CONTROL, i, -i), i + 1);
  uint32_t after = SlEventGetTime();
  uint32_t previous = before;
  for (int i = 0; i < SL_EVENT_QUEUE; i++) {
    SLEVENT e;
    ASSERT_EQ(SlGetEvent(&e), 0);
    EXPECT_EQ(e.type, SL_CONTROL);
    EXPECT_EQ(e.data0, i);
    EXPECT_EQ(e.data1, -i);
    // Stamps may be equal but must not go backwards, and they must lie between the two times read
    // around the posts.
    EXPECT_GE(e.time, previous);
    EXPECT_LE(e.time, after);
    previous = e.time;
  }
  SLEVENT e;
  EXPECT_EQ(SlGetEvent(&e), -1);
}

// A post while the queue is full must not overwrite the oldest unread event.
TEST_F(SlEventQueue, PostIntoFullQueueIsDropped) {
  for (int i = 0; i < SL_EVENT_QUEUE; i++)
    SlAddEvent(SL_CONTROL, i, 0);
  // The unchanged count is the sign that the event was dropped.
  EXPECT_EQ(SlAddEvent(SL_CONTROL, 999, 0), SL_EVENT_QUEUE);
  EXPECT_EQ(SlGetEventCount(), SL_EVENT_QUEUE);
  for (int i = 0; i < SL_EVENT_QUEUE; i++) {
    SLEVENT e;
    ASSERT_EQ(SlGetEvent(&e), 0);
    EXPECT_EQ(e.data0, i);
  }
  SLEVENT e;
  EXPECT_EQ(SlGetEvent(&e), -1);
}

TEST_F(SlEventQueue, OrderHoldsAcrossTheWrapOfTheRing) {
  int next = 0, expected = 0;
  for (int round = 0; round < 5; round++) {
    // The start of the ring moves on by 17 each round, 85 posts in all, so a wrong wrap would show
    // as a number out of order. The queue must have room for 17 at once.
    for (int i = 0; i < 17; i++)
      SlAddEvent(SL_CONTROL, next++, 0);
    for (int i = 0; i < 17; i++) {
      SLEVENT e;
      ASSERT_EQ(SlGetEvent(&e), 0);
      EXPECT_EQ(e.data0, expected++);
    }
  }
}

TEST_F(SlEventQueue, FlushEmptiesAndFloatsSurviveTheTrip) {
  SlAddEvent(SL_MOUSEPOS, SlFloatBits(12.5f), SlFloatBits(-3.25f));
  SlFlushEvents();
  EXPECT_EQ(SlGetEventCount(), 0);
  SlAddEvent(SL_MOUSEPOS, SlFloatBits(12.5f), SlFloatBits(-3.25f));
  SLEVENT e;
  ASSERT_EQ(SlGetEvent(&e), 0);
  // Exact comparison is right here, because the bits travel through the integer fields without
  // conversion.
  EXPECT_EQ(SlBitsFloat(e.data0), 12.5f);
  EXPECT_EQ(SlBitsFloat(e.data1), -3.25f);
}

}  // namespace
