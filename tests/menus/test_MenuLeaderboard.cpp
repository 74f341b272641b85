// The leaderboard screen: local rows with dense ranks and bounded names,
// online rows from a crafted store with the player's own row, the limit of
// four online queries per 300000 ms, and a request that never answers
// giving the player the controls back through the error notice, and the
// online account read from the settings file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "OnlineTestKit.h"
#include "Src/SlFile.h"
#include "game/LeaderboardService.h"
#include "game/Profile.h"
#include "game/Settings.h"
#include "gui/Ctl3Base.h"
#include "menus/MenuLeaderboard.h"
#include "menus/MenuWfcError.h"
#include "platform/online/PlatOnline.h"

namespace {

// Board() looks the screen up by class name on every call, so it turns null as soon as the screen
// closes. The tests use that both to check that it closed and as a guard before reading cells.
class LeaderboardScreenTest : public OnlineTest {
protected:
  MENULEADERBOARD *Board() { return static_cast<MENULEADERBOARD *>(Screen("MenuLeaderboard")); }
  MENULEADERBOARD *OpenBoard() {
    return static_cast<MENULEADERBOARD *>(MENULEADERBOARD::Open("TestMenu", 0, 0, menus));
  }
  // The online view asked for and run until the own row came (or 4 s).
  void GoOnline() {
    Activate(BOARD_ONLINE);
    // The wait also ends when the board is gone, because a failed request puts the error notice in
    // its place. Callers therefore assert Board() before they read from it.
    Pump(40, [&] { return !Board() || Usable(Board(), BOARD_BACK); });
  }
  std::u16string Cell(int row, int column) { return Board()->rows[row][column]->text; }
  // A record stored straight into the service's table.
  void Store(int profileId, const char *name, size_t nameBytes, int score) {
    // Only the first record needs the login and session; later calls find the storage already
    // there.
    if (!LbServiceHasStorage()) {
      ASSERT_EQ(board->Login(), 0);
      ASSERT_EQ(board->StartSession(rules->GetProfile(), nullptr, nullptr), 0);
    }
    // Zeroed first, so a name shorter than the field ends in a zero although only its letters are
    // copied: "Bea" is passed as 3 bytes.
    LBDATA data = {};
    memcpy(data.name, name, nameBytes);
    data.score = score;
    int calls = 0;
    // Without captures the lambda can serve as a plain callback, so the counter travels through
    // the user pointer. As calls is a local, the loop below stays here until the callback has run.
    auto done = [](int, int, void *user) { ++*static_cast<int *>(user); };
    ASSERT_EQ(LbServiceCreate(profileId, score, &data, 0, done, &calls), 0);
    while (calls == 0)
      board->Think(0.1f);
  }
};

TEST_F(LeaderboardScreenTest, LocalRowsTakeDenseRanksAndBoundedNames) {
  const char16_t full[] = u"ABCDEFGHIJKLMNOP";  // 16 characters: no room for a terminator
  for (int mode : {GM_PROFILE, GM_SINGLE}) {
    SCOPED_TRACE(mode);
    rules->SetGameMode(mode);
    HISCOREENTRY *entries = rules->GetSettings()->hiScores[mode == GM_SINGLE ? 1 : 0][0];
    const int scores[HISCORE_ENTRIES] = {5000, 5000, 4000, 3000, 3000};
    for (int i = 0; i < HISCORE_ENTRIES; ++i) {
      entries[i].score = scores[i];
      // Leftover characters stay behind the terminator, so a reader that runs past it would show
      // "ANNxx..." instead of "ANN" in row 0.
      std::fill(entries[i].name, entries[i].name + HISCORE_NAME_LEN, u'x');
      entries[i].name[1] = 0;
    }
    std::copy(full, full + HISCORE_NAME_LEN, entries[2].name);
    const char16_t typed[] = u"Ann";  // a name as typed stands in capitals, as in the profile list
    std::copy(typed, typed + 4, entries[0].name);
    ASSERT_NE(OpenBoard(), nullptr);
    // Equal scores share a rank and the next lower score takes the next number without a gap:
    // 5000, 5000, 4000, 3000, 3000 give 1, 1, 2, 3, 3.
    const char16_t *ranks[] = {u"1", u"1", u"2", u"3", u"3"};
    for (int i = 0; i < BOARD_ROWS; ++i)
      EXPECT_EQ(Cell(i, 0), ranks[i]) << i;
    EXPECT_EQ(Cell(2, 1), full);
    EXPECT_EQ(Cell(0, 1), u"ANN");
    EXPECT_EQ(Cell(0, 2), u"5,000") << "scores in the game's number format";
    EXPECT_EQ(Cell(2, 2), u"4,000");
    EXPECT_EQ(std::u16string(Board()->columns[0]->text), u"RANK");
    EXPECT_FALSE(Usable(Board(), BOARD_LOCAL));
    EXPECT_TRUE(Usable(Board(), BOARD_ONLINE));
    Activate(BOARD_BACK);
    EXPECT_EQ(Board(), nullptr);
    EXPECT_NE(Screen("TestMenu"), nullptr);
    menus->DestroyChildren();
  }
}

TEST_F(LeaderboardScreenTest, OnlineRowsShowTheTopAndTheOwnPlace) {
  rules->SetGameMode(GM_PROFILE);
  // The records go in out of score order, with the player's 700 before the 800, so the rows come
  // out right only if they are sorted.
  const std::string longName(LB_NAME_BYTES, 'N');  // stored without a terminator
  Store(901, longName.c_str(), LB_NAME_BYTES, 900);
  Store(902, "Bea", 3, 900);
  Store(rules->GetProfile()->GetProfileId(), "Own", 3, 700);
  Store(903, "Cy", 2, 800);
  // Store left the service logged in; the online view must not start from that session.
  board->Logout();
  ASSERT_NE(OpenBoard(), nullptr);
  GoOnline();
  ASSERT_NE(Board(), nullptr) << "no error";
  const char16_t *ranks[] = {u"1", u"1", u"2", u"3"};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Cell(i, 0), ranks[i]) << i;
  EXPECT_EQ(Cell(0, 1).size(), size_t(LB_NAME_BYTES - 1)) << "the name is bounded";
  EXPECT_EQ(Cell(1, 1), u"BEA");
  EXPECT_EQ(Cell(3, 2), u"700");
  EXPECT_EQ(Cell(4, 0), u"");
  // The own line counts places, not dense ranks: three records (900, 900, 800) are ahead, so it
  // says 4 while the same record's row says 3.
  EXPECT_EQ(std::u16string(Board()->myRank->text), u"My Rank:  4  -  OWN  -  700");
  EXPECT_TRUE(Usable(Board(), BOARD_LOCAL));
}

TEST_F(LeaderboardScreenTest, AnEmptyTableSaysSoAndStillAsksForTheOwnRow) {
  ASSERT_NE(OpenBoard(), nullptr);
  GoOnline();
  ASSERT_NE(Board(), nullptr);
  EXPECT_EQ(std::u16string(Board()->status->text), u"No records found.");
  EXPECT_EQ(std::u16string(Board()->columns[1]->text), u"");
  EXPECT_TRUE(Usable(Board(), BOARD_BACK));
}

TEST_F(LeaderboardScreenTest, AtMostFourOnlineQueriesStartInFiveMinutes) {
  ASSERT_NE(OpenBoard(), nullptr);
  for (int query = 1; query <= 5; ++query) {
    SCOPED_TRACE(query);
    GoOnline();
    ASSERT_NE(Board(), nullptr);
    // The fifth query opens the limit view on the board itself, not the error notice, and the way
    // back to the local rows stays open.
    EXPECT_EQ(Board()->view, query <= 4 ? BOARD_VIEW_ONLINE : BOARD_VIEW_LIMIT);
    EXPECT_TRUE(Usable(Board(), BOARD_LOCAL));
    Activate(BOARD_LOCAL);
    EXPECT_EQ(Board()->view, BOARD_VIEW_LOCAL);
  }
}

TEST_F(LeaderboardScreenTest, ARequestThatNeverAnswersGivesTheControlsBack) {
  ASSERT_NE(OpenBoard(), nullptr);
  // Set before the online view is asked for, so the request stalls from its start.
  PlatOnlineFaultSet(PLATONLINE_FAULT_STALL_THINK, -1);
  Activate(BOARD_ONLINE);
  Frame();
  ASSERT_NE(Board(), nullptr);
  EXPECT_FALSE(Usable(Board(), BOARD_BACK)) << "hidden while the request runs";
  Pump(40, [&] { return Screen("MenuWfcError") != nullptr; });
  MENU3BASE *notice = Screen("MenuWfcError");
  ASSERT_NE(notice, nullptr) << "the request timed out";
  EXPECT_EQ(Board(), nullptr);
  EXPECT_EQ(MENUWFCERROR::errorCode, LB_ERR_TIMEOUT);
  // Cleared before going back, so the reopened board runs without the stall.
  PlatOnlineFaultClearAll();
  Activate(WFCERR_GO_BACK);
  ASSERT_NE(Board(), nullptr);
  EXPECT_EQ(Board()->view, BOARD_VIEW_LOCAL);
  EXPECT_TRUE(Usable(Board(), BOARD_BACK));
  EXPECT_TRUE(Usable(Board(), BOARD_ONLINE));
}

TEST_F(LeaderboardScreenTest, TheOnlineAccountComesFromTheSettingsFile) {
  // An empty configuration replaces the account the service had, so the first attempt must end in
  // the settings error.
  board->SetConfig(LEADERBOARDCONFIG());
  ASSERT_NE(OpenBoard(), nullptr);
  GoOnline();
  ASSERT_NE(Screen("MenuWfcError"), nullptr);
  EXPECT_EQ(MENUWFCERROR::errorCode, LB_ERR_SETTINGS) << "no built-in account";
  menus->DestroyChildren();

  ASSERT_TRUE(TmbWriteFile(std::string(SlSaveGetFolder()) + "Config.ini",
                           "[Online]\ngameId=4711\nproductId=1234\nserviceName=tembrook\nsecretKey=tMb1Ky\n"
                           "nick=hunter\nemail=hunter@example.org\npassword=pa55word\n"));
  // Loading has to follow the writing of the file and come before the board asks again, since this
  // is what hands the account to the service.
  rules->LoadSettings();
  ASSERT_NE(OpenBoard(), nullptr);
  GoOnline();
  ASSERT_NE(Board(), nullptr);
  EXPECT_EQ(Board()->view, BOARD_VIEW_ONLINE);
  EXPECT_TRUE(Usable(Board(), BOARD_BACK));
}

}  // namespace
