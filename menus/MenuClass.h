// The pattern every leaf menu class follows: a class procedure "Ec" + class
// name built on MenuClassProc, the class-information slots of
// MENU_LEAF_SLOTS, and a static Open that replaces the calling screen.
//
//   intptr_t EcMenuSample(EntNode *node, int kind, int a, void *p, int b) {
//     static const MENUCLASS cls = {&MENUSAMPLE::statics, EntMake<MENUSAMPLE>, nullptr, nullptr};
//     return MenuClassProc(&cls, node, kind, a, p, b);
//   }
//
// Replace: Open creates the next menu as the last child of the parent
// (its Init builds the controls and flushes the event queue) and starts it;
// the calling menu then destroys itself inside its own handler and returns
// walk code 0, or stays (walk code 1) when Open gave null.
#pragma once

#include "entity/EntClassModule.h"
#include "menus/Menu3Base.h"

struct MENUCLASS {
  ENTCLASSSTATICS *statics;
  ENTMAKEFN make;
  void (*declare)(VARDB2 *table);  // class keys after "name" and data lists; may be null
  void (*release)();               // frees the class's data lists; may be null
};

// ECM_DECLARE: the menu data path, the instance table named after the class
// with "name", then the class's own declare step; ECM_RESET: the shared
// reset; ECM_RELEASE: the class's release step; the rest as every entity.
intptr_t MenuClassProc(const MENUCLASS *cls, EntNode *node, int kind, int a, void *p, int b);

#define MENU_LEAF_SLOTS()                                           \
  static const EntClassInfo classInfo;                              \
  static ENTCLASSSTATICS statics;                                   \
  ENT_CLASS_SLOTS(classInfo, statics)                               \
  static const char *ClassName() { return statics.name; }          \
  virtual void SetClassFlags(int classFlags) { statics.classFlags = classFlags; }

// Creates className under parent, not started, when it is of that kind (or
// derives from it); an entity of another kind is destroyed again at once.
// Null when nothing fitting was made.
ENTBASE *MenuCreateAs(const char *className, ENTBASE *parent, const EntClassInfo *kind);
// The same for a kind T with its classInfo, already cast to T.
template <class T>
T *MenuCreateAs(const char *className, ENTBASE *parent) {
  return static_cast<T *>(MenuCreateAs(className, parent, &T::classInfo));
}
// Creates className under parent and starts it; null (nothing left behind)
// when the class is not registered, is no menu class, cannot be created or
// is gone again after its start (a script it ran destroyed it).
MENU3BASE *MenuOpen(const char *className, ENTBASE *parent);
// The hand-over to a screen already opened under self's parent: self is
// destroyed unless opened is null. A hand-over back to a screen the player
// came from puts the focus where they left it (MenuTrail.h). The walk code for self's handler: 0
// after the change, 1 when self stays.
int MenuReplaceBy(MENU3BASE *self, MENU3BASE *opened);
// MenuOpen under self's parent, then MenuReplaceBy; 0 also when the new
// menu's start took self away.
int MenuReplace(MENU3BASE *self, const char *className);
// The screen change of menus reached both from the front end and from the
// pause menu: stacked (over a hunt), self is popped and className pushed
// under the same parent, walk code 0; otherwise MenuReplace.
int MenuSwap(MENU3BASE *self, bool stacked, const char *className);
