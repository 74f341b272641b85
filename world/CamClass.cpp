/*
 * Sorts the messages of a camera class: declare, reset and release are answered here with
 * ENTTYPICAL's services, while other kinds, and the make function, go to EntClassProcCommon.
 */
#include "world/CamClass.h"

#include "entity/EntTypical.h"

intptr_t CamClassProc(ENTCLASSSTATICS *statics, ENTMAKEFN make, CAMDECLAREFN declare,
                      EntNode *node, int kind, int a, void *p, int b) {
  switch (kind) {
  case ECM_DECLARE:
    ENTTYPICAL::SetDataPath(static_cast<const char *>(p));
    statics->varDb.SetName(statics->name);
    declare(&statics->varDb);
    return 0;
  case ECM_RESET:
    return ENTTYPICAL::ResetClass();
  case ECM_RELEASE:
    return ENTTYPICAL::ReleaseClass();
  default:
    return EntClassProcCommon(statics, make, node, kind, a, p, b);
  }
}
