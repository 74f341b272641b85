// The manual "MenuManual": five tutorial slides, each over the words that
// teach its controls for mouse, keys and pad (strings MANUAL_STR_FIRST on),
// paged by the small arrows
// (the previous one hidden on the first page, the next one on the last) and
// an OK button that returns to the main menu, or, opened from the pause
// menu (in-game: the hunt shows dimmed behind), pushes the pause menu again.
// Esc and pad B press OK. No music starts.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

enum {
  MANUAL_PREV = 0,
  MANUAL_NEXT = 1,
  MANUAL_OK = 2,
  MANUAL_PAGES = 5,
  MANUAL_FILE_MAX = 64,
  MANUAL_STR_FIRST = 336,  // page p's words: string MANUAL_STR_FIRST + p
};

class CTL3STATICGRAPHIC;

class MENUMANUAL : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  static MENU3BASE *Open(ENTBASE *parent);
  static void SetInGame(bool on) { inGame = on; }
  // The slide file of page 0..MANUAL_PAGES-1 into out; false outside.
  static bool SlideFile(int page, char out[MANUAL_FILE_MAX]);

  int Init(EntNode *node) override;  // 0
  int OnInput(SLEVENT *ev) override;
  void ShowPage();

  int32_t page;
  int32_t pageCount;
  CTL3STATICGRAPHIC *slide;
  CTL3BASE *words;  // the page's text under the slide
  CTL3BASE *prevButton, *nextButton;

private:
  static bool inGame;
};

intptr_t EcMenuManual(EntNode *node, int kind, int a, void *p, int b);
