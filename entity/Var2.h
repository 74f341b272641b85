// VAR2: the descriptor of one field of an object: its key, its byte offset
// in the object, its type, default and range, and how the value is written
// as text, read back from text, kept in an INI section and packed into a
// memory block. A descriptor holds no value: every operation takes the
// object whose field it touches. Ranges and steps are descriptive only.
//
// Texts: ToText writes at most VAR2_TEXT_MAX bytes, terminator included.
// Strings: maxLength is the size of the field in characters, terminator
// included (declare sizeof the field: the entity name is
// sizeof(ENTBASE::name)); a longer text keeps its first maxLength - 1
// characters and every copy is terminated.
// Wide strings are UTF-16 and convert to and from bytes one for one
// (characters above 0xFF become '?').
#pragma once

#include <cstddef>
#include <cstdint>

enum {
  VT_INT = 2,
  VT_FLOAT = 3,
  VT_ANGLE = 4,
  VT_STRING = 5,
  VT_BOOL = 6,
  VT_COLOR4F = 10,
  VT_COLOR3F = 11,
  VT_COMMAND = 12,
  VT_SEPARATOR = 13,
  VT_COLOR4B = 14,
  VT_VECTOR3 = 16,
  VT_WCS = 17,
  VT_VOID = 18,
};

enum {
  VF_DEFAULT = 3,     // what declarations pass for ordinary properties
  VF_LANGKEY = 0x10,  // INI key = key + "." + the language's code
};

enum {
  VAR2_NAME_MAX = 68,   // key buffer, terminator included
  VAR2_KEY_MATCH = 24,  // keys are one key when these agree
  VAR2_TEXT_MAX = 1024,
  VAR2_INI_KEY_MAX = VAR2_NAME_MAX + 8,  // key + ".eng" + ".r"
};

// Byte offset of a field, also in classes with virtual functions (where
// offsetof is conditionally supported; g++ supports it).
#define VAR2_OFFSET(type, field)                                                      \
  ([]() -> int {                                                                      \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"") \
    return static_cast<int>(offsetof(type, field));                                   \
    _Pragma("GCC diagnostic pop")                                                     \
  }())

class VAR2 {
public:
  VAR2(const char *key, int fieldOffset, int typeCode, int flagBits);
  virtual ~VAR2() = default;
  VAR2(const VAR2 &) = delete;
  VAR2 &operator=(const VAR2 &) = delete;

  virtual void SetWString(void *obj, const char16_t *text);
  virtual void SetString(void *obj, const void *value);
  virtual void SetFloat(void *obj, float value);
  virtual void SetBool(void *obj, bool value);
  virtual void SetInt(void *obj, int value);
  virtual void GetPointer(const void *obj, void **out) const;
  virtual void GetFloat(const void *obj, float *out) const;
  virtual void GetBool(const void *obj, bool *out) const;
  virtual void GetInt(const void *obj, int *out) const;
  virtual void SetIntRange(int min, int max, int step);
  virtual void SetFloatRange(float min, float max, float step);
  virtual const char *GetTypeName() const { return "Error"; }
  virtual int GetSize(const void *obj) const;
  // buf holds VAR2_TEXT_MAX; null for types without a text form
  virtual const char *ToText(const void *obj, char *buf) const;
  virtual bool FromText(void *obj, const char *text);
  virtual void SetDefault(void *obj);
  // INI entries under key (see GetIniKey) in section of the current INI
  // file; 0, or -1 when a write failed
  virtual int SaveIni(const void *obj, const char *section) const;
  // From the selected section of the text configuration; false when missing
  virtual bool LoadIni(void *obj);
  virtual int WriteBlob(const void *obj, void *out) const;
  virtual int ReadBlob(void *obj, const void *in);

  // An explanation the editor shows with the property; the text must
  // outlive the descriptor (a literal). Returns this descriptor.
  VAR2 *SetHelpText(const char *text) {
    helpText = text;
    return this;
  }
  const char *GetHelpText() const { return helpText; }  // null when none
  VAR2 *GetNext() const { return next; }
  const char *GetName() const { return name; }
  int GetType() const { return type; }
  bool MatchesKey(const char *key) const;
  // name, or name + "." + language code with VF_LANGKEY, + suffix; out holds VAR2_INI_KEY_MAX
  const char *GetIniKey(char *out, const char *suffix = "") const;

  int offset;
  char name[VAR2_NAME_MAX];
  int type;
  int flags;
  VAR2 *next;
  const char *helpText = nullptr;

protected:
  char *Field(void *obj) const { return static_cast<char *>(obj) + offset; }
  const char *Field(const void *obj) const { return static_cast<const char *>(obj) + offset; }
};

class VAR2INT : public VAR2 {
public:
  VAR2INT(const char *key, int fieldOffset, int def, int flagBits);
  void SetInt(void *obj, int value) override;
  void GetInt(const void *obj, int *out) const override;
  void SetIntRange(int min, int max, int step) override;
  const char *GetTypeName() const override { return "int"; }
  int GetSize(const void *) const override { return 4; }
  const char *ToText(const void *obj, char *buf) const override;
  bool FromText(void *obj, const char *text) override;
  void SetDefault(void *obj) override { SetInt(obj, defValue); }

  int minValue = 0, maxValue = 100, defValue = 1, step = 1;
};

class VAR2FLOAT : public VAR2 {
public:
  VAR2FLOAT(const char *key, int fieldOffset, float def, int flagBits, int typeCode = VT_FLOAT);
  void SetFloat(void *obj, float value) override;
  void GetFloat(const void *obj, float *out) const override;
  void SetFloatRange(float min, float max, float step) override;
  const char *GetTypeName() const override { return "float"; }
  int GetSize(const void *) const override { return 4; }
  const char *ToText(const void *obj, char *buf) const override;
  bool FromText(void *obj, const char *text) override;
  void SetDefault(void *obj) override { SetFloat(obj, defValue); }

  float minValue = 0, maxValue = 1, step = 0.01f, defValue = 1;
};

class VAR2ANGLE : public VAR2FLOAT {
public:
  VAR2ANGLE(const char *key, int fieldOffset, float def, int flagBits);
  const char *GetTypeName() const override { return "angle"; }
  void SetDefault(void *obj) override { SetFloat(obj, angleDefault); }

  float angleDefault = 0;
};

class VAR2STRING : public VAR2 {
public:
  VAR2STRING(const char *key, int fieldOffset, const char *def, int maxLength, int flagBits);
  void SetString(void *obj, const void *value) override;  // a text
  const char *GetTypeName() const override { return "string"; }
  int GetSize(const void *obj) const override;
  const char *ToText(const void *obj, char *buf) const override;
  bool FromText(void *obj, const char *text) override;
  void SetDefault(void *obj) override { SetString(obj, defText); }
  int WriteBlob(const void *obj, void *out) const override;
  int ReadBlob(void *obj, const void *in) override;
  void Get(const void *obj, char *out) const;  // out holds maxLength

  const char *defText;  // not copied
  int maxLength;
};

class VAR2BOOL : public VAR2 {
public:
  VAR2BOOL(const char *key, int fieldOffset, bool def, int flagBits);
  void SetBool(void *obj, bool value) override;
  void GetBool(const void *obj, bool *out) const override;
  const char *GetTypeName() const override { return "bool"; }
  int GetSize(const void *) const override { return 1; }
  const char *ToText(const void *obj, char *buf) const override;
  bool FromText(void *obj, const char *text) override;
  void SetDefault(void *obj) override { SetBool(obj, defValue != 0); }

  uint8_t minValue = 0, maxValue = 1, defValue = 1, step = 1;
};

class VAR2COLOR4F : public VAR2 {  // field: r, g, b, a
public:
  VAR2COLOR4F(const char *key, int fieldOffset, float a, float r, float g, float b, int flagBits);
  const char *GetTypeName() const override { return "COLOR4F"; }
  int GetSize(const void *) const override { return 16; }
  const char *ToText(const void *obj, char *buf) const override;  // "a r g b"
  bool FromText(void *obj, const char *text) override;
  void SetDefault(void *obj) override;
  int SaveIni(const void *obj, const char *section) const override;
  bool LoadIni(void *obj) override;

  float minValue[4] = {0, 0, 0, 0}, maxValue[4] = {1, 1, 1, 1};
  float defValue[4];  // r, g, b, a
  float step[4] = {0.01f, 0.01f, 0.01f, 0.01f};
};

// Three floats in a row, each its own INI entry (key + suffix).
class VAR2FLOAT3 : public VAR2 {
public:
  VAR2FLOAT3(const char *key, int fieldOffset, int typeCode, float a, float b, float c,
             int flagBits, const char *const *iniSuffixes);
  int GetSize(const void *) const override { return 12; }
  const char *ToText(const void *obj, char *buf) const override;  // "%f %f %f"
  bool FromText(void *obj, const char *text) override;
  void SetDefault(void *obj) override;
  int SaveIni(const void *obj, const char *section) const override;
  bool LoadIni(void *obj) override;  // each missing entry takes its default; true
  void Set(void *obj, float a, float b, float c);
  void Get(const void *obj, float *a, float *b, float *c) const;

  float minValue[3], maxValue[3], defValue[3], step[3];

private:
  const char *const *suffixes;
};

class VAR2COLOR3F : public VAR2FLOAT3 {  // r, g, b; entries key.r, key.g, key.b
public:
  VAR2COLOR3F(const char *key, int fieldOffset, float r, float g, float b, int flagBits);
  const char *GetTypeName() const override { return "COLOR3F"; }
};

typedef int (*VAR2CMDFN)(void *obj);

class VAR2COMMAND : public VAR2 {
public:
  VAR2COMMAND(const char *key, VAR2CMDFN fn, int flagBits);
  const char *GetTypeName() const override { return "command"; }
  int SaveIni(const void *, const char *) const override { return 0; }
  bool LoadIni(void *) override { return true; }
  int Execute(void *obj);  // the callback's result; 0 without one

  VAR2CMDFN callback;
};

class VAR2SEPARATOR : public VAR2 {
public:
  explicit VAR2SEPARATOR(const char *caption);
  const char *GetTypeName() const override { return "separator"; }
  int SaveIni(const void *, const char *) const override { return 0; }
  bool LoadIni(void *) override { return false; }
};

class VAR2COLOR4B : public VAR2 {  // ARGB word: byte 3 alpha, 2 red, 1 green, 0 blue
public:
  VAR2COLOR4B(const char *key, int fieldOffset, uint32_t def, int flagBits);
  const char *GetTypeName() const override { return "COLOR4B"; }
  int GetSize(const void *) const override { return 4; }
  const char *ToText(const void *obj, char *buf) const override;
  bool FromText(void *obj, const char *text) override;
  void SetDefault(void *obj) override { Set(obj, defValue); }
  int SaveIni(const void *obj, const char *section) const override;
  bool LoadIni(void *obj) override;
  void Set(void *obj, uint32_t argb);

  uint32_t minValue = 0, maxValue = 0xFFFFFFFF, defValue;
};

class VAR2VECTOR3 : public VAR2FLOAT3 {  // x, y, z; entries key.x, key.y, key.z
public:
  VAR2VECTOR3(const char *key, int fieldOffset, float x, float y, float z, int flagBits);
  void SetFloatRange(float min, float max, float step) override;  // all three components
  const char *GetTypeName() const override { return "VECTOR3"; }
  void GetAddress(void *obj, float **out) const;
};

class VAR2WCS : public VAR2 {
public:
  VAR2WCS(const char *key, int fieldOffset, const char16_t *def, int maxLength, int flagBits);
  void SetWString(void *obj, const char16_t *text) override;
  const char *GetTypeName() const override { return "wcs"; }
  int GetSize(const void *obj) const override;
  const char *ToText(const void *obj, char *buf) const override;
  bool FromText(void *obj, const char *text) override;
  void SetDefault(void *obj) override { SetWString(obj, defText); }
  int WriteBlob(const void *obj, void *out) const override;
  int ReadBlob(void *obj, const void *in) override;

  const char16_t *defText;  // not copied
  int maxLength;             // characters, terminator included
};

class VAR2VOID : public VAR2 {
public:
  VAR2VOID(const char *key, int fieldOffset, void *def, int flagBits);
  void SetString(void *obj, const void *value) override;  // stores the pointer
  void GetPointer(const void *obj, void **out) const override;
  const char *GetTypeName() const override { return "void"; }
  int GetSize(const void *) const override { return sizeof(void *); }
  const char *ToText(const void *obj, char *buf) const override;
  bool FromText(void *, const char *) override { return true; }
  void SetDefault(void *obj) override { SetString(obj, defValue); }
  int SaveIni(const void *, const char *) const override { return 0; }
  bool LoadIni(void *) override { return false; }

  void *defValue;
};
