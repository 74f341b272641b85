/*
 * Forwards a control's update and draw to two plain function pointers along with the user pointer
 * set beside them; Init clears all three, so a control that was given no callbacks returns 1 from
 * both.
 */
#include "gui/Ctl3Custom.h"

const EntClassInfo CTL3CUSTOM::classInfo("CTL3CUSTOM", &CTL3BASE::classInfo);
ENTCLASSSTATICS CTL3CUSTOM::statics("Custom");

static void CustomDeclare(VARDB2 *) {}

intptr_t EcCustom(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&CTL3CUSTOM::statics, EntMake<CTL3CUSTOM>, CustomDeclare, nullptr, nullptr};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

int CTL3CUSTOM::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  updateCallback = nullptr;
  drawCallback = nullptr;
  userData = nullptr;
  return 0;
}

CTL3CUSTOM *CTL3CUSTOM::SetCallbacks(CTL3UPDATEFN update, CTL3DRAWFN draw, void *user) {
  updateCallback = update;
  drawCallback = draw;
  userData = user;
  return this;
}

int CTL3CUSTOM::Update(float dt) { return updateCallback ? updateCallback(userData, dt) : 1; }

// Hiding the control stops only the draw callback; Update never looks at visible.
int CTL3CUSTOM::Draw() { return drawCallback && visible ? drawCallback(userData) : 1; }
