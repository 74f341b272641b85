// The engine's entity classes as the scripts see them: each class procedure
// with the Lua global it is published under ("Ec" + registered name, with
// the exceptions of the table). The application publishes them with
// EntPublishEngineClasses; the start-up script registers them from there.
// Each folder of classes keeps its own table beside this one.
#pragma once

#include "entity/EntNode.h"

struct ENTCLASSGLOBAL {
  EntClassProc proc;
  const char *global;
};

typedef void (*ENTPUBLISHFN)(void *context, EntClassProc proc, const char *global);

// Calls publish for every class of the engine's table; the number published.
int EntPublishEngineClasses(ENTPUBLISHFN publish, void *context);
