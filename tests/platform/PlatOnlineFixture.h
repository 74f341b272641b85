// A fixture for the online kit on a fresh SQLite file: runs the leaderboard's
// start sequence and captures request completions.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/online/PlatOnline.h"
#include "support/TestSupport.h"

// One returned record, split by field type: integers go to ints, and everything else goes to bytes
// under the field's name.
struct OnlineRecord {
  std::map<std::string, int> ints;
  std::map<std::string, std::string> bytes;
};

// What OnlineCapture saw. calls stays 0 until a completion arrives, so a test can tell no answer,
// one answer and a repeated one apart.
struct OnlineAnswer {
  int calls = 0;
  int requestId = 0;
  int result = 1;
  int recordId = 0;
  std::vector<OnlineRecord> records;
};

// Copies the output into the OnlineAnswer behind userData, so a test can read it after the
// callback has returned. The answer must outlive the request. Without output the old records are
// dropped, but recordId keeps its former value.
inline void OnlineCapture(PLATONLINESTORAGE *, int requestId, int result,
                          const PLATONLINEOUTPUT *output, void *userData) {
  OnlineAnswer *answer = (OnlineAnswer *)userData;
  ++answer->calls;
  answer->requestId = requestId;
  answer->result = result;
  answer->records.clear();
  if (!output)
    return;
  answer->recordId = output->recordId;
  for (int r = 0; r < output->numRecords; ++r) {
    OnlineRecord record;
    for (int f = 0; f < output->numFields; ++f) {
      const PLATONLINEFIELD &field = output->records[r][f];
      // The string is built from pointer and size, so zero bytes inside a binary field survive.
      if (field.type == PLATONLINE_FIELD_INT)
        record.ints[field.name] = field.intValue;
      else
        record.bytes[field.name] = std::string((const char *)field.data, field.size);
    }
    answer->records.push_back(record);
  }
}

struct OnlineLogin {
  int calls = 0;
  int result = 1;
  int profileId = -1;
};

inline void OnlineCaptureLogin(PLATONLINEACCOUNT *, int result, int profileId, void *userData) {
  OnlineLogin *login = (OnlineLogin *)userData;
  ++login->calls;
  login->result = result;
  login->profileId = profileId;
}

class OnlineTest : public ::testing::Test {
protected:
  static constexpr const char *kService = "tembrook";
  static constexpr int kGameId = 4711;

  // Starts nothing: a test calls StartCore or StartSession itself, and can set up faults before it
  // does. Faults are cleared here and in TearDown so that none leaks between tests.
  void SetUp() override {
    PlatOnlineFaultClearAll();
    PlatOnlineCoreSetHashCost(32);  // keeps logins quick; the cost is stored per hash
    path_ = dir_.File("Leaderboard.db");
  }

  // Also runs after StopCore or in a test that never started the core, in which case storage_ is
  // null. Storage is shut down before the core it was started on.
  void TearDown() override {
    PlatOnlineStorageShutdown(storage_);
    PlatOnlineCoreShutdown();
    PlatOnlineFaultClearAll();
    PlatOnlineCoreSetHashCost(0);
  }

  // Core and storage start-up; the storage lands in storage_.
  int StartCore() {
    int result = PlatOnlineCoreInit(path_.c_str());
    // When the core fails to start, storage is not touched and its result goes straight to the
    // caller.
    if (result != PLATONLINE_OK)
      return result;
    return PlatOnlineStorageStartup(&storage_);
  }

  // Account login and storage identity, as the leaderboard does them. The
  // login's profile id, or its negative result.
  int Login(const char *nick = "hunter", const char *password = "pa55word",
            const char *secretKey = "tMb1Ky", int gameId = kGameId) {
    // The account lives only for this call. Its profile id and ticket are handed to the storage,
    // which is what later requests are made on.
    PLATONLINEACCOUNT *account = nullptr;
    EXPECT_EQ(PlatOnlineAccountInit(&account, 1234, 1, 0), PLATONLINE_OK);
    OnlineLogin login;
    int result = PlatOnlineAccountConnect(account, nick, "hunter@example.org", password,
                                          OnlineCaptureLogin, &login);
    EXPECT_EQ(login.calls, 1) << "a synchronous connect answers before it returns";
    EXPECT_EQ(login.result, result);
    char ticket[PLATONLINE_TICKET_SIZE] = {};
    // Only a successful login sets the game and profile. After a failed one the storage keeps
    // whatever identity it had, so a test can log in badly and go on with the earlier session.
    if (result == PLATONLINE_OK) {
      EXPECT_EQ(PlatOnlineAccountGetTicket(account, ticket, sizeof ticket), PLATONLINE_OK);
      EXPECT_EQ(PlatOnlineAccountProcess(account), PLATONLINE_OK);
      PlatOnlineStorageSetGame(storage_, kService, gameId, secretKey);
      PlatOnlineStorageSetProfile(storage_, login.profileId, ticket);
    }
    PlatOnlineAccountDisconnect(account);
    PlatOnlineAccountDestroy(account);
    return result == PLATONLINE_OK ? login.profileId : result;
  }

  // A failed ASSERT leaves only this function, not the test that called it. A test that must stop
  // there has to check for fatal failures itself.
  void StartSession() {
    ASSERT_EQ(StartCore(), PLATONLINE_OK);
    ASSERT_GT(Login(), 0);
  }

  // Clears storage_ so that TearDown does not shut the same storage down twice. path_ stays, so a
  // later StartCore opens the same file and a test can check what persisted.
  void StopCore() {
    PlatOnlineStorageShutdown(storage_);
    storage_ = nullptr;
    PlatOnlineCoreShutdown();
  }

  // Fields as the leaderboard writes them; they point into data.
  static std::vector<PLATONLINEFIELD> Fields(int profileId, int score, const std::string &data,
                                             int category = -1) {
    std::vector<PLATONLINEFIELD> fields = {
        {"profileId", PLATONLINE_FIELD_INT, profileId, nullptr, 0},
        {"score", PLATONLINE_FIELD_INT, score, nullptr, 0},
        {"data", PLATONLINE_FIELD_BINARY, 0, (const uint8_t *)data.data(), (int)data.size()},
    };
    // The default category of -1 leaves the field out altogether, while 0 is stored as a real
    // category.
    if (category >= 0)
      fields.push_back({"category", PLATONLINE_FIELD_INT, category, nullptr, 0});
    return fields;
  }

  // Returns the request's id, above zero when it was accepted. answer is written on completion, so
  // it must stay alive until then.
  int Create(const std::vector<PLATONLINEFIELD> &fields, OnlineAnswer *answer) {
    return PlatOnlineCreateRecord(storage_, "Leaderboard", fields.data(), (int)fields.size(),
                                  OnlineCapture, answer);
  }

  // Creates a record and completes it; its record id.
  int CreateNow(int profileId, int score, int category, const std::string &data = "block") {
    OnlineAnswer answer;
    EXPECT_GT(Create(Fields(profileId, score, data, category), &answer), 0);
    // Completion is expected from this one step of the core; answer is a local, so it has to
    // arrive before the function returns.
    PlatOnlineCoreThink(16);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.result, PLATONLINE_OK);
    return answer.recordId;
  }

  // Searches as the leaderboard does ("row", "recordId", "score", "data",
  // best score first) and completes it.
  OnlineAnswer SearchNow(const char *filter, const char *target = "", int maxRecords = 10,
                         int offset = 0, const char *sort = "score desc") {
    static const char *const kRead[] = {"row", "recordId", "score", "data"};
    // The 4 is the number of names in kRead; change both together.
    PLATONLINESEARCH search = {"Leaderboard", kRead, 4, filter, sort, offset, maxRecords, target, 0};
    OnlineAnswer answer;
    EXPECT_GT(PlatOnlineSearchForRecords(storage_, &search, OnlineCapture, &answer), 0);
    PlatOnlineCoreThink(16);
    EXPECT_EQ(answer.calls, 1);
    return answer;
  }

  TmbTempDir dir_;
  std::string path_;
  PLATONLINESTORAGE *storage_ = nullptr;
};
