// The online kit: an in-process stand-in for the online record-storage
// service the leaderboard uses. The service's data (accounts, game keys,
// record tables) lives in one SQLite file whose path the caller passes in.
//
// Call order over a client's life:
//   PlatOnlineAvailStart / PlatOnlineAvailThink until not WAITING
//   PlatOnlineCoreInit, PlatOnlineStorageStartup
//   PlatOnlineAccountInit, PlatOnlineAccountConnect, PlatOnlineAccountGetTicket,
//   PlatOnlineAccountProcess
//   PlatOnlineStorageSetGame, PlatOnlineStorageSetProfile
//   PlatOnlineAccountDisconnect, PlatOnlineAccountDestroy
//   PlatOnlineCreateRecord / UpdateRecord / SearchForRecords, each followed by
//   PlatOnlineCoreThink every frame until its callback ran
//   PlatOnlineStorageShutdown, PlatOnlineCoreShutdown, and
//   PlatOnlineCoreShutdownState (with PlatOnlineCoreThink(0)) until DONE
//
// Contracts:
// - One thread: every call, and every callback, runs on the caller's thread.
// - A record request never completes inside the call that made it: its
//   callback runs inside a later PlatOnlineCoreThink. A think completes the
//   requests queued before it started; requests made from a callback wait for
//   the next think. A refused request (negative answer) never calls back.
// - The account connect is synchronous: its login callback runs before it
//   returns.
// - Field values, filters and sorts are data: they are checked against the
//   table's fields and bound as values, never spliced into a query.
// - Nothing here logs. Passwords and secret keys are never stored or kept:
//   only their salted hashes reach the file. The first login of an account,
//   and the first use of a game id, creates it.
#pragma once

#include <cstddef>
#include <cstdint>

// Results: 0 or one of these negative codes.
enum {
  PLATONLINE_OK = 0,
  PLATONLINE_ERR_STATE = -1,      // call out of order (core not running, not connected, ...)
  PLATONLINE_ERR_ARGS = -2,       // missing, empty or oversized argument
  PLATONLINE_ERR_REFUSED = -3,    // the service refused the request
  PLATONLINE_ERR_LOGIN = -4,      // wrong password
  PLATONLINE_ERR_AUTH = -5,       // record storage has no valid game identity or ticket
  PLATONLINE_ERR_QUERY = -6,      // unknown table or field, wrong type, bad filter or sort
  PLATONLINE_ERR_NOT_FOUND = -7,  // no such record, or it belongs to another account
  PLATONLINE_ERR_DATABASE = -8,   // the service's file cannot be opened, read or written
  PLATONLINE_ERR_SERVICE = -9,    // the service failed the request
};

// ---- Availability of the service by its game name
enum {
  PLATONLINE_AVAIL_WAITING = 0,
  PLATONLINE_AVAIL_AVAILABLE = 1,
  PLATONLINE_AVAIL_UNAVAILABLE = 2,
  PLATONLINE_AVAIL_TEMPORARILY_UNAVAILABLE = 3,
};
void PlatOnlineAvailStart(const char *serviceName);
// The check's state; an empty or missing name, or no check started, is UNAVAILABLE.
int PlatOnlineAvailThink(void);

// ---- Core: the service connection and its request queue
// Opens (creating when missing) the service's file and checks it. A damaged
// file is left as it is and gives PLATONLINE_ERR_DATABASE.
int PlatOnlineCoreInit(const char *databasePath);
// Completes queued requests. The work is local, so any slice is enough.
void PlatOnlineCoreThink(uint32_t milliseconds);
// Drops queued requests without their callbacks and closes the file.
void PlatOnlineCoreShutdown(void);
enum { PLATONLINE_SHUTDOWN_DONE = 0, PLATONLINE_SHUTDOWN_PENDING = 1 };
int PlatOnlineCoreShutdownState(void);
// Iteration count of newly stored password hashes (a setting; tests lower it).
void PlatOnlineCoreSetHashCost(uint32_t iterations);

// ---- Account connection
struct PLATONLINEACCOUNT;
enum {
  PLATONLINE_NAME_MAX = 64,     // bytes of nick, e-mail, password, secret key, service name
  PLATONLINE_TICKET_SIZE = 33,  // 32 characters and the terminator
};
typedef void (*PLATONLINELOGINFN)(PLATONLINEACCOUNT *account, int result, int profileId,
                                  void *userData);
int PlatOnlineAccountInit(PLATONLINEACCOUNT **out, int productId, int namespaceId, int partnerId);
// Logs in, creating the account on its first login. Argument and state
// errors return at once; the service's answer (success with the account's
// profile id, or PLATONLINE_ERR_LOGIN / _DATABASE) goes to fn, then returns.
int PlatOnlineAccountConnect(PLATONLINEACCOUNT *account, const char *nick, const char *email,
                             const char *password, PLATONLINELOGINFN fn, void *userData);
// The ticket of the connected login (size >= PLATONLINE_TICKET_SIZE).
int PlatOnlineAccountGetTicket(PLATONLINEACCOUNT *account, char *out, size_t size);
// Delivers pending account events; the synchronous connect leaves none.
int PlatOnlineAccountProcess(PLATONLINEACCOUNT *account);
// Tickets stay valid after the connection goes, until the core shuts down.
void PlatOnlineAccountDisconnect(PLATONLINEACCOUNT *account);
void PlatOnlineAccountDestroy(PLATONLINEACCOUNT *account);

// ---- Record storage
struct PLATONLINESTORAGE;
int PlatOnlineStorageStartup(PLATONLINESTORAGE **out);  // needs a running core
void PlatOnlineStorageShutdown(PLATONLINESTORAGE *storage);  // drops its queued requests
// Identity used by every later request, checked at once; while it does not
// hold, requests complete with PLATONLINE_ERR_AUTH (or _DATABASE when the
// check could not read the file).
void PlatOnlineStorageSetGame(PLATONLINESTORAGE *storage, const char *serviceName, int gameId,
                              const char *secretKey);
void PlatOnlineStorageSetProfile(PLATONLINESTORAGE *storage, int profileId, const char *ticket);

enum { PLATONLINE_FIELD_INT = 0, PLATONLINE_FIELD_BINARY = 1 };
enum {
  PLATONLINE_BINARY_MAX = 768,   // bytes of a binary field
  PLATONLINE_FIELDS_MAX = 16,    // fields of one request
  PLATONLINE_SEARCH_MAX = 100,   // records of one search
  PLATONLINE_QUEUE_MAX = 64,     // requests waiting at once
  PLATONLINE_TEXT_MAX = 256,     // bytes of a filter or sort
};
struct PLATONLINEFIELD {
  const char *name;
  int type;              // PLATONLINE_FIELD_INT or _BINARY
  int32_t intValue;      // INT
  const uint8_t *data;   // BINARY
  int size;              // BINARY: bytes at data
};

// Besides the table's own fields, searches may read "recordId", "ownerId"
// (the account's profile id) and "row" (1-based place in the sort order among
// the records the filter admits); filters and sorts may use "recordId" and
// "ownerId". Filters: comparisons of an integer field with an integer
// (= != <> < <= > >=) joined by and / or, with parentheses. Sorts: fields,
// each optionally asc or desc, separated by commas; ties go by recordId.
struct PLATONLINESEARCH {
  const char *table;
  const char *const *fields;  // fields to read back, in this order
  int numFields;
  const char *filter;         // null or empty: every record
  const char *sort;           // null or empty: by recordId
  int offset;
  int maxRecords;             // 1 .. PLATONLINE_SEARCH_MAX
  const char *targetFilter;   // non-empty: only these records ...
  int surroundingRecords;     // ... and as many neighbours each side in the order
};

// What a completed request hands back; valid only during the callback.
struct PLATONLINEOUTPUT {
  int recordId;                   // create: the new id; update: the id updated
  int numRecords;                 // search: records found
  int numFields;                  // search: fields per record, in the order asked
  const PLATONLINEFIELD *const *records;  // search: numRecords arrays of numFields
};
// result is PLATONLINE_OK or an error; output is null on error.
typedef void (*PLATONLINEREQUESTFN)(PLATONLINESTORAGE *storage, int requestId, int result,
                                    const PLATONLINEOUTPUT *output, void *userData);

// Each returns the request's id (> 0) or a negative result when refused.
int PlatOnlineCreateRecord(PLATONLINESTORAGE *storage, const char *table,
                           const PLATONLINEFIELD *fields, int numFields, PLATONLINEREQUESTFN fn,
                           void *userData);
// Changes only the fields given; only the record's owner may update it.
int PlatOnlineUpdateRecord(PLATONLINESTORAGE *storage, const char *table, int recordId,
                           const PLATONLINEFIELD *fields, int numFields, PLATONLINEREQUESTFN fn,
                           void *userData);
int PlatOnlineSearchForRecords(PLATONLINESTORAGE *storage, const PLATONLINESEARCH *search,
                               PLATONLINEREQUESTFN fn, void *userData);

// ---- Test hooks: inert until set. Each fault hits its next `times`
// occasions (-1: every one until cleared; 0 clears it).
enum {
  PLATONLINE_FAULT_UNAVAILABLE,      // the availability check answers UNAVAILABLE
  PLATONLINE_FAULT_REFUSE,           // record requests are refused at the call
  PLATONLINE_FAULT_FAIL,             // record requests complete with PLATONLINE_ERR_SERVICE
  PLATONLINE_FAULT_WRONG_PASSWORD,   // logins answer PLATONLINE_ERR_LOGIN
  PLATONLINE_FAULT_STALL_AVAIL,      // availability polls answer WAITING
  PLATONLINE_FAULT_STALL_THINK,      // thinks complete nothing
  PLATONLINE_FAULT_STALL_SHUTDOWN,   // shutdown polls answer PENDING
  PLATONLINE_FAULT_COUNT
};
void PlatOnlineFaultSet(int fault, int times);
void PlatOnlineFaultClearAll(void);
