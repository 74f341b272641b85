// The leaderboard client's answers that its screens rely on: a request left
// unanswered fails after the wait bound of think time with the time-out
// code, its late answer never completes a later request, and a detached
// caller hears nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "LeaderboardTestKit.h"
#include "SaveFolderTest.h"
#include "game/Leaderboard.h"
#include "game/Profile.h"
#include "platform/online/PlatOnline.h"

namespace {

// Holds what one request reported. The error starts at 1, a value neither success (0) nor failure
// (-1), so a callback that never ran cannot pass for either.
struct Answer {
  int calls = 0;
  int error = 1;
};

void Record(int error, int, void *user) {
  Answer *answer = static_cast<Answer *>(user);
  ++answer->calls;
  answer->error = error;
}

class LeaderboardAnswersTest : public SaveFolderTest {
protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    // Faults live outside the board, so they are cleared on the way in as well as out, and none
    // can spoil the login below.
    PlatOnlineFaultClearAll();
    PlatOnlineCoreSetHashCost(32);
    board.SetConfig(LbTestConfig());
    profile.leaderboardId = profile.profileId;
    ASSERT_EQ(board.Login(), 0);
    ASSERT_EQ(board.StartSession(&profile, nullptr, nullptr), 0);
  }
  void TearDown() override {
    board.Logout();
    PlatOnlineFaultClearAll();
    PlatOnlineCoreSetHashCost(0);
    SaveFolderTest::TearDown();
  }
  // Each frame is 0.1 s of think time, so ten frames make the one second a request may wait.
  void Think(int frames) {
    for (int f = 0; f < frames; ++f)
      board.Think(0.1f);
  }

  LEADERBOARD board;
  PROFILE profile;
};

TEST_F(LeaderboardAnswersTest, AnUnansweredRequestTimesOutAndItsLateAnswerIsDropped) {
  PlatOnlineFaultSet(PLATONLINE_FAULT_STALL_THINK, -1);
  Answer stalled;
  ASSERT_EQ(board.QueryTop(5, 5, Record, &stalled), 0);
  // Nine frames give 0.9 s, still under the bound; the tenth reaches 1.0 s and fails the request.
  Think(9);
  EXPECT_EQ(stalled.calls, 0) << "a request has a second to answer";
  Think(1);
  EXPECT_EQ(stalled.calls, 1);
  EXPECT_EQ(stalled.error, -1);
  EXPECT_EQ(board.GetLastError(), LB_ERR_TIMEOUT);

  // Lifting the stall lets the held answer through while the submission is under way, which is the
  // moment a mix-up could happen.
  PlatOnlineFaultClearAll();
  Answer next;
  ASSERT_EQ(board.Submit(5, &profile, "Zola", 10, 0, Record, &next), 0);
  Think(5);
  EXPECT_EQ(stalled.calls, 1) << "the late answer reached nobody";
  EXPECT_EQ(next.calls, 1);
  EXPECT_EQ(next.error, 0) << "nor did it stand in for the submission's search";
}

TEST_F(LeaderboardAnswersTest, ADetachedCallerHearsNothing) {
  Answer query, submission;
  ASSERT_EQ(board.QueryTop(5, 5, Record, &query), 0);
  // Detach finds the caller by the user pointer it passed with the request, here the address of
  // its Answer.
  board.Detach(&query);
  Think(3);
  EXPECT_EQ(query.calls, 0);
  ASSERT_EQ(board.Submit(5, &profile, "Zola", 10, 0, Record, &submission), 0);
  board.Detach(&submission);
  Think(5);
  EXPECT_EQ(submission.calls, 0);
  Answer other;
  ASSERT_EQ(board.QueryOwn(5, &profile, Record, &other), 0);
  // The query was detached long ago, so this call must leave the pending request of the other
  // Answer alone.
  board.Detach(&query);
  Think(3);
  EXPECT_EQ(other.calls, 1) << "detaching another caller changes nothing";
}

TEST_F(LeaderboardAnswersTest, FailuresKeepTheirCodes) {
  const struct {
    int fault, code;
  } cases[] = {{PLATONLINE_FAULT_REFUSE, LB_ERR_REFUSED}, {PLATONLINE_FAULT_FAIL, LB_ERR_FAILED}};
  for (const auto &c : cases) {
    PlatOnlineFaultSet(c.fault, 1);
    Answer answer;
    const int sent = board.QueryTop(5, 5, Record, &answer);
    Think(3);
    // A fault may show at once as -1 from QueryTop or later through the callback; either will do,
    // as long as the code kept by the board matches.
    EXPECT_TRUE(sent == -1 || answer.error == -1);
    EXPECT_EQ(board.GetLastError(), c.code);
  }
  board.Logout();
  // This board never got a SetConfig, so its login fails on the settings.
  LEADERBOARD unconfigured;
  EXPECT_EQ(unconfigured.Login(), -1);
  EXPECT_EQ(unconfigured.GetLastError(), LB_ERR_SETTINGS);
  PlatOnlineFaultSet(PLATONLINE_FAULT_UNAVAILABLE, 1);
  EXPECT_EQ(board.Login(), -1);
  EXPECT_EQ(board.GetLastError(), LB_ERR_UNAVAILABLE);
}

}  // namespace
