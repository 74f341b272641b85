/*
 * Keeps accounts, games and per-table records in one SQLite database. Opening checks the file,
 * then creates missing tables and tests the schema inside a single transaction; the other calls
 * work on the handle this gives. Table and field names from a caller are looked up in kTables, and
 * the definition's own spelling goes into the SQL, while values are bound as parameters. Login and
 * the game check share one path that stores a secret's hash at first sight and compares against it
 * afterwards. Search copies its rows into vectors first and links them with pointers at the end.
 */
#include "platform/online/PlatOnlineStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/online/PlatOnlineAuth.h"
#include "platform/online/PlatOnlineFilter.h"
#include "platform/sys/PlatFs.h"
#include "platform/sys/PlatPath.h"

// Owns both members. The folder has to stay open as long as the database, since SQLite reaches its
// files by a name that goes through it.
struct PLATONLINESTORE {
  sqlite3 *db;
  int folder;  // the database's folder, which its name goes through
};

namespace {

// The system's files as SQLite's own unix VFS reaches them, but for the
// names: SQLite makes every name whole by following each link in it, so a
// name pinned to the database's folder (PlatFsPinName) would become the
// folder's path of that moment, and the journal would later be made by that
// path, in whatever folder is then there. This one keeps the name as given.
const char kPinnedVfs[] = "tmb-pinned";

int PinnedFullPathname(sqlite3_vfs *, const char *name, int size, char *out) {
  // snprintf returns the length it needed, so a result of size or more means the name was cut.
  // With size 8, "/abcdefg" needs 8 characters plus the terminator and is refused.
  if (name[0] != '/' || snprintf(out, (size_t)size, "%s", name) >= size)
    return SQLITE_CANTOPEN;
  return SQLITE_OK;
}

// Null when the system's VFS is missing.
const char *PinnedVfs() {
  // Static because SQLite keeps the pointer it is given at registration. call_once lets several
  // threads open stores at the same time and still register once.
  static sqlite3_vfs vfs;
  static bool registered = false;
  static std::once_flag once;
  std::call_once(once, [] {
    const sqlite3_vfs *system = sqlite3_vfs_find("unix");
    if (!system)
      return;
    // The copy brings along the system VFS's other methods, and just the name and the path
    // function are replaced. Registering with 0 leaves the process's default VFS as it was.
    vfs = *system;
    vfs.zName = kPinnedVfs;
    vfs.xFullPathname = PinnedFullPathname;
    registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
  });
  return registered ? kPinnedVfs : nullptr;
}

// Stored hashes with a cost beyond this came from a tampered file.
const int64_t kMaxIterations = 10 * (int64_t)PLATAUTH_ITERATIONS;

struct Column {
  const char *name;
  int type;
};

struct TableDef {
  const char *name;
  const Column *columns;
  int numColumns;
};

// The service's tables, as its administrator defined them.
const Column kLeaderboardColumns[] = {
    {"profileId", PLATONLINE_FIELD_INT},
    {"score", PLATONLINE_FIELD_INT},
    {"data", PLATONLINE_FIELD_BINARY},
    {"category", PLATONLINE_FIELD_INT},
};
// A table added here gets its own rec_ table the next time a store is opened. A column added to an
// existing definition does not reach files that already have the table, because CREATE TABLE IF
// NOT EXISTS leaves them alone. The count must match the column array.
const TableDef kTables[] = {
    {"Leaderboard", kLeaderboardColumns, 4},
};

// Fields every record has besides its table's own.
const char kRecordId[] = "recordId";
const char kOwnerId[] = "ownerId";
// Not stored: search computes it as the record's rank. It can be asked for as an output field but
// not used in a filter or sort.
const char kRow[] = "row";

struct StmtFree {
  void operator()(sqlite3_stmt *stmt) const { sqlite3_finalize(stmt); }
};
// sqlite3_close refuses while statements are still open. Every Stmt here is a local or a
// temporary, so it is finalized before control gets back to code that closes the database.
typedef std::unique_ptr<sqlite3_stmt, StmtFree> Stmt;

Stmt Prepare(sqlite3 *db, const std::string &sql) {
  sqlite3_stmt *stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return nullptr;
  }
  return Stmt(stmt);
}

bool Exec(sqlite3 *db, const char *sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The name is not escaped, so pass only names from this file's definitions, as the callers do.
// RecordTable turns Leaderboard into "rec_Leaderboard", quotes included.
std::string Quote(const char *name) { return std::string("\"") + name + "\""; }
std::string RecordTable(const TableDef *table) { return Quote((std::string("rec_") + table->name).c_str()); }

const TableDef *FindTable(const char *name) {
  for (const TableDef &t : kTables)
    if (name && strcmp(t.name, name) == 0)
      return &t;
  return nullptr;
}

const Column *FindColumn(const TableDef *table, const char *name) {
  for (int i = 0; i < table->numColumns; ++i)
    if (strcmp(table->columns[i].name, name) == 0)
      return &table->columns[i];
  return nullptr;
}

bool CheckIntegrity(sqlite3 *db) {
  // The argument 1 stops the check at the first problem. A sound file answers with the single row
  // "ok".
  Stmt check = Prepare(db, "PRAGMA quick_check(1)");
  if (!check || sqlite3_step(check.get()) != SQLITE_ROW)
    return false;
  const unsigned char *answer = sqlite3_column_text(check.get(), 0);
  return answer && strcmp((const char *)answer, "ok") == 0;
}

bool CreateSchema(sqlite3 *db) {
  std::string sql =
      "CREATE TABLE IF NOT EXISTS accounts(profileId INTEGER PRIMARY KEY AUTOINCREMENT,"
      " namespaceId INTEGER NOT NULL, partnerId INTEGER NOT NULL, nick TEXT NOT NULL,"
      " email TEXT NOT NULL, salt BLOB NOT NULL, hash BLOB NOT NULL, iterations INTEGER NOT NULL,"
      " UNIQUE(namespaceId, partnerId, nick, email));"
      "CREATE TABLE IF NOT EXISTS games(gameId INTEGER PRIMARY KEY, serviceName TEXT NOT NULL,"
      " salt BLOB NOT NULL, hash BLOB NOT NULL, iterations INTEGER NOT NULL);";
  // Each definition becomes the three fixed columns followed by its own, such as "score" INTEGER
  // NOT NULL DEFAULT 0. The defaults are what let a create name only some of the columns.
  for (const TableDef &t : kTables) {
    sql += "CREATE TABLE IF NOT EXISTS " + RecordTable(&t) +
           "(recordId INTEGER PRIMARY KEY AUTOINCREMENT, gameId INTEGER NOT NULL,"
           " ownerId INTEGER NOT NULL";
    for (int i = 0; i < t.numColumns; ++i)
      sql += ", " + Quote(t.columns[i].name) +
             (t.columns[i].type == PLATONLINE_FIELD_INT ? " INTEGER NOT NULL DEFAULT 0"
                                                         : " BLOB NOT NULL DEFAULT x''");
    sql += ");";
  }
  return Exec(db, sql.c_str());
}

// An older or foreign file may hold tables of these names with other columns.
bool CheckSchema(sqlite3 *db) {
  // Preparing is enough here: SQLite resolves these plain column names while compiling, so a
  // missing one fails without a row being read.
  if (!Prepare(db, "SELECT profileId, namespaceId, partnerId, nick, email, salt, hash, iterations"
                   " FROM accounts") ||
      !Prepare(db, "SELECT gameId, serviceName, salt, hash, iterations FROM games"))
    return false;
  for (const TableDef &t : kTables) {
    std::string sql = "SELECT recordId, gameId, ownerId";
    for (int i = 0; i < t.numColumns; ++i)
      sql += ", " + Quote(t.columns[i].name);
    if (!Prepare(db, sql + " FROM " + RecordTable(&t)))
      return false;
  }
  return true;
}

void BindText(sqlite3_stmt *stmt, int index, const char *text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string need not outlive the
  // statement.
  sqlite3_bind_text(stmt, index, text, -1, SQLITE_TRANSIENT);
}

// A stored hash from columns first.. first+2 (salt, hash, iterations).
bool ReadHash(sqlite3_stmt *stmt, int first, PLATAUTHHASH *out) {
  // Read as 64 bits and range-checked before it is narrowed below, so a huge stored count cannot
  // wrap into a small valid one. The size checks likewise come before the fixed-size copies.
  int64_t iterations = sqlite3_column_int64(stmt, first + 2);
  if (sqlite3_column_bytes(stmt, first) != PLATAUTH_SALT_SIZE ||
      sqlite3_column_bytes(stmt, first + 1) != PLATAUTH_HASH_SIZE || iterations < 1 ||
      iterations > kMaxIterations)
    return false;
  memcpy(out->salt, sqlite3_column_blob(stmt, first), PLATAUTH_SALT_SIZE);
  memcpy(out->hash, sqlite3_column_blob(stmt, first + 1), PLATAUTH_HASH_SIZE);
  out->iterations = (uint32_t)iterations;
  return true;
}

// Here first is a parameter number and counts from 1, while ReadHash's first is a result column
// and counts from 0.
void BindHash(sqlite3_stmt *stmt, int first, const PLATAUTHHASH *hash) {
  sqlite3_bind_blob(stmt, first, hash->salt, PLATAUTH_SALT_SIZE, SQLITE_TRANSIENT);
  sqlite3_bind_blob(stmt, first + 1, hash->hash, PLATAUTH_HASH_SIZE, SQLITE_TRANSIENT);
  sqlite3_bind_int64(stmt, first + 2, hash->iterations);
}

// Runs an insert and hands back the new row's id, which must fit an int.
int StepInsert(sqlite3 *db, sqlite3_stmt *stmt, int *id) {
  // Outside a transaction a savepoint opens one and its release commits it. The insert can
  // therefore still be undone after its row id is known.
  if (!Exec(db, "SAVEPOINT insertRow"))
    return PLATONLINE_ERR_DATABASE;
  sqlite3_int64 rowId = 0;
  if (sqlite3_step(stmt) == SQLITE_DONE)
    rowId = sqlite3_last_insert_rowid(db);
  // rowId stays 0 when the step fails, so this one test covers a failed insert as well as an id
  // that does not fit.
  if (rowId < 1 || rowId > INT32_MAX) {
    Exec(db, "ROLLBACK TO insertRow");
    // ROLLBACK TO undoes the insert but leaves the savepoint open; without this release the
    // transaction would go on.
    Exec(db, "RELEASE insertRow");
    return PLATONLINE_ERR_DATABASE;
  }
  if (!Exec(db, "RELEASE insertRow"))
    return PLATONLINE_ERR_DATABASE;
  *id = (int)rowId;
  return PLATONLINE_OK;
}

// Checks secret against the hash of find's row (salt, hash and iterations in
// columns 1-3; find stays on the row). With no row, stores a fresh hash
// through add (its last three parameters) and gives the new row's id;
// *newId stays 0 otherwise.
int CheckOrAddSecret(sqlite3 *db, sqlite3_stmt *find, sqlite3_stmt *add, const char *secret,
                     uint32_t iterations, int *newId) {
  *newId = 0;
  int rc = sqlite3_step(find);
  if (rc == SQLITE_ROW) {
    PLATAUTHHASH stored;
    // A malformed stored hash is a database error and is not replaced, so a damaged row never
    // takes on a new secret.
    if (!ReadHash(find, 1, &stored))
      return PLATONLINE_ERR_DATABASE;
    return PlatAuthHashCheck(secret, &stored) ? PLATONLINE_OK : PLATONLINE_ERR_LOGIN;
  }
  // Only SQLITE_DONE proves that there is no row. A busy or failed read must not lead to an
  // insert.
  if (rc != SQLITE_DONE)
    return PLATONLINE_ERR_DATABASE;
  PLATAUTHHASH made;
  if (PlatAuthHashMake(secret, iterations, &made) != 0)
    return PLATONLINE_ERR_SERVICE;
  // The last three parameters are found by count: login's insert has 7, so salt, hash and
  // iterations go to 5, 6 and 7; the game insert has 5, so they go to 3, 4 and 5.
  BindHash(add, sqlite3_bind_parameter_count(add) - 2, &made);
  return StepInsert(db, add, newId);
}

// FindColumn knows only the table's own columns, so recordId, ownerId and row cannot be written. A
// column given twice is refused, which leaves one value for each column.
int CheckWriteFields(const TableDef *table, const PLATONLINEFIELD *fields, int numFields) {
  for (int i = 0; i < numFields; ++i) {
    const Column *column = FindColumn(table, fields[i].name);
    if (!column || column->type != fields[i].type)
      return PLATONLINE_ERR_QUERY;
    for (int j = 0; j < i; ++j)
      if (strcmp(fields[j].name, fields[i].name) == 0)
        return PLATONLINE_ERR_QUERY;
  }
  return PLATONLINE_OK;
}

// Relies on CheckWriteFields having matched the type to the column. Empty data is bound as a blob
// of length zero because the columns are NOT NULL.
void BindField(sqlite3_stmt *stmt, int index, const PLATONLINEFIELD *field) {
  if (field->type == PLATONLINE_FIELD_INT)
    sqlite3_bind_int(stmt, index, field->intValue);
  else if (field->size > 0)
    sqlite3_bind_blob(stmt, index, field->data, field->size, SQLITE_TRANSIENT);
  else
    sqlite3_bind_zeroblob(stmt, index, 0);  // a null pointer would bind NULL
}

struct ReadField {
  const char *name;  // the definition's spelling
  int type;
};

}  // namespace

// The database and its journal stay in the folder the path names now (the
// save folder this copy locked, wherever it goes later), as every other file
// of the file layer does.
int PlatStoreOpen(const char *path, PLATONLINESTORE **out) {
  *out = nullptr;
  if (!path || !*path)
    return PLATONLINE_ERR_ARGS;
  char pinned[PLATPATH_MAX];
  const char *vfs = PinnedVfs();
  // The folder handle belongs to this function until a store takes it over, so each failure after
  // this point closes it.
  const int folder = vfs ? PlatFsPinName(path, pinned, sizeof pinned) : -1;
  if (folder < 0)
    return PLATONLINE_ERR_DATABASE;
  sqlite3 *db = nullptr;
  if (sqlite3_open_v2(pinned, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs) != SQLITE_OK) {
    // SQLite usually gives back a handle even when opening fails, and that handle has to be closed
    // too; closing null does nothing.
    sqlite3_close(db);
    PlatFsClose(folder);
    return PLATONLINE_ERR_DATABASE;
  }
  // Waits up to 1000 milliseconds for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(db, 1000);
  // A file of foreign tables is rolled back untouched.
  bool ok = CheckIntegrity(db) && Exec(db, "BEGIN");
  // The schema is tested after the missing tables are made but before the commit, so a refused
  // file also loses the tables just added.
  if (ok && CreateSchema(db) && CheckSchema(db) && Exec(db, "COMMIT")) {
    *out = new PLATONLINESTORE{db, folder};
    return PLATONLINE_OK;
  }
  // ok means that BEGIN succeeded, so there is a transaction to end.
  if (ok)
    Exec(db, "ROLLBACK");
  sqlite3_close(db);
  PlatFsClose(folder);
  return PLATONLINE_ERR_DATABASE;
}
void PlatStoreClose(PLATONLINESTORE *store) {
  if (!store)
    return;
  sqlite3_close(store->db);
  PlatFsClose(store->folder);
  delete store;
}

// Namespace, partner, nick and email together identify an account, so the same nick with another
// email makes a new one. The first login creates the account with the given password, and later
// ones must match it. The iterations argument matters only for a new account; an existing hash
// brings its own count.
int PlatStoreLogin(PLATONLINESTORE *store, int namespaceId, int partnerId, const char *nick,
                   const char *email, const char *password, uint32_t iterations, int *profileId) {
  Stmt find = Prepare(store->db,
                      "SELECT profileId, salt, hash, iterations FROM accounts"
                      " WHERE namespaceId = ?1 AND partnerId = ?2 AND nick = ?3 AND email = ?4");
  Stmt add = Prepare(store->db,
                     "INSERT INTO accounts(namespaceId, partnerId, nick, email, salt, hash, iterations)"
                     " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  if (!find || !add)
    return PLATONLINE_ERR_DATABASE;
  // Both statements number these four parameters alike, so one loop binds them both.
  for (sqlite3_stmt *stmt : {find.get(), add.get()}) {
    sqlite3_bind_int(stmt, 1, namespaceId);
    sqlite3_bind_int(stmt, 2, partnerId);
    BindText(stmt, 3, nick);
    BindText(stmt, 4, email);
  }
  int result = CheckOrAddSecret(store->db, find.get(), add.get(), password, iterations, profileId);
  // An id of 0 after success means the account already existed. The find statement still stands on
  // its row, so the id can be read from column 0.
  if (result == PLATONLINE_OK && *profileId == 0) {
    sqlite3_int64 id = sqlite3_column_int64(find.get(), 0);
    if (id < 1 || id > INT32_MAX)
      return PLATONLINE_ERR_DATABASE;
    *profileId = (int)id;
  }
  return result;
}

// The first check of a gameId registers it with this service name and secret. Later checks must
// match both. gameId is the table's row id, so StepInsert refuses to register one below 1.
int PlatStoreCheckGame(PLATONLINESTORE *store, const char *serviceName, int gameId,
                       const char *secretKey, uint32_t iterations) {
  Stmt find = Prepare(store->db, "SELECT serviceName, salt, hash, iterations FROM games WHERE gameId = ?1");
  Stmt add = Prepare(store->db,
                     "INSERT INTO games(gameId, serviceName, salt, hash, iterations)"
                     " VALUES(?1, ?2, ?3, ?4, ?5)");
  if (!find || !add)
    return PLATONLINE_ERR_DATABASE;
  sqlite3_bind_int(find.get(), 1, gameId);
  sqlite3_bind_int(add.get(), 1, gameId);
  BindText(add.get(), 2, serviceName);
  int newId = 0;
  int result = CheckOrAddSecret(store->db, find.get(), add.get(), secretKey, iterations, &newId);
  if (result == PLATONLINE_OK && newId == 0) {
    const char *name = (const char *)sqlite3_column_text(find.get(), 0);
    if (!name || strcmp(name, serviceName) != 0)
      result = PLATONLINE_ERR_AUTH;
  }
  // The shared path reports a wrong secret as a failed login; for a game it becomes the same error
  // as a wrong service name.
  return result == PLATONLINE_ERR_LOGIN ? PLATONLINE_ERR_AUTH : result;
}

int PlatStoreCreate(PLATONLINESTORE *store, int gameId, int ownerId, const char *tableName,
                    const PLATONLINEFIELD *fields, int numFields, int *recordId) {
  const TableDef *table = FindTable(tableName);
  if (!table || CheckWriteFields(table, fields, numFields) != PLATONLINE_OK)
    return PLATONLINE_ERR_QUERY;
  // With fields score and data this builds INSERT INTO "rec_Leaderboard"(gameId, ownerId, "score",
  // "data") VALUES(?, ?, ?, ?). The game and owner take parameters 1 and 2, so field i is bound at
  // 3 + i.
  std::string sql = "INSERT INTO " + RecordTable(table) + "(gameId, ownerId";
  std::string values = ") VALUES(?, ?";
  for (int i = 0; i < numFields; ++i) {
    sql += ", " + Quote(FindColumn(table, fields[i].name)->name);
    values += ", ?";
  }
  Stmt add = Prepare(store->db, sql + values + ")");
  if (!add)
    return PLATONLINE_ERR_DATABASE;
  sqlite3_bind_int(add.get(), 1, gameId);
  sqlite3_bind_int(add.get(), 2, ownerId);
  for (int i = 0; i < numFields; ++i)
    BindField(add.get(), 3 + i, &fields[i]);
  return StepInsert(store->db, add.get(), recordId);
}

int PlatStoreUpdate(PLATONLINESTORE *store, int gameId, int ownerId, const char *tableName,
                    int recordId, const PLATONLINEFIELD *fields, int numFields) {
  const TableDef *table = FindTable(tableName);
  if (!table || numFields < 1 || CheckWriteFields(table, fields, numFields) != PLATONLINE_OK)
    return PLATONLINE_ERR_QUERY;
  std::string sql = "UPDATE " + RecordTable(table) + " SET ";
  for (int i = 0; i < numFields; ++i)
    sql += (i ? ", " : "") + Quote(FindColumn(table, fields[i].name)->name) + " = ?";
  // Another game's or owner's record does not match, so the caller gets the same
  // PLATONLINE_ERR_NOT_FOUND as for an id that does not exist. With two fields, the values take
  // parameters 1 and 2, and the three ids here take 3, 4 and 5.
  Stmt update = Prepare(store->db, sql + " WHERE recordId = ? AND gameId = ? AND ownerId = ?");
  if (!update)
    return PLATONLINE_ERR_DATABASE;
  for (int i = 0; i < numFields; ++i)
    BindField(update.get(), 1 + i, &fields[i]);
  sqlite3_bind_int(update.get(), numFields + 1, recordId);
  sqlite3_bind_int(update.get(), numFields + 2, gameId);
  sqlite3_bind_int(update.get(), numFields + 3, ownerId);
  if (sqlite3_step(update.get()) != SQLITE_DONE)
    return PLATONLINE_ERR_DATABASE;
  // SQLite counts the rows matched, so writing the values a record already has still succeeds.
  return sqlite3_changes(store->db) > 0 ? PLATONLINE_OK : PLATONLINE_ERR_NOT_FOUND;
}

int PlatStoreSearch(PLATONLINESTORE *store, int gameId, const PLATONLINESEARCH *search,
                    PLATSTORERECORDS *out) {
  *out = PLATSTORERECORDS();
  const TableDef *table = FindTable(search->table);
  // At least one field is also what keeps the modulo by reads.size() at the end from dividing by
  // zero.
  if (!table || search->numFields < 1)
    return PLATONLINE_ERR_QUERY;

  // The names a filter or sort may use: the two ids and the table's integer columns, not its
  // binary ones. The parsers get no count, so the null entry ends the list.
  std::vector<const char *> allowed = {kRecordId, kOwnerId};
  for (int i = 0; i < table->numColumns; ++i)
    if (table->columns[i].type == PLATONLINE_FIELD_INT)
      allowed.push_back(table->columns[i].name);
  allowed.push_back(nullptr);

  std::vector<ReadField> reads;
  for (int i = 0; i < search->numFields; ++i) {
    const char *name = search->fields[i];
    const Column *column = FindColumn(table, name);
    const char *system = nullptr;
    for (const char *s : {kRecordId, kOwnerId, kRow})
      if (strcmp(name, s) == 0)
        system = s;
    if (column)
      reads.push_back({column->name, column->type});
    else if (system)
      reads.push_back({system, PLATONLINE_FIELD_INT});
    else
      return PLATONLINE_ERR_QUERY;
  }

  PLATFILTERSQL filter, target;
  std::string sort;
  // A target text that parses to no condition is refused below, as it would leave the EXISTS
  // clause without one.
  bool hasTarget = search->targetFilter && *search->targetFilter;
  if (PlatFilterParse(search->filter, allowed.data(), &filter) != 0 ||
      PlatFilterParse(search->targetFilter, allowed.data(), &target) != 0 ||
      PlatSortParse(search->sort, allowed.data(), &sort) != 0 || (hasTarget && target.sql.empty()))
    return PLATONLINE_ERR_QUERY;

  // Ranking happens inside ranked, after the game and filter conditions, so row counts from 1
  // among the matching records only. recordId comes last in the order to break ties, which keeps
  // ranks and pages stable between equal sort values.
  std::string sql = "WITH ranked AS (SELECT recordId, ownerId";
  for (int i = 0; i < table->numColumns; ++i)
    sql += ", " + Quote(table->columns[i].name);
  sql += ", ROW_NUMBER() OVER (ORDER BY " + (sort.empty() ? "" : sort + ", ") +
         "recordId ASC) AS \"row\" FROM " + RecordTable(table) + " WHERE gameId = ?";
  if (!filter.sql.empty())
    sql += " AND " + filter.sql;
  sql += ") SELECT ";
  for (size_t i = 0; i < reads.size(); ++i)
    sql += (i ? ", " : "") + Quote(reads[i].name);
  sql += " FROM ranked";
  // Keeps the rows within surroundingRecords of a target: a target at row 10 with 2 gives rows 8
  // to 12, and one at row 1 gives 1 to 3. EXISTS returns a row once even when two targets' ranges
  // overlap. Targets are looked up in ranked, so one that the filter drops brings no neighbours.
  if (hasTarget)
    sql += " WHERE EXISTS (SELECT 1 FROM ranked AS t WHERE " + target.sql +
           " AND ranked.\"row\" BETWEEN t.\"row\" - ? AND t.\"row\" + ?)";
  sql += " ORDER BY \"row\" LIMIT ? OFFSET ?";

  Stmt query = Prepare(store->db, sql);
  if (!query)
    return PLATONLINE_ERR_DATABASE;
  // Values must be bound in the order their question marks appear in the text. With two filter
  // values and one target value, the game is 1, the filter 2 and 3, the target 4, the surrounding
  // counts 5 and 6, the limit 7 and the offset 8.
  int index = 1;
  sqlite3_bind_int(query.get(), index++, gameId);
  for (int64_t v : filter.values)
    sqlite3_bind_int64(query.get(), index++, v);
  if (hasTarget) {
    for (int64_t v : target.values)
      sqlite3_bind_int64(query.get(), index++, v);
    sqlite3_bind_int(query.get(), index++, search->surroundingRecords);
    sqlite3_bind_int(query.get(), index++, search->surroundingRecords);
  }
  sqlite3_bind_int(query.get(), index++, search->maxRecords);
  sqlite3_bind_int(query.get(), index++, search->offset);

  PLATSTORERECORDS &found = *out;
  for (const ReadField &r : reads)
    found.names.push_back(r.name);
  int rc;
  while ((rc = sqlite3_step(query.get())) == SQLITE_ROW) {
    for (size_t i = 0; i < reads.size(); ++i) {
      PLATONLINEFIELD field = {nullptr, reads[i].type, 0, nullptr, 0};
      // Asked before the value is read, since SQLite leaves the type undefined once a read has
      // converted the value.
      int stored = sqlite3_column_type(query.get(), (int)i);
      if (reads[i].type == PLATONLINE_FIELD_INT) {
        sqlite3_int64 value = sqlite3_column_int64(query.get(), (int)i);
        // SQLite integers have 64 bits and the field only 32, so a value that does not fit ends
        // the search instead of being cut short.
        if (stored != SQLITE_INTEGER || value < INT32_MIN || value > INT32_MAX)
          return PLATONLINE_ERR_DATABASE;
        field.intValue = (int32_t)value;
      } else {
        const uint8_t *bytes = (const uint8_t *)sqlite3_column_blob(query.get(), (int)i);
        int size = sqlite3_column_bytes(query.get(), (int)i);
        if (stored != SQLITE_BLOB || size > PLATONLINE_BINARY_MAX || (size > 0 && !bytes))
          return PLATONLINE_ERR_DATABASE;
        // Empty blobs get an entry too, so that nextBytes stays in step with the binary fields
        // later on.
        found.bytes.emplace_back();
        if (size > 0)
          found.bytes.back().assign(bytes, bytes + size);
        field.size = size;
      }
      found.fields.push_back(field);
    }
  }
  if (rc != SQLITE_DONE)
    return PLATONLINE_ERR_DATABASE;

  // Point the fields at the bytes and names now that no vector grows.
  size_t nextBytes = 0;
  // fields holds all records end to end. With three fields per record and two records, indexes 0
  // and 3 start a record and i % 3 picks the name. The pointers lead into out's own vectors, so
  // those must not grow or be changed while the records are in use.
  for (size_t i = 0; i < found.fields.size(); ++i) {
    PLATONLINEFIELD &field = found.fields[i];
    field.name = found.names[i % reads.size()].c_str();
    if (field.type == PLATONLINE_FIELD_BINARY)
      field.data = found.bytes[nextBytes++].data();
    if (i % reads.size() == 0)
      found.records.push_back(&field);
  }
  return PLATONLINE_OK;
}
