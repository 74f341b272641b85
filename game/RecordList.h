// Record lists: the records of one data table, shared by every holder of the
// kind and counted. A table is a kind section holding the record count under
// its count key, then one section per record named kind + "%03i".
//
// Acquire hands out the kind's shared list (one more reference) or reads it
// from the file. A file that cannot be read, lacks the kind section or has no
// positive count gives a fallback list of one record of defaults: it is not
// the shared list (the next Acquire tries the file again) but carries its own
// count, so that every holder gives back what it got with Release.
// Counts above RECORD_LIST_MAX are cut with a log line; a record whose section
// is missing keeps its defaults. Window thread only.
#pragma once

#include <cstdio>
#include <new>
#include <string>

#include "Src/SlCfg.h"
#include "Src/SlFile.h"
#include "Src/SlLog.h"
#include "game/RecordFields.h"

enum { RECORD_LIST_MAX = 4096 };

struct RECORDKIND {
  const char *section;   // "Weapon"
  const char *countKey;  // "numWeapons"
  const RECTABLE *table;
  bool csvQuoted;  // every value of a CSV line in double quotes
};

// Rec: the record class; Self: the list class, which defines
// `static const RECORDKIND kKind`.
template <class Rec, class Self>
class RECORDLIST {
public:
  static Self *Acquire(const char *path);
  // Re-reads the shared list's records from path (no more than it holds): 0,
  // or -1 when this is not the shared list, the file or kind section is
  // missing, or the count is not positive (the list then yields no records).
  int Reload(const char *path);
  // Gives back one reference; the last one destroys the list and its records.
  void Release();

  Rec *GetItem(int index) const { return index >= 0 && index < count ? &items[index] : nullptr; }
  int GetCount() const { return count; }
  int IndexOf(const Rec *record) const;
  void DumpAll() const;
  // Header line of the keys, then one line per record; 0, or -1 when the
  // file cannot be written.
  int WriteCsv(const char *path) const;

protected:
  RECORDLIST() = default;
  ~RECORDLIST() { delete[] items; }
  RECORDLIST(const RECORDLIST &) = delete;
  RECORDLIST &operator=(const RECORDLIST &) = delete;

private:
  static Self *Create(int capacity);
  static int ReadCount(const char *path);
  void ReadRecords(const char *path, int n);

  static inline Self *shared = nullptr;
  Rec *items = nullptr;
  int capacity = 0;
  int count = 0;
  int references = 0;
};

template <class Rec, class Self>
Self *RECORDLIST<Rec, Self>::Create(int n) {
  Self *list = new (std::nothrow) Self;
  if (!list)
    return nullptr;
  list->items = new (std::nothrow) Rec[n];
  if (!list->items) {
    delete list;
    return nullptr;
  }
  list->capacity = list->count = n;
  list->references = 1;
  return list;
}

// The count of the table in the cached file, or 0 when the kind section is
// missing; the caller has opened the file.
template <class Rec, class Self>
int RECORDLIST<Rec, Self>::ReadCount(const char *path) {
  const RECORDKIND &kind = Self::kKind;
  if (SlCfgFindSection(kind.section) != 0)
    return 0;
  int32_t n = 0;
  SlCfgGetInt(&n, kind.countKey, 0);
  if (n > RECORD_LIST_MAX) {
    SlLog(SLLOG_LOAD, "%s: %s=%d is more than %d records, cut\n", path, kind.countKey, (int)n, RECORD_LIST_MAX);
    n = RECORD_LIST_MAX;
  }
  return n;
}

template <class Rec, class Self>
void RECORDLIST<Rec, Self>::ReadRecords(const char *path, int n) {
  const RECORDKIND &kind = Self::kKind;
  char section[64];
  for (int i = 0; i < n; ++i) {
    snprintf(section, sizeof section, "%s%03i", kind.section, i);
    RecordReadSection(kind.table, &items[i], section, path);
  }
}

template <class Rec, class Self>
Self *RECORDLIST<Rec, Self>::Acquire(const char *path) {
  if (shared) {
    shared->references++;
    return shared;
  }
  int opened = SlCfgOpen(path);
  int n = opened < 0 ? 0 : ReadCount(path);
  Self *list = Create(n > 0 ? n : 1);
  if (list && n > 0) {
    list->ReadRecords(path, n);
    shared = list;
  }
  if (opened == 0)
    SlCfgClose();
  return list;
}

template <class Rec, class Self>
int RECORDLIST<Rec, Self>::Reload(const char *path) {
  if (this != shared)
    return -1;
  int opened = SlCfgOpen(path);
  if (opened < 0)
    return -1;
  int result = -1;
  if (SlCfgFindSection(Self::kKind.section) == 0) {
    int n = ReadCount(path);
    count = n <= 0 ? 0 : n < capacity ? n : capacity;
    ReadRecords(path, count);
    result = n > 0 ? 0 : -1;
  }
  if (opened == 0)
    SlCfgClose();
  return result;
}

template <class Rec, class Self>
void RECORDLIST<Rec, Self>::Release() {
  if (references <= 0 || --references > 0)
    return;
  if (shared == this)
    shared = nullptr;
  delete static_cast<Self *>(this);
}

template <class Rec, class Self>
int RECORDLIST<Rec, Self>::IndexOf(const Rec *record) const {
  for (int i = 0; i < count; ++i)
    if (&items[i] == record)
      return i;
  return -1;
}

template <class Rec, class Self>
void RECORDLIST<Rec, Self>::DumpAll() const {
  for (int i = 0; i < count; ++i)
    RecordDump(Self::kKind.table, &items[i]);
}

template <class Rec, class Self>
int RECORDLIST<Rec, Self>::WriteCsv(const char *path) const {
  const RECORDKIND &kind = Self::kKind;
  const RECTABLE *table = kind.table;
  const char *quote = kind.csvQuoted ? "\"" : "";
  std::string text;
  for (int f = 0; f < table->count; ++f)
    text.append(table->field[f].key).append(",");
  text.append("\n");
  char value[SL_CFG_VALUE_MAX];
  for (int i = 0; i < count; ++i) {
    for (int f = 0; f < table->count; ++f) {
      RecordFieldToText(&table->field[f], &items[i], value, sizeof value);
      text.append(quote).append(value).append(quote).append(",");
    }
    text.append("\n");
  }
  int file = SlFileOpen(path, 1);
  if (file < 0)
    return -1;
  int written = SlFileWrite(file, text.data(), (int)text.size());
  SlFileClose(file);
  return written == (int)text.size() ? 0 : -1;
}
