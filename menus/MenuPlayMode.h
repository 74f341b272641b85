// What the three play-mode menus ("MenuPlay", "MenuSafari", "MenuVersus")
// share: one screen layout described by a table, and the choice of a game
// mode that leads on to the tournament menu. Window thread only.
#pragma once

class CTL3BASE;
class ENTBASE;
class TMB1MENUBASE;

struct PLAYMODEBUTTON {
  int id, stringId, x, y;
};

struct PLAYMODESCREEN {
  CTL3BASE *(*backdrop)(ENTBASE *menu);
  int titleY;
  const PLAYMODEBUTTON *buttons;
  int buttonCount;
  int backId, backX, backY;  // the back button ends the vertical chain
};

enum { PLAYMODE_MUSIC_ROW = 189 };

// Background, backdrop, title, buttons, back button, the vertical chain
// 0..back with focus on 0, pointer shape 0 and the front-end music.
void MenuBuildPlayMode(TMB1MENUBASE *menu, const PLAYMODESCREEN &screen, const char16_t *title);
// Sets the game mode (GM_*) with player 0 active; career and single play
// also take players 1-3 out, co-op and versus leave them to the join
// screen. Then the tournament menu replaces self: the walk code (self
// stays, mode set, when the tournament menu cannot be opened).
int MenuChoosePlayMode(TMB1MENUBASE *self, int gameMode);
