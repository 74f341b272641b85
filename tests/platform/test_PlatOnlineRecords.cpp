/*
 * Drives the record store through its public calls, from create, update and search to refusal,
 * failure and shutdown. A request passes two gates: the call returns a positive id or an error at
 * once, and an accepted request is answered through its callback during a later
 * PlatOnlineCoreThink. The tests therefore check the returned id, run a think, and then read the
 * OnlineAnswer the callback filled. The core, the storage handle storage_ and the database file at
 * path_ are shared through the fixture, and the storage needs a game and a logged-in profile
 * before requests succeed.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/online/PlatOnline.h"
#include "PlatOnlineFixture.h"

namespace {

// Reduces an answer to pairs of place and score that can be compared with a table. The lookups use
// at(), so a record lacking either field throws and fails the test instead of counting as 0.
std::vector<std::pair<int, int>> RowsAndScores(const OnlineAnswer &answer) {
  std::vector<std::pair<int, int>> out;
  for (const OnlineRecord &r : answer.records)
    out.push_back({r.ints.at("row"), r.ints.at("score")});
  return out;
}

}  // namespace

// The store keeps whatever the client writes, a lower score included, and an
// update leaves the fields it does not name (the category) alone.
TEST_F(OnlineTest, CreateThenUpdateKeepsWhatTheClientWrote) {
  StartSession();
  const std::string first(80, 'a'), second(80, 'b');
  int recordId = CreateNow(7, 500, 3, first);
  ASSERT_GT(recordId, 0);

  OnlineAnswer update;
  std::vector<PLATONLINEFIELD> fields = Fields(7, 200, second);
  // The positive return only means the request was queued. Its outcome is known after the think
  // below.
  ASSERT_GT(PlatOnlineUpdateRecord(storage_, "Leaderboard", recordId, fields.data(),
                                   (int)fields.size(), OnlineCapture, &update), 0);
  PlatOnlineCoreThink(16);
  ASSERT_EQ(update.calls, 1);
  EXPECT_EQ(update.result, PLATONLINE_OK);
  EXPECT_EQ(update.recordId, recordId);

  // The filter is itself a check: had the update cleared the category it did not name, no row
  // would match here.
  OnlineAnswer own = SearchNow("category = 3", "profileId = 7", 1);
  ASSERT_EQ(own.records.size(), 1u);
  EXPECT_EQ(own.records[0].ints["recordId"], recordId);
  EXPECT_EQ(own.records[0].ints["score"], 200);
  EXPECT_EQ(own.records[0].bytes["data"], second);

  // Kept across a restart of the service.
  StopCore();
  StartSession();
  own = SearchNow("category = 3", "profileId = 7", 1);
  ASSERT_EQ(own.records.size(), 1u);
  EXPECT_EQ(own.records[0].ints["recordId"], recordId);
  EXPECT_EQ(own.records[0].ints["score"], 200);

  // Only recordId was created, so the next id does not exist. The call still accepts the update,
  // and the miss is reported in the completion.
  OnlineAnswer missing;
  ASSERT_GT(PlatOnlineUpdateRecord(storage_, "Leaderboard", recordId + 1, fields.data(),
                                   (int)fields.size(), OnlineCapture, &missing), 0);
  PlatOnlineCoreThink(16);
  EXPECT_EQ(missing.result, PLATONLINE_ERR_NOT_FOUND);
}

// Top rows in score order with their places, ties by age, other categories
// apart; the own row carries its place among the whole category.
TEST_F(OnlineTest, SearchesGiveRowsInSortOrderWithTheirPlaces) {
  StartSession();
  // Profile i + 1 gets scores[i], so profiles 2 and 4 tie at 900 and profile 5 comes last with
  // 100.
  const int scores[] = {300, 900, 500, 900, 100};
  for (int i = 0; i < 5; ++i)
    CreateNow(i + 1, scores[i], 3);
  // Were categories mixed, this score would take place 1 in category 3 and push every expected row
  // there down by one.
  CreateNow(1, 10000, 4);
  CreateNow(6, 50, 103);

  typedef std::vector<std::pair<int, int>> Rows;
  struct Case {
    const char *filter, *target;
    int maxRecords, offset;
    // Pairs of place and score. Places count from the top of the category, not of the page: offset
    // 3 starts at {4, 300}. A target row keeps its place too, so profile 3 with 500 is third
    // behind the two 900s, though it is the only row returned.
    Rows rows;
  } cases[] = {
      {"category = 3", "", 10, 0, {{1, 900}, {2, 900}, {3, 500}, {4, 300}, {5, 100}}},
      {"category = 3", "", 3, 0, {{1, 900}, {2, 900}, {3, 500}}},
      {"category = 3", "", 10, 3, {{4, 300}, {5, 100}}},
      {"category = 3", "profileId = 5", 1, 0, {{5, 100}}},
      {"category = 3", "profileId = 3", 1, 0, {{3, 500}}},
      {"category = 4", "profileId = 1", 1, 0, {{1, 10000}}},
      {"category = 103", "", 10, 0, {{1, 50}}},
      {"category = 3", "profileId = 99", 1, 0, {}},
      {"category = 7", "", 10, 0, {}},
  };
  for (const Case &c : cases) {
    OnlineAnswer answer = SearchNow(c.filter, c.target, c.maxRecords, c.offset);
    EXPECT_EQ(answer.result, PLATONLINE_OK) << c.filter << " / " << c.target;
    EXPECT_EQ(RowsAndScores(answer), c.rows) << c.filter << " / " << c.target << " max "
                                             << c.maxRecords << " offset " << c.offset;
  }

  // Equal scores keep the older record first.
  OnlineAnswer top = SearchNow("category = 3", "", 2);
  ASSERT_EQ(top.records.size(), 2u);
  // Takes the smaller recordId as the older record.
  EXPECT_LT(top.records[0].ints["recordId"], top.records[1].ints["recordId"]);

  // Neighbours around a target, when asked for.
  static const char *const kRead[] = {"row", "score"};
  // The last member asks for one neighbour on each side of the target. Profile 5 holds the last
  // place, so there is a row above it but none below, and two rows come back although ten are
  // allowed.
  PLATONLINESEARCH around = {"Leaderboard", kRead, 2, "category = 3", "score desc", 0, 10,
                             "profileId = 5", 1};
  OnlineAnswer answer;
  ASSERT_GT(PlatOnlineSearchForRecords(storage_, &around, OnlineCapture, &answer), 0);
  PlatOnlineCoreThink(16);
  EXPECT_EQ(RowsAndScores(answer), (Rows{{4, 300}, {5, 100}}));
}

// Completions come only from a think, one per request, never from the call;
// a request made inside a callback waits for the next think.
TEST_F(OnlineTest, CallbacksRunOnlyInsideThink) {
  StartSession();
  // Reached through userData, because a lambda that converts to a plain function pointer cannot
  // capture. It has to outlive each think that may still call back into it, including the one that
  // answers the follow-up search.
  struct Chain {
    int calls = 0;
    OnlineAnswer follow;
  } chain;
  PLATONLINEREQUESTFN then = [](PLATONLINESTORAGE *storage, int, int, const PLATONLINEOUTPUT *,
                                void *userData) {
    Chain *c = (Chain *)userData;
    ++c->calls;
    static const char *const kRead[] = {"score"};
    // Empty filter, sort and target: the search covers all records the storage can see, up to 10.
    PLATONLINESEARCH search = {"Leaderboard", kRead, 1, "", "", 0, 10, "", 0};
    EXPECT_GT(PlatOnlineSearchForRecords(storage, &search, OnlineCapture, &c->follow), 0);
  };
  const std::string data = "x";
  std::vector<PLATONLINEFIELD> fields = Fields(1, 10, data, 0);
  int id = PlatOnlineCreateRecord(storage_, "Leaderboard", fields.data(), (int)fields.size(), then,
                                  &chain);
  ASSERT_GT(id, 0);
  OnlineAnswer second;
  // Sends the same fields again, so a second record is stored. The follow-up search relies on
  // that.
  int secondId = Create(fields, &second);
  EXPECT_NE(secondId, id);
  EXPECT_EQ(chain.calls, 0);
  EXPECT_EQ(second.calls, 0);

  // An elapsed time of 0 is enough to deliver what is queued.
  PlatOnlineCoreThink(0);
  EXPECT_EQ(chain.calls, 1);
  EXPECT_EQ(second.calls, 1);
  EXPECT_EQ(second.requestId, secondId);
  EXPECT_EQ(chain.follow.calls, 0) << "queued from a callback: waits for the next think";

  // The first of these answers the search queued in the callback. The second has nothing left to
  // do and would expose a completion that is delivered twice.
  PlatOnlineCoreThink(0);
  PlatOnlineCoreThink(0);
  EXPECT_EQ(chain.calls, 1);
  EXPECT_EQ(second.calls, 1);
  ASSERT_EQ(chain.follow.calls, 1);
  // Both creates were finished before the search ran, hence two records.
  EXPECT_EQ(chain.follow.records.size(), 2u);
}

// Injected faults: a refused request never calls back; a failed one calls
// back with an error and changes nothing; a stalled kit completes later.
TEST_F(OnlineTest, InjectedFaultsReachTheCallerAsTheKitReportsThem) {
  StartSession();
  struct Case {
    // How often the fault strikes before it is used up.
    int fault, times;
    int callResult;     // > 0: accepted
    // With two stalled thinks the callback arrives in the third, so that row expects 3.
    int thinksToFinish; // thinks until the callback ran; 0: never
    int completion;
  } cases[] = {
      {PLATONLINE_FAULT_REFUSE, 1, PLATONLINE_ERR_REFUSED, 0, 0},
      {PLATONLINE_FAULT_FAIL, 1, 1, 1, PLATONLINE_ERR_SERVICE},
      {PLATONLINE_FAULT_STALL_THINK, 2, 1, 3, PLATONLINE_OK},
  };
  for (const Case &c : cases) {
    PlatOnlineFaultSet(c.fault, c.times);
    OnlineAnswer answer;
    int id = Create(Fields(1, 10, "x", 9), &answer);
    if (c.callResult > 0)
      EXPECT_GT(id, 0) << c.fault;
    else
      EXPECT_EQ(id, c.callResult) << c.fault;
    int thinks = 0;
    // The limit of 5 ends the loop for the refused request, whose callback never comes, and still
    // leaves room for the 3 thinks of the stalled one.
    while (answer.calls == 0 && thinks < 5) {
      PlatOnlineCoreThink(16);
      ++thinks;
    }
    EXPECT_EQ(answer.calls, c.thinksToFinish ? 1 : 0) << c.fault;
    if (c.thinksToFinish) {
      EXPECT_EQ(thinks, c.thinksToFinish) << c.fault;
      EXPECT_EQ(answer.result, c.completion) << c.fault;
    }
  }
  // Only the stalled request was stored; faults are spent.
  EXPECT_EQ(SearchNow("category = 9").records.size(), 1u);

  // A count of -1 keeps the fault active for every request until it is set back to 0, which is why
  // all three searches fail.
  PlatOnlineFaultSet(PLATONLINE_FAULT_FAIL, -1);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(SearchNow("category = 9").result, PLATONLINE_ERR_SERVICE);
  PlatOnlineFaultSet(PLATONLINE_FAULT_FAIL, 0);
  EXPECT_EQ(SearchNow("category = 9").result, PLATONLINE_OK);

  // A full queue refuses until a think drains it.
  std::vector<OnlineAnswer> answers(PLATONLINE_QUEUE_MAX + 1);
  for (int i = 0; i < PLATONLINE_QUEUE_MAX; ++i)
    ASSERT_GT(Create(Fields(1, i, "q", 10), &answers[i]), 0);
  EXPECT_EQ(Create(Fields(1, 0, "q", 10), &answers.back()), PLATONLINE_ERR_REFUSED);
  PlatOnlineCoreThink(16);
  EXPECT_GT(Create(Fields(1, 0, "q", 10), &answers.back()), 0);
}

// Names and bytes that look like SQL are data: stored and read back verbatim,
// and filters that try to be SQL are refused with the tables intact.
TEST_F(OnlineTest, SqlLookingTextIsStoredVerbatimAndHarmless) {
  // Starts only the core, because this test logs in under a nickname of its own.
  ASSERT_EQ(StartCore(), PLATONLINE_OK);
  const char *nick = "x'); DROP TABLE accounts; --";
  int profileId = Login(nick);
  ASSERT_GT(profileId, 0);
  EXPECT_EQ(Login(nick), profileId) << "the same account again";
  EXPECT_NE(Login("x"), profileId);

  // The length is given because the text contains zero bytes and would otherwise stop at the first
  // one. It covers the whole literal: 4 leading bytes, 41 of text, the \0 and \xff, and the
  // terminator, 48 in all.
  std::string block("\x01\x00\x00\x00Robert'); DROP TABLE \"rec_Leaderboard\";--\0\xff", 48);
  // Fills the remaining 32 bytes with single quotes.
  block.resize(80, '\'');
  int recordId = CreateNow(1, 1234, 3, block);
  OnlineAnswer own = SearchNow("category = 3", "profileId = 1");
  ASSERT_EQ(own.records.size(), 1u);
  EXPECT_EQ(own.records[0].ints["recordId"], recordId);
  EXPECT_EQ(own.records[0].bytes["data"], block);

  struct Case {
    // Each row puts SQL into just one of the three texts, so every parser has to refuse by itself.
    const char *filter, *target, *sort;
  } hostile[] = {
      {"category = 3; DELETE FROM \"rec_Leaderboard\"", "", "score desc"},
      {"category = 3 or 1 = 1", "", "score desc"},
      {"category = 3", "profileId = 1) OR (1 = 1", "score desc"},
      {"category = 3", "", "score desc; DROP TABLE games"},
      {"category = 3", "", "(SELECT hash FROM accounts)"},
  };
  for (const Case &c : hostile) {
    OnlineAnswer answer = SearchNow(c.filter, c.target, 10, 0, c.sort);
    EXPECT_EQ(answer.result, PLATONLINE_ERR_QUERY) << c.filter << " / " << c.target << " / " << c.sort;
  }
  // The row is still there and the nickname still leads to its old account, so neither the stored
  // text nor the refused queries ran as SQL.
  EXPECT_EQ(SearchNow("category = 3").records.size(), 1u);
  EXPECT_EQ(Login(nick), profileId);
}

// What the service itself rejects, at the call or in the completion.
TEST_F(OnlineTest, MalformedRequestsAreRejected) {
  StartSession();
  // One byte over the limit for a binary field.
  const uint8_t big[PLATONLINE_BINARY_MAX + 1] = {};
  // A field holds a pointer to its bytes and a size, so the string needs a name and must live as
  // long as the table of cases.
  const std::string x = "x";
  // Shows where each mistake is caught. What can be seen from the arguments alone, such as a null
  // name, an unknown type or too many bytes, fails the call with PLATONLINE_ERR_ARGS. What depends
  // on the table's columns is accepted and completes with PLATONLINE_ERR_QUERY.
  struct Case {
    const char *what;
    const char *table;
    std::vector<PLATONLINEFIELD> fields;
    int callResult;  // 0: accepted
    int completion;
  } writes[] = {
      {"unknown table", "Scores", Fields(1, 1, x, 1), 0, PLATONLINE_ERR_QUERY},
      {"no table", nullptr, Fields(1, 1, x, 1), PLATONLINE_ERR_ARGS, 0},
      {"unknown field", "Leaderboard", {{"rank", PLATONLINE_FIELD_INT, 1, nullptr, 0}}, 0,
       PLATONLINE_ERR_QUERY},
      {"system field", "Leaderboard", {{"recordId", PLATONLINE_FIELD_INT, 1, nullptr, 0}}, 0,
       PLATONLINE_ERR_QUERY},
      {"wrong type", "Leaderboard", {{"data", PLATONLINE_FIELD_INT, 1, nullptr, 0}}, 0,
       PLATONLINE_ERR_QUERY},
      {"field twice", "Leaderboard",
       {{"score", PLATONLINE_FIELD_INT, 1, nullptr, 0}, {"score", PLATONLINE_FIELD_INT, 2, nullptr, 0}},
       0, PLATONLINE_ERR_QUERY},
      {"binary too long", "Leaderboard", {{"data", PLATONLINE_FIELD_BINARY, 0, big, sizeof big}},
       PLATONLINE_ERR_ARGS, 0},
      {"binary without bytes", "Leaderboard", {{"data", PLATONLINE_FIELD_BINARY, 0, nullptr, 4}},
       PLATONLINE_ERR_ARGS, 0},
      {"unknown type", "Leaderboard", {{"score", 7, 1, nullptr, 0}}, PLATONLINE_ERR_ARGS, 0},
      {"no name", "Leaderboard", {{nullptr, PLATONLINE_FIELD_INT, 1, nullptr, 0}},
       PLATONLINE_ERR_ARGS, 0},
  };
  for (const Case &c : writes) {
    OnlineAnswer answer;
    int id = PlatOnlineCreateRecord(storage_, c.table, c.fields.data(), (int)c.fields.size(),
                                    OnlineCapture, &answer);
    // Runs for refused calls too: had one been queued after all, its callback would show up in
    // answer.calls.
    PlatOnlineCoreThink(16);
    if (c.callResult) {
      EXPECT_EQ(id, c.callResult) << c.what;
      EXPECT_EQ(answer.calls, 0) << c.what;
    } else {
      EXPECT_GT(id, 0) << c.what;
      EXPECT_EQ(answer.result, c.completion) << c.what;
    }
  }
  // The empty filter spans all categories, so a partly stored write would be found wherever it
  // landed.
  EXPECT_EQ(SearchNow("").records.size(), 0u) << "nothing was stored";

  static const char *const kUnknown[] = {"rank"};
  static const char *const kRead[] = {"score"};
  // Split like the writes: a bad count or offset fails the call, while an unknown field, or a
  // filter on the binary field, fails in the completion.
  struct SearchCase {
    const char *what;
    PLATONLINESEARCH search;
    int callResult;
  } searches[] = {
      {"unknown field", {"Leaderboard", kUnknown, 1, "", "", 0, 10, "", 0}, 0},
      {"filter on bytes", {"Leaderboard", kRead, 1, "data = 1", "", 0, 10, "", 0}, 0},
      {"no fields", {"Leaderboard", kRead, 0, "", "", 0, 10, "", 0}, PLATONLINE_ERR_ARGS},
      {"no rows", {"Leaderboard", kRead, 1, "", "", 0, 0, "", 0}, PLATONLINE_ERR_ARGS},
      {"too many rows", {"Leaderboard", kRead, 1, "", "", 0, PLATONLINE_SEARCH_MAX + 1, "", 0},
       PLATONLINE_ERR_ARGS},
      {"negative offset", {"Leaderboard", kRead, 1, "", "", -1, 10, "", 0}, PLATONLINE_ERR_ARGS},
  };
  for (const SearchCase &c : searches) {
    OnlineAnswer answer;
    int id = PlatOnlineSearchForRecords(storage_, &c.search, OnlineCapture, &answer);
    PlatOnlineCoreThink(16);
    if (c.callResult) {
      EXPECT_EQ(id, c.callResult) << c.what;
      EXPECT_EQ(answer.calls, 0) << c.what;
    } else {
      EXPECT_EQ(answer.result, PLATONLINE_ERR_QUERY) << c.what;
    }
  }
}

// Records belong to their game and their account: without a valid identity
// nothing is read or written, and no account changes another's record.
TEST_F(OnlineTest, RequestsActOnlyWithAValidIdentity) {
  StartSession();
  // Written by the default account with score 100; the attempts below all try to turn it into 999.
  int recordId = CreateNow(1, 100, 3);
  const std::string mine = "mine";
  std::vector<PLATONLINEFIELD> fields = Fields(1, 999, mine);

  struct Case {
    const char *what;
    // Damages one part of the identity after a valid login, so that the rest stays correct and
    // only that part can cause the refusal.
    void (*spoil)(PLATONLINESTORAGE *storage, int profileId);
    int completion;
  } cases[] = {
      {"wrong secret key",
       [](PLATONLINESTORAGE *s, int) { PlatOnlineStorageSetGame(s, kService, kGameId, "guess!"); },
       PLATONLINE_ERR_AUTH},
      {"wrong service name",
       [](PLATONLINESTORAGE *s, int) { PlatOnlineStorageSetGame(s, "other", kGameId, "tMb1Ky"); },
       PLATONLINE_ERR_AUTH},
      {"ticket of another profile",
       [](PLATONLINESTORAGE *s, int profileId) {
         // Has the form of a real ticket, 32 hex digits, but was not issued to that profile.
         PlatOnlineStorageSetProfile(s, profileId + 1, "0123456789abcdef0123456789abcdef");
       },
       PLATONLINE_ERR_AUTH},
      {"no ticket",
       [](PLATONLINESTORAGE *s, int profileId) { PlatOnlineStorageSetProfile(s, profileId, nullptr); },
       PLATONLINE_ERR_AUTH},
  };
  for (const Case &c : cases) {
    // A new core and login for each case, so that one spoiled identity does not carry over into
    // the next.
    StopCore();
    ASSERT_EQ(StartCore(), PLATONLINE_OK);
    int profileId = Login();
    c.spoil(storage_, profileId);
    OnlineAnswer update;
    // The call does not look at the identity: the update is accepted, and the error comes with the
    // completion.
    ASSERT_GT(PlatOnlineUpdateRecord(storage_, "Leaderboard", recordId, fields.data(),
                                     (int)fields.size(), OnlineCapture, &update), 0);
    PlatOnlineCoreThink(16);
    EXPECT_EQ(update.result, c.completion) << c.what;
    EXPECT_EQ(SearchNow("category = 3").result, c.completion) << c.what;
  }

  // Another account of the same game sees the record but cannot change it;
  // another game does not see it.
  StopCore();
  ASSERT_EQ(StartCore(), PLATONLINE_OK);
  ASSERT_GT(Login("poacher"), 0);
  OnlineAnswer update;
  ASSERT_GT(PlatOnlineUpdateRecord(storage_, "Leaderboard", recordId, fields.data(),
                                   (int)fields.size(), OnlineCapture, &update), 0);
  PlatOnlineCoreThink(16);
  // This identity is valid, so the answer is not PLATONLINE_ERR_AUTH. Another account's record is
  // reported just like one that does not exist.
  EXPECT_EQ(update.result, PLATONLINE_ERR_NOT_FOUND);
  OnlineAnswer seen = SearchNow("category = 3");
  ASSERT_EQ(seen.records.size(), 1u);
  EXPECT_EQ(seen.records[0].ints["score"], 100);

  StopCore();
  ASSERT_EQ(StartCore(), PLATONLINE_OK);
  // Same nickname and password, but the next game id with its own key. The record in category 3
  // must stay hidden.
  ASSERT_GT(Login("hunter", "pa55word", "otherK", kGameId + 1), 0);
  EXPECT_EQ(SearchNow("category = 3").records.size(), 0u);
}

// Queued requests of a storage or core that goes away are dropped unanswered.
TEST_F(OnlineTest, ShutdownDropsQueuedRequestsWithoutCallbacks) {
  StartSession();
  OnlineAnswer dropped;
  ASSERT_GT(Create(Fields(1, 1, "x", 1), &dropped), 0);
  // Keeps the first handle, because the next startup overwrites storage_ with a second one on the
  // same core.
  PLATONLINESTORAGE *old = storage_;
  ASSERT_EQ(PlatOnlineStorageStartup(&storage_), PLATONLINE_OK);
  // The new storage has no identity yet, so it needs a login of its own.
  ASSERT_GT(Login(), 0);
  OnlineAnswer kept;
  ASSERT_GT(Create(Fields(2, 2, "y", 1), &kept), 0);
  // Must drop only this storage's request: the one queued through the other handle is still
  // answered in the think below.
  PlatOnlineStorageShutdown(old);
  PlatOnlineCoreThink(16);
  EXPECT_EQ(dropped.calls, 0);
  EXPECT_EQ(kept.calls, 1);

  OnlineAnswer lost;
  ASSERT_GT(Create(Fields(3, 3, "z", 1), &lost), 0);
  PlatOnlineCoreShutdown();
  // Thinking on a stopped core has to be harmless and must not deliver what was queued.
  PlatOnlineCoreThink(16);
  EXPECT_EQ(lost.calls, 0);
  EXPECT_EQ(Create(Fields(3, 3, "z", 1), &lost), PLATONLINE_ERR_STATE) << "storage of a stopped core";
  // A storage belongs to the core run it was started in, so starting the core again does not bring
  // the old handle back to life.
  ASSERT_EQ(PlatOnlineCoreInit(path_.c_str()), PLATONLINE_OK);
  EXPECT_EQ(Create(Fields(3, 3, "z", 1), &lost), PLATONLINE_ERR_STATE) << "storage of an earlier core";
}
