// Descriptor construction, typed access, defaults and packed blocks.
#include "entity/Var2.h"
#include "entity/Var2Util.h"

#include <cstring>

// Implements the part of each field descriptor that touches memory: a descriptor adds its byte
// offset to the object passed in and reads or writes the bytes there. The base class answers every
// typed accessor with a no-op, and each subclass overrides the ones that fit its field. Defaults
// go through the same setters or a plain copy. Packed blocks are written and read one field at a
// time, each call returning the bytes it used, so fields must be read back in the order they were
// written.
VAR2::VAR2(const char *key, int fieldOffset, int typeCode, int flagBits)
    : offset(fieldOffset), name{}, type(typeCode), flags(flagBits), next(nullptr) {
  // The buffer starts zeroed and at most 67 characters are copied, so the name stays terminated
  // even when a longer key is cut. A null key leaves it empty.
  if (key)
    strncpy(name, key, VAR2_NAME_MAX - 1);
}

// An accessor of the wrong type does nothing, and a getter leaves its output untouched, so callers
// should initialise the variable they pass.
void VAR2::SetWString(void *, const char16_t *) {}
void VAR2::SetString(void *, const void *) {}
void VAR2::SetFloat(void *, float) {}
void VAR2::SetBool(void *, bool) {}
void VAR2::SetInt(void *, int) {}
void VAR2::GetPointer(const void *, void **) const {}
void VAR2::GetFloat(const void *, float *) const {}
void VAR2::GetBool(const void *, bool *) const {}
void VAR2::GetInt(const void *, int *) const {}
void VAR2::SetIntRange(int, int, int) {}
void VAR2::SetFloatRange(float, float, float) {}
// Size 0 makes the base blob functions copy nothing and return 0, which is how commands and
// separators take no room in a block.
int VAR2::GetSize(const void *) const { return 0; }
const char *VAR2::ToText(const void *, char *) const { return nullptr; }
bool VAR2::FromText(void *, const char *) { return false; }
void VAR2::SetDefault(void *) {}

// Keys that differ only after their 24th character count as the same key; shorter ones must match
// to their end, so "speed" does not match "speedMax".
bool VAR2::MatchesKey(const char *key) const {
  return key && strncmp(name, key, VAR2_KEY_MATCH) == 0;
}

int VAR2::WriteBlob(const void *obj, void *out) const {
  int size = GetSize(obj);
  memcpy(out, Field(obj), size);
  return size;
}

// The size comes from the destination object, not from the block, so this suits only fixed-size
// fields; the text types override it.
int VAR2::ReadBlob(void *obj, const void *in) {
  int size = GetSize(obj);
  memcpy(Field(obj), in, size);
  return size;
}

// Fixed-size fields: bytes through memcpy, as packed blocks are unaligned.

template <class T>
static void Var2Store(char *field, T value) {
  // T alone decides how many bytes are written, so the argument's type must match the field's.
  memcpy(field, &value, sizeof value);
}

template <class T>
static T Var2Load(const char *field) {
  T value;
  memcpy(&value, field, sizeof value);
  return value;
}

VAR2INT::VAR2INT(const char *key, int fieldOffset, int def, int flagBits)
    : VAR2(key, fieldOffset, VT_INT, flagBits), defValue(def) {}
void VAR2INT::SetInt(void *obj, int value) { Var2Store(Field(obj), value); }
void VAR2INT::GetInt(const void *obj, int *out) const { *out = Var2Load<int>(Field(obj)); }
void VAR2INT::SetIntRange(int min, int max, int stepValue) {
  minValue = min;
  maxValue = max;
  step = stepValue;
}

VAR2FLOAT::VAR2FLOAT(const char *key, int fieldOffset, float def, int flagBits, int typeCode)
    : VAR2(key, fieldOffset, typeCode, flagBits), defValue(def) {}
void VAR2FLOAT::SetFloat(void *obj, float value) { Var2Store(Field(obj), value); }
void VAR2FLOAT::GetFloat(const void *obj, float *out) const { *out = Var2Load<float>(Field(obj)); }
void VAR2FLOAT::SetFloatRange(float min, float max, float stepValue) {
  minValue = min;
  maxValue = max;
  step = stepValue;
}

// One turn in radians, in steps of about one degree. The default is held twice: SetDefault uses
// angleDefault, so changing defValue alone has no effect on it.
VAR2ANGLE::VAR2ANGLE(const char *key, int fieldOffset, float def, int flagBits)
    : VAR2FLOAT(key, fieldOffset, def, flagBits, VT_ANGLE), angleDefault(def) {
  minValue = 0;
  maxValue = 6.283185f;
  step = 0.0174533f;
}

VAR2STRING::VAR2STRING(const char *key, int fieldOffset, const char *def, int maxChars, int flagBits)
    : VAR2(key, fieldOffset, VT_STRING, flagBits), defText(def ? def : ""), maxLength(maxChars) {}

void VAR2STRING::SetString(void *obj, const void *value) {
  Var2CopyText(Field(obj), static_cast<const char *>(value), maxLength);
}

// Bytes in use, not the field's capacity: "abc" in a field of 8 gives 4.
int VAR2STRING::GetSize(const void *obj) const {
  return Var2FieldLength(Field(obj), maxLength - 1) + 1;
}

// Texts go into blocks with their terminator, even from a field without one.
int VAR2STRING::WriteBlob(const void *obj, void *out) const {
  int size = GetSize(obj);
  // The last byte is set rather than copied, because a completely filled field has a character
  // there.
  memcpy(out, Field(obj), size - 1);
  static_cast<char *>(out)[size - 1] = 0;
  return size;
}

int VAR2STRING::ReadBlob(void *obj, const void *in) {
  const char *text = static_cast<const char *>(in);
  Var2CopyText(Field(obj), text, maxLength);
  // Counts the block's whole text, even where the field kept less: ten characters read into a
  // field of 8 store seven but return 11, so the next field is still found.
  return static_cast<int>(strlen(text)) + 1;
}

void VAR2STRING::Get(const void *obj, char *out) const {
  Var2CopyText(out, Field(obj), maxLength);
}

VAR2BOOL::VAR2BOOL(const char *key, int fieldOffset, bool def, int flagBits)
    : VAR2(key, fieldOffset, VT_BOOL, flagBits), defValue(def ? 1 : 0) {}
void VAR2BOOL::SetBool(void *obj, bool value) { *Field(obj) = value ? 1 : 0; }
void VAR2BOOL::GetBool(const void *obj, bool *out) const { *out = *Field(obj) != 0; }

static void Var2SetFloats(char *field, const float *values, int n) {
  memcpy(field, values, n * sizeof(float));
}

// Alpha comes first in the arguments but last in memory, matching the field's order.
VAR2COLOR4F::VAR2COLOR4F(const char *key, int fieldOffset, float a, float r, float g, float b,
                         int flagBits)
    : VAR2(key, fieldOffset, VT_COLOR4F, flagBits), defValue{r, g, b, a} {}
void VAR2COLOR4F::SetDefault(void *obj) { Var2SetFloats(Field(obj), defValue, 4); }

static const char *const kRgbSuffixes[3] = {".r", ".g", ".b"};
static const char *const kXyzSuffixes[3] = {".x", ".y", ".z"};

// The range of 0 to 1 suits colours; VAR2VECTOR3 replaces it. The suffix table is kept by pointer,
// so it must outlive the descriptor.
VAR2FLOAT3::VAR2FLOAT3(const char *key, int fieldOffset, int typeCode, float a, float b, float c,
                       int flagBits, const char *const *iniSuffixes)
    : VAR2(key, fieldOffset, typeCode, flagBits), minValue{0, 0, 0}, maxValue{1, 1, 1},
      defValue{a, b, c}, step{0.01f, 0.01f, 0.01f}, suffixes(iniSuffixes) {}
void VAR2FLOAT3::SetDefault(void *obj) { Var2SetFloats(Field(obj), defValue, 3); }
void VAR2FLOAT3::Set(void *obj, float a, float b, float c) {
  const float abc[3] = {a, b, c};
  Var2SetFloats(Field(obj), abc, 3);
}
void VAR2FLOAT3::Get(const void *obj, float *a, float *b, float *c) const {
  float abc[3];
  memcpy(abc, Field(obj), sizeof abc);
  *a = abc[0];
  *b = abc[1];
  *c = abc[2];
}

static void Var2Three(float *out, float a, float b, float c) {
  out[0] = a;
  out[1] = b;
  out[2] = c;
}

VAR2COLOR3F::VAR2COLOR3F(const char *key, int fieldOffset, float r, float g, float b, int flagBits)
    : VAR2FLOAT3(key, fieldOffset, VT_COLOR3F, r, g, b, flagBits, kRgbSuffixes) {}

// A command has no field, hence offset 0; Execute hands the callback the object itself.
VAR2COMMAND::VAR2COMMAND(const char *key, VAR2CMDFN fn, int flagBits)
    : VAR2(key, 0, VT_COMMAND, flagBits), callback(fn) {}
int VAR2COMMAND::Execute(void *obj) { return callback ? callback(obj) : 0; }

VAR2SEPARATOR::VAR2SEPARATOR(const char *caption) : VAR2(caption, 0, VT_SEPARATOR, 0) {}

VAR2COLOR4B::VAR2COLOR4B(const char *key, int fieldOffset, uint32_t def, int flagBits)
    : VAR2(key, fieldOffset, VT_COLOR4B, flagBits), defValue(def) {}
void VAR2COLOR4B::Set(void *obj, uint32_t argb) { Var2Store(Field(obj), argb); }

VAR2VECTOR3::VAR2VECTOR3(const char *key, int fieldOffset, float x, float y, float z, int flagBits)
    : VAR2FLOAT3(key, fieldOffset, VT_VECTOR3, x, y, z, flagBits, kXyzSuffixes) {
  // Y gets its own range here, whereas SetFloatRange later gives all three axes the same one.
  Var2Three(minValue, 0, -50, 0);
  Var2Three(maxValue, 2048, 150, 2048);
  Var2Three(step, 1, 1, 1);
}
void VAR2VECTOR3::SetFloatRange(float min, float max, float stepValue) {
  Var2Three(minValue, min, min, min);
  Var2Three(maxValue, max, max, max);
  Var2Three(step, stepValue, stepValue, stepValue);
}
// The result points into the object, so writes through it change the field directly.
void VAR2VECTOR3::GetAddress(void *obj, float **out) const {
  *out = reinterpret_cast<float *>(Field(obj));
}

VAR2WCS::VAR2WCS(const char *key, int fieldOffset, const char16_t *def, int maxChars, int flagBits)
    : VAR2(key, fieldOffset, VT_WCS, flagBits), defText(def ? def : u""), maxLength(maxChars) {}

void VAR2WCS::SetWString(void *obj, const char16_t *text) {
  Var2CopyText(reinterpret_cast<char16_t *>(Field(obj)), text, maxLength);
}

int VAR2WCS::GetSize(const void *obj) const {
  const char16_t *text = reinterpret_cast<const char16_t *>(Field(obj));
  // In bytes, two per character: "abc" gives (3 + 1) * 2 = 8.
  return (Var2FieldLength(text, maxLength - 1) + 1) * 2;
}

int VAR2WCS::WriteBlob(const void *obj, void *out) const {
  int size = GetSize(obj);
  memcpy(out, Field(obj), size - 2);
  memset(static_cast<char *>(out) + size - 2, 0, 2);
  return size;
}

int VAR2WCS::ReadBlob(void *obj, const void *in) {
  // The block is packed: read the characters byte-wise.
  const unsigned char *bytes = static_cast<const unsigned char *>(in);
  char16_t *field = reinterpret_cast<char16_t *>(Field(obj));
  int length = 0;
  // Runs on to the block's terminator even once the field is full, so the returned size covers the
  // whole text. With maxLength 4 and "abcdef", three characters are stored, the terminator goes to
  // index 3 and 14 is returned.
  for (;; ++length) {
    char16_t c;
    memcpy(&c, bytes + 2 * length, 2);
    if (!c)
      break;
    if (length < maxLength - 1)
      field[length] = c;
  }
  // A field of no characters gets no terminator either, as there is no room for one.
  if (maxLength > 0)
    field[length < maxLength - 1 ? length : maxLength - 1] = 0;
  return (length + 1) * 2;
}

VAR2VOID::VAR2VOID(const char *key, int fieldOffset, void *def, int flagBits)
    : VAR2(key, fieldOffset, VT_VOID, flagBits), defValue(def) {}
// Stores the address itself, not what it points to. A packed block therefore carries a raw
// pointer, meaningful only within the same process and while its target lives.
void VAR2VOID::SetString(void *obj, const void *value) { Var2Store(Field(obj), value); }
void VAR2VOID::GetPointer(const void *obj, void **out) const { *out = Var2Load<void *>(Field(obj)); }
