/*
 * One message switch serves many control classes because all that differs between them comes in
 * through the CTL3CLASS record. Declaring fills the class's shader slots and releasing empties
 * them, so the pair can be repeated.
 */
#include "gui/Ctl3Class.h"

#include "Graphics/Shader1.h"
#include "gui/Ctl3Base.h"

static void Ctl3FindShaders(const CTL3CLASS *cls) {
  if (!cls->shaderNames)
    return;
  // A slot already filled is skipped, so a repeated declare takes no second reference; a slot left
  // null is looked up again.
  for (int i = 0; cls->shaderNames[i]; ++i)
    if (!cls->shaders[i])
      cls->shaders[i] = SHADER1::Find(cls->shaderNames[i]);
}

static void Ctl3ReleaseShaders(const CTL3CLASS *cls) {
  if (!cls->shaderNames)
    return;
  for (int i = 0; cls->shaderNames[i]; ++i) {
    if (cls->shaders[i])
      cls->shaders[i]->Release();
    // Null marks the slot as empty, so a second release skips it and a later declare finds the
    // shader afresh.
    cls->shaders[i] = nullptr;
  }
}

intptr_t Ctl3ClassProc(const CTL3CLASS *cls, EntNode *node, int kind, int a, void *p, int b) {
  switch (kind) {
  case ECM_DECLARE:
    CTL3BASE::SetDataPath(static_cast<const char *>(p));
    cls->statics->varDb.SetName(cls->statics->name);
    // Keys are added only to an empty table, or a second declare would duplicate them.
    if (!cls->statics->varDb.GetFirstVar())
      cls->declare(&cls->statics->varDb);
    Ctl3FindShaders(cls);
    return 0;
  case ECM_RESET:
    return 0;
  case ECM_RELEASE:
    Ctl3ReleaseShaders(cls);
    return 0;
  default:
    return EntClassProcCommon(cls->statics, cls->make, node, kind, a, p, b);
  }
}

void Ctl3DeclareButtonTextKeys(VARDB2 *table, const char *posKey) {
  VARDB2 &db = *table;
  CTL3_KEY_NAME(db);
  CTL3_KEY_POS(db, posKey);
  db.AddFloat("height", VAR2_OFFSET(CTL3BASE, height), 0, VF_DEFAULT);
  db.AddFloat("horizScale", VAR2_OFFSET(CTL3BASE, horizScale), 0, VF_DEFAULT);
  db.AddFloat("italic", VAR2_OFFSET(CTL3BASE, italic), 0, VF_DEFAULT);
  db.AddInt("horizAlign", VAR2_OFFSET(CTL3BASE, horizAlign), 0, VF_DEFAULT);
  db.AddInt("vertAlign", VAR2_OFFSET(CTL3BASE, vertAlign), 0, VF_DEFAULT);
}
