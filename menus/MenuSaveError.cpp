#include "menus/MenuSaveError.h"

#include "entity/EntTree.h"
#include "entity/ScriptMgr.h"
#include "game/EntTmb1Game.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFormat.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"

const EntClassInfo MENUSAVEERROR::classInfo("MENUSAVEERROR", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUSAVEERROR::statics("MenuSaveError");

enum { SAVE_ERROR_TITLE_MAX = 64 };

intptr_t EcMenuSaveError(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUSAVEERROR::statics, EntMake<MENUSAVEERROR>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENUSAVEERROR *MENUSAVEERROR::Open(ENTBASE *parent, int value) {
  MENUSAVEERROR *notice = parent ? MenuCreateAs<MENUSAVEERROR>(statics.name, parent) : nullptr;
  if (!notice)
    return nullptr;
  notice->value = value;
  notice->Start();
  return notice;
}

int MENUSAVEERROR::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  if (ENTTMB1GAME *rules = MenuRules(this))
    rules->ForceResume();
  if (SCRIPTMGR *scripts = ScriptMgrGet()) {
    scripts->SetGlobalInt(-1, "C_STATIC");
    scripts->SetGlobalInt(0, "C_OK");
  }
  MenuAddBackgroundEx("Menu\\Tmb1Background.dds", false, this);
  value = 1;
  char16_t title[SAVE_ERROR_TITLE_MAX];
  MenuFormatInts(title, SAVE_ERROR_TITLE_MAX, GameGetString(206), 1, &value);
  MenuAddFramedNotice(title, nullptr, this);
  LinkVertical(0, 0);
  SetDefaultFocus(0);
  MouseCursorSetShape(0);
  return 0;
}

int MENUSAVEERROR::OnInput(SLEVENT *ev) {
  int result = 0;
  if (!MenuAcceptInput(active, ev, false, &result))
    return result;
  if (MenuOpen("MenuProfiles", GetParent()))
    DestroyTree();
  return 0;
}
