// Record fields: the keys, types, defaults and places of the values of one
// data-table record kind, so that a record is reset to its defaults, read from
// a section of the cached text-configuration file (SlCfg), shown as text and
// logged. Each kind has one constant table.
//
// A localised field is read from key + "." + the current language's code
// (LocGetLanguageCode) only; the plain key is not read for it. A missing key
// or section gives the field's default.
// Texts are cut to their field (terminator kept) with a log line; 16-bit texts
// widen each byte of the file to one character.
#pragma once

#include <cstddef>
#include <cstdint>

enum {
  RF_INT,      // int32_t: decimal, or hexadecimal after "0x"
  RF_FLOAT,    // float
  RF_BOOL,     // bool: false when the text begins "0", "f" or "F"
  RF_STRING,   // char[length]
  RF_WSTRING,  // char16_t[length]
  RF_VECTOR3,  // three floats separated by blanks, each defaulting to defFloat
};

// Numbers read from a file are clamped to their field's range with a log
// line (a float that is not a number takes its default): the rules add,
// multiply and index with them. Fields without a range of their own keep
// within +-RF_INT_LIMIT and +-RF_FLOAT_LIMIT.
enum { RF_INT_LIMIT = 100000000 };
constexpr double RF_FLOAT_LIMIT = 1.0e6;

struct RECFIELD {
  const char *key;
  uint8_t type;
  bool localised;
  uint16_t length;  // texts: characters held, terminator included
  uint32_t offset;
  int32_t defInt;    // integers and booleans
  float defFloat;    // floats and each vector component; texts default to empty
  double low, high;  // integers, floats and vector components
};

struct RECTABLE {
  const char *name;
  const RECFIELD *field;
  int count;
};

// Table builders. Records with virtual operations are single-inheritance
// classes whose member offsets are fixed, so offsetof is sound for them; the
// including file switches -Winvalid-offsetof off for its table.
#define RF_IR(T, key, m, d, lo, hi) {key, RF_INT, false, 0, (uint32_t)offsetof(T, m), (d), 0.0f, (lo), (hi)}
#define RF_I(T, key, m, d) RF_IR(T, key, m, d, -RF_INT_LIMIT, RF_INT_LIMIT)
#define RF_B(T, key, m, d) {key, RF_BOOL, false, 0, (uint32_t)offsetof(T, m), (d), 0.0f, 0, 1}
#define RF_FR(T, key, m, d, lo, hi) {key, RF_FLOAT, false, 0, (uint32_t)offsetof(T, m), 0, (d), (lo), (hi)}
#define RF_F(T, key, m, d) RF_FR(T, key, m, d, -RF_FLOAT_LIMIT, RF_FLOAT_LIMIT)
#define RF_V(T, key, m) \
  {key, RF_VECTOR3, false, 0, (uint32_t)offsetof(T, m), 0, 0.0f, -RF_FLOAT_LIMIT, RF_FLOAT_LIMIT}
#define RF_S(T, key, m) \
  {key, RF_STRING, false, (uint16_t)sizeof(((T *)nullptr)->m), (uint32_t)offsetof(T, m), 0, 0.0f, 0, 0}
#define RF_W(T, key, m, loc)                                                                        \
  {key, RF_WSTRING, loc, (uint16_t)(sizeof(((T *)nullptr)->m) / sizeof(char16_t)), (uint32_t)offsetof(T, m), \
   0, 0.0f, 0, 0}
#define RF_COUNT(a) ((int)(sizeof(a) / sizeof((a)[0])))

void RecordSetDefaults(const RECTABLE *table, void *record);
// Selects section in the cached file and reads every field (defaults for what
// is missing); -1 with all defaults and a log line naming fileName when the
// section is missing.
int RecordReadSection(const RECTABLE *table, void *record, const char *section, const char *fileName);

// The key a field is read from ("name.eng" for a localised "name"), in out.
void RecordFieldKey(const RECFIELD *field, char *out, int outSize);
// A field's value in its text form: integers decimal, floats "%f" without the
// trailing zeros beyond one decimal, booleans "TRUE"/"FALSE", vectors
// "x y z", 16-bit texts narrowed (characters above 255 become "?").
void RecordFieldToText(const RECFIELD *field, const void *record, char *out, int outSize);

// Logs the table's name and every field of the record, one line each.
void RecordDump(const RECTABLE *table, const void *record);
