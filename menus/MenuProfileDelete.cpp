#include "menus/MenuProfileDelete.h"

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

static const char16_t *CurrentProfileName(const TMB1MENUBASE *menu) {
  ENTTMB1GAME *rules = MenuRules(menu);
  return rules && rules->GetProfile() ? rules->GetProfile()->name : u"";
}

int MENUPROFILEDELETE::Start() {
  TMB1MENUBASE::Start();
  MenuAddBackground("Menu\\Tmb1Background.dds", this);
  MenuAddDialogMedium(this);
  MenuAddTextButton(PROFDEL_YES, GameGetString(73), 0, 20, this);
  MenuAddBackButton(PROFDEL_BACK, -140, 50, this);
  SetBackControl(PROFDEL_BACK);
  MenuAddTitle(GameGetString(74), 0, -170, CTL3AL_CENTER, this);
  MenuAddText(CurrentProfileName(this), 0, -90, CTL3AL_CENTER, this);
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
  char16_t name[PROFILE_NAME_LEN];
  MenuTextCopy(name, PROFILE_NAME_LEN, CurrentProfileName(this));
  if (ENTTMB1GAME *rules = MenuRules(this))
    rules->ResetProfile();
  PlayVoice(VOX_PROFILE_DELETED);
  return MenuReplaceBy(this, MENUPROFILEDELNOTE::Open(GetParent(), name));
}
