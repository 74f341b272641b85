/*
 * Answers the class messages common to the leaf menus, and creates, starts and exchanges screens
 * by class name. MenuReplace opens the new screen before the old one is destroyed, so a failed
 * open leaves the old one in place; a stacked MenuSwap pops first and pushes afterwards. Starting
 * a screen may run a script that destroys menus, so pointers are watched across it. A handler must
 * return the walk code of these changes at once, because 0 means its own object may be gone.
 */
#include "menus/MenuClass.h"

#include <cstdio>

#include "Src/SlLog.h"
#include "entity/EntClass.h"
#include "entity/EntLive.h"
#include "entity/EntTree.h"
#include "menus/MenuStack.h"
#include "menus/MenuTrail.h"

intptr_t MenuClassProc(const MENUCLASS *cls, EntNode *node, int kind, int a, void *p, int b) {
  ENTCLASSSTATICS *statics = cls->statics;
  switch (kind) {
  case ECM_DECLARE:
    MENU3BASE::SetDataPath(static_cast<const char *>(p));
    statics->varDb.SetName(statics->name);
    statics->varDb.AddString("name", VAR2_OFFSET(ENTBASE, name), ENT_NAME_MAX, VF_DEFAULT);
    if (cls->declare)
      cls->declare(&statics->varDb);
    return 0;
  case ECM_RESET:
    return MENU3BASE::ResetClass();
  case ECM_RELEASE:
    if (cls->release)
      cls->release();
    return MENU3BASE::ReleaseClass();
  case ECM_CREATE:
    // The limit is checked before anything is made: a refusal answers -1, and a pass falls through
    // to the common procedure, which does the creating with cls->make.
    if (!EntClassMayMake(statics, MENU3BASE::CountLive(), MENU_LIVE_MAX, "too many menus open"))
      return -1;
    [[fallthrough]];
  default:
    return EntClassProcCommon(statics, cls->make, node, kind, a, p, b);
  }
}

ENTBASE *MenuCreateAs(const char *className, ENTBASE *parent, const EntClassInfo *kind) {
  MenuTrailNoteFocus();  // the new menu's Init takes the focus from the screen it follows
  ENTBASE *entity = EntCreate(className ? className : "", parent);
  // Null leaves here too, so only a live entity of the wrong kind goes on to be logged and
  // destroyed.
  if (!entity || EntIsKindOf(kind, entity))
    return entity;
  SlLog(SLLOG_INFO, "Menus: %s is no %s\n", className, kind->name);
  entity->DestroyTree();
  return nullptr;
}

MENU3BASE *MenuOpen(const char *className, ENTBASE *parent) {
  MENU3BASE *menu = MenuCreateAs<MENU3BASE>(className, parent);
  if (!menu)
    return nullptr;
  // The watch must be taken before Start, while the pointer is surely valid; it yields null if the
  // menu is gone afterwards.
  const ENTWATCH opened = EntLiveWatch(menu);
  menu->Start();
  // A scripted start may take the new menu away again.
  return static_cast<MENU3BASE *>(EntLiveWatched(opened));
}

int MenuReplaceBy(MENU3BASE *self, MENU3BASE *opened) {
  if (!opened)
    return 1;
  // Class name, focus and choice are read from self, so the hand-over has to come before
  // DestroyTree.
  MenuTrailHandOver(self->GetClassName(), MenuTrailFocusLeft(self), self->GetChoice(), opened);
  self->DestroyTree();
  return 0;
}

int MenuReplace(MENU3BASE *self, const char *className) {
  const ENTWATCH caller = EntLiveWatch(self);
  MENU3BASE *opened = MenuOpen(className, self->GetParent());
  // The new menu's scripted start may have taken the caller away: the walk ends.
  if (!EntLiveWatched(caller))
    return 0;
  return MenuReplaceBy(self, opened);
}

int MenuSwap(MENU3BASE *self, bool stacked, const char *className) {
  if (!stacked)
    return MenuReplace(self, className);
  ENTBASE *parent = self->GetParent();
  // The name is copied, and parent, focus and choice are read, before the pop, because self may
  // not outlive it.
  char fromClass[MENU_CLASS_NAME_MAX];
  snprintf(fromClass, sizeof fromClass, "%s", self->GetClassName());
  const int focusLeft = MenuFocusedId(self), choice = self->GetChoice();
  MenuPopIfTop(self);
  // The push is an argument, so the new screen is already open when the trail receives it.
  MenuTrailHandOver(fromClass, focusLeft, choice, MenuPush(parent, className));
  return 0;
}
