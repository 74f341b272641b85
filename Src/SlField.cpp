/*
 * Describes the members of a plain structure as a table of entries, each with a key, a type and a
 * byte offset, and moves their values to and from configuration text, INI sections, display text
 * and packed blocks. A table starts as a fixed number of free slots; adders claim the first free
 * one, and the whole-table loops then visit entries in that order. Values travel by offset through
 * small get and put helpers, so the structure passed in must have the layout the offsets were
 * taken from. The setters by name look an entry up, check its type and use the same helpers. A
 * string entry owns a heap copy of its default until the table is freed.
 */
#include "Src/SlField.h"

#include "Src/SlCfg.h"
#include "Src/SlFile.h"
#include "Src/SlIni.h"
#include "Src/SlIniFile.h"
#include "Src/SlNumText.h"
#include "Src/SlSys.h"

#include <cstdio>
#include <cstring>

namespace {

// Field values are read and written with memcpy: a structure's offsets need
// not be aligned.
int32_t FieldGetInt(const void *structure, int offset)
{
  int32_t v;
  memcpy(&v, (const char *)structure + offset, sizeof(v));
  return v;
}

void FieldPutInt(void *structure, int offset, int32_t v)
{
  memcpy((char *)structure + offset, &v, sizeof(v));
}

float FieldGetFloat(const void *structure, int offset)
{
  float v;
  memcpy(&v, (const char *)structure + offset, sizeof(v));
  return v;
}

void FieldPutFloat(void *structure, int offset, float v)
{
  memcpy((char *)structure + offset, &v, sizeof(v));
}

uint8_t FieldGetByte(const void *structure, int offset)
{
  return ((const uint8_t *)structure)[offset];
}

// Keeps the low eight bits of v without clamping: 300 is stored as 44.
void FieldPutByte(void *structure, int offset, int32_t v)
{
  ((uint8_t *)structure)[offset] = (uint8_t)v;
}

// Copies text into the field's array, cut to its size.
void FieldPutString(const SLFIELD *field, void *structure, const char *text)
{
  // For strings max.i is the array size in bytes, terminator included, so a size of 0 or less has
  // no room even for an empty text and nothing is written.
  int size = field->max.i;
  if (size <= 0)
    return;
  char *dst = (char *)structure + field->offset;
  // Stopping at size - 1 leaves room for the terminator: with size 4, "hello" is stored as "hel".
  size_t n = strnlen(text, size - 1);
  memcpy(dst, text, n);
  dst[n] = 0;
}

// name + suffix into out[SL_FIELD_NAME_MAX]; false when it does not fit.
bool FieldJoinName(char *out, const char *name, const char *suffix)
{
  // snprintf returns the length the full text needs, without the terminator. A 29-character name
  // plus ".r" gives 31 and fits; a 30-character name gives 32 and is refused, with a cut text left
  // in out.
  return snprintf(out, SL_FIELD_NAME_MAX, "%s%s", name, suffix) < SL_FIELD_NAME_MAX;
}

// Lets FieldAddParts learn before its first add whether all components will find a slot. The table
// must not be null.
int FieldFreeCount(const SLFIELDTABLE *table)
{
  int n = 0;
  for (int i = 0; i < table->count; i++)
    n += table->field[i].type == SLFT_FREE;
  return n;
}

// Shared by all adders: claims the first free slot and fills in what every type has. It returns
// null, with the table unchanged, for a null argument, a name of 32 characters or more, or a full
// table. Duplicate names are accepted, but SlFieldTableFind then returns the earlier entry.
SLFIELD *FieldAdd(SLFIELDTABLE *table, const char *name, int type, int offset, int flags)
{
  if (!table || !name || strlen(name) >= SL_FIELD_NAME_MAX)
    return nullptr;
  SLFIELD *field = SlFieldTableNextFree(table);
  if (!field)
    return nullptr;
  // Clearing the slot leaves min, max and def at zero for adders that set none of them. Storing a
  // type other than SLFT_FREE below is what takes the slot out of the free ones.
  memset(field, 0, sizeof(*field));
  strcpy(field->name, name);
  field->type = type;
  field->offset = offset;
  field->flags = flags;
  return field;
}

// The caller must pass def, min and max in the union member that suits type: i for bytes, integers
// and booleans, f for floats. The range is only recorded; the readers and setters here store
// values without holding them to it.
int FieldAddNumber(SLFIELDTABLE *table, const char *name, int type, int offset, SLFIELDVALUE def,
                   SLFIELDVALUE min, SLFIELDVALUE max, int flags)
{
  SLFIELD *field = FieldAdd(table, name, type, offset, flags);
  if (!field)
    return -1;
  field->def = def;
  field->min = min;
  field->max = max;
  return 0;
}

SLFIELDVALUE FieldInt(int32_t i)
{
  SLFIELDVALUE v;
  v.i = i;
  return v;
}

SLFIELDVALUE FieldFloat(float f)
{
  SLFIELDVALUE v;
  v.f = f;
  return v;
}

// One component per suffix; all or nothing.
struct FIELDPART {
  // Two characters in every list below; FieldAddParts relies on that when it tests the name length
  // only once.
  const char *suffix;
  int offset;
  SLFIELDVALUE def;
};

int FieldAddParts(SLFIELDTABLE *table, const char *name, int type, const FIELDPART *parts, int n,
                  SLFIELDVALUE min, SLFIELDVALUE max, int flags)
{
  char partName[SL_FIELD_NAME_MAX];
  // Everything that could make an add fail is tested before the first slot is claimed. Joining
  // ".a" stands for all suffixes, as they have equal length, so a base name may have at most 29
  // characters.
  if (!table || !name || FieldFreeCount(table) < n || !FieldJoinName(partName, name, ".a"))
    return -1;
  // The results need no check here: the slots were counted and the length of the joined name was
  // tested above.
  for (int i = 0; i < n; i++) {
    FieldJoinName(partName, name, parts[i].suffix);
    FieldAddNumber(table, partName, type, parts[i].offset, parts[i].def, min, max, flags);
  }
  return 0;
}

// The first entry with the name decides. If its type differs the result is null, even when a later
// entry has the same name and the right type.
SLFIELD *FieldFindTyped(SLFIELDTABLE *table, const char *name, int type)
{
  SLFIELD *field = SlFieldTableFind(table, name);
  return field && field->type == type ? field : nullptr;
}

// The index is also the component's place in a float colour, so component c lies at offset + 4 *
// c.
const char *const kColorSuffix[4] = {".r", ".g", ".b", ".a"};

// The colour types keep r, g, b, a at + 0, 4, 8, 12; the n-th key handled
// is ".a", ".r", ".g", ".b" for four components and ".r", ".g", ".b" for three.
int FieldColorComponent(int components, int n)
{
  // For four components n = 0, 1, 2, 3 gives 3, 0, 1, 2, which puts alpha first; for three, n is
  // used as it is.
  return components == 4 ? (n + 3) % 4 : n;
}

void FieldReadColor(const SLFIELD *field, void *structure, int components)
{
  // An entry name has up to 31 characters, so with a two-character suffix and the terminator the
  // key needs at most 34 bytes.
  char key[SL_FIELD_NAME_MAX + 2];
  for (int n = 0; n < components; n++) {
    int c = FieldColorComponent(components, n);
    snprintf(key, sizeof(key), "%s%s", field->name, kColorSuffix[c]);
    float v;
    // A missing component becomes 1.0; the entry's own def is not consulted for whole colours.
    SlCfgGetFloat(&v, key, 1.0f);
    FieldPutFloat(structure, field->offset + 4 * c, v);
  }
}

int FieldWriteColor(const SLFIELD *field, const char *section, const void *structure, int components)
{
  char key[SL_FIELD_NAME_MAX + 2];
  int result = 0;
  for (int n = 0; n < components; n++) {
    int c = FieldColorComponent(components, n);
    snprintf(key, sizeof(key), "%s%s", field->name, kColorSuffix[c]);
    // A failed key is remembered but does not stop the loop, so the remaining components are still
    // written.
    if (SlIniWriteFloat(section, key, FieldGetFloat(structure, field->offset + 4 * c)) != 0)
      result = -1;
  }
  return result;
}

}  // namespace

SLFIELDTABLE *SlFieldTableCreate(int count)
{
  if (count < 0)
    return nullptr;
  // Header and entries share one allocation, which is why a single SlFree of the table releases
  // them both.
  size_t size = sizeof(SLFIELDTABLE) + (size_t)count * sizeof(SLFIELD);
  SLFIELDTABLE *table = (SLFIELDTABLE *)SlMalloc(size);
  if (!table)
    return nullptr;
  // SLFT_FREE is 0, so clearing the block marks every slot as free.
  memset(table, 0, size);
  table->count = count;
  table->field = (SLFIELD *)(table + 1);
  return table;
}

void SlFieldTableFree(SLFIELDTABLE *table)
{
  if (!table)
    return;
  // Only string entries own memory through def.s. In other entries the same union holds a number
  // or zero, so the type must be tested before anything is freed.
  for (int i = 0; i < table->count; i++)
    if (table->field[i].type == SLFT_STRING)
      SlFree((void *)table->field[i].def.s);
  SlFree(table);
}

// Names are compared with case. Free slots are skipped, since their cleared, empty name would
// otherwise match a search for "".
SLFIELD *SlFieldTableFind(SLFIELDTABLE *table, const char *name)
{
  if (!table || !name)
    return nullptr;
  for (int i = 0; i < table->count; i++)
    if (table->field[i].type != SLFT_FREE && strcmp(table->field[i].name, name) == 0)
      return &table->field[i];
  return nullptr;
}

SLFIELD *SlFieldTableNextFree(SLFIELDTABLE *table)
{
  if (!table)
    return nullptr;
  for (int i = 0; i < table->count; i++)
    if (table->field[i].type == SLFT_FREE)
      return &table->field[i];
  return nullptr;
}

int SlFieldAddInt(SLFIELDTABLE *table, const char *name, int offset, int32_t def, int32_t min, int32_t max,
                  int flags)
{
  return FieldAddNumber(table, name, SLFT_INT, offset, FieldInt(def), FieldInt(min), FieldInt(max), flags);
}

int SlFieldAddByte(SLFIELDTABLE *table, const char *name, int offset, int32_t def, int32_t min, int32_t max,
                   int flags)
{
  return FieldAddNumber(table, name, SLFT_BYTE, offset, FieldInt(def), FieldInt(min), FieldInt(max), flags);
}

int SlFieldAddBool(SLFIELDTABLE *table, const char *name, int offset, int32_t def, int flags)
{
  return FieldAddNumber(table, name, SLFT_BOOL, offset, FieldInt(def), FieldInt(0), FieldInt(1), flags);
}

int SlFieldAddFloat(SLFIELDTABLE *table, const char *name, int offset, float def, float min, float max,
                    int flags)
{
  return FieldAddNumber(table, name, SLFT_FLOAT, offset, FieldFloat(def), FieldFloat(min), FieldFloat(max),
                        flags);
}

int SlFieldAddString(SLFIELDTABLE *table, const char *name, int offset, int maxLength, const char *def,
                     int flags)
{
  if (!def)
    def = "";
  // The default is copied before a slot is claimed, so running out of memory cannot leave a
  // half-made entry in the table. The caller's def may go away after the call.
  size_t n = strlen(def) + 1;
  char *copy = (char *)SlMalloc(n);
  if (!copy)
    return -1;
  memcpy(copy, def, n);
  SLFIELD *field = FieldAdd(table, name, SLFT_STRING, offset, flags);
  // No entry took over the copy, so it is released here; after a successful add SlFieldTableFree
  // does that.
  if (!field) {
    SlFree(copy);
    return -1;
  }
  field->max.i = maxLength;
  field->def.s = copy;
  return 0;
}

int SlFieldAddLabel(SLFIELDTABLE *table, const char *name, int offset, int flags)
{
  return FieldAdd(table, name, SLFT_LABEL, offset, flags) ? 0 : -1;
}

int SlFieldAddPointer(SLFIELDTABLE *table, const char *name, int offset, int flags)
{
  return FieldAdd(table, name, SLFT_POINTER, offset, flags) ? 0 : -1;
}

int SlFieldAddSeparator(SLFIELDTABLE *table, const char *name)
{
  return FieldAdd(table, name, SLFT_SEPARATOR, 0, 0) ? 0 : -1;
}

int SlFieldAddColor4b(SLFIELDTABLE *table, const char *name, int offset, uint32_t argb, int flags)
{
  // Blue at the lowest address and alpha at the highest is how a 32-bit ARGB word lies in
  // little-endian memory. For argb 0x80FF4000 the defaults are a = 128, r = 255, g = 64, b = 0.
  const FIELDPART parts[4] = {{".a", offset + 3, FieldInt((argb >> 24) & 255)},
                              {".r", offset + 2, FieldInt((argb >> 16) & 255)},
                              {".g", offset + 1, FieldInt((argb >> 8) & 255)},
                              {".b", offset + 0, FieldInt(argb & 255)}};
  return FieldAddParts(table, name, SLFT_BYTE, parts, 4, FieldInt(0), FieldInt(255), flags);
}

int SlFieldAddColor3b(SLFIELDTABLE *table, const char *name, int offset, uint32_t argb, int flags)
{
  const FIELDPART parts[3] = {{".r", offset + 2, FieldInt((argb >> 16) & 255)},
                              {".g", offset + 1, FieldInt((argb >> 8) & 255)},
                              {".b", offset + 0, FieldInt(argb & 255)}};
  return FieldAddParts(table, name, SLFT_BYTE, parts, 3, FieldInt(0), FieldInt(255), flags);
}

// The colour argument is left unnamed because all four defaults are 1.0 whatever it holds.
int SlFieldAddColor4f(SLFIELDTABLE *table, const char *name, int offset, uint32_t, int flags)
{
  const FIELDPART parts[4] = {{".a", offset + 12, FieldFloat(1.0f)},
                              {".r", offset + 0, FieldFloat(1.0f)},
                              {".g", offset + 4, FieldFloat(1.0f)},
                              {".b", offset + 8, FieldFloat(1.0f)}};
  return FieldAddParts(table, name, SLFT_FLOAT, parts, 4, FieldFloat(0.0f), FieldFloat(1.0f), flags);
}

int SlFieldAddColor3f(SLFIELDTABLE *table, const char *name, int offset, uint32_t argb, int flags)
{
  // For argb 0x00FF8000 the defaults are r = 1.0, g = 128 / 255, about 0.502, and b = 0. The top
  // byte is ignored.
  const FIELDPART parts[3] = {{".r", offset + 0, FieldFloat(((argb >> 16) & 255) / 255.0f)},
                              {".g", offset + 4, FieldFloat(((argb >> 8) & 255) / 255.0f)},
                              {".b", offset + 8, FieldFloat((argb & 255) / 255.0f)}};
  return FieldAddParts(table, name, SLFT_FLOAT, parts, 3, FieldFloat(0.0f), FieldFloat(1.0f), flags);
}

int SlFieldTableReadConfig(SLFIELDTABLE *table, const char *fileName, const char *section, void *structure)
{
  if (!table)
    return -1;
  // With no file name, opened is set to 1 so that the close below is skipped and the caller's file
  // stays open. The section must be found before the fields are read, as they ask by key alone.
  int opened = fileName ? SlCfgOpen(fileName) : 1;
  SlCfgFindSection(section);
  table->structure = structure;
  for (int i = 0; i < table->count; i++)
    SlFieldReadConfig(&table->field[i], structure);
  if (opened != 1)
    SlCfgClose();
  return 0;
}

// Labels, pointers, separators and free slots match no case, so their place in the structure stays
// untouched.
void SlFieldReadConfig(const SLFIELD *field, void *structure)
{
  int32_t i;
  float f;
  switch (field->type) {
  case SLFT_BYTE:
    SlCfgGetInt(&i, field->name, field->def.i);
    FieldPutByte(structure, field->offset, i);
    break;
  // A boolean is stored as the integer that was read, not reduced to 0 or 1; SlFieldToText and
  // SlFieldTablePack treat any nonzero value as true.
  case SLFT_INT:
  case SLFT_BOOL:
    SlCfgGetInt(&i, field->name, field->def.i);
    FieldPutInt(structure, field->offset, i);
    break;
  case SLFT_FLOAT:
    SlCfgGetFloat(&f, field->name, field->def.f);
    FieldPutFloat(structure, field->offset, f);
    break;
  case SLFT_STRING:
    SlCfgGetString((char *)structure + field->offset, field->name, field->def.s, field->max.i);
    break;
  case SLFT_COLOR4F:
    FieldReadColor(field, structure, 4);
    break;
  case SLFT_COLOR3F:
    FieldReadColor(field, structure, 3);
    break;
  }
}

int SlFieldTableWriteIni(SLFIELDTABLE *table, const char *fileName, const char *section, void *structure)
{
  if (!table)
    return -1;
  // The file must be set before the hold below, which takes its name from SlIniGetFile.
  if (fileName)
    SlIniSetFile(fileName);
  table->structure = structure;
  // While the file is held, the writes of the single fields are gathered, and the flush after the
  // loop puts them out together. A nonzero result from the hold skips that flush.
  int held = SlIniFileHold(SlIniGetFile());
  int result = 0;
  for (int i = 0; i < table->count; i++)
    if (SlFieldWriteIni(&table->field[i], section, structure) != 0)
      result = -1;
  // This has to come before SlIniClearFile, while the file chosen above is still the current one.
  if (held == 0 && SlIniFileFlush() != 0)
    result = -1;
  if (fileName)
    SlIniClearFile();
  return result;
}

int SlFieldWriteIni(const SLFIELD *field, const char *section, const void *structure)
{
  switch (field->type) {
  case SLFT_BYTE:
    return SlIniWriteInt(section, field->name, FieldGetByte(structure, field->offset));
  case SLFT_INT:
  case SLFT_BOOL:
    return SlIniWriteInt(section, field->name, FieldGetInt(structure, field->offset));
  case SLFT_FLOAT:
    return SlIniWriteFloat(section, field->name, FieldGetFloat(structure, field->offset));
  case SLFT_STRING: {
    // A bound array may lack a terminator, so the text goes through SlFieldToText, which bounds
    // the read and always terminates a string; a longer one is cut to fit value.
    char value[SL_CFG_VALUE_MAX];
    SlFieldToText(field, structure, value, sizeof(value));
    return SlIniWriteString(section, field->name, value);
  }
  case SLFT_COLOR4F:
    return FieldWriteColor(field, section, structure, 4);
  case SLFT_COLOR3F:
    return FieldWriteColor(field, section, structure, 3);
  }
  // Types with no value to save count as success, so a separator or a free slot does not turn the
  // table's result into -1.
  return 0;
}

// Numbers are formatted in a local buffer and then copied, cut to outSize. Strings go straight
// from the structure to out and return early. Whole colours give a fixed description, not their
// components, so this text cannot be turned back into a value.
void SlFieldToText(const SLFIELD *field, const void *structure, char *out, int outSize)
{
  if (!out || outSize <= 0)
    return;
  char text[64];
  const char *src = nullptr;
  switch (field->type) {
  case SLFT_BYTE:
    snprintf(text, sizeof(text), "%d", FieldGetByte(structure, field->offset));
    src = text;
    break;
  case SLFT_INT:
    snprintf(text, sizeof(text), "%d", (int)FieldGetInt(structure, field->offset));
    src = text;
    break;
  case SLFT_FLOAT:
    SlFloatToText(text, sizeof(text), FieldGetFloat(structure, field->offset));
    SlTrimZeros(text);
    src = text;
    break;
  case SLFT_BOOL:
    src = FieldGetInt(structure, field->offset) ? "1" : "0";
    break;
  case SLFT_STRING: {
    // The array need not be terminated: never read past its size.
    const char *s = (const char *)structure + field->offset;
    size_t n = field->max.i > 0 ? strnlen(s, field->max.i) : 0;
    // One byte of out is kept for the terminator: with outSize 8 at most 7 characters are copied.
    if (n > (size_t)outSize - 1)
      n = outSize - 1;
    memcpy(out, s, n);
    out[n] = 0;
    return;
  }
  case SLFT_COLOR4F:
    src = "color4f value";
    break;
  case SLFT_COLOR3F:
    src = "color3f value";
    break;
  case SLFT_SEPARATOR:
    src = "";
    break;
  default:
    return;
  }
  snprintf(out, outSize, "%s", src);
}

// Null text leaves the field alone. Types without a case, such as labels and whole colours, are
// ignored too, and the result is 0 either way, so it does not tell whether something was stored.
int SlFieldFromText(const SLFIELD *field, void *structure, const char *text)
{
  if (!text)
    return 0;
  switch (field->type) {
  case SLFT_BYTE:
    FieldPutByte(structure, field->offset, SlTextToInt(text));
    break;
  case SLFT_INT:
    FieldPutInt(structure, field->offset, SlTextToInt(text));
    break;
  case SLFT_FLOAT:
    FieldPutFloat(structure, field->offset, (float)SlTextToDouble(text));
    break;
  case SLFT_STRING:
    FieldPutString(field, structure, text);
    break;
  case SLFT_BOOL:
    // Any nonzero number becomes 1, so "5" stores 1.
    FieldPutInt(structure, field->offset, SlTextToInt(text) != 0);
    break;
  }
  return 0;
}

int SlFieldSetString(SLFIELDTABLE *table, void *structure, const char *name, const char *text)
{
  SLFIELD *field = FieldFindTyped(table, name, SLFT_STRING);
  if (!field || !text)
    return 0;
  FieldPutString(field, structure, text);
  return 1;
}

int SlFieldSetFloat(SLFIELDTABLE *table, void *structure, const char *name, float value)
{
  SLFIELD *field = FieldFindTyped(table, name, SLFT_FLOAT);
  if (!field)
    return 0;
  FieldPutFloat(structure, field->offset, value);
  return 1;
}

// Integers, labels and booleans share one 32-bit form in the structure; type only restricts which
// entry may be set.
static int FieldSetInt32(SLFIELDTABLE *table, void *structure, const char *name, int type, int32_t value)
{
  SLFIELD *field = FieldFindTyped(table, name, type);
  if (!field)
    return 0;
  FieldPutInt(structure, field->offset, value);
  return 1;
}

int SlFieldSetInt(SLFIELDTABLE *table, void *structure, const char *name, int32_t value)
{
  return FieldSetInt32(table, structure, name, SLFT_INT, value);
}

int SlFieldSetLabel(SLFIELDTABLE *table, void *structure, const char *name, int32_t value)
{
  return FieldSetInt32(table, structure, name, SLFT_LABEL, value);
}

int SlFieldSetBool(SLFIELDTABLE *table, void *structure, const char *name, int value)
{
  return FieldSetInt32(table, structure, name, SLFT_BOOL, value != 0);
}

// x 255, truncated; out-of-range values are held to the byte's range.
static int32_t FieldUnitToByte(float v)
{
  float b = v * 255.0f;
  // 0.5 gives 127.5 and stores 127. Both limits are tested before the conversion, because
  // converting a float outside the integer's range is undefined; a NaN fails both tests and gives
  // 0.
  return b >= 255.0f ? 255 : b > 0.0f ? (int32_t)b : 0;
}

int SlFieldSetColor(SLFIELDTABLE *table, void *structure, const char *name, float r, float g, float b)
{
  char key[SL_FIELD_NAME_MAX];
  // Once ".r" has fitted, the other suffixes fit as well, being just as long, so later joins are
  // not checked.
  if (!name || !FieldJoinName(key, name, ".r"))
    return 0;
  SLFIELD *red = SlFieldTableFind(table, key);
  if (!red)
    return 0;
  const float rgb[3] = {r, g, b};
  // Only r, g and b are stored for floats; an ".a" entry keeps its value.
  if (red->type == SLFT_FLOAT) {
    for (int c = 0; c < 3; c++) {
      FieldJoinName(key, name, kColorSuffix[c]);
      SlFieldSetFloat(table, structure, key, rgb[c]);
    }
    return 1;
  }
  if (red->type != SLFT_BYTE)
    return 0;
  for (int c = 0; c < 4; c++) {
    FieldJoinName(key, name, kColorSuffix[c]);
    SLFIELD *component = FieldFindTyped(table, key, SLFT_BYTE);
    // A colour added without alpha has no ".a" entry, and that step is then skipped. At c == 3 the
    // conditional picks 255 without reading rgb, which has just three elements.
    if (component)
      FieldPutByte(structure, component->offset, c == 3 ? 255 : FieldUnitToByte(rgb[c]));
  }
  return 1;
}

int SlFieldSetVector(SLFIELDTABLE *table, void *structure, const char *name, float x, float y, float z)
{
  static const char *const suffix[3] = {".x", ".y", ".z"};
  const float xyz[3] = {x, y, z};
  char key[SL_FIELD_NAME_MAX];
  // Becomes 1 as soon as one component is stored, so a result of 1 does not mean that all three
  // entries exist.
  int set = 0;
  for (int c = 0; c < 3; c++)
    if (name && FieldJoinName(key, name, suffix[c]))
      set |= SlFieldSetFloat(table, structure, key, xyz[c]);
  return set;
}

// Bytes a packed entry takes in the structure and in the block; a string
// takes its text and terminator in the block.
static int FieldPackedBytes(const SLFIELD *field) {
  switch (field->type) {
  case SLFT_BYTE:
    return 1;
  case SLFT_INT:
  case SLFT_FLOAT:
  case SLFT_LABEL:
    return 4;
  case SLFT_POINTER:
    return (int)sizeof(void *);
  case SLFT_COLOR4F:
    return 16;
  case SLFT_COLOR3F:
    return 12;
  // Separators and free slots take no room. Strings and booleans also end here, but both callers
  // work out their sizes separately before using this value.
  default:
    return 0;
  }
}

// Counts at most max.i - 1 characters, so an array without a terminator is never read past its end
// and the packed text always fits back into the same array.
static size_t FieldStringLength(const SLFIELD *field, const void *structure) {
  return field->max.i > 0 ? strnlen((const char *)structure + field->offset, (size_t)field->max.i - 1) : 0;
}

// Works in two passes: the first adds up the size, the second copies. Both must apply the same
// size rules, or the copy would run past the block.
void *SlFieldTablePack(const SLFIELDTABLE *table, const void *structure, int *sizeOut) {
  size_t size = 0;
  for (int i = 0; table && i < table->count; i++) {
    const SLFIELD *f = &table->field[i];
    // A byte, a boolean and the string "abc" add up to 1 + 1 + 4 = 6 bytes.
    size += f->type == SLFT_STRING ? FieldStringLength(f, structure) + 1 : f->type == SLFT_BOOL ? 1 : FieldPackedBytes(f);
  }
  // At least one byte is requested, so an empty or null table still yields a block, with size 0,
  // and null is left to mean no memory.
  uint8_t *block = (uint8_t *)SlMalloc(size ? size : 1);
  if (!block)
    return nullptr;
  uint8_t *at = block;
  for (int i = 0; table && i < table->count; i++) {
    const SLFIELD *f = &table->field[i];
    const uint8_t *value = (const uint8_t *)structure + f->offset;
    if (f->type == SLFT_STRING) {
      size_t n = FieldStringLength(f, structure);
      memcpy(at, value, n);
      at[n] = 0;
      at += n + 1;
    } else if (f->type == SLFT_BOOL) {
      *at++ = FieldGetInt(structure, f->offset) ? 1 : 0;
    } else {
      // Bytes are copied in the machine's own order. For a pointer just the address goes in, not
      // what it points to, so it has meaning only while that target lives in the same process.
      memcpy(at, value, FieldPackedBytes(f));
      at += FieldPackedBytes(f);
    }
  }
  if (sizeOut)
    *sizeOut = (int)size;
  return block;
}

// The table must have the same entries in the same order as the one that packed the block: the
// block carries no names or types, so a different order would be read as wrong values without an
// error.
int SlFieldTableUnpack(const SLFIELDTABLE *table, void *structure, const void *block, int size) {
  const uint8_t *at = (const uint8_t *)block, *end = at + (size > 0 ? size : 0);
  for (int i = 0; table && i < table->count; i++) {
    const SLFIELD *f = &table->field[i];
    uint8_t *value = (uint8_t *)structure + f->offset;
    if (f->type == SLFT_STRING) {
      // The search stops at the end of the block, so a string whose terminator is missing ends the
      // call with -1.
      const uint8_t *terminator = (const uint8_t *)memchr(at, 0, (size_t)(end - at));
      if (!terminator)
        return -1;
      size_t n = (size_t)(terminator - at);
      if (f->max.i > 0) {
        // With max.i 4 and the packed text "hello", kept is 3 and the array gets "hel". Reading
        // still moves past all six packed bytes, which keeps the next entry in step.
        size_t kept = n < (size_t)f->max.i - 1 ? n : (size_t)f->max.i - 1;
        memcpy(value, at, kept);
        value[kept] = 0;
      }
      at = terminator + 1;
      continue;
    }
    int bytes = f->type == SLFT_BOOL ? 1 : FieldPackedBytes(f);
    if (end - at < bytes)
      return -1;
    if (f->type == SLFT_BOOL) {
      // One byte in the block widens to the 32-bit boolean of the structure, so the sizes read and
      // written differ here.
      int32_t flag = *at ? 1 : 0;
      memcpy(value, &flag, 4);
    } else {
      memcpy(value, at, (size_t)bytes);
    }
    at += bytes;
  }
  return 0;
}
