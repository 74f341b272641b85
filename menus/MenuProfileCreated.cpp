/*
 * Turns the name left in the on-screen keyboard's buffer into a new profile and confirms it. Start
 * takes the slot that SetSlot left in a static, selects it in the game, creates the profile and
 * then builds the controls. The profile has to come first, because the name shown is read back
 * from the game's record and not from the keyboard.
 */
#include "menus/MenuProfileCreated.h"

#include "game/EntTmb1Game.h"
#include "game/Profile.h"
#include "game/VoiceLines.h"
#include "gui/Ctl3Base.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuVKeyboard.h"

const EntClassInfo MENUPROFILECREATED::classInfo("MENUPROFILECREATED", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUPROFILECREATED::statics("MenuProfileCreated");

intptr_t EcMenuProfileCreated(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUPROFILECREATED::statics, EntMake<MENUPROFILECREATED>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

enum { CREATED_OK = 0 };

int MENUPROFILECREATED::targetSlot = -1;

const char16_t *MENUPROFILECREATED::TypedName() { return MENUVKEYBOARD::textBuffer; }

int MENUPROFILECREATED::Start() {
  TMB1MENUBASE::Start();
  ENTTMB1GAME *rules = MenuRules(this);
  const int slot = targetSlot;
  // Used once, so that the next start does not inherit this slot.
  targetSlot = -1;
  if (rules) {
    // Selected before NewProfile so that the profile is made in this slot; -1 keeps the game's
    // current one.
    if (slot >= 0)
      rules->SetProfileSlot(slot);
    rules->NewProfile(TypedName());
  }
  MenuAddBackground("Menu\\Tmb1Background.dds", this);
  MenuAddDialogMedium(this);
  MenuAddTitle(GameGetString(185), 0, -170, CTL3AL_CENTER, this);
  MenuAddAcceptButton(CREATED_OK, 0, 38, this);
  const PROFILE *record = rules ? rules->GetProfile() : nullptr;
  MenuAddText(record ? record->name : u"", 0, -80, CTL3AL_CENTER, this);
  MenuAddText(GameGetString(101), 0, -40, CTL3AL_CENTER, this);
  LinkVertical(CREATED_OK, CREATED_OK);
  SetDefaultFocus(CREATED_OK);
  MouseCursorSetShape(0);
  PlayVoice(VOX_PROFILE_CREATED);
  return 0;
}

int MENUPROFILECREATED::OnInput(SLEVENT *ev) {
  if (!active)
    return 0;
  int id = -1;
  if (!MenuActivated(ev, &id) || id != CREATED_OK)
    return 1;
  return MenuReplace(this, "MenuMain");
}
