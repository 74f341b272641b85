// Field tables: bind the fields of a plain structure to keys, so the whole
// structure is read from a text-configuration section (SlCfg) or written to a
// section of the current INI file (SlIni) in one call. Each entry names a key
// (at most 31 characters), a type and a byte offset in the structure. Colour
// adders make one entry per component, named name + ".a", ".r", ".g", ".b".
// Window thread only.
#pragma once

#include <cstdint>

enum {
  SLFT_FREE = 0,
  SLFT_BYTE = 1,       // unsigned byte
  SLFT_INT = 2,
  SLFT_FLOAT = 3,
  SLFT_STRING = 4,     // character array of max.i bytes
  SLFT_BOOL = 5,       // 32-bit, 0 or 1
  SLFT_COLOR4F = 9,    // four floats r, g, b, a
  SLFT_COLOR3F = 10,   // three floats r, g, b
  SLFT_POINTER = 11,
  SLFT_SEPARATOR = 12, // no value
  SLFT_LABEL = 13,     // an integer shown as a label
};

enum { SL_FIELD_NAME_MAX = 32 };

union SLFIELDVALUE {
  int32_t i;
  float f;
  const char *s;  // a string's default, owned by the table
};

struct SLFIELD {
  char name[SL_FIELD_NAME_MAX];
  int32_t type;
  int32_t flags;   // kept for the caller
  int32_t offset;
  SLFIELDVALUE min;
  SLFIELDVALUE max;  // for strings the array size
  SLFIELDVALUE def;
  int32_t spare;
};

struct SLFIELDTABLE {
  int32_t count;
  void *structure;  // bound by the last read or write
  SLFIELD *field;   // count entries, in the same block
};

SLFIELDTABLE *SlFieldTableCreate(int count);
void SlFieldTableFree(SLFIELDTABLE *table);
SLFIELD *SlFieldTableFind(SLFIELDTABLE *table, const char *name);
SLFIELD *SlFieldTableNextFree(SLFIELDTABLE *table);

// Adders: 0, or -1 when the table has no room or the name is too long (a
// colour needs room for all its components, or adds none).
int SlFieldAddInt(SLFIELDTABLE *table, const char *name, int offset, int32_t def, int32_t min, int32_t max,
                  int flags);
int SlFieldAddByte(SLFIELDTABLE *table, const char *name, int offset, int32_t def, int32_t min, int32_t max,
                   int flags);
int SlFieldAddBool(SLFIELDTABLE *table, const char *name, int offset, int32_t def, int flags);
int SlFieldAddFloat(SLFIELDTABLE *table, const char *name, int offset, float def, float min, float max,
                    int flags);
int SlFieldAddString(SLFIELDTABLE *table, const char *name, int offset, int maxLength, const char *def,
                     int flags);
int SlFieldAddLabel(SLFIELDTABLE *table, const char *name, int offset, int flags);
int SlFieldAddPointer(SLFIELDTABLE *table, const char *name, int offset, int flags);
int SlFieldAddSeparator(SLFIELDTABLE *table, const char *name);
// Bytes at offset + 3 (a), + 2 (r), + 1 (g), + 0 (b), defaults from argb.
int SlFieldAddColor4b(SLFIELDTABLE *table, const char *name, int offset, uint32_t argb, int flags);
int SlFieldAddColor3b(SLFIELDTABLE *table, const char *name, int offset, uint32_t argb, int flags);
// Floats r, g, b, a at offset + 0, 4, 8, 12, range 0..1, default 1.
int SlFieldAddColor4f(SLFIELDTABLE *table, const char *name, int offset, uint32_t ignored, int flags);
// Floats r, g, b with the defaults byte / 255.
int SlFieldAddColor3f(SLFIELDTABLE *table, const char *name, int offset, uint32_t argb, int flags);

// Reads every entry from section of fileName (null: the file already open in
// SlCfg); missing keys store the defaults. A file opened here is closed again.
int SlFieldTableReadConfig(SLFIELDTABLE *table, const char *fileName, const char *section, void *structure);
void SlFieldReadConfig(const SLFIELD *field, void *structure);
// Writes every valued entry to section of fileName (null: the current INI
// file), with one write of the file; 0, or -1 when a write failed.
int SlFieldTableWriteIni(SLFIELDTABLE *table, const char *fileName, const char *section, void *structure);
int SlFieldWriteIni(const SLFIELD *field, const char *section, const void *structure);

// A field as text for property rows, and back. Pointer and label fields leave
// out unchanged.
void SlFieldToText(const SLFIELD *field, const void *structure, char *out, int outSize);
int SlFieldFromText(const SLFIELD *field, void *structure, const char *text);

// The bound values in entry order in a new block (SlFree it): byte and
// boolean one byte; integer, label and float four bytes; a pointer its own
// width; a string with its terminator; whole colours 16 or 12 bytes.
// *sizeOut gets the size; null when there is no memory.
void *SlFieldTablePack(const SLFIELDTABLE *table, const void *structure, int *sizeOut);
// The reverse, reading at most size bytes; strings are cut to their arrays.
// 0, or -1 when the block ends early (the values read so far are stored).
int SlFieldTableUnpack(const SLFIELDTABLE *table, void *structure, const void *block, int size);

// Setters by name, only when the entry has that type: 1 when set, else 0.
int SlFieldSetString(SLFIELDTABLE *table, void *structure, const char *name, const char *text);
int SlFieldSetFloat(SLFIELDTABLE *table, void *structure, const char *name, float value);
int SlFieldSetInt(SLFIELDTABLE *table, void *structure, const char *name, int32_t value);
int SlFieldSetLabel(SLFIELDTABLE *table, void *structure, const char *name, int32_t value);
int SlFieldSetBool(SLFIELDTABLE *table, void *structure, const char *name, int value);
// The entry name + ".r" decides: floats store r, g, b; bytes store alpha 255
// and each component x 255, truncated.
int SlFieldSetColor(SLFIELDTABLE *table, void *structure, const char *name, float r, float g, float b);
// Floats name + ".x", ".y", ".z".
int SlFieldSetVector(SLFIELDTABLE *table, void *structure, const char *name, float x, float y, float z);
