/*
 * Defines the null entity's class: ECM_DECLARE names its property table and adds the name string
 * as its one property, and other messages take the common path.
 */
#include "entity/EntNull.h"

const EntClassInfo ENTNULL::classInfo("ENTNULL", &ENTBASE::classInfo);
ENTCLASSSTATICS ENTNULL::statics("EntNull");

intptr_t EcNull(EntNode *node, int kind, int a, void *p, int b) {
  if (kind == ECM_DECLARE) {
    VARDB2 &db = ENTNULL::statics.varDb;
    db.SetName(ENTNULL::statics.name);
    db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
    return 0;
  }
  return EntClassProcCommon(&ENTNULL::statics, EntMake<ENTNULL>, node, kind, a, p, b);
}
