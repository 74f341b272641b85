/*
 * Keeps property descriptors in a linked list per table, and the tables themselves in one global
 * list. The Add methods build a descriptor and pass it to Append, which takes ownership at once
 * and either links or deletes it. Access by key looks up a descriptor of the right type and lets
 * it work on the object passed in; a table holds no object itself. Work on whole objects walks the
 * descriptors in declaration order. That order is the layout of a packed block, which carries no
 * keys, so writer and reader need the same declarations in the same order.
 */
#include "entity/VarDb2.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "Src/MathVec3.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"

// A null pointer set before dynamic initialisation begins, so a table that is itself a global
// object can link itself in whatever the order of construction.
static CSINGLYLL *gVarDbList;  // every live table, newest first

void CSINGLYLL::PushFront(CSINGLYLL **head) {
  next = *head;
  *head = this;
}

// link points at the pointer that leads to the node, be it the head or another node's next, so
// removing the first node needs no case of its own.
void CSINGLYLL::Remove(CSINGLYLL **head) {
  for (CSINGLYLL **link = head; *link; link = &(*link)->next) {
    if (*link == this) {
      *link = next;
      next = nullptr;
      return;
    }
  }
}

// The node must not already stand in the middle of this list: its next is cleared, which would cut
// off the nodes behind it.
void CSINGLYLL::Append(CSINGLYLL **head) {
  CSINGLYLL **link = head;
  while (*link)
    link = &(*link)->next;
  *link = this;
  next = nullptr;
}

CSINGLYLL *CSINGLYLL::FindPrev(CSINGLYLL *start) const {
  for (CSINGLYLL *node = start; node; node = node->next)
    if (node->next == this)
      return node;
  return nullptr;
}

VARDB2::VARDB2() : name(""), first(nullptr) { PushFront(&gVarDbList); }

// The table owns its descriptors, so pointers got from the Add methods or FindVar end with it.
VARDB2::~VARDB2() {
  while (VAR2 *var = first) {
    // The successor is taken before the delete, as next lives in the descriptor being freed.
    first = var->next;
    delete var;
  }
  name = "";
  Remove(&gVarDbList);
}

// Takes ownership in every case. A null var, as a failed nothrow new gives, is passed on as null,
// so callers of the Add methods cannot tell a lack of memory from a duplicate key.
VAR2 *VARDB2::Append(VAR2 *var) {
  if (!var)
    return nullptr;
  VAR2 **link = &first;
  // One walk does both jobs: it looks for the key and, finding none, leaves link at the null
  // pointer that ends the list, where var is then hung.
  for (; *link; link = &(*link)->next) {
    if ((*link)->MatchesKey(var->name)) {
      // The caller's pointer is dead from here on; only the returned pointer may be used.
      delete var;
      return nullptr;
    }
  }
  var->next = nullptr;
  *link = var;
  return var;
}

VAR2 *VARDB2::FindVar(const char *key) const {
  for (VAR2 *var = first; var; var = var->next)
    if (var->MatchesKey(key))
      return var;
  return nullptr;
}

// The exact match on type is what makes the static_casts in the accessors below valid; a key held
// by another type counts as missing.
VAR2 *VARDB2::FindTyped(const char *key, int type) const {
  VAR2 *var = FindVar(key);
  return var && var->type == type ? var : nullptr;
}

// Declarations

VAR2 *VARDB2::AddInt(const char *key, int offset, int def, int flags) {
  return Append(new (std::nothrow) VAR2INT(key, offset, def, flags));
}

VAR2 *VARDB2::AddBool(const char *key, int offset, bool def, int flags) {
  return Append(new (std::nothrow) VAR2BOOL(key, offset, def, flags));
}

VAR2 *VARDB2::AddFloat(const char *key, int offset, float def, int flags) {
  VAR2 *var = Append(new (std::nothrow) VAR2FLOAT(key, offset, def, flags));
  // The range is set after Append because a duplicate key has deleted the descriptor by then, and
  // null is all that is left.
  if (var)
    var->SetFloatRange(0, 1000, 1);
  return var;
}

VAR2 *VARDB2::AddAngle(const char *key, int offset, float def, int flags) {
  return Append(new (std::nothrow) VAR2ANGLE(key, offset, def, flags));
}

VAR2 *VARDB2::AddAngleZero(const char *key, int offset, int flags) {
  return AddAngle(key, offset, 0, flags);
}

VAR2 *VARDB2::AddStringDefault(const char *key, int offset, const char *def, int maxLength,
                               int flags) {
  return Append(new (std::nothrow) VAR2STRING(key, offset, def, maxLength, flags));
}

VAR2 *VARDB2::AddString(const char *key, int offset, int maxLength, int flags) {
  return AddStringDefault(key, offset, "", maxLength, flags);
}

VAR2 *VARDB2::AddWString(const char *key, int offset, int maxLength, int flags) {
  return Append(new (std::nothrow) VAR2WCS(key, offset, u"", maxLength, flags));
}

VAR2 *VARDB2::AddVoid(const char *key, int offset, void *def, int flags) {
  return Append(new (std::nothrow) VAR2VOID(key, offset, def, flags));
}

VAR2 *VARDB2::AddVector3Xyz(const char *key, int offset, float x, float y, float z, int flags) {
  return Append(new (std::nothrow) VAR2VECTOR3(key, offset, x, y, z, flags));
}

// def is read at once and must not be null.
VAR2 *VARDB2::AddVector3From(const char *key, int offset, const VECTOR3 *def, int flags) {
  return AddVector3Xyz(key, offset, def->x, def->y, def->z, flags);
}

VAR2 *VARDB2::AddVector3(const char *key, int offset, int flags) {
  return AddVector3Xyz(key, offset, 0, 0, 0, flags);
}

VAR2 *VARDB2::AddColor3Rgb(const char *key, int offset, float r, float g, float b, int flags) {
  return Append(new (std::nothrow) VAR2COLOR3F(key, offset, r, g, b, flags));
}

VAR2 *VARDB2::AddColor3From(const char *key, int offset, const float *rgb, int flags) {
  return AddColor3Rgb(key, offset, rgb[0], rgb[1], rgb[2], flags);
}

VAR2 *VARDB2::AddColor3(const char *key, int offset, int flags) {
  return AddColor3Rgb(key, offset, 1, 1, 1, flags);
}

VAR2 *VARDB2::AddColor4Values(const char *key, int offset, float a, float r, float g, float b,
                              int flags) {
  return Append(new (std::nothrow) VAR2COLOR4F(key, offset, a, r, g, b, flags));
}

// Takes rgba in memory order and passes alpha first: {0.2, 0.4, 0.6, 1} becomes a = 1, r = 0.2, g
// = 0.4, b = 0.6.
VAR2 *VARDB2::AddColor4From(const char *key, int offset, const float *rgba, int flags) {
  return AddColor4Values(key, offset, rgba[3], rgba[0], rgba[1], rgba[2], flags);
}

VAR2 *VARDB2::AddColor4(const char *key, int offset, int flags) {
  return AddColor4Values(key, offset, 1, 1, 1, 1, flags);
}

VAR2 *VARDB2::AddColor4bDefault(const char *key, int offset, uint32_t argb, int flags) {
  return Append(new (std::nothrow) VAR2COLOR4B(key, offset, argb, flags));
}

VAR2 *VARDB2::AddColor4b(const char *key, int offset, int flags) {
  return AddColor4bDefault(key, offset, 0xFFFFFFFF, flags);
}

// A separator goes through the same key check in Append as the other descriptors.
VAR2 *VARDB2::AddSeparator(const char *caption) {
  return Append(new (std::nothrow) VAR2SEPARATOR(caption));
}

VAR2 *VARDB2::AddCommand(const char *key, VAR2CMDFN callback, int flags) {
  return Append(new (std::nothrow) VAR2COMMAND(key, callback, flags));
}

// Access by key

bool VARDB2::SetInt(void *obj, const char *key, int value) {
  VAR2 *var = FindTyped(key, VT_INT);
  // The comma drops the setter's own result: true says that the key was found with this type, not
  // what the setter did with the value. The other typed accessors follow the same pattern.
  return var && (var->SetInt(obj, value), true);
}

bool VARDB2::SetFloat(void *obj, const char *key, float value) {
  VAR2 *var = FindTyped(key, VT_FLOAT);
  return var && (var->SetFloat(obj, value), true);
}

bool VARDB2::SetString(void *obj, const char *key, const char *text) {
  VAR2 *var = FindTyped(key, VT_STRING);
  return var && (var->SetString(obj, text), true);
}

bool VARDB2::SetVoid(void *obj, const char *key, void *value) {
  VAR2 *var = FindTyped(key, VT_VOID);
  return var && (var->SetString(obj, value), true);
}

bool VARDB2::SetBool(void *obj, const char *key, bool value) {
  VAR2 *var = FindTyped(key, VT_BOOL);
  return var && (var->SetBool(obj, value), true);
}

bool VARDB2::SetVector3(void *obj, const char *key, float x, float y, float z) {
  VAR2 *var = FindTyped(key, VT_VECTOR3);
  return var && (static_cast<VAR2VECTOR3 *>(var)->Set(obj, x, y, z), true);
}

bool VARDB2::SetColor3(void *obj, const char *key, float r, float g, float b) {
  VAR2 *var = FindTyped(key, VT_COLOR3F);
  return var && (static_cast<VAR2COLOR3F *>(var)->Set(obj, r, g, b), true);
}

bool VARDB2::SetColor4b(void *obj, const char *key, uint32_t argb) {
  VAR2 *var = FindTyped(key, VT_COLOR4B);
  return var && (static_cast<VAR2COLOR4B *>(var)->Set(obj, argb), true);
}

int VARDB2::Command(void *obj, const char *key) {
  VAR2 *var = FindTyped(key, VT_COMMAND);
  return var ? static_cast<VAR2COMMAND *>(var)->Execute(obj) : 0;
}

bool VARDB2::GetInt(const void *obj, const char *key, int *out) const {
  VAR2 *var = FindTyped(key, VT_INT);
  return var && (var->GetInt(obj, out), true);
}

bool VARDB2::GetFloat(const void *obj, const char *key, float *out) const {
  VAR2 *var = FindTyped(key, VT_FLOAT);
  return var && (var->GetFloat(obj, out), true);
}

bool VARDB2::GetString(const void *obj, const char *key, char *out) const {
  VAR2 *var = FindTyped(key, VT_STRING);
  return var && (static_cast<VAR2STRING *>(var)->Get(obj, out), true);
}

bool VARDB2::GetVoid(const void *obj, const char *key, void **out) const {
  VAR2 *var = FindTyped(key, VT_VOID);
  return var && (var->GetPointer(obj, out), true);
}

bool VARDB2::GetBool(const void *obj, const char *key, bool *out) const {
  VAR2 *var = FindTyped(key, VT_BOOL);
  return var && (var->GetBool(obj, out), true);
}

bool VARDB2::GetVector3Xyz(const void *obj, const char *key, float *x, float *y, float *z) const {
  VAR2 *var = FindTyped(key, VT_VECTOR3);
  return var && (static_cast<VAR2VECTOR3 *>(var)->Get(obj, x, y, z), true);
}

// The caller gets a pointer into obj, not a copy, so writing through it changes the object, and it
// is good only while obj lives.
bool VARDB2::GetVector3(void *obj, const char *key, float **out) const {
  VAR2 *var = FindTyped(key, VT_VECTOR3);
  return var && (static_cast<VAR2VECTOR3 *>(var)->GetAddress(obj, out), true);
}

// Whole objects

void VARDB2::ResetDefaults(void *obj) {
  for (VAR2 *var = first; var; var = var->next)
    var->SetDefault(obj);
}

// Two passes: the first adds up GetSize, the second writes. For each descriptor WriteBlob must
// write and return no more than GetSize announced, or the block would overrun.
void *VARDB2::SaveBlob(const void *obj) const {
  size_t size = 0;
  for (VAR2 *var = first; var; var = var->next)
    size += var->GetSize(obj);
  // At least one byte is asked for, so that a table without data does not depend on what an
  // allocation of 0 returns.
  char *block = static_cast<char *>(SlMalloc(size ? size : 1));
  if (!block)
    return nullptr;
  char *out = block;
  for (VAR2 *var = first; var; var = var->next)
    out += var->WriteBlob(obj, out);
  return block;
}

// Knows no block size and goes by what each ReadBlob says it took, so the block must come whole
// from SaveBlob with matching declarations. The overload with a size checks this length first.
bool VARDB2::LoadBlob(void *obj, const void *block) {
  const char *in = static_cast<const char *>(block);
  for (VAR2 *var = first; var; var = var->next)
    in += var->ReadBlob(obj, in);
  return true;
}

// Bytes the descriptor's ReadBlob takes from in, or -1 when they are not all
// within left: texts run to their terminator, other fields are fixed.
static int64_t VarDbBlobBytes(const VAR2 *var, const void *obj, const char *in, size_t left) {
  if (var->GetType() == VT_STRING) {
    // The search stops at left, so a text without a terminator inside the block gives -1. "abc"
    // takes 4 bytes, its terminator included.
    const void *end = memchr(in, 0, left);
    return end ? static_cast<const char *>(end) - in + 1 : -1;
  }
  if (var->GetType() == VT_WCS) {
    // Steps by whole two-byte characters, so that zero bytes from two neighbouring characters are
    // not taken for a terminator. The bound at + 1 keeps both bytes inside: two characters and
    // their terminator take 6 bytes.
    for (size_t at = 0; at + 1 < left; at += 2)
      if (!in[at] && !in[at + 1])
        return int64_t(at) + 2;
    return -1;
  }
  // A negative size would turn into a huge unsigned one and fail the comparison below.
  size_t size = size_t(var->GetSize(obj));
  return size <= left ? int64_t(size) : -1;
}

// Measures everything first and only then loads, so that false leaves obj as it was. With 10
// bytes, the text "abc" leaves 6 and a four-byte field leaves 2; another four-byte field then
// fails. Bytes left over at the end are accepted. VarDbBlobBytes must agree with each ReadBlob, as
// the load itself no longer checks.
bool VARDB2::LoadBlob(void *obj, const void *block, size_t size) {
  const char *in = static_cast<const char *>(block);
  size_t left = size;
  for (VAR2 *var = first; var; var = var->next) {
    int64_t bytes = VarDbBlobBytes(var, obj, in, left);
    if (bytes < 0)
      return false;
    in += bytes;
    left -= size_t(bytes);
  }
  return LoadBlob(obj, block);
}

void VARDB2::Print() const {
  SlLog(SLLOG_INFO, "Property Database [%s]\n", name);
  for (VAR2 *var = first; var; var = var->next)
    SlLog(SLLOG_INFO, "  field:[%16s]  type:[%12s]:\n", var->name, var->GetTypeName());
}

void VARDB2::Dump(const void *obj) const {
  SlLog(SLLOG_INFO, "Variable Database [%s] of object at 0x%llX\n", name,
        static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(obj)));
  char text[VAR2_TEXT_MAX];
  for (VAR2 *var = first; var; var = var->next) {
    // A descriptor without a text form may return null, which must not reach %s; it is printed as
    // empty.
    const char *value = var->ToText(obj, text);
    SlLog(SLLOG_INFO, "  [%16s]  [%12s] [%3i bytes] [%s]\n", var->name, var->GetTypeName(),
          var->GetSize(obj), value ? value : "");
  }
}

// The downcast holds because the VARDB2 constructor is the one place that links nodes into this
// list.
void VarDbPrintAll() {
  for (CSINGLYLL *db = gVarDbList; db; db = db->GetNext())
    static_cast<VARDB2 *>(db)->Print();
}

// address is compared but not dereferenced, so a pointer to a table already destroyed may be
// passed.
bool VarDbIsRegistered(const void *address) {
  for (CSINGLYLL *db = gVarDbList; db; db = db->GetNext())
    if (static_cast<const void *>(static_cast<VARDB2 *>(db)) == address)
      return true;
  return false;
}

// The list runs newest first, so of several tables with the same name the one built last is found.
VARDB2 *VarDbFind(const char *name) {
  if (!name)
    return nullptr;
  for (CSINGLYLL *db = gVarDbList; db; db = db->GetNext()) {
    VARDB2 *table = static_cast<VARDB2 *>(db);
    if (strcmp(table->GetName(), name) == 0)
      return table;
  }
  return nullptr;
}
