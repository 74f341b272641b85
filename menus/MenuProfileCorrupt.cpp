/*
 * Shows the damaged-save notice and deletes that save while building it. The slot travels through
 * the static targetSlot, which SetSlot fills before the menu starts and Start uses up. OnInput has
 * a single way out, the OK button, which leads back to the profile list.
 */
#include "menus/MenuProfileCorrupt.h"

#include "game/EntTmb1Game.h"
#include "gui/Ctl3Base.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuProfiles.h"

const EntClassInfo MENUPROFILECORRUPT::classInfo("MENUPROFILECORRUPT", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUPROFILECORRUPT::statics("MenuProfileCorrupt");

intptr_t EcMenuProfileCorrupt(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUPROFILECORRUPT::statics, EntMake<MENUPROFILECORRUPT>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUPROFILECORRUPT::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

int MENUPROFILECORRUPT::targetSlot = -1;

int MENUPROFILECORRUPT::Start() {
  TMB1MENUBASE::Start();
  MenuAddFramedTitle(GameGetString(23), this);
  MenuAddWideButton(CORRUPT_OK, GameGetString(156), 0, 100, this);
  SetBackControl(CORRUPT_OK);
  MenuAddTextGothic18(GameGetString(233), 0, -100, CTL3AL_CENTER, this);
  const int slot = targetSlot;
  // Used once: a later start without SetSlot must fall back to the game's slot, not delete from
  // this one again.
  targetSlot = -1;
  // Deletion happens as the notice opens, so OK only leaves the screen.
  if (ENTTMB1GAME *rules = MenuRules(this))
    rules->DeleteSaveSlot(slot >= 0 ? slot : rules->GetProfileSlot());
  LinkVertical(CORRUPT_OK, CORRUPT_OK);
  SetDefaultFocus(CORRUPT_OK);
  MouseCursorSetShape(0);
  return 0;
}

int MENUPROFILECORRUPT::OnInput(SLEVENT *ev) {
  if (!active)
    return 0;
  int id = -1;
  if (!MenuActivated(ev, &id) || id != CORRUPT_OK)
    return 1;
  return MenuReplace(this, MENUPROFILES::ClassName());
}
