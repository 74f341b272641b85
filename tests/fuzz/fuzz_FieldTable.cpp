// Field tables: one section of a text-configuration file read into a
// structure through a table of every field type.
#include <cstddef>

#include "Src/SlField.h"
#include "fuzz/FuzzSupport.h"

namespace {

struct FIELDS {
  int32_t count;
  uint8_t byte;
  int32_t on;
  float speed;
  char name[12];
  uint32_t argb4;
  uint32_t argb3;
  float rgba[4];
  float rgb[3];
};

// Ties each key to the byte offset of a FIELDS member, with a default and, for the numbers, a low
// and a high bound: count defaults to 3 within -10 to 10. A member that changes type needs the
// matching add call here.
SLFIELDTABLE *FieldsTable() {
  SLFIELDTABLE *table = SlFieldTableCreate(24);
  SlFieldAddInt(table, "count", offsetof(FIELDS, count), 3, -10, 10, 0);
  SlFieldAddByte(table, "byte", offsetof(FIELDS, byte), 7, 0, 255, 0);
  SlFieldAddBool(table, "on", offsetof(FIELDS, on), 1, 0);
  SlFieldAddFloat(table, "speed", offsetof(FIELDS, speed), 1.5f, -2, 2, 0);
  SlFieldAddString(table, "name", offsetof(FIELDS, name), sizeof(FIELDS::name), "none", 0);
  SlFieldAddColor4b(table, "tint", offsetof(FIELDS, argb4), 0xFF102030, 0);
  SlFieldAddColor3b(table, "shade", offsetof(FIELDS, argb3), 0xFF405060, 0);
  SlFieldAddColor4f(table, "glow", offsetof(FIELDS, rgba), 0, 0);
  SlFieldAddColor3f(table, "fog", offsetof(FIELDS, rgb), 0xFF808080, 0);
  SlFieldAddSeparator(table, "Group");
  // The label has no member of its own and borrows the offset of count.
  SlFieldAddLabel(table, "label", offsetof(FIELDS, count), 0);
  return table;
}

}  // namespace

TMB_FUZZ_TARGET(FieldTable) {
  FuzzQuiet();
  // Built on the first input and kept for the later ones, since the layout it describes never
  // depends on the data.
  static SLFIELDTABLE *table = FieldsTable();
  std::string path = FuzzWriteFile("fields.ini", data, size);
  FIELDS fields;
  SlFieldTableReadConfig(table, path.c_str(), "Video", &fields);
  FuzzClearFolder();
}
