/*
 * Shows a one-button notice over a dimmed screen and hands on to the profile menu. The choice of
 * text travels through a static: Open stores it, and Init reads it when the screen is built.
 * OnInput then turns the button or the back input into the replacement.
 */
#include "menus/MenuNoSaveSpace.h"

#include "Src/SlSys.h"
#include "game/EntTmb1Game.h"
#include "gui/Ctl3Base.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"

const EntClassInfo MENUNOSAVESPACE::classInfo("MENUNOSAVESPACE", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUNOSAVESPACE::statics("MenuNoSaveSpace");
int MENUNOSAVESPACE::openValue;

intptr_t EcMenuNoSaveSpace(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUNOSAVESPACE::statics, EntMake<MENUNOSAVESPACE>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUNOSAVESPACE::Open(ENTBASE *parent, int value) {
  // Stored before MenuOpen because Init has no parameter for it: 1 selects string 138, every other
  // value 137.
  openValue = value;
  return MenuOpen(statics.name, parent);
}

int MENUNOSAVESPACE::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  MenuAddDimmer(this);
  MenuAddDialogHuge(this);
  MenuAddTitle(GameGetString(155), 0, -190, CTL3AL_CENTER, this);
  if (CTL3BASE *text = MenuAddText(u"", -224, -130, CTL3AL_NEAR, this))
    text->SetTextSource(GameGetString(openValue == 1 ? 138 : 137));
  if (CTL3BASE *button = MenuAddTextButtonSmall(1, GameGetString(202), 0, 127, this))
    button->SetColorNormal(0xFFFFFF00);
  SetBackControl(1);
  SetDefaultFocus(1);  // keys reach it
  MouseCursorSetShape(0);
  return 0;
}

int MENUNOSAVESPACE::OnInput(SLEVENT *ev) {
  if (!active)
    return 0;
  int id = -1;
  if (!MenuActivated(ev, &id))
    return 1;
  if (id == 1)
    SlShowSaveManager();  // returns at once on this platform: carry on without saves
  // Ids 0 and 1 both lead on, but 0 skips the save manager; another id returns 1 and the notice
  // stays.
  return id == 0 || id == 1 ? MenuReplace(this, "MenuProfiles") : 1;
}
