/*
 * Confirms a deletion by showing the deleted profile's name above a single OK button. The name has
 * to be in deletedName before Start runs, because Start makes the text control from it. Open keeps
 * that order: create, copy, start. OnInput then hands over to the profile list.
 */
#include "menus/MenuProfileDelNote.h"

#include <cstring>

#include "entity/EntClass.h"
#include "entity/EntTree.h"
#include "game/EntTmb1Game.h"
#include "gui/Ctl3Base.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuProfiles.h"
#include "menus/MenuWideText.h"

const EntClassInfo MENUPROFILEDELNOTE::classInfo("MENUPROFILEDELNOTE", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUPROFILEDELNOTE::statics("MenuProfileDelNote");

intptr_t EcMenuProfileDelNote(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUPROFILEDELNOTE::statics, EntMake<MENUPROFILEDELNOTE>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUPROFILEDELNOTE::Open(ENTBASE *parent, const char16_t *name) {
  MENUPROFILEDELNOTE *note = MenuCreateAs<MENUPROFILEDELNOTE>(statics.name, parent);
  if (!note)
    return nullptr;
  // The delete screen passes its own member buffer and is then replaced, so the note needs a copy.
  MenuTextCopy(note->deletedName, PROFILE_NAME_LEN, name);
  note->Start();
  return note;
}

int MENUPROFILEDELNOTE::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  // Wipes any earlier name, so Open must copy the new one after Init, not before.
  memset(deletedName, 0, sizeof deletedName);
  return 0;
}

int MENUPROFILEDELNOTE::Start() {
  TMB1MENUBASE::Start();
  MenuAddBackground("Menu\\Tmb1Background.dds", this);
  MenuAddDialogMedium(this);
  MenuAddAcceptButton(DELNOTE_OK, 0, 38, this);
  SetBackControl(DELNOTE_OK);
  MenuAddText(deletedName, 0, -80, CTL3AL_CENTER, this);
  MenuAddText(GameGetString(102), 0, -40, CTL3AL_CENTER, this);
  MenuAddTitle(GameGetString(186), 0, -170, CTL3AL_CENTER, this);
  SetDefaultFocus(DELNOTE_OK);
  MouseCursorSetShape(0);
  return 0;
}

// The note is no dead end: a failed hand-over leaves it up, the event consumed.
int MENUPROFILEDELNOTE::OnInput(SLEVENT *ev) {
  // Inactive gives 2 here, while the created and corrupt screens give 0.
  if (!active)
    return 2;
  int id = -1;
  if (!MenuActivated(ev, &id) || id != DELNOTE_OK)
    return 1;
  MenuReplace(this, MENUPROFILES::ClassName());
  return 0;
}
