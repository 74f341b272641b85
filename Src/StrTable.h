// Localised string tables: UTF-16 strings addressed by id, one ".dat" file
// per language, and the developer functions that build a table and the
// matching header of string ids from comma-separated text.
//
// ".dat" (little-endian): count (int32); count entries (uint32): byte offset
// of string i from the start of the string area; the string area: the
// strings in id order, UTF-16LE, each ended by a 16-bit zero. No magic, no
// version. In memory the block stays exactly as the file, so it is saved as
// it is; the entries' addresses (which a 32-bit entry cannot hold here) are
// kept beside it. A file whose count or offsets point outside it, or whose
// string area does not end with a terminator, is refused.
//
// Comma-separated source: the first line names the columns (an id column,
// then one column per language name, matched without regard to case); each
// further line whose id is neither empty nor begins with "//" is one string,
// its id the 0-based number of such lines. The text is Latin-1: each byte
// becomes the UTF-16 code unit of the same value. Texts are cut to 2048
// characters (with a warning).
#pragma once

#include <cstddef>
#include <cstdint>

class CSVREADER;

enum {
  STRTABLE_MAXTEXT = 2048,
  STRTABLE_ERR_FILE = -1,
  STRTABLE_ERR_ID = -2,
};

class STRTABLE {
public:
  // An empty table; the newest table is the current one.
  STRTABLE();
  ~STRTABLE();
  STRTABLE(const STRTABLE &) = delete;
  STRTABLE &operator=(const STRTABLE &) = delete;

  void Clear();
  // Number of strings, or 0 for a missing, empty or damaged file (table empty).
  int Load(const char *path);
  int LoadFromMemory(const void *data, size_t size);
  // String id, or "---" for an id outside 0..count-1.
  const char16_t *GetString(int id) const;
  int GetCount() const { return count; }
  // Every string becomes "---"; the count stays.
  void FillMissing();
  // 0, or -1 when the file could not be written (the old one is kept).
  int Save(const char *path) const;
  // Turns every entry from its offset into the address of its string (done
  // by every load and compile), and back: while the entries are offsets,
  // GetString answers "---".
  void Relocate();
  void Unrelocate();

  // Builds the table from the named column; -1 when the text cannot be read
  // or the table would not fit a ".dat" file. A language missing from the
  // first line gives empty strings.
  int CompileCsv(const char *csvPath, const char *language);
  int CompileCsvText(CSVREADER &csv, const char *language);
  // Writes "enum { STR_<id>, ..., STR_NUM = n };" for the same text (ids with
  // trailing blanks trimmed): 0, STRTABLE_ERR_FILE when a file cannot be read
  // or written, STRTABLE_ERR_ID (nothing written, a warning names it) for an id
  // that is not letters, digits and '_', is "NUM" or is used twice.
  static int WriteHeader(const char *csvPath, const char *headerPath);

  static STRTABLE *GetCurrent();

private:
  int Adopt(uint8_t *data, size_t size);

  int32_t count;
  uint32_t fileSize;
  uint8_t *block;
  const char16_t **addresses;  // count entries; null while unrelocated
};

// Column of a language in the first line of csv: 0 and its index, or -1 and
// the number of fields of that line. Rewinds.
int StrTableFindColumn(CSVREADER &csv, const char *language, int *column);

// String id of the current table; "---" without one.
const char16_t *LocGetString(int id);
