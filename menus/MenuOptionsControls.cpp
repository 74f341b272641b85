/*
 * Lays out one row per player, a check box and a slider, and writes their values to the settings.
 * Control ids are a base plus the player number, so the loops and OnInput convert between the two
 * by adding or subtracting the base. OnInput flips an inversion itself and leaves the sliders to
 * Accept, which reads all rows together. Without settings the screen still opens and closes, but
 * changes nothing.
 */
#include "menus/MenuOptionsControls.h"

#include "entity/GameEvents.h"
#include "game/EntTmb1Game.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuHunt.h"
#include "menus/MenuOptions.h"

const EntClassInfo MENUOPTIONSCONTROLS::classInfo("MENUOPTIONSCONTROLS", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUOPTIONSCONTROLS::statics("MenuOptionsControls");
bool MENUOPTIONSCONTROLS::inGame = false;

intptr_t EcMenuOptionsControls(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUOPTIONSCONTROLS::statics, EntMake<MENUOPTIONSCONTROLS>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUOPTIONSCONTROLS::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

enum { TRACK_WIDTH = 180, FIRST_PAD_STRING = 167 };

int MENUOPTIONSCONTROLS::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  settings = MenuOptionsBegin(this, inGame, 39);
  MenuAddText(GameGetString(37), 82, -110, CTL3AL_CENTER, this);
  MenuAddText(GameGetString(38), -32, -110, CTL3AL_CENTER, this);
  for (int p = 0; p < OPTCTL_PLAYERS; ++p) {
    // Rows are 37 units apart: y is -70, -33, 4 and 41 for players 0 to 3.
    const int y = 37 * p - 70;
    // The pad names sit at every second string id: 167, 169, 171 and 173.
    MenuAddText(GameGetString(FIRST_PAD_STRING + 2 * p), -140, y, CTL3AL_CENTER, this);
    MenuAddSlider(OPTCTL_SLIDER0 + p, u"", 200, y, TRACK_WIDTH, settings ? settings->sensitivity[p] : 0, this);
    MenuAddCheckBox(OPTCTL_INVERT0 + p, u"", -50, y - 3, settings && settings->invertCont[p], p, this);
  }
  MenuAddAcceptButton(OPTCTL_ACCEPT, 0, 80, this);
  SetBackControl(OPTCTL_ACCEPT);
  // Row by row, each player's check box and then the slider beside it: the
  // slider keeps left and right for its value.
  int order[2 * OPTCTL_PLAYERS + 1];
  for (int p = 0; p < OPTCTL_PLAYERS; ++p) {
    order[2 * p] = OPTCTL_INVERT0 + p;
    order[2 * p + 1] = OPTCTL_SLIDER0 + p;
  }
  order[2 * OPTCTL_PLAYERS] = OPTCTL_ACCEPT;
  // The order is 4, 0, 5, 1, 6, 2, 7, 3, 8. An explicit list is needed because the ids run by kind
  // of control, not by row.
  LinkVerticalOrder(order, 2 * OPTCTL_PLAYERS + 1);
  SetDefaultFocus(OPTCTL_SLIDER0);
  MouseCursorSetShape(0);
  return 0;
}

void MENUOPTIONSCONTROLS::Accept() {
  if (!settings)
    return;
  for (int p = 0; p < OPTCTL_PLAYERS; ++p) {
    // A slider that can't be found leaves the old sensitivity in place.
    settings->sensitivity[p] = MenuSliderValue(this, OPTCTL_SLIDER0 + p, settings->sensitivity[p]);
    if (CTL3BASE *box = FindControl(OPTCTL_INVERT0 + p))
      settings->invertCont[p] = box->IsChecked();
  }
  // Saving waits until all rows are stored, so one save covers the four players.
  MenuSaveSettings(this);
  for (int p = 0; p < OPTCTL_PLAYERS; ++p)
    GameSendSensitivity(p, settings->sensitivity[p]);
}

int MENUOPTIONSCONTROLS::OnInput(SLEVENT *ev) {
  if (!active)
    return 2;
  int id = 0;
  if (!MenuActivated(ev, &id))
    return 1;
  // Check box ids 4 to 7 map to players 0 to 3; id 6, for example, flips player 2.
  if (id >= OPTCTL_INVERT0 && id < OPTCTL_INVERT0 + OPTCTL_PLAYERS) {
    if (!settings)
      return 1;
    // A reference, so the flip lands in the live settings; it is written out later, by Accept.
    uint8_t &invert = settings->invertCont[id - OPTCTL_INVERT0];
    invert = invert ? 0 : 1;
    if (CTL3BASE *box = FindControl(id))
      box->SetChecked(invert != 0);
    return 1;
  }
  // Slider moves end here and store nothing.
  if (id != OPTCTL_ACCEPT)
    return 1;
  Accept();
  MenuSwap(this, inGame, MENUOPTIONS::ClassName());
  return 0;
}
