// The class procedure the camera classes share: declare through the given
// function (after setting the placed classes' data path), reset and release
// the placed class services, everything else to the common procedure.
#pragma once

#include "entity/EntClassModule.h"

typedef void (*CAMDECLAREFN)(VARDB2 *db);

intptr_t CamClassProc(ENTCLASSSTATICS *statics, ENTMAKEFN make, CAMDECLAREFN declare,
                      EntNode *node, int kind, int a, void *p, int b);
