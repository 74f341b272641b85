// The entity classes as the scripts see them: each class procedure with the
// Lua global it is published under ("Ec" + registered name, with the
// exceptions written in the tables). Each folder of entity classes keeps
// one table; the application publishes every table with
// EntPublishClassTable, and the start-up script registers the classes from
// those globals.
#pragma once

#include "entity/EntNode.h"

struct ENTCLASSGLOBAL {
  EntClassProc proc;
  const char *global;
};

// The engine's own classes (this folder).
extern const ENTCLASSGLOBAL gEntEngineClasses[];
extern const int gEntEngineClassCount;

typedef void (*ENTPUBLISHFN)(void *context, EntClassProc proc, const char *global);

// Calls publish for every entry of the table; the number published.
int EntPublishClassTable(const ENTCLASSGLOBAL *table, int count, ENTPUBLISHFN publish,
                         void *context);
