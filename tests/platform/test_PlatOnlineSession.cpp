/*
 * Checks what surrounds the records: availability, login and tickets, start and shutdown, and how
 * the kit copes with a bad database file. A session starts the core, then a storage, connects an
 * account, and hands the game and the ticket to the storage, which uses them for its requests.
 * Unlike record requests, a login calls back before the connect call returns. QueryFile opens the
 * database directly, to look at what was stored or to damage it between two runs of the core.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstring>
#include <string>

#include "platform/online/PlatOnline.h"
#include "PlatOnlineFixture.h"

namespace {

// Runs one statement on a database file outside the kit; its first column
// of the first row as text.
std::string QueryFile(const std::string &path, const char *sql) {
  sqlite3 *db = nullptr;
  std::string answer;
  // The create flag lets the same helper make a new database, as the foreign file below needs.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
    sqlite3_stmt *stmt = nullptr;
    // An UPDATE or CREATE finishes in this one step without producing a row, so it takes effect
    // and the answer stays empty. A statement that fails also gives an empty answer, so callers
    // cannot tell the two apart.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW &&
        sqlite3_column_text(stmt, 0))
      answer = (const char *)sqlite3_column_text(stmt, 0);
    // Must come before the close, since SQLite refuses to close a connection that still has open
    // statements.
    sqlite3_finalize(stmt);
  }
  // Needed after a failed open as well, because SQLite normally hands out a handle even then.
  sqlite3_close(db);
  return answer;
}

}  // namespace

// The whole life of a leaderboard session, in the order the client calls.
TEST_F(OnlineTest, RunsASessionInTheLeaderboardsOrder) {
  PlatOnlineAvailStart(kService);
  EXPECT_EQ(PlatOnlineAvailThink(), PLATONLINE_AVAIL_AVAILABLE);
  ASSERT_EQ(PlatOnlineCoreInit(path_.c_str()), PLATONLINE_OK);
  ASSERT_EQ(PlatOnlineStorageStartup(&storage_), PLATONLINE_OK);
  ASSERT_NE(storage_, nullptr);

  PLATONLINEACCOUNT *account = nullptr;
  ASSERT_EQ(PlatOnlineAccountInit(&account, 1234, 1, 0), PLATONLINE_OK);
  OnlineLogin login;
  ASSERT_EQ(PlatOnlineAccountConnect(account, "hunter", "hunter@example.org", "pa55word",
                                     OnlineCaptureLogin, &login),
            PLATONLINE_OK);
  // The callback has already run inside the connect call; no think or process call was needed.
  EXPECT_EQ(login.calls, 1);
  EXPECT_EQ(login.result, PLATONLINE_OK);
  EXPECT_GT(login.profileId, 0);
  char ticket[PLATONLINE_TICKET_SIZE];
  ASSERT_EQ(PlatOnlineAccountGetTicket(account, ticket, sizeof ticket), PLATONLINE_OK);
  EXPECT_EQ(strlen(ticket), 32u);
  EXPECT_EQ(strspn(ticket, "0123456789abcdef"), 32u);
  EXPECT_EQ(PlatOnlineAccountProcess(account), PLATONLINE_OK);
  EXPECT_EQ(login.calls, 1) << "nothing left to deliver";
  PlatOnlineStorageSetGame(storage_, kService, kGameId, "tMb1Ky");
  // The ticket has to be fetched and passed on while the account is connected: after the
  // disconnect the account no longer gives it out.
  PlatOnlineStorageSetProfile(storage_, login.profileId, ticket);
  PlatOnlineAccountDisconnect(account);
  EXPECT_EQ(PlatOnlineAccountGetTicket(account, ticket, sizeof ticket), PLATONLINE_ERR_STATE);
  PlatOnlineAccountDestroy(account);

  // The ticket outlives the connection.
  EXPECT_GT(CreateNow(7, 100, 3), 0);
  EXPECT_EQ(SearchNow("category = 3").records.size(), 1u);

  PlatOnlineStorageShutdown(storage_);
  // The handle is dead after its shutdown and must not be used or shut down again.
  storage_ = nullptr;
  PlatOnlineCoreShutdown();
  EXPECT_EQ(PlatOnlineCoreShutdownState(), PLATONLINE_SHUTDOWN_DONE);

  // The next session finds the same account.
  ASSERT_EQ(StartCore(), PLATONLINE_OK);
  EXPECT_EQ(Login(), login.profileId);
  EXPECT_NE(Login("tracker"), login.profileId);
}

TEST_F(OnlineTest, AvailabilityCheckAnswers) {
  // One answer is expected per think after a single start. A fault of -1 means none is set. With a
  // stall of 2 the first two thinks say waiting and the third says available.
  struct Case {
    const char *service;
    int fault, times;
    std::vector<int> answers;
  } cases[] = {
      {"tembrook", -1, 0, {PLATONLINE_AVAIL_AVAILABLE, PLATONLINE_AVAIL_AVAILABLE}},
      {"", -1, 0, {PLATONLINE_AVAIL_UNAVAILABLE}},
      {nullptr, -1, 0, {PLATONLINE_AVAIL_UNAVAILABLE}},
      {"tembrook", PLATONLINE_FAULT_UNAVAILABLE, 1,
       {PLATONLINE_AVAIL_UNAVAILABLE, PLATONLINE_AVAIL_AVAILABLE}},
      {"tembrook", PLATONLINE_FAULT_STALL_AVAIL, 2,
       {PLATONLINE_AVAIL_WAITING, PLATONLINE_AVAIL_WAITING, PLATONLINE_AVAIL_AVAILABLE}},
  };
  for (const Case &c : cases) {
    if (c.fault >= 0)
      PlatOnlineFaultSet(c.fault, c.times);
    PlatOnlineAvailStart(c.service);
    std::vector<int> answers;
    for (size_t i = 0; i < c.answers.size(); ++i)
      answers.push_back(PlatOnlineAvailThink());
    EXPECT_EQ(answers, c.answers) << (c.service ? c.service : "(null)") << " fault " << c.fault;
  }
  // Each query of the shutdown state uses up one stall, so the third reports done.
  PlatOnlineFaultSet(PLATONLINE_FAULT_STALL_SHUTDOWN, 2);
  EXPECT_EQ(PlatOnlineCoreShutdownState(), PLATONLINE_SHUTDOWN_PENDING);
  EXPECT_EQ(PlatOnlineCoreShutdownState(), PLATONLINE_SHUTDOWN_PENDING);
  EXPECT_EQ(PlatOnlineCoreShutdownState(), PLATONLINE_SHUTDOWN_DONE);
}

// A wrong password is answered through the callback and the result, creates
// nothing, and leaves no ticket; only salted hashes reach the file, each
// with the cost it was made with.
TEST_F(OnlineTest, WrongPasswordIsRefused) {
  ASSERT_EQ(StartCore(), PLATONLINE_OK);
  int profileId = Login("hunter", "pa55word");
  ASSERT_GT(profileId, 0);

  struct Case {
    const char *password;
    // The last row has the right password, and the injected fault alone causes the refusal.
    bool injected;
  } cases[] = {{"pa55wor", false}, {"Pa55word", false}, {"pa55word", true}};
  for (const Case &c : cases) {
    if (c.injected)
      PlatOnlineFaultSet(PLATONLINE_FAULT_WRONG_PASSWORD, 1);
    PLATONLINEACCOUNT *account = nullptr;
    ASSERT_EQ(PlatOnlineAccountInit(&account, 1234, 1, 0), PLATONLINE_OK);
    OnlineLogin login;
    EXPECT_EQ(PlatOnlineAccountConnect(account, "hunter", "hunter@example.org", c.password,
                                       OnlineCaptureLogin, &login),
              PLATONLINE_ERR_LOGIN)
        << c.password;
    EXPECT_EQ(login.calls, 1);
    EXPECT_EQ(login.result, PLATONLINE_ERR_LOGIN);
    EXPECT_EQ(login.profileId, 0);
    char ticket[PLATONLINE_TICKET_SIZE];
    EXPECT_EQ(PlatOnlineAccountGetTicket(account, ticket, sizeof ticket), PLATONLINE_ERR_STATE);
    PlatOnlineAccountDestroy(account);
  }
  // Applies to accounts made from here on. The existing one must be checked with the cost stored
  // beside its hash, not with the current setting.
  PlatOnlineCoreSetHashCost(40);
  EXPECT_EQ(Login("hunter", "pa55word"), profileId) << "an older cost still logs in";
  ASSERT_GT(Login("tracker", "tr4cker!"), profileId);
  StopCore();

  std::string file = TmbReadFile(path_);
  // Two passwords and the game's key, none of which may appear in the file as plain text.
  for (const char *secret : {"pa55word", "tr4cker!", "tMb1Ky"})
    EXPECT_EQ(file.find(secret), std::string::npos) << secret;
  // The two accounts that logged in; the refused attempts added none.
  EXPECT_EQ(QueryFile(path_, "SELECT count(*) FROM accounts"), "2");
  // The login after the cost change did not rewrite the first account's value.
  EXPECT_EQ(QueryFile(path_, "SELECT group_concat(iterations) FROM accounts ORDER BY profileId"),
            "32,40");
  // Each account has its own 16-byte salt.
  EXPECT_EQ(QueryFile(path_, "SELECT count(DISTINCT salt) FROM accounts WHERE length(salt) = 16"), "2");
}

// A damaged or foreign file fails the start cleanly and is left untouched.
TEST_F(OnlineTest, DamagedDatabaseFileFailsCleanly) {
  // A real file with enough records to span many pages.
  StartSession();
  // 40 records of 700 bytes make 28000 bytes of data alone, well past the size required below.
  const std::string block(700, 'r');
  for (int i = 0; i < 40; ++i)
    CreateNow(i, i * 10, 3, block);
  StopCore();
  const std::string good = TmbReadFile(path_);
  // Ensures that the halved file and the one with zeroed pages really lose content and not just
  // unused space.
  ASSERT_GT(good.size(), 16384u);

  std::string zeroedPages = good;
  // Keeps the first 4096 bytes and with them the SQLite header, so the file still looks like a
  // database and the damage lies further in.
  std::fill(zeroedPages.begin() + 4096, zeroedPages.end(), '\0');
  // A sound SQLite file whose accounts table has other columns. It is made here, so its row in the
  // table has no bytes to write.
  std::string foreign = dir_.File("foreign.db");
  QueryFile(foreign, "CREATE TABLE accounts(name TEXT)");

  struct Case {
    const char *what;
    std::string path;
    std::string bytes;  // written first unless empty
  } cases[] = {
      {"not a database", dir_.File("noise.db"), std::string(8192, '\x5a')},
      {"text file", dir_.File("text.db"), "SQLite format 3 is what this claims to be\n"},
      {"cut in half", dir_.File("half.db"), good.substr(0, good.size() / 2)},
      {"pages zeroed", dir_.File("zeroed.db"), zeroedPages},
      {"foreign tables", foreign, ""},
      {"a folder", dir_.Path(), ""},
  };
  for (const Case &c : cases) {
    if (!c.bytes.empty()) {
      ASSERT_TRUE(TmbWriteFile(c.path, c.bytes));
    }
    std::string before = TmbReadFile(c.path);
    EXPECT_EQ(PlatOnlineCoreInit(c.path.c_str()), PLATONLINE_ERR_DATABASE) << c.what;
    PLATONLINESTORAGE *storage = nullptr;
    // The core remembers why it failed to start: the storage reports the database error here, not
    // the PLATONLINE_ERR_STATE it gives when no start was tried.
    EXPECT_EQ(PlatOnlineStorageStartup(&storage), PLATONLINE_ERR_DATABASE) << c.what;
    EXPECT_EQ(storage, nullptr) << c.what;
    EXPECT_EQ(TmbReadFile(c.path), before) << c.what;
    // Needed although the start failed, because the failure is remembered and should not reach the
    // next case.
    PlatOnlineCoreShutdown();
  }

  // The good file still opens after all that.
  ASSERT_EQ(StartCore(), PLATONLINE_OK);
  ASSERT_GT(Login(), 0);
  // 40 records were written, and the search as called here returns ten of them.
  EXPECT_EQ(SearchNow("category = 3").records.size(), 10u);
}

TEST_F(OnlineTest, CallsOutOfOrderAreRefused) {
  PLATONLINESTORAGE *storage = nullptr;
  EXPECT_EQ(PlatOnlineStorageStartup(&storage), PLATONLINE_ERR_STATE);
  EXPECT_EQ(storage, nullptr);
  PLATONLINEACCOUNT *account = nullptr;
  ASSERT_EQ(PlatOnlineAccountInit(&account, 1234, 1, 0), PLATONLINE_OK);
  OnlineLogin login;
  auto connect = [&](const char *nick, const char *email, const char *password) {
    return PlatOnlineAccountConnect(account, nick, email, password, OnlineCaptureLogin, &login);
  };
  EXPECT_EQ(connect("hunter", "h@example.org", "pa55word"), PLATONLINE_ERR_STATE) << "no core";

  ASSERT_EQ(StartCore(), PLATONLINE_OK);
  EXPECT_EQ(PlatOnlineCoreInit(path_.c_str()), PLATONLINE_ERR_STATE) << "already running";
  // One character over the longest permitted name.
  const std::string longName(PLATONLINE_NAME_MAX + 1, 'n');
  struct Case {
    const char *nick, *email, *password;
  } bad[] = {
      {"", "h@example.org", "pa55word"},
      {"hunter", nullptr, "pa55word"},
      {"hunter", "h@example.org", ""},
      {longName.c_str(), "h@example.org", "pa55word"},
  };
  for (const Case &c : bad)
    EXPECT_EQ(connect(c.nick, c.email, c.password), PLATONLINE_ERR_ARGS);
  // Calls refused for their state or arguments never reach the callback, unlike a wrong password,
  // which is reported both ways.
  EXPECT_EQ(login.calls, 0);

  ASSERT_EQ(connect("hunter", "h@example.org", "pa55word"), PLATONLINE_OK);
  EXPECT_EQ(connect("hunter", "h@example.org", "pa55word"), PLATONLINE_ERR_STATE) << "connected";
  // One byte short of the required size: the call is refused instead of returning a cut ticket.
  char shortTicket[PLATONLINE_TICKET_SIZE - 1];
  EXPECT_EQ(PlatOnlineAccountGetTicket(account, shortTicket, sizeof shortTicket), PLATONLINE_ERR_ARGS);
  PlatOnlineAccountDestroy(account);

  // Requests without any identity complete with an error.
  OnlineAnswer answer;
  // An account was connected above, but its ticket was never given to storage_, so the request is
  // accepted and then fails for lack of an identity.
  ASSERT_GT(Create(Fields(1, 1, "x", 1), &answer), 0);
  PlatOnlineCoreThink(16);
  EXPECT_EQ(answer.result, PLATONLINE_ERR_AUTH);
}

// Values edited in the file give a clean error, never an overlong read or a
// login that runs for minutes.
TEST_F(OnlineTest, TamperedValuesGiveCleanErrors) {
  struct Case {
    const char *what;
    const char *edit;
    // Tells which step first reads the edited value. Damaged account rows stop the login, while
    // damaged game or record rows let it pass and stop the search.
    bool login;  // else the search fails
  } cases[] = {
      {"huge hash cost", "UPDATE accounts SET iterations = 2000000000", true},
      {"short salt", "UPDATE accounts SET salt = x'00'", true},
      {"game key hash cut", "UPDATE games SET hash = x'0102'", false},
      {"oversized data", "UPDATE \"rec_Leaderboard\" SET data = zeroblob(5000)", false},
      {"text score", "UPDATE \"rec_Leaderboard\" SET score = 'high'", false},
      {"score beyond 32 bits", "UPDATE \"rec_Leaderboard\" SET score = 4294967296", false},
  };
  for (const Case &c : cases) {
    // Empties the file so that each case builds a new database and no earlier edit remains.
    ASSERT_TRUE(TmbWriteFile(path_, ""));
    StartSession();
    CreateNow(1, 100, 3);
    StopCore();
    // Edited while the core is stopped, so the next start finds the changed values in the file.
    QueryFile(path_, c.edit);

    ASSERT_EQ(StartCore(), PLATONLINE_OK) << c.what;
    int login = Login();
    if (c.login) {
      EXPECT_EQ(login, PLATONLINE_ERR_DATABASE) << c.what;
    } else {
      EXPECT_GT(login, 0) << c.what;
      OnlineAnswer answer = SearchNow("category = 3");
      EXPECT_EQ(answer.result, PLATONLINE_ERR_DATABASE) << c.what;
      // A bad row must not leave a partial result behind. The score 4294967296 is 2 to the power
      // 32 and would read as 0 if it were simply cut to 32 bits.
      EXPECT_TRUE(answer.records.empty()) << c.what;
    }
    StopCore();
  }
}
