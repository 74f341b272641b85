// VARDB2: a named, ordered list of property descriptors that reads and
// writes the fields of any object it describes: one field by key, all
// fields as an INI section, all fields as one packed memory block, or all
// fields reset to their defaults. Every table links itself into one global
// registry at construction and can be found there by name.
//
// Keys match on their first 24 characters (case counts); a second
// declaration of a key returns null and leaves the first in place. Access by
// a missing key or a key of another type returns false and changes nothing.
#pragma once

#include <cstdint>

#include "entity/Var2.h"

struct VECTOR3;

// A singly linked list node with a virtual destructor.
class CSINGLYLL {
public:
  virtual ~CSINGLYLL() = default;
  void PushFront(CSINGLYLL **head);
  void Remove(CSINGLYLL **head);  // a node not in the list changes nothing
  void Append(CSINGLYLL **head);  // at the end, next null
  // The node before this one in the chain from start; null when start is
  // this node or this node is not in the chain.
  CSINGLYLL *FindPrev(CSINGLYLL *start) const;
  CSINGLYLL *GetNext() const { return next; }

protected:
  CSINGLYLL *next = nullptr;
};

class VARDB2 : public CSINGLYLL {
public:
  VARDB2();
  ~VARDB2() override;
  VARDB2(const VARDB2 &) = delete;
  VARDB2 &operator=(const VARDB2 &) = delete;

  void SetName(const char *tableName) { name = tableName ? tableName : ""; }  // not copied
  const char *GetName() const { return name; }
  VAR2 *GetFirstVar() const { return first; }

  // Declarations: the new descriptor, appended, or null for a key already held.
  VAR2 *AddInt(const char *key, int offset, int def, int flags);
  VAR2 *AddBool(const char *key, int offset, bool def, int flags);
  VAR2 *AddFloat(const char *key, int offset, float def, int flags);
  VAR2 *AddAngle(const char *key, int offset, float def, int flags);
  VAR2 *AddAngleZero(const char *key, int offset, int flags);
  VAR2 *AddStringDefault(const char *key, int offset, const char *def, int maxLength, int flags);
  VAR2 *AddString(const char *key, int offset, int maxLength, int flags);
  VAR2 *AddWString(const char *key, int offset, int maxLength, int flags);
  VAR2 *AddVoid(const char *key, int offset, void *def, int flags);
  VAR2 *AddVector3Xyz(const char *key, int offset, float x, float y, float z, int flags);
  VAR2 *AddVector3From(const char *key, int offset, const VECTOR3 *def, int flags);
  VAR2 *AddVector3(const char *key, int offset, int flags);
  VAR2 *AddColor3Rgb(const char *key, int offset, float r, float g, float b, int flags);
  VAR2 *AddColor3From(const char *key, int offset, const float *rgb, int flags);
  VAR2 *AddColor3(const char *key, int offset, int flags);
  VAR2 *AddColor4Values(const char *key, int offset, float a, float r, float g, float b, int flags);
  VAR2 *AddColor4From(const char *key, int offset, const float *rgba, int flags);
  VAR2 *AddColor4(const char *key, int offset, int flags);
  VAR2 *AddColor4bDefault(const char *key, int offset, uint32_t argb, int flags);
  VAR2 *AddColor4b(const char *key, int offset, int flags);
  VAR2 *AddSeparator(const char *caption);
  VAR2 *AddCommand(const char *key, VAR2CMDFN callback, int flags);
  // Links var at the end, or deletes it and returns null when its key is held.
  VAR2 *Append(VAR2 *var);

  VAR2 *FindVar(const char *key) const;

  // Typed access by key
  bool SetInt(void *obj, const char *key, int value);
  bool SetFloat(void *obj, const char *key, float value);  // VT_FLOAT only, not angles
  bool SetString(void *obj, const char *key, const char *text);
  bool SetVoid(void *obj, const char *key, void *value);
  bool SetBool(void *obj, const char *key, bool value);
  bool SetVector3(void *obj, const char *key, float x, float y, float z);
  bool SetColor3(void *obj, const char *key, float r, float g, float b);
  bool SetColor4b(void *obj, const char *key, uint32_t argb);
  int Command(void *obj, const char *key);  // 0 when missing
  bool GetInt(const void *obj, const char *key, int *out) const;
  bool GetFloat(const void *obj, const char *key, float *out) const;
  bool GetString(const void *obj, const char *key, char *out) const;  // out holds the field's length
  bool GetVoid(const void *obj, const char *key, void **out) const;
  bool GetBool(const void *obj, const char *key, bool *out) const;
  bool GetVector3Xyz(const void *obj, const char *key, float *x, float *y, float *z) const;
  bool GetVector3(void *obj, const char *key, float **out) const;  // the field's address

  // Whole objects
  void ResetDefaults(void *obj);
  // Into section of file (null: the current INI file); 0, or -1 when a write failed.
  int SaveIni(const void *obj, const char *file, const char *section) const;
  // From section of file (null: the file open in the text configuration);
  // fields the section lacks take their defaults. 0, or -1 when the file or
  // section is missing (every field then at its default).
  int LoadIni(void *obj, const char *file, const char *section);
  void *SaveBlob(const void *obj) const;  // SlFree it; null when out of memory
  bool LoadBlob(void *obj, const void *block);
  // The same from size bytes: false, nothing changed, when the fields (and
  // each text's terminator) do not all lie inside them.
  bool LoadBlob(void *obj, const void *block, size_t size);
  void Print() const;
  void Dump(const void *obj) const;

private:
  VAR2 *FindTyped(const char *key, int type) const;

  const char *name;
  VAR2 *first;
};

void VarDbPrintAll();
VARDB2 *VarDbFind(const char *name);  // exact name
bool VarDbIsRegistered(const void *address);  // a live table stands there
