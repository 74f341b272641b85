/*
 * Turns a screen table into a finished play-mode menu and carries a chosen mode to the rules
 * entity before the tournament menu opens. Buttons take their ids from the table.
 */
#include "menus/MenuPlayMode.h"

#include "game/EntTmb1Game.h"
#include "gui/Ctl3Base.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuClass.h"
#include "menus/MenuFactory.h"
#include "menus/MenuHunt.h"
#include "menus/Tmb1MenuBase.h"

void MenuBuildPlayMode(TMB1MENUBASE *menu, const PLAYMODESCREEN &screen, const char16_t *title) {
  MenuAddBackground("Menu\\Tmb1Background.dds", menu);
  screen.backdrop(menu);
  MenuAddTitle(title, 0, screen.titleY, CTL3AL_CENTER, menu);
  for (int i = 0; i < screen.buttonCount; ++i) {
    const PLAYMODEBUTTON &b = screen.buttons[i];
    MenuAddTextButton(b.id, GameGetString(b.stringId), b.x, b.y, menu);
  }
  MenuAddBackButton(screen.backId, screen.backX, screen.backY, menu);
  menu->SetBackControl(screen.backId);
  // The chain covers 0 to backId, so a table must number its buttons from 0 and give back the
  // highest id; MenuPlay uses 0 to 3 and 4.
  menu->LinkVertical(0, screen.backId);
  menu->SetDefaultFocus(0);
  MouseCursorSetShape(0);
  menu->PlaySongRow(PLAYMODE_MUSIC_ROW);
}

int MenuChoosePlayMode(TMB1MENUBASE *self, int gameMode) {
  // Without a rules entity no mode is set, yet the tournament menu is still tried.
  if (ENTTMB1GAME *rules = MenuRules(self)) {
    rules->ActivatePlayer(0);
    rules->SetGameMode(gameMode);
    if (gameMode == GM_PROFILE || gameMode == GM_SINGLE)
      for (int player = 1; player < 4; ++player)
        rules->DeactivatePlayer(player);
  }
  return MenuReplace(self, "MenuTournaments");
}
