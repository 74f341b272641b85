/*
 * Registers a bare screen whose sole behaviour is its input handling.
 */
#include "menus/MenuSendScoreStatus.h"

#include "menus/MenuHunt.h"

const EntClassInfo MENUSENDSCORESTATUS::classInfo("MENUSENDSCORESTATUS", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUSENDSCORESTATUS::statics("MenuSendScoreStatus");

intptr_t EcMenuSendScoreStatus(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUSENDSCORESTATUS::statics, EntMake<MENUSENDSCORESTATUS>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

int MENUSENDSCORESTATUS::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  return 0;
}

int MENUSENDSCORESTATUS::OnInput(SLEVENT *ev) {
  if (ev->type == SL_MENUSTART) {
    MenuPostControl(0);
    return 1;
  }
  // Starts at -1 so that it cannot pass for control 0 unless MenuActivated sets it. Activating
  // control 0 returns 0; other events return 1.
  int id = -1;
  return MenuActivated(ev, &id) && id == 0 ? 0 : 1;
}
