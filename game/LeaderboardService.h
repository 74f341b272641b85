// The leaderboard's service layer: module state over the online kit. It
// starts and stops the kit, logs in to the account, and runs one record
// request at a time on the table "Leaderboard" (searches by category, best
// score first; creates; updates), keeping the rows of the last answer.
// Completions run inside LbServiceThink (the kit's think), on the window
// thread. Every wait is bounded by the configuration's waitSeconds and
// fails cleanly. Neither the configuration nor an answer is ever logged.
#pragma once

#include <cstdint>

#include "Src/SlSys.h"

enum {
  LB_TEXT_MAX = 64,
  LB_ROWS_MAX = 10,
  LB_ROW_DATA_MAX = 768,
  LB_NAME_BYTES = 64,
  LB_WAIT_MAX_SECONDS = 60,
};

// Settings with no built-in values; read from a section of an INI file.
struct LEADERBOARDCONFIG {
  int32_t gameId = 0;
  int32_t productId = 0;
  char serviceName[LB_TEXT_MAX] = {};
  char secretKey[LB_TEXT_MAX] = {};
  char nick[LB_TEXT_MAX] = {};
  char email[LB_TEXT_MAX] = {};
  char password[LB_TEXT_MAX] = {};
  char databasePath[SL_MAX_PATH] = {};  // empty: "Leaderboard.db" in the save folder
  float waitSeconds = 3.0f;             // bound of every wait, used within 0 .. LB_WAIT_MAX_SECONDS
};

// Section "Online" of the file in the save folder ("gameId", "productId",
// "serviceName", "secretKey", "nick", "email", "password", "database",
// "waitSeconds", held to 0 .. LB_WAIT_MAX_SECONDS, NaN giving 0); missing
// keys keep their empty values. 0, or -1 when the
// file or section is missing.
int LeaderboardConfigLoad(LEADERBOARDCONFIG *config, const char *fileName);
// True when every text the kit needs is given.
bool LeaderboardConfigComplete(const LEADERBOARDCONFIG *config);

// The 80-byte data block of a record, as stored and as read back.
struct LBDATA {
  int32_t place;  // filled with the row's place when read back
  char name[LB_NAME_BYTES];
  int32_t category;
  int32_t score;
  int32_t weapon;
};
static_assert(sizeof(LBDATA) == 80, "stored online");

struct LBROW {
  int32_t place;
  int32_t recordId;
  int32_t score;
  int32_t length;
  alignas(4) uint8_t data[LB_ROW_DATA_MAX];  // name always terminated
};

// error 0 or -1; count: rows of a search, 1 after a create or update.
typedef void (*LBDONEFN)(int error, int count, void *userData);

// What the last failure was (LbServiceLastError), numbered as the online
// service numbers its errors, which the error notice sorts into classes.
enum {
  LB_ERR_UNAVAILABLE = -20100,  // the service is not available
  LB_ERR_TIMEOUT = -20110,      // no answer within the wait bound
  LB_ERR_LOGIN = -23001,        // the account login or the game identity was refused
  LB_ERR_SETTINGS = -29000,     // the online settings are incomplete
  LB_ERR_STORAGE = -29001,      // the service's file cannot be opened, read or written
  LB_ERR_REFUSED = -60001,      // the request was refused when made
  LB_ERR_FAILED = -60002,       // the request failed at the service
  LB_ERR_NOT_OWNER = -80430,    // the record belongs to another account
};

int LbServiceInit(const LEADERBOARDCONFIG *config);  // 0, or -1 (not initialised)
// The code of the last failure (kept until the next one; 0 before any).
int LbServiceLastError();
// Records LB_ERR_REFUSED for a request its caller refused; -1.
int LbServiceRefuse();
// The request in flight no longer answers userData's callback (its result
// is dropped); nothing when another user's request runs.
void LbServiceDetach(void *userData);
int LbServiceShutdown();  // last shutdown state polled; 0 when not initialised
bool LbServiceHasStorage();
bool LbServiceIsBusy();
// Account login and record-storage identity; the login's answer goes to fn
// (-1 or 0, count 0) before this returns. 0, or -1.
int LbServiceLogin(LBDONEFN fn, void *userData);
// Gives the kit slices until no request is in flight: 0, or -1 at the bound.
int LbServiceWaitIdle();
// Runs the kit for a slice; a request unanswered after the wait bound (the
// slices summed) fails with LB_ERR_TIMEOUT, and its late answer is dropped.
void LbServiceThink(uint32_t milliseconds);
// Requests: 0 when sent (busy until its completion), -1 when refused or
// another request is in flight. targetProfileId < 0: no target filter.
int LbServiceSearch(int category, int maxRows, int targetProfileId, LBDONEFN fn, void *userData);
int LbServiceCreate(int profileId, int score, const LBDATA *data, int category, LBDONEFN fn, void *userData);
int LbServiceUpdate(int recordId, int profileId, int score, const LBDATA *data, LBDONEFN fn, void *userData);
LBROW *LbServiceRow(int index);  // null outside the rows
