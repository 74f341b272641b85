/*
 * Keeps a named position in the entity tree and gives it a box and a developer mark. The class
 * procedure declares the stored fields and passes messages on to the shared one; Start ends in
 * Refresh, which derives the world box from the position.
 */
#include "world/EntWaypointGeneric.h"

#include "Graphics/Shader1.h"
#include "world/DevOverlay.h"

const EntClassInfo ENTWAYPOINTGENERIC::classInfo("ENTWAYPOINTGENERIC", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTWAYPOINTGENERIC::statics("WaypointGeneric");
SHADER1 *ENTWAYPOINTGENERIC::shader = nullptr;

static const uint32_t kMarkColor = 0x4F40FF40;

static void WaypointGenericDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddSeparator("Position:");
  db.AddVector3Xyz("pos", VAR2_OFFSET(ENTTYPICAL, position), 0, 0, 0, VF_DEFAULT);
}

intptr_t EcWaypointGeneric(EntNode *node, int kind, int a, void *p, int b) {
  DevOverlayHoldShader(&ENTWAYPOINTGENERIC::shader, kind);
  return EntTypicalClassProc(&ENTWAYPOINTGENERIC::statics, EntMake<ENTWAYPOINTGENERIC>, WaypointGenericDeclare, node,
                             kind, a, p, b);
}

int ENTWAYPOINTGENERIC::Init(EntNode *node) {
  ENTTYPICAL::Init(node);
  position.Set(0, 0, 0);
  Box3FromSize(&localBox, 1, 1, 1);
  return 0;
}

int ENTWAYPOINTGENERIC::Start() {
  ENTTYPICAL::Start();
  Refresh();
  return 0;
}

int ENTWAYPOINTGENERIC::Refresh() {
  // Starts from the local box each time, so repeated calls do not add up: at x = 10 the box spans
  // 9.5 to 10.5 after any number of them.
  worldBox = localBox;
  Box3Translate(&worldBox, &position);
  return 0;
}

int ENTWAYPOINTGENERIC::DrawDev() {
  DevOverlayBegin(shader);
  DevOverlayColor(kMarkColor);
  DevDrawSphereAt(position);
  DevOverlayEnd(shader);
  return ENTTYPICAL::DrawDev();
}
