// The menu stack: overlays that return to what lies beneath (pause menu,
// notices, lodge, shop, system notices). At most MENU_STACK_MAX menus; only
// the top one is active. The stack owns nothing (the entity tree does): it
// only decides which stacked menu reacts. A push does not hide the menus
// below, and a menu that is not on the stack is never deactivated by it.
// Window thread only.
#pragma once

class ENTBASE;
class MENU3BASE;

enum { MENU_STACK_MAX = 10 };

// Creates the class under parent, starts and activates it on top; null (and
// the old top active again) when the stack is full or the class cannot be
// created. A menu whose start pushed another over it is left inactive.
MENU3BASE *MenuPush(ENTBASE *parent, const char *className);
// Pushes an existing menu (null is stored too); null when the stack is full.
MENU3BASE *MenuPushEntity(MENU3BASE *menu);
// Puts a menu already started (a screen that opened by replacement) on top
// without starting it again, active, the old top inactive; false when full.
bool MenuPushStarted(MENU3BASE *menu);
// Activates the menu below, then destroys the top; false on an empty stack.
bool MenuPop();
// Pops only when menu is the top entry.
bool MenuPopIfTop(const MENU3BASE *menu);
// Forgets every entry without deleting or activating anything.
void MenuStackClear();
MENU3BASE *MenuTop();
void MenuActivateTop();
void MenuDeactivateTop();
int MenuStackCount();
MENU3BASE *MenuStackEntry(int index);  // null outside 0..count-1
// A menu being destroyed leaves the stack: the entries above it move down
// and the count drops, so no entry names a deleted menu and screens that
// end without a pop never fill the stack. Nothing is activated.
void MenuStackForget(const MENU3BASE *menu);
