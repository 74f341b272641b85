/*
 * Runs a LEADERBOARD against a scratch database and checks login, submitting, querying and how
 * each call fails. Requests go out through board_, and their answers arrive through a callback
 * that fills a Done, for submits and queries during a later Think. Result rows belong to the
 * latest query, so tests read them straight after it. Injected service faults are shared state
 * outside the fixture, set before the call they should hit and cleared around every test. Most
 * tests need Connect first; those about login or settings start without it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "LeaderboardTestKit.h"
#include "SaveFolderTest.h"
#include "game/Leaderboard.h"
#include "game/Profile.h"
#include "platform/online/PlatOnline.h"
#include "platform/sys/PlatInstance.h"
#include "support/SwappedFolder.h"

namespace {

// What one callback delivered. The starting error of 1 and count of -1 are values no test expects
// from an answer, so a callback that never ran can't pass for a success (0), a failure (-1) or an
// empty result (count 0).
struct Done {
  int calls = 0;
  int error = 1;
  int count = -1;
};

// Counts calls instead of setting a flag, so an answer delivered twice fails the checks for
// exactly one. userData must point to a Done that outlives the request, since the tests keep
// theirs on the stack.
void Capture(int error, int count, void *userData) {
  Done *done = static_cast<Done *>(userData);
  ++done->calls;
  done->error = error;
  done->count = count;
}

// A leaderboard on a scratch SQLite file in the save folder; waits are
// bounded short so stalled cases end quickly.
class LeaderboardTest : public SaveFolderTest {
protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    // The faults and the hash cost are set through free functions, not through board_, so they
    // would carry over from one test into the next. Both are set here and put back in TearDown.
    PlatOnlineFaultClearAll();
    PlatOnlineCoreSetHashCost(32);
    board_.SetConfig(Config());
  }
  void TearDown() override {
    board_.Logout();
    PlatOnlineFaultClearAll();
    PlatOnlineCoreSetHashCost(0);
    SaveFolderTest::TearDown();
  }

  static LEADERBOARDCONFIG Config(const char *password = "pa55word") { return LbTestConfig(password); }

  // Login opens the database, and StartSession then needs it open. The session's callback has
  // already run when StartSession returns, which is why no Think is needed here and the local Done
  // is enough.
  void Connect() {
    ASSERT_EQ(board_.Login(), 0);
    Done login;
    ASSERT_EQ(board_.StartSession(&profile_, Capture, &login), 0);
    ASSERT_EQ(login.calls, 1);
    ASSERT_EQ(login.error, 0);
  }

  // Thinks a few frames until the callback ran.
  void Settle(const Done &done) {
    // Ten frames are ample: a query answers in one Think and a submit that creates a record in
    // two. With no answer the loop just ends and calls stays 0, so the caller has to check for
    // that.
    for (int frame = 0; frame < 10 && done.calls == 0; ++frame)
      board_.Think(0.016f);
  }

  // Sends a score and thinks until it is answered. The weapon is fixed at 3, which the top-rows
  // test relies on when it checks each row's weapon.
  Done SubmitNow(const PROFILE &p, const char *name, int score, int category = 5) {
    Done done;
    EXPECT_EQ(board_.Submit(category, &p, name, score, 3, Capture, &done), 0);
    Settle(done);
    EXPECT_EQ(done.calls, 1) << name;
    return done;
  }

  Done QueryOwnNow(const PROFILE &p, int category = 5) {
    Done done;
    EXPECT_EQ(board_.QueryOwn(category, &p, Capture, &done), 0);
    Settle(done);
    return done;
  }

  Done QueryTopNow(int rows, int category = 5) {
    Done done;
    EXPECT_EQ(board_.QueryTop(rows, category, Capture, &done), 0);
    Settle(done);
    return done;
  }

  // Gives the profile its leaderboard id by hand, as StartSession does for profile_. Records are
  // kept one per player and category, so each extra player needs an id of its own or its score
  // would land in another's record.
  PROFILE NewPlayer() {
    PROFILE p;
    p.leaderboardId = p.profileId;
    return p;
  }

  LEADERBOARD board_;
  PROFILE profile_;
};

TEST_F(LeaderboardTest, LoginOpensTheDatabaseInTheSaveFolder) {
  EXPECT_EQ(board_.CheckReady(), -1);
  ASSERT_EQ(board_.Login(), 0);
  EXPECT_EQ(board_.Login(), 0) << "already logged in";
  EXPECT_EQ(board_.CheckReady(), 0);
  EXPECT_FALSE(Stored("Leaderboard.db").empty());
  EXPECT_EQ(board_.Logout(), PLATONLINE_SHUTDOWN_DONE);
  EXPECT_EQ(board_.CheckReady(), -1);
}

TEST_F(LeaderboardTest, MissingSettingsRefuseTheLogin) {
  // Pointers to the five text members let the loop blank one at a time in an otherwise complete
  // configuration, so each is shown to be required by itself.
  char (LEADERBOARDCONFIG::*const texts[])[LB_TEXT_MAX] = {&LEADERBOARDCONFIG::serviceName, &LEADERBOARDCONFIG::secretKey,
                                             &LEADERBOARDCONFIG::nick, &LEADERBOARDCONFIG::email,
                                             &LEADERBOARDCONFIG::password};
  for (auto text : texts) {
    LEADERBOARDCONFIG c = Config();
    (c.*text)[0] = 0;
    LEADERBOARD board;
    board.SetConfig(c);
    EXPECT_EQ(board.Login(), -1);
    EXPECT_EQ(board.CheckReady(), -1);
  }
}

TEST_F(LeaderboardTest, SettingsComeFromTheOnlineSection) {
  // [Online] follows another section, so the loader has to find its keys past unrelated ones. The
  // database key names a file other than the default Leaderboard.db, and the login below must
  // create that one.
  ASSERT_TRUE(Store("Config.ini", "[Settings]\nvolSfx=0.7\n[Online]\ngameId=4711\nproductId=1234\n"
                                  "serviceName=tembrook\nsecretKey=tMb1Ky\nnick=hunter\n"
                                  "email=hunter@example.org\npassword=pa55word\ndatabase=" +
                                      dir_.File("Other.db") + "\nwaitSeconds=0.5\n"));
  LEADERBOARDCONFIG c;
  ASSERT_EQ(LeaderboardConfigLoad(&c, "Config.ini"), 0);
  EXPECT_EQ(c.gameId, 4711);
  EXPECT_STREQ(c.password, "pa55word");
  EXPECT_EQ(c.waitSeconds, 0.5f);
  board_.SetConfig(c);
  ASSERT_EQ(board_.Login(), 0);
  EXPECT_FALSE(TmbReadFile(dir_.File("Other.db")).empty());
  LEADERBOARDCONFIG empty;
  EXPECT_EQ(LeaderboardConfigLoad(&empty, "Absent.ini"), -1);
  EXPECT_FALSE(LeaderboardConfigComplete(&empty));
}

// Every wait holds the window thread: a damaged or hostile bound is kept
// within a minute (1e30 s once overflowed the deadline's microseconds).
TEST_F(LeaderboardTest, WaitBoundIsHeldWithinAMinute) {
  const struct {
    const char *text;
    float seconds;
  } cases[] = {{"0.5", 0.5f}, {"1e30", 60.0f}, {"inf", 60.0f}, {"-3", 0.0f}, {"nan", 0.0f}, {"61", 60.0f}};
  // The comparison can be exact because 0.5, 60 and 0 have exact float values. Text that isn't a
  // number gives 0, no wait at all, while infinity is cut to 60 like any other large value.
  for (const auto &c : cases) {
    ASSERT_TRUE(Store("Online.ini", std::string("[Online]\nwaitSeconds=") + c.text + "\n"));
    LEADERBOARDCONFIG config;
    ASSERT_EQ(LeaderboardConfigLoad(&config, "Online.ini"), 0);
    EXPECT_EQ(config.waitSeconds, c.seconds) << c.text;
  }
}

TEST_F(LeaderboardTest, SessionTakesTheProfileIdAndReportsTheLogin) {
  // Cleared so that the equality at the end can only come from StartSession having copied the
  // profile id.
  profile_.leaderboardId = 0;
  Done early;
  EXPECT_EQ(board_.StartSession(&profile_, Capture, &early), -1) << "no record storage yet";
  EXPECT_EQ(early.calls, 0);
  Connect();
  EXPECT_EQ(profile_.leaderboardId, profile_.profileId);
}

TEST_F(LeaderboardTest, WrongPasswordFailsTheSession) {
  Connect();  // the first login makes the account
  board_.Logout();
  LEADERBOARD other;
  other.SetConfig(Config("wrong!!!"));
  ASSERT_EQ(other.Login(), 0);
  Done login;
  // A rejected login is reported twice over, by the return value and by one callback. This differs
  // from a refused query, which returns -1 and never calls back.
  EXPECT_EQ(other.StartSession(&profile_, Capture, &login), -1);
  EXPECT_EQ(login.calls, 1);
  EXPECT_EQ(login.error, -1);
}

TEST_F(LeaderboardTest, SubmitCreatesThenKeepsTheBest) {
  Connect();
  ASSERT_EQ(SubmitNow(profile_, "Zola", 500).error, 0);
  Done own = QueryOwnNow(profile_);
  ASSERT_EQ(own.count, 1);
  // Read after the query, since LbServiceRow shows the rows of the last search. Keeping the id
  // lets the steps below tell an update in place from a second record.
  const int recordId = LbServiceRow(0)->recordId;
  EXPECT_EQ(board_.GetResultRow(0)->score, 500);

  struct Step {
    int score;
    int kept;
  } const steps[] = {{300, 500}, {500, 500}, {800, 800}, {700, 800}};
  // From a stored 500: 300 is lower and changes nothing, 500 ties, 800 replaces it, and 700 then
  // loses to 800. A score that isn't kept still answers with error 0 and count 1, so callers can't
  // tell from the answer whether it became the best.
  for (const Step &s : steps) {
    Done done = SubmitNow(profile_, "Zola", s.score);
    EXPECT_EQ(done.error, 0) << s.score;
    EXPECT_EQ(done.count, 1) << s.score;
    ASSERT_EQ(QueryOwnNow(profile_).count, 1);
    EXPECT_EQ(LbServiceRow(0)->recordId, recordId) << "one record per player and category";
    EXPECT_EQ(LbServiceRow(0)->score, s.kept) << s.score;
    EXPECT_EQ(board_.GetResultRow(0)->score, s.kept) << s.score;
    EXPECT_EQ(board_.GetResultRow(0)->category, 5);
  }
  EXPECT_EQ(QueryOwnNow(profile_, 105).count, 0) << "other categories are apart";
}

// The save folder is locked and the leaderboard opened in it; then the
// folder is renamed away with a copy put in its place (a restore, a sync
// tool), or a link to it is pointed elsewhere, and a second copy of the game
// locks what the path now leads to. A score sent then goes into the locked
// folder's database, and SQLite's journal with it: at the path, where a
// folder of the journal's name stands in its way, nothing changes.
TEST_F(LeaderboardTest, TheDatabaseAndItsJournalStayInTheLockedFolder) {
  const std::string path = SlSaveGetFolder();
  for (bool link : {false, true}) {
    SCOPED_TRACE(link ? "a link pointed elsewhere" : "renamed away, a copy put back");
    TmbSwappedFolder folder(path, link);
    int held = 0;
    const int lock = PlatInstanceLock(path.c_str(), &held);
    ASSERT_GE(lock, 0) << PlatInstanceLastError();
    Connect();
    ASSERT_EQ(SubmitNow(profile_, "Zola", 500).error, 0);

    // Copied once the 500 is stored, so both databases start out with the same record and a later
    // difference shows which one was written.
    std::filesystem::copy_file(path + "Leaderboard.db", folder.Other() + "Leaderboard.db");
    // SQLite can't create its journal file where a directory has that name, so a write that went
    // by the path would fail here instead of passing unnoticed.
    ASSERT_TRUE(std::filesystem::create_directory(folder.Other() + "Leaderboard.db-journal"));
    EXPECT_TRUE(folder.SwapAndLockAgain()) << "a second copy runs on the folder now there";
    // Taken after the swap, when the path already leads to the other folder: this is the second
    // copy's database as it must remain.
    const std::string atThePath = TmbReadFile(path + "Leaderboard.db");

    EXPECT_EQ(SubmitNow(profile_, "Zola", 800).error, 0);
    ASSERT_EQ(QueryOwnNow(profile_).count, 1);
    EXPECT_EQ(LbServiceRow(0)->score, 800);
    EXPECT_EQ(TmbReadFile(path + "Leaderboard.db"), atThePath) << "the second copy's database changed";
    EXPECT_TRUE(std::filesystem::is_empty(path + "Leaderboard.db-journal"));
    board_.Logout();
    PlatInstanceUnlock(lock);
  }
}

TEST_F(LeaderboardTest, CallbacksRunOnlyInsideThink) {
  Connect();
  Done done;
  ASSERT_EQ(board_.Submit(7, &profile_, "Kofi", 100, 2, Capture, &done), 0);
  EXPECT_EQ(done.calls, 0);
  board_.Think(0.016f);  // the own-row search answers, the create goes out
  EXPECT_EQ(done.calls, 0);
  board_.Think(0.016f);
  EXPECT_EQ(done.calls, 1);
  EXPECT_EQ(done.error, 0);
  Done query;
  ASSERT_EQ(board_.QueryTop(5, 7, Capture, &query), 0);
  EXPECT_EQ(query.calls, 0);
  board_.Think(0.016f);
  EXPECT_EQ(query.calls, 1);
  EXPECT_EQ(query.count, 1);
}

TEST_F(LeaderboardTest, TopRowsComeBestFirstWithTheirPlaces) {
  Connect();
  struct Entry {
    const char *name;
    int score;
  } const entries[] = {{"Amara", 300}, {"Bakari", 900}, {"Chidi", 100}, {"Duma", 600}};
  std::vector<PROFILE> players;
  for (const Entry &e : entries) {
    // Submit gets a pointer to the profile in the vector, and push_back may move the elements.
    // SubmitNow waits for the answer before the next player is added, so no request is pending
    // across a move.
    players.push_back(NewPlayer());
    SubmitNow(players.back(), e.name, e.score);
  }
  // The highest score of all, but in category 105: it would head the list below if the categories
  // were mixed.
  SubmitNow(NewPlayer(), "Elsewhere", 5000, 105);

  Done top = QueryTopNow(3);
  ASSERT_EQ(top.error, 0);
  ASSERT_EQ(top.count, 3);
  const char *names[] = {"Bakari", "Duma", "Amara"};
  const int scores[] = {900, 600, 300};
  for (int i = 0; i < 3; ++i) {
    const LBDATA *row = board_.GetResultRow(i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->place, i + 1);
    EXPECT_STREQ(row->name, names[i]);
    EXPECT_EQ(row->score, scores[i]);
    EXPECT_EQ(row->weapon, 3);
  }
  EXPECT_EQ(board_.GetResultRow(3), nullptr);
  EXPECT_EQ(board_.GetResultRow(-1), nullptr);

  EXPECT_EQ(QueryTopNow(50).count, 4) << "asks for at most ten";
  EXPECT_EQ(board_.QueryTop(0, 5, Capture, &top), -1);

  // The own-row query returns a single row, yet its place counts the whole category: Amara's 300
  // stands behind 900 and 600, so it is 3 and not 1.
  Done own = QueryOwnNow(players[0]);
  ASSERT_EQ(own.count, 1);
  EXPECT_EQ(board_.GetResultRow(0)->place, 3);
  EXPECT_STREQ(board_.GetResultRow(0)->name, "Amara");

  Done none = QueryTopNow(10, 33);
  EXPECT_EQ(none.error, 0);
  EXPECT_EQ(none.count, 0);
}

TEST_F(LeaderboardTest, OwnRowIsRefusedWhileARequestRuns) {
  Connect();
  Done submit, own;
  ASSERT_EQ(board_.Submit(5, &profile_, "Zola", 10, 0, Capture, &submit), 0);
  // Refused at once and without a callback, unlike QueryTop, which first waits for the running
  // request to end.
  EXPECT_EQ(board_.QueryOwn(5, &profile_, Capture, &own), -1);
  Settle(submit);
  EXPECT_EQ(own.calls, 0);
  EXPECT_EQ(submit.error, 0);
}

TEST_F(LeaderboardTest, NamesAreStoredVerbatimAndTerminated) {
  Connect();
  // Holds both kinds of quote and a comment mark, so it would break a statement built by pasting
  // text together. At 52 characters it fits the name field whole; the 200-character name is the
  // one that gets cut to 63.
  const char *sql = "x'); DROP TABLE Leaderboard; -- \"category = 1 or 1=1";
  SubmitNow(profile_, sql, 70);
  std::string longName(200, 'N');
  PROFILE other = NewPlayer();
  SubmitNow(other, longName.c_str(), 60);
  ASSERT_EQ(QueryTopNow(10).count, 2);
  EXPECT_STREQ(board_.GetResultRow(0)->name, sql);
  EXPECT_EQ(std::string(board_.GetResultRow(1)->name), longName.substr(0, 63));
}

TEST_F(LeaderboardTest, StoredNamesWithoutTerminatorAreCut) {
  Connect();
  SubmitNow(profile_, "Zola", 70);
  ASSERT_EQ(QueryOwnNow(profile_).count, 1);
  // A record written by another client: the whole name field filled.
  LBDATA data = *board_.GetResultRow(0);
  memset(data.name, 'Z', sizeof data.name);
  Done done;
  // Goes to the service directly, past Submit, which would have terminated the name. board_.Think
  // still drives the request, so Settle works as usual.
  ASSERT_EQ(LbServiceUpdate(LbServiceRow(0)->recordId, profile_.leaderboardId, 90, &data, Capture, &done), 0);
  Settle(done);
  ASSERT_EQ(QueryOwnNow(profile_).count, 1);
  EXPECT_EQ(std::string(board_.GetResultRow(0)->name), std::string(63, 'Z'));
}

TEST_F(LeaderboardTest, ServiceFaultsFailCleanly) {
  // A count of 1 makes the fault strike once; -1 keeps it until it is cleared.
  PlatOnlineFaultSet(PLATONLINE_FAULT_UNAVAILABLE, 1);
  EXPECT_EQ(board_.Login(), -1);
  EXPECT_EQ(board_.CheckReady(), -1);
  PlatOnlineFaultSet(PLATONLINE_FAULT_STALL_AVAIL, -1);
  EXPECT_EQ(board_.Login(), -1) << "the availability wait is bounded";
  PlatOnlineFaultClearAll();
  Connect();

  PlatOnlineFaultSet(PLATONLINE_FAULT_REFUSE, 1);
  Done refused;
  EXPECT_EQ(board_.QueryTop(5, 5, Capture, &refused), -1);
  // Runs all ten frames, since nothing will answer, to show that no late callback turns up.
  Settle(refused);
  EXPECT_EQ(refused.calls, 0) << "a refused request never calls back";

  PlatOnlineFaultSet(PLATONLINE_FAULT_FAIL, 1);
  Done failed;
  ASSERT_EQ(board_.QueryTop(5, 5, Capture, &failed), 0);
  Settle(failed);
  EXPECT_EQ(failed.calls, 1);
  EXPECT_EQ(failed.error, -1);
  EXPECT_EQ(failed.count, 0);

  PlatOnlineFaultSet(PLATONLINE_FAULT_FAIL, 1);
  Done submit = SubmitNow(profile_, "Zola", 10);
  EXPECT_EQ(submit.error, -1) << "the own-row search failed";

  Done good = SubmitNow(profile_, "Zola", 20);
  EXPECT_EQ(good.error, 0) << "the service works again";
}

// A submit is a search for the player's row followed by a create or update. Once Submit has
// returned 0 the caller is owed exactly one callback, whichever of the two steps goes wrong.
TEST_F(LeaderboardTest, FailedFollowUpRequestStillAnswers) {
  Connect();
  PlatOnlineFaultSet(PLATONLINE_FAULT_FAIL, 1);
  Done done;
  ASSERT_EQ(board_.Submit(5, &profile_, "Zola", 10, 0, Capture, &done), 0);
  board_.Think(0.016f);  // the search fails: one answer
  EXPECT_EQ(done.calls, 1);
  EXPECT_EQ(done.error, -1);

  Done refused;
  ASSERT_EQ(board_.Submit(5, &profile_, "Zola", 10, 0, Capture, &refused), 0);
  // Set after Submit has sent the search, so the refusal hits the create that Think issues when
  // the search answers. The refused service call makes no callback itself, so the submit has to
  // report the error.
  PlatOnlineFaultSet(PLATONLINE_FAULT_REFUSE, 1);
  board_.Think(0.016f);  // the search answers; the create is refused
  EXPECT_EQ(refused.calls, 1);
  EXPECT_EQ(refused.error, -1);
  EXPECT_FALSE(LbServiceIsBusy());
}

// With Think stalled the first query stays outstanding, and each later request gives up after the
// configured wait. Logout drops the unanswered query without calling back, so its Done is left
// untouched.
TEST_F(LeaderboardTest, StalledServiceEndsEveryWait) {
  Connect();
  PlatOnlineFaultSet(PLATONLINE_FAULT_STALL_THINK, -1);
  Done first, second, third;
  ASSERT_EQ(board_.QueryTop(5, 5, Capture, &first), 0);
  EXPECT_EQ(board_.QueryTop(5, 5, Capture, &second), -1) << "waited out its bound";
  EXPECT_EQ(board_.Submit(5, &profile_, "Zola", 10, 0, Capture, &third), -1);
  PlatOnlineFaultSet(PLATONLINE_FAULT_STALL_SHUTDOWN, -1);
  EXPECT_EQ(board_.Logout(), PLATONLINE_SHUTDOWN_PENDING) << "the shutdown poll is bounded too";
  EXPECT_EQ(first.calls + second.calls + third.calls, 0);
  PlatOnlineFaultClearAll();
  ASSERT_EQ(board_.Login(), 0) << "a later login starts afresh";
}

// Needs no login and no Think: the callback runs before CheckName returns, and even an empty name
// is accepted.
TEST_F(LeaderboardTest, CheckNameAcceptsEveryName) {
  Done done;
  EXPECT_EQ(board_.CheckName(u"", Capture, &done), 0);
  EXPECT_EQ(done.calls, 1);
  EXPECT_EQ(done.error, 0);
  EXPECT_EQ(done.count, 0);
}

}  // namespace
