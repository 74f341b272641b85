// The title card "MenuTitleCard": a timed full-screen picture over a solid
// backdrop. It fades in, holds and fades out (the menu's fade level carries
// the fade), then replaces itself with the menu class "nextClass", handing
// it "nextMenuScript" as its script file. Any key, mouse button, pad start
// or select skips straight to that hand-over. Scripts chain cards by
// naming "MenuTitleCard" as the next class; the last card names the
// press-start screen. When "nextClass" names no menu class (logged) the
// press-start screen follows instead, so the player is never left without
// a screen. A card that would go on to a screen of a class already open
// (or being opened) goes without opening another; a card going on to a
// card always opens it.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

enum { TITLECARD_FADE_IN = 0, TITLECARD_HOLD = 1, TITLECARD_FADE_OUT = 2, TITLECARD_DONE = 3 };

class MENUTITLECARD : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  int Init(EntNode *node) override;  // the property defaults, "C_STATIC" = -1; 0
  int Start() override;              // script, backdrop, picture, first phase; 1
  int Update(float dt) override;     // 0 once it has finished, else 1
  int OnInput(SLEVENT *ev) override;

  static void Declare(VARDB2 *table);

  float fadeInDuration;
  float holdDuration;
  float fadeOutDuration;
  char nextMenuScript[MENU_FILE_MAX];
  char textureFile[MENU_FILE_MAX];
  uint32_t backgroundColor;
  float width;
  float height;
  float u;
  float v;
  int32_t phase;
  float timer;

private:
  void GoOn();  // opens the screen that follows
  void Finish();
};

intptr_t EcMenuTitleCard(EntNode *node, int kind, int a, void *p, int b);
