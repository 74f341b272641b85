/*
 * Puts one question to the player and turns the answer into the next screen. Init builds the text
 * and two buttons and keeps pointers to them, because OnInput may rewrite the screen in place. Pad
 * start goes the same way as a press of send, as a queued activation, so the network check stands
 * in one place. While the network is restricted the screen stays open as a notice, with skip as
 * the way on.
 */
#include "menus/MenuHighScoreNetConfirm.h"

#include "Src/SlSys.h"
#include "game/EntTmb1Game.h"
#include "gui/Ctl3StaticTextBox.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuScoreRecord.h"

const EntClassInfo MENUHIGHSCORENETCONFIRM::classInfo("MENUHIGHSCORENETCONFIRM", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUHIGHSCORENETCONFIRM::statics("MenuHighScoreNetConfirm");

intptr_t EcMenuHighScoreNetConfirm(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUHIGHSCORENETCONFIRM::statics, EntMake<MENUHIGHSCORENETCONFIRM>, nullptr,
                                nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

// The question's width: well inside the medium dialog's pattern (422 wide).
static const int kInfoWidth = 340;

MENU3BASE *MENUHIGHSCORENETCONFIRM::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

int MENUHIGHSCORENETCONFIRM::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  MenuAddDialogMedium(this);
  MenuAddTitle(GameGetString(107), 0, -170, CTL3AL_CENTER, this);
  // Wrapped inside the dialog: on one line the question ran into both
  // borders of the frame.
  info = MenuAddInfoBox(-1, GameGetString(244), 0, -100, kInfoWidth, 60, CTL3AL_CENTER, this);
  sendButton = MenuAddTextButton(NETCONFIRM_SEND, GameGetString(266), 0, 0, this);
  skipButton = MenuAddTextButton(NETCONFIRM_SKIP, GameGetString(143), 0, 55, this);
  LinkVertical(NETCONFIRM_SKIP, NETCONFIRM_SEND);
  SetBackControl(NETCONFIRM_SKIP);
  SetDefaultFocus(NETCONFIRM_SEND);
  MouseCursorSetShape(0);
  return 0;
}

int MENUHIGHSCORENETCONFIRM::OnInput(SLEVENT *ev) {
  if (ev->type == SL_MENUSTART) {
    MenuPostControl(NETCONFIRM_SEND);
    return 1;
  }
  int id = 0;
  if (!MenuActivated(ev, &id))
    return 1;
  if (id == NETCONFIRM_SKIP)
    return MenuRecordScoreLocally(this);
  if (id != NETCONFIRM_SEND)
    return 1;
  // Tested at the press, not in Init. Disabling send does not stop pad start from posting its id,
  // but that activation comes through this test again.
  if (SlIsNetworkRestricted()) {
    if (info) {
      static_cast<CTL3STATICTEXTBOX *>(info)->FadeToText(GameGetString(139));
      static_cast<CTL3STATICTEXTBOX *>(info)->SwapText();
    }
    // Only the label changes: the button keeps its id, so pressing it still records the score
    // locally.
    MenuSetControlText(skipButton, GameGetString(156));
    MenuAllowControl(sendButton, false);
    SetDefaultFocus(NETCONFIRM_SKIP);
    return 1;
  }
  return MenuReplace(this, "MenuSendScore");
}
