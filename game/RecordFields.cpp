/*
 * Moves values between configuration text and the typed members of a record by walking a constant
 * table of keys, types and byte offsets. Reading runs from RecordReadSection, which sets the
 * defaults and selects a section in SlCfg's cached file, through ParseValue, which cuts or clamps
 * the text found for a key, to Store, which writes the member. The selected section is state held
 * by SlCfg, so the selection must come before the lookups. RecordFieldToText goes the other way,
 * and RecordDump logs its result for each field.
 */
#include "game/RecordFields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Src/Loc.h"
#include "Src/SlCfg.h"
#include "Src/SlFile.h"
#include "Src/SlLog.h"
#include "Src/SlNumText.h"
#include "Src/SwNarrow.h"

// The record is addressed as raw bytes, so it must be of the type the table's offsets were taken
// from.
static void *FieldAt(const RECFIELD *field, void *record) { return (char *)record + field->offset; }
static const void *FieldAt(const RECFIELD *field, const void *record) {
  return (const char *)record + field->offset;
}

// Writes one value in the field's type: i for integers and booleans, f for
// floats and every vector component, text[0..length) padded with zeros.
static void Store(const RECFIELD *field, void *record, int32_t i, float f, const char *text, size_t length) {
  void *at = FieldAt(field, record);
  switch (field->type) {
  case RF_INT:
    *(int32_t *)at = i;
    break;
  case RF_FLOAT:
    *(float *)at = f;
    break;
  case RF_BOOL:
    *(bool *)at = i != 0;
    break;
  case RF_STRING:
    // Needs length <= field->length, or the padding size below would wrap around. Callers pass 0
    // or at most field->length - 1, so at least one zero ends the text: 3 characters in a field of
    // 16 are followed by 13 zeros.
    memcpy(at, text, length);
    memset((char *)at + length, 0, field->length - length);
    break;
  case RF_WSTRING: {
    char16_t *out = (char16_t *)at;
    // The cast to unsigned char keeps bytes above 127 from sign-extending where char is signed:
    // 0xE9 becomes 0x00E9, not 0xFFE9.
    for (size_t c = 0; c < field->length; ++c)
      out[c] = c < length ? (char16_t)(unsigned char)text[c] : 0;
    break;
  }
  case RF_VECTOR3:
    for (int c = 0; c < 3; ++c)
      ((float *)at)[c] = f;
    break;
  }
}

// The empty text turns a text field into all zeros.
static void SetDefault(const RECFIELD *field, void *record) {
  Store(field, record, field->defInt, field->defFloat, "", 0);
}

// Only members listed in the table are written; the rest of the record keeps its contents.
void RecordSetDefaults(const RECTABLE *table, void *record) {
  for (int i = 0; i < table->count; ++i)
    SetDefault(&table->field[i], record);
}

void RecordFieldKey(const RECFIELD *field, char *out, int outSize) {
  if (field->localised)
    snprintf(out, outSize, "%s.%s", field->key, LocGetLanguageCode());
  else
    snprintf(out, outSize, "%s", field->key);
}

static int32_t ParseInt(const char *text) {
  // The prefix must open the text: "-0x10" goes to the decimal reader.
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    return SlParseHex(text);
  return SlTextToInt(text);
}

// Reads up to three blank-separated numbers; the ones missing keep their value.
static void ParseVector(const char *text, double *out) {
  // A word takes one component whatever it holds, since the skip goes to the next blank and not to
  // where the number ended. "1,2,3" is thus a single word, and "1 2" leaves out[2] alone.
  for (int i = 0; i < 3; ++i) {
    while (*text == ' ' || *text == '\t')
      ++text;
    if (!*text)
      return;
    out[i] = SlTextToDouble(text);
    while (*text && *text != ' ' && *text != '\t')
      ++text;
  }
}

// A number inside the field's range; a value that is not a number gives
// fallback. Logs what it changed.
static double InRange(const RECFIELD *field, double value, double fallback, const char *fileName,
                      const char *section) {
  // NaN is tested first because its comparisons are all false, so min and max would let it
  // through. With a range of 0 to 100, 250 becomes 100.
  double kept = std::isnan(value) ? fallback : std::min(std::max(value, field->low), field->high);
  if (!(kept == value))
    SlLog(SLLOG_LOAD, "%s [%s]: %s=%g is outside [%g, %g], %g taken\n", fileName, section, field->key, value,
          field->low, field->high, kept);
  return kept;
}

static void ParseValue(const RECFIELD *field, void *record, const char *value, const char *fileName,
                       const char *section) {
  size_t length = strlen(value);
  if ((field->type == RF_STRING || field->type == RF_WSTRING) && length >= field->length) {
    SlLog(SLLOG_LOAD, "%s [%s]: %s is longer than %d characters, cut\n", fileName, section, field->key,
          field->length - 1);
    length = field->length - 1;
  }
  bool isFalse = value[0] == '0' || value[0] == 'f' || value[0] == 'F';
  int32_t i = field->type == RF_BOOL ? !isFalse : 0;
  float f = field->defFloat;
  // A double holds every int32_t exactly, so the trip through InRange rounds nothing.
  if (field->type == RF_INT)
    i = (int32_t)InRange(field, ParseInt(value), field->defInt, fileName, section);
  else if (field->type == RF_FLOAT)
    f = (float)InRange(field, SlTextToDouble(value), field->defFloat, fileName, section);
  Store(field, record, i, f, value, length);
  // Store has just put defFloat in all three components, so "1 2" gives 1, 2 and defFloat.
  if (field->type == RF_VECTOR3) {
    float *v = (float *)FieldAt(field, record);
    double read[3] = {v[0], v[1], v[2]};
    ParseVector(value, read);
    for (int c = 0; c < 3; ++c)
      v[c] = (float)InRange(field, read[c], field->defFloat, fileName, section);
  }
}

int RecordReadSection(const RECTABLE *table, void *record, const char *section, const char *fileName) {
  // Done before the section is looked up, so that a failed return or a missing key still leaves
  // every listed field set.
  RecordSetDefaults(table, record);
  if (SlCfgFindSection(section) != 0) {
    SlLog(SLLOG_LOAD, "%s: section [%s] is missing, its record keeps the defaults\n", fileName, section);
    return -1;
  }
  // A key with its language suffix must fit in 63 characters; a longer one is cut and looked up in
  // that form.
  char key[64];
  char value[SL_CFG_VALUE_MAX];
  for (int i = 0; i < table->count; ++i) {
    const RECFIELD *field = &table->field[i];
    RecordFieldKey(field, key, sizeof key);
    if (SlCfgGetValue(key, value, sizeof value) == 0)
      ParseValue(field, record, value, fileName, section);
  }
  return 0;
}

static void FloatText(char *out, int outSize, float value) {
  SlFloatToText(out, outSize, value);
  SlTrimZeros(out);
}

void RecordFieldToText(const RECFIELD *field, const void *record, char *out, int outSize) {
  const void *at = FieldAt(field, record);
  // A type without a case below yields empty text; outSize must be at least 1.
  out[0] = 0;
  switch (field->type) {
  case RF_INT:
    snprintf(out, outSize, "%d", (int)*(const int32_t *)at);
    break;
  case RF_FLOAT:
    FloatText(out, outSize, *(const float *)at);
    break;
  case RF_BOOL:
    snprintf(out, outSize, "%s", *(const bool *)at ? "TRUE" : "FALSE");
    break;
  case RF_STRING:
    // The precision stops the read at the field's end even when no terminator is stored there.
    snprintf(out, outSize, "%.*s", (int)field->length, (const char *)at);
    break;
  case RF_WSTRING: {
    SwNarrow(out, outSize, (const char16_t *)at, field->length);
    break;
  }
  case RF_VECTOR3: {
    const float *v = (const float *)at;
    // Components bypass SlTrimZeros, unlike a single float.
    char x[48], y[48], z[48];
    SlFloatToText(x, sizeof x, v[0]);
    SlFloatToText(y, sizeof y, v[1]);
    SlFloatToText(z, sizeof z, v[2]);
    snprintf(out, outSize, "%s %s %s", x, y, z);
    break;
  }
  }
}

static const char *TypeName(int type) {
  // Indexed by the RF_ constants, so the order must match theirs, and a new type needs its name at
  // the same position.
  static const char *const names[] = {"int", "float", "bool", "string", "wcs", "VECTOR3"};
  return names[type];
}

static int FieldSize(const RECFIELD *field) {
  switch (field->type) {
  case RF_STRING:
    return field->length;
  case RF_WSTRING:
    return field->length * (int)sizeof(char16_t);
  case RF_BOOL:
    return (int)sizeof(bool);
  case RF_VECTOR3:
    return 3 * (int)sizeof(float);
  // RF_INT and RF_FLOAT, both four bytes wide.
  default:
    return 4;
  }
}

void RecordDump(const RECTABLE *table, const void *record) {
  SlLog(SLLOG_INFO, "Variable Database [%s] of object at %p\n", table->name, record);
  char text[SL_CFG_VALUE_MAX];
  for (int i = 0; i < table->count; ++i) {
    const RECFIELD *field = &table->field[i];
    RecordFieldToText(field, record, text, sizeof text);
    // The widths only pad: a key longer than 16 characters is printed whole and shifts its line.
    SlLog(SLLOG_INFO, "  [%16s]  [%12s] [%3i bytes] [%s]\n", field->key, TypeName(field->type), FieldSize(field),
          text);
  }
}
