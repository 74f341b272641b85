/*
 * Runs one record request at a time against the online kit and turns the kit's answers into one
 * completion call. LbServiceInit copies the settings and starts the kit, then LbServiceLogin gives
 * the storage its game and profile identity. A search, create or update goes out through LbSent,
 * which marks the shared state gLb busy. The answer arrives while PlatOnlineCoreThink runs, from
 * LbServiceThink or LbServiceWaitIdle, is matched by request id, fills the rows and ends in
 * LbFinish. gLb has no lock, so requests, thinking and row reads belong on one thread.
 */
#include "game/LeaderboardService.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "Src/SlCfg.h"
#include "Src/SlFile.h"
#include "platform/online/PlatOnline.h"

namespace {

const char kTable[] = "Leaderboard";
const uint32_t kWaitSliceMs = 100;
const uint32_t kAnswerMinMs = 1000;  // a request always has this long to answer
const auto kPollPause = std::chrono::milliseconds(5);

// Waits hold the window thread: a configured bound is kept within a minute.
float LbWaitBound(float seconds) {
  // A NaN fails the first comparison and gives 0, as a negative value does; 75 becomes 60 and 3
  // stays 3.
  return seconds > 0 ? (seconds < LB_WAIT_MAX_SECONDS ? seconds : float(LB_WAIT_MAX_SECONDS)) : 0;
}

// Entries of rows below rowCount belong to the last answer. fn is cleared when a request ends, so
// a completion is called at most once.
struct LbService {
  bool initialised = false;
  bool busy = false;
  PLATONLINESTORAGE *storage = nullptr;
  LEADERBOARDCONFIG config;
  // Written by LbLoginDone and read back by LbServiceLogin when it sets the storage's profile.
  int loginProfileId = 0;
  LBROW rows[LB_ROWS_MAX];
  int rowCount = 0;
  LBDONEFN fn = nullptr;
  void *userData = nullptr;
  int requestId = 0;     // the request in flight; answers to others are dropped
  uint32_t waitedMs = 0;  // think time the request in flight has had
  int lastError = 0;
};

LbService gLb;

// A steady-clock bound of the configured length.
class LbDeadline {
public:
  // Reads gLb.config when it is built, so the settings must be in gLb before any wait starts. A
  // bound of 0 has passed at the first test; 3 seconds become 3,000,000 microseconds.
  LbDeadline() {
    float seconds = LbWaitBound(gLb.config.waitSeconds);
    end_ = std::chrono::steady_clock::now() + std::chrono::microseconds((int64_t)(seconds * 1e6f));
  }
  bool Passed() const { return std::chrono::steady_clock::now() >= end_; }

private:
  std::chrono::steady_clock::time_point end_;
};

void CopyText(char *out, size_t size, const char *text) {
  snprintf(out, size, "%s", text ? text : "");
}

// The kit's result as the service's error numbering.
int LbErrorOf(int result) {
  // A result not listed becomes LB_ERR_FAILED. That includes PLATONLINE_OK, which arrives here
  // when an answer reports success but carries no output.
  switch (result) {
  case PLATONLINE_ERR_LOGIN:
  case PLATONLINE_ERR_AUTH: return LB_ERR_LOGIN;
  case PLATONLINE_ERR_DATABASE: return LB_ERR_STORAGE;
  case PLATONLINE_ERR_NOT_FOUND: return LB_ERR_NOT_OWNER;
  default: return LB_ERR_FAILED;
  }
}

// Frees the request state before the callback runs, so the callback can send the next request at
// once: LbCanSend already accepts it, and nothing here overwrites its fn afterwards.
void LbFinish(int error, int count) {
  gLb.busy = false;
  gLb.requestId = 0;
  LBDONEFN fn = gLb.fn;
  void *userData = gLb.userData;
  gLb.fn = nullptr;
  // fn is null after a detach, and the request then ends silently. An error always reports 0 rows.
  if (fn)
    fn(error, error ? 0 : count, userData);
}

const PLATONLINEFIELD *FindField(const PLATONLINEFIELD *record, int numFields, const char *name) {
  for (int f = 0; f < numFields; ++f)
    if (record[f].name && strcmp(record[f].name, name) == 0)
      return &record[f];
  return nullptr;
}

// A missing field and one of another type both read as 0, the same as a stored 0.
int IntField(const PLATONLINEFIELD *record, int numFields, const char *name) {
  const PLATONLINEFIELD *field = FindField(record, numFields, name);
  return field && field->type == PLATONLINE_FIELD_INT ? field->intValue : 0;
}

// Whether an answer is the one the request in flight waits for.
bool LbAwaited(int requestId) { return gLb.busy && requestId == gLb.requestId; }

// A failed answer: its code kept, the caller told.
void LbFail(int code) {
  // The rows go before the callback runs, so a callback that asks for a row after a failure gets
  // null.
  gLb.rowCount = 0;
  gLb.lastError = code;
  LbFinish(-1, 0);
}

void LbSearchDone(PLATONLINESTORAGE *, int requestId, int result, const PLATONLINEOUTPUT *output, void *) {
  // An answer that comes after its request timed out finds busy false or another id in place, and
  // must not touch the rows of a newer request.
  if (!LbAwaited(requestId))
    return;
  gLb.rowCount = 0;
  if (result != PLATONLINE_OK || !output) {
    LbFail(LbErrorOf(result));
    return;
  }
  for (int r = 0; r < output->numRecords && gLb.rowCount < LB_ROWS_MAX; ++r) {
    const PLATONLINEFIELD *record = output->records[r];
    LBROW &row = gLb.rows[gLb.rowCount++];
    // Rows are reused between answers; clearing them keeps bytes of an earlier, longer data block
    // from showing behind a short one.
    memset(&row, 0, sizeof row);
    row.place = IntField(record, output->numFields, "row");
    row.recordId = IntField(record, output->numFields, "recordId");
    row.score = IntField(record, output->numFields, "score");
    const PLATONLINEFIELD *data = FindField(record, output->numFields, "data");
    if (data && data->type == PLATONLINE_FIELD_BINARY && data->data && data->size > 0) {
      // The stored size comes from the service, so it is cut to the 768 bytes a row can hold.
      row.length = data->size < LB_ROW_DATA_MAX ? data->size : LB_ROW_DATA_MAX;
      memcpy(row.data, data->data, row.length);
    }
    // The name starts at byte 4 and has 64 bytes, so byte 67 is set to zero. This holds for
    // missing or short data too.
    row.data[offsetof(LBDATA, name) + LB_NAME_BYTES - 1] = 0;
  }
  LbFinish(0, gLb.rowCount);
}

void LbWriteDone(PLATONLINESTORAGE *, int requestId, int result, const PLATONLINEOUTPUT *output, void *) {
  if (!LbAwaited(requestId))
    return;
  if (result != PLATONLINE_OK || !output) {
    LbFail(LbErrorOf(result));
    return;
  }
  // A write leaves a single row with nothing but the record id in it. The rows of an earlier
  // search are gone by then, so a caller needing them must copy them first.
  memset(&gLb.rows[0], 0, sizeof gLb.rows[0]);
  gLb.rows[0].recordId = output->recordId;
  gLb.rowCount = 1;
  LbFinish(0, 1);
}

// Marks a sent request busy; a refused one leaves nothing pending.
int LbSent(int requestId, LBDONEFN fn, void *userData) {
  // An id of 0 or less means the kit took nothing. busy, fn and userData stay as they were, and
  // the callback is not called: the -1 is the whole answer.
  if (requestId <= 0)
    return LbServiceRefuse();
  // The id is known only once the kit's call has returned, so this relies on answers coming from a
  // later think. One given inside the call would not match in LbAwaited and would be dropped.
  gLb.busy = true;
  gLb.requestId = requestId;
  gLb.waitedMs = 0;
  gLb.fn = fn;
  gLb.userData = userData;
  return 0;
}

bool LbCanSend() { return gLb.initialised && gLb.storage && !gLb.busy; }

// "profileId", "score", "data" and "category", in this order; false without data.
bool LbFields(PLATONLINEFIELD out[4], int profileId, int score, const LBDATA *data, int category) {
  if (!data)
    return false;
  out[0] = {"profileId", PLATONLINE_FIELD_INT, profileId, nullptr, 0};
  out[1] = {"score", PLATONLINE_FIELD_INT, score, nullptr, 0};
  // Holds the caller's pointer, not a copy, so the block must stay alive while the request is
  // made.
  out[2] = {"data", PLATONLINE_FIELD_BINARY, 0, (const uint8_t *)data, (int)sizeof *data};
  // The category stays last because LbServiceUpdate sends just the first three fields.
  out[3] = {"category", PLATONLINE_FIELD_INT, category, nullptr, 0};
  return true;
}

// Lives on the stack of LbServiceLogin, so the kit must be finished with it before that function
// returns.
struct LbLoginAnswer {
  LBDONEFN fn;
  void *userData;
};

void LbLoginDone(PLATONLINEACCOUNT *, int result, int profileId, void *userData) {
  const LbLoginAnswer *answer = (const LbLoginAnswer *)userData;
  if (result == PLATONLINE_OK)
    gLb.loginProfileId = profileId;
  else
    gLb.lastError = LbErrorOf(result);
  if (answer->fn)
    answer->fn(result == PLATONLINE_OK ? 0 : -1, 0, answer->userData);
}

}  // namespace

int LeaderboardConfigLoad(LEADERBOARDCONFIG *config, const char *fileName) {
  char path[SL_MAX_PATH];
  // snprintf returns the length it wanted to write, so a result of SL_MAX_PATH or more means the
  // path was cut and would name another file.
  if (!config || !fileName || snprintf(path, sizeof path, "%s%s", SlSaveGetFolder(), fileName) >= SL_MAX_PATH)
    return -1;
  int opened = SlCfgOpen(path);
  int result = opened >= 0 ? SlCfgFindSection("Online") : -1;
  // Without the section, config keeps what it held on entry.
  if (result == 0) {
    SlCfgGetInt(&config->gameId, "gameId", 0);
    SlCfgGetInt(&config->productId, "productId", 0);
    SlCfgGetString(config->serviceName, "serviceName", "", sizeof config->serviceName);
    SlCfgGetString(config->secretKey, "secretKey", "", sizeof config->secretKey);
    SlCfgGetString(config->nick, "nick", "", sizeof config->nick);
    SlCfgGetString(config->email, "email", "", sizeof config->email);
    SlCfgGetString(config->password, "password", "", sizeof config->password);
    SlCfgGetString(config->databasePath, "database", "", sizeof config->databasePath);
    SlCfgGetFloat(&config->waitSeconds, "waitSeconds", 3.0f);
    config->waitSeconds = LbWaitBound(config->waitSeconds);
  }
  // A positive result from the open is read from as well, but the file is closed here only after a
  // result of 0.
  if (opened == 0)
    SlCfgClose();
  return result;
}

bool LeaderboardConfigComplete(const LEADERBOARDCONFIG *config) {
  // The two ids and the database path are not tested: 0 is accepted for the ids, and an empty path
  // has a default.
  return config && config->serviceName[0] && config->secretKey[0] && config->nick[0] &&
         config->email[0] && config->password[0];
}

// Availability check, core and record storage; false leaves nothing running
// and the failure's code kept.
static bool LbStartKit(const char *database) {
  PlatOnlineAvailStart(gLb.config.serviceName);
  LbDeadline deadline;
  // Polled once before the loop, so a wait bound of 0 still gets one look at the state.
  int state = PlatOnlineAvailThink();
  while (state == PLATONLINE_AVAIL_WAITING && !deadline.Passed()) {
    std::this_thread::sleep_for(kPollPause);
    state = PlatOnlineAvailThink();
  }
  if (state != PLATONLINE_AVAIL_AVAILABLE) {
    gLb.lastError = state == PLATONLINE_AVAIL_WAITING ? LB_ERR_TIMEOUT : LB_ERR_UNAVAILABLE;
    return false;
  }
  const int core = PlatOnlineCoreInit(database);
  if (core != PLATONLINE_OK) {
    gLb.lastError = LbErrorOf(core);
    return false;
  }
  // When storage fails, the core that is already up is shut down again, and the null pointer keeps
  // LbServiceHasStorage false.
  if (PlatOnlineStorageStartup(&gLb.storage) != PLATONLINE_OK) {
    gLb.storage = nullptr;
    PlatOnlineCoreShutdown();
    gLb.lastError = LB_ERR_FAILED;
    return false;
  }
  return true;
}

int LbServiceInit(const LEADERBOARDCONFIG *config) {
  // A second start succeeds without reading config; new settings take effect only after a
  // shutdown.
  if (gLb.initialised)
    return 0;
  if (!LeaderboardConfigComplete(config)) {
    gLb.lastError = LB_ERR_SETTINGS;
    return -1;
  }
  char database[SL_MAX_PATH];
  if (config->databasePath[0])
    CopyText(database, sizeof database, config->databasePath);
  else if (snprintf(database, sizeof database, "%sLeaderboard.db", SlSaveGetFolder()) >= SL_MAX_PATH)
    return -1;
  // Copied before the start because LbStartKit takes the service name and the wait bound from gLb.
  gLb.config = *config;
  if (!LbStartKit(database)) {
    gLb.config = LEADERBOARDCONFIG();  // no secret outlives a failed start
    return -1;
  }
  gLb.initialised = true;
  gLb.busy = false;
  gLb.rowCount = 0;
  return 0;
}

int LbServiceShutdown() {
  if (!gLb.initialised)
    return 0;
  // Reverse order of the start: storage first, then the core it runs on.
  PlatOnlineStorageShutdown(gLb.storage);
  PlatOnlineCoreShutdown();
  LbDeadline deadline;
  int state = PlatOnlineCoreShutdownState();
  // The core needs thinking to finish its shutdown. If the bound passes first, the state below is
  // reset all the same and the caller gets PLATONLINE_SHUTDOWN_PENDING back.
  while (state == PLATONLINE_SHUTDOWN_PENDING && !deadline.Passed()) {
    PlatOnlineCoreThink(0);
    std::this_thread::sleep_for(kPollPause);
    state = PlatOnlineCoreShutdownState();
  }
  gLb.storage = nullptr;
  gLb.initialised = false;
  gLb.busy = false;
  // A request still in flight is dropped here without its callback being called.
  gLb.fn = nullptr;
  gLb.requestId = 0;
  gLb.rowCount = 0;
  gLb.config = LEADERBOARDCONFIG();
  return state;
}

int LbServiceLastError() { return gLb.lastError; }

int LbServiceRefuse() {
  gLb.lastError = LB_ERR_REFUSED;
  return -1;
}

void LbServiceDetach(void *userData) {
  // Only the callback goes. The request stays busy until its answer or its timeout, so no new one
  // can be sent meanwhile.
  if (gLb.busy && gLb.userData == userData)
    gLb.fn = nullptr;
}

bool LbServiceHasStorage() { return gLb.storage != nullptr; }
bool LbServiceIsBusy() { return gLb.busy; }

int LbServiceLogin(LBDONEFN fn, void *userData) {
  if (!gLb.storage)
    return LbServiceRefuse();
  gLb.rowCount = 0;
  const LEADERBOARDCONFIG &c = gLb.config;
  PLATONLINEACCOUNT *account = nullptr;
  if (PlatOnlineAccountInit(&account, c.productId, 1, 0) != PLATONLINE_OK)
    return LbServiceRefuse();
  LbLoginAnswer answer = {fn, userData};
  char ticket[PLATONLINE_TICKET_SIZE] = {};
  int result = PlatOnlineAccountConnect(account, c.nick, c.email, c.password, LbLoginDone, &answer);
  if (result == PLATONLINE_OK)
    result = PlatOnlineAccountGetTicket(account, ticket, sizeof ticket);
  if (result == PLATONLINE_OK)
    result = PlatOnlineAccountProcess(account);
  // The profile id comes from LbLoginDone and the ticket from the account, so the storage gets its
  // identity only after both steps have gone through.
  if (result == PLATONLINE_OK) {
    PlatOnlineStorageSetGame(gLb.storage, c.serviceName, c.gameId, c.secretKey);
    PlatOnlineStorageSetProfile(gLb.storage, gLb.loginProfileId, ticket);
  }
  // Reached on success and failure alike, so an account that was created is always destroyed.
  PlatOnlineAccountDisconnect(account);
  PlatOnlineAccountDestroy(account);
  memset(ticket, 0, sizeof ticket);
  if (result == PLATONLINE_OK)
    return 0;
  gLb.lastError = LbErrorOf(result);
  return -1;
}

int LbServiceWaitIdle() {
  LbDeadline deadline;
  while (gLb.busy) {
    PlatOnlineCoreThink(kWaitSliceMs);
    // Tested again before the deadline, so an answer that arrives in the last slice counts as
    // success.
    if (!gLb.busy)
      break;
    // The request is not cancelled at the bound: it stays busy, and a later think can still
    // complete it or time it out.
    if (deadline.Passed()) {
      gLb.lastError = LB_ERR_TIMEOUT;
      return -1;
    }
    std::this_thread::sleep_for(kPollPause);
  }
  return 0;
}

void LbServiceThink(uint32_t milliseconds) {
  if (!gLb.initialised || !gLb.busy)
    return;
  PlatOnlineCoreThink(milliseconds);
  // The think may just have delivered the answer, and a finished request must not be timed out.
  if (!gLb.busy)
    return;
  gLb.waitedMs += milliseconds;
  // 3 seconds give 3000 ms, reached after 188 slices of 16 ms; 0.5 seconds give 500 ms, which the
  // minimum raises to 1000.
  const uint32_t boundMs = static_cast<uint32_t>(LbWaitBound(gLb.config.waitSeconds) * 1000.0f);
  if (gLb.waitedMs >= (boundMs > kAnswerMinMs ? boundMs : kAnswerMinMs))
    LbFail(LB_ERR_TIMEOUT);
}

int LbServiceSearch(int category, int maxRows, int targetProfileId, LBDONEFN fn, void *userData) {
  if (!LbCanSend() || maxRows < 1 || maxRows > LB_ROWS_MAX)
    return LbServiceRefuse();
  static const char *const kRead[] = {"row", "recordId", "score", "data"};
  char filter[32], target[32] = "";
  snprintf(filter, sizeof filter, "category = %i", category);
  // A negative id leaves the target text empty, which makes the search one for the top rows.
  if (targetProfileId >= 0)
    snprintf(target, sizeof target, "profileId = %i", targetProfileId);
  // The previous rows are dropped when the search is made, even if the kit then refuses it.
  gLb.rowCount = 0;
  PLATONLINESEARCH search = {kTable, kRead, 4, filter, "score desc", 0, maxRows, target, 0};
  return LbSent(PlatOnlineSearchForRecords(gLb.storage, &search, LbSearchDone, nullptr), fn, userData);
}

int LbServiceCreate(int profileId, int score, const LBDATA *data, int category, LBDONEFN fn, void *userData) {
  PLATONLINEFIELD fields[4];
  if (!LbCanSend() || !LbFields(fields, profileId, score, data, category))
    return LbServiceRefuse();
  return LbSent(PlatOnlineCreateRecord(gLb.storage, kTable, fields, 4, LbWriteDone, nullptr), fn, userData);
}

// An update leaves the category as the create wrote it.
int LbServiceUpdate(int recordId, int profileId, int score, const LBDATA *data, LBDONEFN fn, void *userData) {
  PLATONLINEFIELD fields[4];
  // The 0 for the category only fills the fourth field, which the count of 3 below keeps from
  // being sent.
  if (!LbCanSend() || !LbFields(fields, profileId, score, data, 0))
    return LbServiceRefuse();
  return LbSent(PlatOnlineUpdateRecord(gLb.storage, kTable, recordId, fields, 3, LbWriteDone, nullptr),
                fn, userData);
}


// Points into the shared rows, so the contents change with the next answer; copy what must last
// longer.
LBROW *LbServiceRow(int index) {
  return index >= 0 && index < gLb.rowCount ? &gLb.rows[index] : nullptr;
}
