/*
 * Asks for confirmation and, on yes, empties one save slot. Start fixes the slot and its profile's
 * name in members, so OnInput acts on the slot that was shown even if SetSlot is called again
 * meanwhile. Yes takes one of two paths, depending on whether the slot is the game's current one,
 * and then passes the name on to the note.
 */
#include "menus/MenuProfileDelete.h"

#include <memory>

#include "game/EntTmb1Game.h"
#include "game/Profile.h"
#include "game/VoiceLines.h"
#include "gui/Ctl3Base.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuProfileDelNote.h"
#include "menus/MenuProfiles.h"
#include "menus/MenuWideText.h"

const EntClassInfo MENUPROFILEDELETE::classInfo("MENUPROFILEDELETE", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUPROFILEDELETE::statics("MenuProfileDelete");

intptr_t EcMenuProfileDelete(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUPROFILEDELETE::statics, EntMake<MENUPROFILEDELETE>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUPROFILEDELETE::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

int MENUPROFILEDELETE::targetSlot = -1;

// The name of the profile in slot: the one in play, else the slot's file
// (none for a damaged one).
static void SlotProfileName(ENTTMB1GAME *rules, int slot, char16_t *out) {
  out[0] = 0;
  if (!rules)
    return;
  // The loaded test comes first and also guards the use of GetProfile below.
  if (rules->IsProfileLoaded() && slot == rules->GetProfileSlot()) {
    MenuTextCopy(out, PROFILE_NAME_LEN, rules->GetProfile()->name);
    return;
  }
  // The record read from the slot belongs to this function and is freed on return; it may be null.
  std::unique_ptr<PROFILE> record(rules->ReadSaveSlot(slot));
  if (record && record->valid)
    MenuTextCopy(out, PROFILE_NAME_LEN, record->name);
}

int MENUPROFILEDELETE::Start() {
  TMB1MENUBASE::Start();
  ENTTMB1GAME *rules = MenuRules(this);
  // A slot set to 3 gives 3; with -1 the game's slot is used, and without a rules entity slot
  // stays -1.
  slot = targetSlot >= 0 ? targetSlot : rules ? rules->GetProfileSlot() : -1;
  targetSlot = -1;
  // Read now, while the save still exists; the note shows this name after the deletion.
  SlotProfileName(rules, slot, name);
  MenuAddBackground("Menu\\Tmb1Background.dds", this);
  MenuAddDialogMedium(this);
  MenuAddTextButton(PROFDEL_YES, GameGetString(73), 0, 20, this);
  MenuAddBackButton(PROFDEL_BACK, -140, 50, this);
  SetBackControl(PROFDEL_BACK);
  MenuAddTitle(GameGetString(74), 0, -170, CTL3AL_CENTER, this);
  MenuAddText(name, 0, -90, CTL3AL_CENTER, this);
  MenuAddText(GameGetString(75), 0, -50, CTL3AL_CENTER, this);
  LinkVertical(PROFDEL_BACK, PROFDEL_YES);
  SetDefaultFocus(PROFDEL_BACK);
  MouseCursorSetShape(0);
  PlayVoice(VOX_ARE_YOU_SURE);
  return 0;
}

int MENUPROFILEDELETE::OnInput(SLEVENT *ev) {
  if (!active)
    return 0;
  int id = -1;
  if (!MenuActivated(ev, &id))
    return 1;
  if (id == PROFDEL_BACK)
    return MenuReplace(this, MENUPROFILES::ClassName());
  if (id != PROFDEL_YES)
    return 1;
  // The profile in play goes with its slot; another stays in play.
  if (ENTTMB1GAME *rules = MenuRules(this)) {
    if (slot == rules->GetProfileSlot()) {
      rules->ResetProfile();
    } else {
      PROFILE blank;
      // The profile list takes a record with saved at 0 for an empty slot, whatever its other
      // fields hold.
      blank.saved = 0;
      rules->WriteProfile(&blank, slot);
    }
  }
  PlayVoice(VOX_PROFILE_DELETED);
  // Open runs before the replacement, so the note has copied name while this menu still holds it.
  return MenuReplaceBy(this, MENUPROFILEDELNOTE::Open(GetParent(), name));
}
