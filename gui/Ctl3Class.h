// The class procedure the control classes share. ECM_DECLARE sets the
// control data path, names the property table after the class, declares its
// keys and finds the class's shaders; ECM_RELEASE gives the shaders back;
// ECM_RESET answers 0; every other message is the common entity pattern.
//
//   intptr_t EcSample(EntNode *node, int kind, int a, void *p, int b) {
//     static const CTL3CLASS cls = {&CTL3SAMPLE::statics, EntMake<CTL3SAMPLE>,
//                                   SampleDeclare, kSampleShaders, CTL3SAMPLE::shaders};
//     return Ctl3ClassProc(&cls, node, kind, a, p, b);
//   }
#pragma once

#include "entity/EntClassModule.h"
#include "gui/Ctl3Base.h"

class SHADER1;

typedef void (*CTL3DECLAREFN)(VARDB2 *table);

struct CTL3CLASS {
  ENTCLASSSTATICS *statics;
  ENTMAKEFN make;
  CTL3DECLAREFN declare;
  const char *const *shaderNames;  // null-terminated, or null for none
  SHADER1 **shaders;               // one slot per name, held while declared
};

intptr_t Ctl3ClassProc(const CTL3CLASS *cls, EntNode *node, int kind, int a, void *p, int b);

// Class-information slots of a control leaf and the class-flag setter.
#define CTL3_LEAF_SLOTS()                                      \
  static const EntClassInfo classInfo;                         \
  static ENTCLASSSTATICS statics;                              \
  ENT_CLASS_SLOTS(classInfo, statics)                          \
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

// Declaration shorthands: every control key carries the flag word 3.
#define CTL3_KEY_NAME(db) (db).AddStringDefault("name", VAR2_OFFSET(ENTBASE, name), "", ENT_NAME_MAX, VF_DEFAULT)
#define CTL3_KEY_POS(db, key) (db).AddVector3Xyz(key, VAR2_OFFSET(CTL3BASE, position), 0, 0, 0, VF_DEFAULT)

// "name", the position under posKey, "height", "horizScale", "italic",
// "horizAlign" and "vertAlign": the keys the text buttons and the edit line share.
void Ctl3DeclareButtonTextKeys(VARDB2 *table, const char *posKey);
