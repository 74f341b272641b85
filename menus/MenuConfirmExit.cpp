/*
 * Asks whether to quit the program, then either returns to the main menu or passes the request to
 * the host. Init builds the controls and OnInput reacts to their activation by id, so the ids
 * given there must match those tested here.
 */
#include "menus/MenuConfirmExit.h"

#include "Src/SlEvent.h"
#include "game/EntTmb1Game.h"
#include "game/Tmb1GameHost.h"
#include "game/VoiceLines.h"
#include "gui/Ctl3Base.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuMain.h"

const EntClassInfo MENUCONFIRMEXIT::classInfo("MENUCONFIRMEXIT", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUCONFIRMEXIT::statics("MenuConfirmExit");

intptr_t EcMenuConfirmExit(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUCONFIRMEXIT::statics, EntMake<MENUCONFIRMEXIT>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUCONFIRMEXIT::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

enum { C_YES = 0, C_NO = 1 };

int MENUCONFIRMEXIT::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  fadeLevel = 1.0f;
  MenuAddBackground("Menu\\Tmb1Background.dds", this);
  MenuAddDialogMedium(this);
  MenuAddTitle(GameGetString(93), 0, -172, CTL3AL_CENTER, this);
  MenuAddAcceptButton(C_YES, 100, 40, this);
  MenuAddBackButton(C_NO, -100, 40, this);
  // Esc and pad B act through this control, so OnInput needs no key handling of its own.
  SetBackControl(C_NO);
  MenuAddInfoBox(-1, GameGetString(18), 0, -60, 400, 40, CTL3AL_CENTER, this);
  LinkHorizontal(C_YES, C_NO);
  SetDefaultFocus(C_YES);
  PlayVoice(VOX_ARE_YOU_SURE);
  return 0;
}

int MENUCONFIRMEXIT::OnInput(SLEVENT *ev) {
  if (!active)
    return 0;
  if (ev->type != SL_CONTROL || ev->data1 != CTL3N_ACTIVATED)
    return 1;
  // The walk code is 0 once this screen is destroyed, and 1 when the main menu could not be opened
  // and the question stays.
  if (ev->data0 == C_NO)
    return MenuReplace(this, MENUMAIN::ClassName());
  if (ev->data0 == C_YES)
    if (TMB1HOST *host = Tmb1GameGetHost())
      host->RequestQuit();
  return 1;
}
