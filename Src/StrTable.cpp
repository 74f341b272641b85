/*
 * Keeps one language's strings as a single block in the file's layout, with a separate array of
 * pointers into it. Load, LoadFromMemory and FillMissing hand a heap block to Adopt, which checks
 * it, takes it over and calls Relocate; CompileCsvText builds its block itself and relocates it
 * directly. CompileCsvText and WriteHeader both read lines through StrReadLine, so the ids in the
 * header number the same lines as the table's entries. LocGetString goes through gStrCurrent,
 * which each constructor sets.
 */
#include "Src/StrTable.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "Src/CsvReader.h"
#include "platform/sys/PlatFs.h"
#include "Src/SlFile.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"

// The table is used in place: its UTF-16LE strings are read as char16_t.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "string tables are little-endian");

enum { STR_MAXID = 256 };

static STRTABLE *gStrCurrent;
static const char16_t kStrMissing[] = u"---";

static uint32_t StrGetU32(const uint8_t *p) {
  uint32_t v;
  memcpy(&v, p, 4);
  return v;
}

static void StrPutU32(uint8_t *p, uint32_t v) { memcpy(p, &v, 4); }

STRTABLE::STRTABLE() : count(0), fileSize(0), block(nullptr), addresses(nullptr) { gStrCurrent = this; }

STRTABLE::~STRTABLE() {
  Clear();
  // An older table is not made current again; LocGetString answers "---" until another table is
  // constructed.
  if (gStrCurrent == this)
    gStrCurrent = nullptr;
}

STRTABLE *STRTABLE::GetCurrent() { return gStrCurrent; }

void STRTABLE::Clear() {
  // The addresses point into block, so they go before it does.
  Unrelocate();
  SlFree(block);
  block = nullptr;
  count = 0;
  fileSize = 0;
}

// Takes ownership of data when it is a sound table; frees it otherwise.
int STRTABLE::Adopt(uint8_t *data, size_t size) {
  // The old table goes first, so refused data leaves this one empty; data must not be the table's
  // own block.
  Clear();
  bool sound = size >= 4 && size <= INT_MAX;
  int32_t n = 0;
  if (sound) {
    memcpy(&n, data, 4);
    // The 64-bit product cannot overflow for a huge count. Three strings need at least 4 + 12 = 16
    // bytes.
    sound = n >= 0 && 4 + 4 * (uint64_t)n <= size;
  }
  size_t areaStart = sound ? 4 + 4 * (size_t)n : 0;
  size_t area = size - areaStart;
  if (sound && n > 0) {
    // A zero unit at the very end means that a string starting at any even offset inside the area
    // ends within the block, so no per-string scan is needed.
    sound = area >= 2 && area % 2 == 0 && data[size - 1] == 0 && data[size - 2] == 0;
    for (int32_t i = 0; sound && i < n; i++) {
      uint32_t offset = StrGetU32(data + 4 + 4 * (size_t)i);
      sound = offset % 2 == 0 && offset < area;
    }
  }
  if (!sound) {
    SlFree(data);
    return -1;
  }
  block = data;
  count = n;
  fileSize = (uint32_t)size;
  Relocate();
  return 0;
}

void STRTABLE::Relocate() {
  if (addresses || !block || count == 0)
    return;
  addresses = (const char16_t **)SlMalloc(sizeof *addresses * (size_t)count);
  // Without the array the count stays, but GetString answers "---" for every id.
  if (!addresses)
    return;
  const uint8_t *area = block + 4 + 4 * (size_t)count;
  for (int32_t i = 0; i < count; i++)
    addresses[i] = (const char16_t *)(const void *)(area + StrGetU32(block + 4 + 4 * (size_t)i));
}

void STRTABLE::Unrelocate() {
  SlFree(addresses);
  addresses = nullptr;
}

int STRTABLE::Load(const char *path) {
  Clear();
  void *data = nullptr;
  int size = SlLoadFile(&data, path, 0);
  if (size <= 0) {
    SlFree(data);
    return 0;
  }
  // A refused table leaves count at 0, so the return below also serves the failure case.
  if (Adopt((uint8_t *)data, (size_t)size) != 0)
    SlLog(SLLOG_ERROR, "(WARN) STRTABLE::Load(%s): damaged string table\n", path);
  return count;
}

int STRTABLE::LoadFromMemory(const void *data, size_t size) {
  Clear();
  if (size == 0)
    return 0;
  uint8_t *copy = (uint8_t *)SlMalloc(size);
  if (!copy)
    return 0;
  // Adopt frees or keeps what it is given, so it gets a copy and the caller's buffer stays the
  // caller's.
  memcpy(copy, data, size);
  Adopt(copy, size);
  return count;
}

const char16_t *STRTABLE::GetString(int id) const {
  if (id < 0 || id >= count || !addresses)
    return kStrMissing;
  return addresses[id];
}

// The new block is complete before Adopt clears the old one, so a failed allocation leaves the
// table as it was. With 3 strings it takes 16 bytes of count and entries plus 8 for the text.
void STRTABLE::FillMissing() {
  // One shared "---" at offset 0 of the string area.
  const size_t entries = 4 + 4 * (size_t)count;
  uint8_t *data = (uint8_t *)SlMalloc(entries + sizeof kStrMissing);
  if (!data)
    return;
  StrPutU32(data, (uint32_t)count);
  memset(data + 4, 0, entries - 4);
  memcpy(data + entries, kStrMissing, sizeof kStrMissing);
  Adopt(data, entries + sizeof kStrMissing);
}

int STRTABLE::Save(const char *path) const {
  static const uint8_t kEmptyTable[4] = {0, 0, 0, 0};
  if (!block)
    return PlatFsWriteWhole(path, kEmptyTable, sizeof kEmptyTable);
  return PlatFsWriteWhole(path, block, fileSize);
}

static bool StrEqualNoCase(const char *a, const char *b) {
  for (; *a && *b; a++, b++) {
    char x = *a >= 'A' && *a <= 'Z' ? (char)(*a - 'A' + 'a') : *a;
    char y = *b >= 'A' && *b <= 'Z' ? (char)(*b - 'A' + 'a') : *b;
    if (x != y)
      return false;
  }
  return *a == *b;
}

int StrTableFindColumn(CSVREADER &csv, const char *language, int *column) {
  char field[STR_MAXID];
  csv.Rewind();
  for (int index = 0;; index++) {
    bool any = csv.ReadField(field, sizeof field);
    // Compared before the end test, so the last heading can match too.
    if (StrEqualNoCase(field, language)) {
      *column = index;
      return 0;
    }
    if (!any || csv.AtLineEnd()) {
      *column = index + 1;
      return -1;
    }
  }
}

// Reads one line: field 0 into id and field `column` (none when negative)
// into text, then passes the line end. True when the line makes a string.
static bool StrReadLine(CSVREADER &csv, int column, char *id, char *text, size_t textSize) {
  csv.ReadField(id, STR_MAXID);
  bool accepted = id[0] != 0 && strncmp(id, "//", 2) != 0;
  if (text)
    text[0] = 0;
  // Field 0 has already been read into id, so a match in the first column uses the id itself as
  // the text.
  if (accepted && text && column == 0)
    snprintf(text, textSize, "%s", id);
  if (accepted && text && column > 0) {
    // Starts at 1 because the id took field 0: column 3 skips fields 1 and 2.
    for (int i = 1; i < column; i++)
      csv.SkipField();
    csv.ReadField(text, textSize);
  }
  // Rejected lines are passed here too; the callers' loops rely on it to advance.
  csv.SkipLine();
  return accepted;
}

// Length of one accepted line's text, cut to the longest allowed text.
static size_t StrTextLength(const char *id, char *text, bool warn) {
  size_t length = strlen(text);
  if (length > STRTABLE_MAXTEXT) {
    if (warn)
      SlLog(SLLOG_ERROR, "(WARN) string %s: text longer than %i characters, cut\n", id,
            (int)STRTABLE_MAXTEXT);
    length = STRTABLE_MAXTEXT;
    text[length] = 0;
  }
  return length;
}

int STRTABLE::CompileCsvText(CSVREADER &csv, const char *language) {
  Clear();
  int column;
  // The result is not needed: for an unknown language column is the number of headings, one past
  // the last, where a line no longer than the first has no text.
  StrTableFindColumn(csv, language, &column);
  char id[STR_MAXID];
  char text[STRTABLE_MAXTEXT + 2];  // one more than allowed, to notice a cut

  // The first pass measures and the second writes. Both must accept the same lines and cut texts
  // alike, or the second would overrun the block; only the first warns, so a cut is logged once.
  uint64_t strings = 0, units = 0;
  csv.Rewind();
  csv.SkipLine();
  while (!csv.AtEnd()) {
    if (StrReadLine(csv, column, id, text, sizeof text)) {
      strings++;
      // The extra unit is the terminator. "OK" and an empty text make 3 + 1 = 4 units, so the size
      // is 4 + 8 + 8 = 20 bytes and the offsets are 0 and 6.
      units += StrTextLength(id, text, true) + 1;
    }
  }
  uint64_t size = 4 + 4 * strings + 2 * units;
  if (size > INT_MAX)
    return -1;
  uint8_t *data = (uint8_t *)SlMalloc((size_t)size);
  if (!data)
    return -1;

  StrPutU32(data, (uint32_t)strings);
  uint8_t *entry = data + 4;
  uint8_t *area = entry + 4 * strings;
  size_t offset = 0;
  csv.Rewind();
  csv.SkipLine();
  while (!csv.AtEnd()) {
    if (!StrReadLine(csv, column, id, text, sizeof text))
      continue;
    size_t length = StrTextLength(id, text, false);
    StrPutU32(entry, (uint32_t)offset);
    entry += 4;
    // Runs up to and including length, so the terminator is copied as well.
    for (size_t i = 0; i <= length; i++, offset += 2) {
      char16_t unit = (unsigned char)text[i];  // Latin-1: byte value = code unit
      memcpy(area + offset, &unit, 2);
    }
  }
  block = data;
  count = (int32_t)strings;
  fileSize = (uint32_t)size;
  // Needs block and count set first, as it returns early without them.
  Relocate();
  return 0;
}

int STRTABLE::CompileCsv(const char *csvPath, const char *language) {
  Clear();
  CSVREADER csv;
  if (!csv.Load(csvPath))
    return -1;
  return CompileCsvText(csv, language);
}

static void StrTrimBlanks(char *text) {
  size_t n = strlen(text);
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t'))
    text[--n] = 0;
}

// STR_ goes in front, so letters, digits and '_' in any order make a C name.
static bool StrIsIdName(const char *id) {
  // "NUM" would clash with the closing STR_NUM.
  if (!*id || !strcmp(id, "NUM"))
    return false;
  for (; *id; id++) {
    char c = *id;
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  }
  return true;
}

int STRTABLE::WriteHeader(const char *csvPath, const char *headerPath) {
  CSVREADER csv;
  if (!csv.Load(csvPath))
    return STRTABLE_ERR_FILE;
  std::set<std::string> seen;
  std::string out = "//--------------------\n// String ID values generated from ";
  out += csvPath;
  out += "\n\nenum\n    {\n";
  char id[STR_MAXID];
  int ids = 0;
  csv.SkipLine();
  while (!csv.AtEnd()) {
    if (!StrReadLine(csv, -1, id, nullptr, 0))
      continue;
    // Trimming comes after the line was accepted, so an id of blanks alone is refused below;
    // skipping it would shift the later ids against the compiled table.
    StrTrimBlanks(id);
    // insert reports false for a name already in the set, which catches duplicates.
    if (!StrIsIdName(id) || !seen.insert(id).second) {
      SlLog(SLLOG_ERROR, "(WARN) %s: string id \"%s\" is %s\n", csvPath, id,
            StrIsIdName(id) ? "used twice" : "not a name of letters, digits and _");
      return STRTABLE_ERR_ID;
    }
    out += "    STR_";
    out += id;
    out += ",\n";
    ids++;
  }
  out += "    STR_NUM = " + std::to_string(ids) + "\n    };\n";
  return PlatFsWriteWhole(headerPath, out.data(), out.size()) == 0 ? 0 : STRTABLE_ERR_FILE;
}

const char16_t *LocGetString(int id) {
  return gStrCurrent ? gStrCurrent->GetString(id) : kStrMissing;
}
