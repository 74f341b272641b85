#include "menus/MenuStack.h"

#include "entity/EntLive.h"
#include "entity/EntTree.h"
#include "menus/Menu3Base.h"
#include "menus/MenuClass.h"

static MENU3BASE *gStack[MENU_STACK_MAX];
static int gCount = 0;

static MENU3BASE *MenuCreate(ENTBASE *parent, const char *className) {
  return MenuCreateAs<MENU3BASE>(className, parent);
}

// The new top is on the stack while it starts, so that a scripted start
// that destroys it (its Destroy leaves the stack) or pushes over it finds
// it there; gone after its start, the menu below takes over again. A
// scripted Init may have pushed menus already, and a scripted start may
// push over it: only the top is ever active.
static MENU3BASE *MenuStartOnTop(MENU3BASE *menu) {
  MENU3BASE *below = MenuTop();
  if (below && below->IsActive())
    below->Deactivate();
  gStack[gCount++] = menu;
  const ENTWATCH pushed = EntLiveWatch(menu);
  menu->Start();
  if (!EntLiveWatched(pushed)) {
    MenuActivateTop();
    return nullptr;
  }
  if (MenuTop() == menu)
    menu->Activate();
  return menu;
}

MENU3BASE *MenuPush(ENTBASE *parent, const char *className) {
  if (gCount >= MENU_STACK_MAX)
    return nullptr;
  MenuDeactivateTop();
  MENU3BASE *menu = MenuCreate(parent, className ? className : "");
  // A scripted Init may have filled the stack meanwhile.
  if (menu && gCount >= MENU_STACK_MAX) {
    menu->DestroyTree();
    menu = nullptr;
  }
  if (!menu) {
    // The old top would otherwise never react again.
    MenuActivateTop();
    return nullptr;
  }
  return MenuStartOnTop(menu);
}

MENU3BASE *MenuPushEntity(MENU3BASE *menu) {
  if (gCount >= MENU_STACK_MAX)
    return nullptr;
  MenuDeactivateTop();
  if (!menu) {
    gStack[gCount++] = nullptr;
    return nullptr;
  }
  return MenuStartOnTop(menu);
}

bool MenuPushStarted(MENU3BASE *menu) {
  if (!menu || gCount >= MENU_STACK_MAX)
    return false;
  MenuDeactivateTop();
  gStack[gCount++] = menu;
  menu->Activate();
  return true;
}

bool MenuPop() {
  if (gCount < 1)
    return false;
  MENU3BASE *popped = gStack[--gCount];
  gStack[gCount] = nullptr;
  MenuActivateTop();
  if (popped)
    popped->DestroyTree();
  return true;
}

bool MenuPopIfTop(const MENU3BASE *menu) { return gCount > 0 && gStack[gCount - 1] == menu ? MenuPop() : false; }

void MenuStackClear() {
  for (MENU3BASE *&entry : gStack)
    entry = nullptr;
  gCount = 0;
}

MENU3BASE *MenuTop() { return gCount > 0 ? gStack[gCount - 1] : nullptr; }

void MenuActivateTop() {
  if (MENU3BASE *top = MenuTop())
    top->Activate();
}

void MenuDeactivateTop() {
  if (MENU3BASE *top = MenuTop())
    top->Deactivate();
}

int MenuStackCount() { return gCount; }

MENU3BASE *MenuStackEntry(int index) { return index >= 0 && index < gCount ? gStack[index] : nullptr; }

void MenuStackForget(const MENU3BASE *menu) {
  if (!menu)
    return;
  int kept = 0;
  for (int i = 0; i < gCount; ++i)
    if (gStack[i] != menu)
      gStack[kept++] = gStack[i];
  for (int i = kept; i < gCount; ++i)
    gStack[i] = nullptr;
  gCount = kept;
}
