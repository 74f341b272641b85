/*
 * Answers the class messages that entity classes have in common. A class procedure hands over its
 * statics and maker; creation makes the object, binds it to the node and then runs Init, while a
 * kind without a case here goes to the node's live entity, or answers 0 when there is none.
 */
#include "entity/EntClassModule.h"

#include "Src/SlLog.h"
#include "entity/ScriptGuard.h"
#include "entity/ScriptMgr.h"

// An exception out of Init (a refused allocation) goes on to the maker,
// which takes the node back with what Init made (EntNodeNew).
static intptr_t EntClassCreate(ENTCLASSSTATICS *statics, ENTMAKEFN make, EntNode *node) {
  ENTBASE *entity = make();
  if (!entity)
    return -1;
  entity->BindNode(node, &statics->varDb);
  entity->Init(node);
  return 0;
}

intptr_t EntClassProcCommon(ENTCLASSSTATICS *statics, ENTMAKEFN make, EntNode *node, int kind,
                            int a, void *p, int b) {
  switch (kind) {
  case ECM_DECLARE:
  case ECM_RESET:
  case ECM_RELEASE:
    return 0;
  case ECM_GETNAME:
    strcpy(static_cast<char *>(p), statics->name);
    return 0;
  case ECM_CREATE:
    return EntClassCreate(statics, make, node);
  case ECM_GETCLASSDB:
    return reinterpret_cast<intptr_t>(&statics->classDb);
  default: {
    ENTBASE *entity = EntNodeEntity(node);
    return entity ? entity->ClassMessage(kind, a, p, b) : 0;
  }
  }
}

bool EntClassMayMake(const ENTCLASSSTATICS *statics, int live, int most, const char *refusal) {
  // The limit binds only during a script run: with most 8, live 7 still passes and live 8 is
  // refused.
  if (live < most || !ScriptMgrInRun())
    return true;
  SlLog(SLLOG_INFO, "%s refused: %s (%i)\n", statics->name, refusal, live);
  ScriptGuardRefuse(refusal);
  return false;
}
