// The pattern every instantiable entity class follows: a registered name, a
// class flag word (31 at start), an instance-list head and two property
// tables as statics; a class procedure that handles its own messages and
// passes the rest to EntClassProcCommon; and the class-information slots,
// written out by ENT_CLASS_SLOTS inside the class body.
//
//   intptr_t EcSample(EntNode *node, int kind, int a, void *p, int b) {
//     if (kind == ECM_DECLARE) { ...declare gSample.varDb...; return 0; }
//     return EntClassProcCommon(&gSample, EntMake<ENTSAMPLE>, node, kind, a, p, b);
//   }
#pragma once

#include <cstring>
#include <new>

#include "entity/EntBase.h"
#include "entity/VarDb2.h"

struct ENTCLASSSTATICS {
  explicit ENTCLASSSTATICS(const char *registeredName) : name(registeredName) {}

  const char *name;
  int classFlags = ECF_DEFAULT;
  ENTBASE *instances = nullptr;
  VARDB2 varDb;    // instance properties
  VARDB2 classDb;  // class-level properties
};

typedef ENTBASE *(*ENTMAKEFN)();

// Null when the memory for it, its members included, was not to be had.
template <class T>
ENTBASE *EntMake() {
  try {
    return new T;
  } catch (const std::bad_alloc &) {
    return nullptr;
  }
}

// ECM_GETNAME, ECM_CREATE (construct, bind node and instance table, Init),
// ECM_GETCLASSDB; ECM_DECLARE, ECM_RESET and ECM_RELEASE answer 0; any other
// kind goes to the node's entity's ClassMessage.
intptr_t EntClassProcCommon(ENTCLASSSTATICS *statics, ENTMAKEFN make, EntNode *node, int kind,
                            int a, void *p, int b);
// Whether an entity of a class whose entities cost every frame may be made
// while `live` of them exist: past `most` a script may make none (it is
// refused, logged and told to the script with the refusal: ScriptGuardRefuse);
// the engine's own are made.
bool EntClassMayMake(const ENTCLASSSTATICS *statics, int live, int most, const char *refusal);

#define ENT_CLASS_SLOTS(info, statics)                                            \
  const EntClassInfo *GetClassInfo() const override { return &(info); }          \
  const char *GetClassName() const override { return (statics).name; }           \
  void CopyClassName(char *out) const override { strcpy(out, (statics).name); }  \
  ENTBASE *GetInstanceList() override { return (statics).instances; }            \
  void SetInstanceList(ENTBASE *head) override { (statics).instances = head; }   \
  int GetClassFlags() const override { return (statics).classFlags; }
