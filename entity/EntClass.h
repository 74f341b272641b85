// Registry of entity classes: one record per class, newest first, each known
// by its name (compared without regard to case) and answering through its
// class procedure. Creation of entities by class name is in EntTree.h.
#pragma once

#include "entity/EntNode.h"

class VARDB2;

enum {
  ENT_CLASS_NAME_MAX = 64,     // record name, terminator included
  ENT_CLASS_NAME_BUFFER = 68,  // what ECM_GETNAME may fill
};

struct EntClassRec {
  char name[ENT_CLASS_NAME_MAX];
  EntClassProc proc;
  EntClassRec *next;
};

int EntClassRegistryStart();  // 0, or -1 when out of memory
void EntClassRegistryStop();  // unregisters every class, then frees the registry

// 0; -1 for an empty name, a name already registered in any case, no
// registry or no memory. ECM_DECLARE(dataPath, b) follows a success.
int EntCreateClass(EntClassProc proc, const char *dataPath, int b);
EntClassRec *EntFindClass(const char *name);  // without regard to case
EntClassRec *EntFirstClass();
void EntResetClasses();  // ECM_RESET to every class, newest first
void EntUnregisterAll();
int EntUnregisterClass(const char *name);  // exact case; 0, or -1 when none
VARDB2 *EntGetClassDb(const char *className);

// Class names compare without regard to case (ASCII letters).
bool EntClassNameEqual(const char *a, const char *b);
