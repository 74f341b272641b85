// The developer overlay "MenuDebug": green text over whatever is on screen,
// one page at a time: 1 the pads' analogue values and the menu stack, 2 and
// 5 headings only (video, physics), 3 the sound voices and 3-D emitters,
// 4 the running Lua scripts. Off (page 0) until GFN_DEBUGDISPTOGGLE (a key
// a script bound to it) arrives; each such event shows the next page, after
// 5 off again. Control events with ids 5000-5002 jump to pages 2-4, 5003
// switches it off for good and 5004 destroys it. Not on the menu stack,
// never started; it is walked after "Menus", so a menu that ends the walk
// keeps the event from it.
#pragma once

#include "menus/MenuClass.h"

class TEXFONT2;

enum { GFN_DEBUGDISPTOGGLE = 1356 };
enum { MENUDEBUG_PAGES = 6 };  // 0 off, 1-5

class MENUDEBUG : public MENU3BASE {
public:
  MENU_LEAF_SLOTS()

  int Init(EntNode *node) override;  // page 0, the script constants; 0
  int Draw() override;               // 2 while off or inactive, else 1
  int OnInput(SLEVENT *ev) override;

  // The page's lines, as Draw shows them.
  static void PageLines(int page, void (*line)(void *user, const char *text), void *user);

  int32_t page;
  TEXFONT2 *font;  // "CourierNew9" by name, no reference
};

intptr_t EcMenuDebug(EntNode *node, int kind, int a, void *p, int b);
