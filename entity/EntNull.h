// The null entity "EntNull": a plain grouping node. Every pass goes through
// it to its children; the roots of the tree are null entities.
#pragma once

#include "entity/EntClassModule.h"

class ENTNULL : public ENTBASE {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  virtual void SetClassFlags(int classFlags) { statics.classFlags = classFlags; }
};

intptr_t EcNull(EntNode *node, int kind, int a, void *p, int b);
