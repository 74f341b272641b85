/*
 * Edits three volumes in the live settings and has the rules entity apply them as the sliders
 * move. OnInput treats the slider ids as one range and copies all three values on each move, while
 * accept does no more than save and return to the hub. The earlier volumes are not kept, so
 * leaving by the back control keeps the new ones too.
 */
#include "menus/MenuOptionsGame.h"

#include "game/EntTmb1Game.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuHunt.h"
#include "menus/MenuOptions.h"

const EntClassInfo MENUOPTIONSGAME::classInfo("MENUOPTIONSGAME", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUOPTIONSGAME::statics("MenuOptionsGame");
bool MENUOPTIONSGAME::inGame = false;

intptr_t EcMenuOptionsGame(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUOPTIONSGAME::statics, EntMake<MENUOPTIONSGAME>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUOPTIONSGAME::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

enum { TRACK_WIDTH = 180 };

int MENUOPTIONSGAME::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  settings = MenuOptionsBegin(this, inGame, 19);
  // Without settings the sliders start at 0 and their moves are not stored.
  MenuAddSlider(OPTGAME_MUSIC, GameGetString(135), 180, -100, TRACK_WIDTH, settings ? settings->volMusic : 0, this);
  MenuAddSlider(OPTGAME_SFX, GameGetString(225), 180, -60, TRACK_WIDTH, settings ? settings->volSfx : 0, this);
  MenuAddSlider(OPTGAME_VOICE, GameGetString(243), 180, -20, TRACK_WIDTH, settings ? settings->volVoice : 0, this);
  MenuAddAcceptButton(OPTGAME_ACCEPT, 0, 80, this);
  SetBackControl(OPTGAME_ACCEPT);
  // Links ids 0 to 3 in sequence, so the enum's order is also the order of focus.
  LinkVertical(OPTGAME_MUSIC, OPTGAME_ACCEPT);
  SetDefaultFocus(OPTGAME_MUSIC);
  MouseCursorSetShape(0);
  return 0;
}

int MENUOPTIONSGAME::OnInput(SLEVENT *ev) {
  if (!active)
    return 2;
  int id = 0;
  if (!MenuActivated(ev, &id))
    return 1;
  // This test needs the three slider ids to stay consecutive, with music first and voice last.
  if (id >= OPTGAME_MUSIC && id <= OPTGAME_VOICE) {
    if (settings) {
      // Reading all three spares a case per slider; the two that did not move give back their
      // current values.
      settings->volMusic = MenuSliderValue(this, OPTGAME_MUSIC, settings->volMusic);
      settings->volSfx = MenuSliderValue(this, OPTGAME_SFX, settings->volSfx);
      settings->volVoice = MenuSliderValue(this, OPTGAME_VOICE, settings->volVoice);
    }
    if (ENTTMB1GAME *rules = MenuRules(this))
      rules->ApplySettings();
    return 1;
  }
  if (id != OPTGAME_ACCEPT)
    return 1;
  MenuSaveSettings(this);
  MenuSwap(this, inGame, MENUOPTIONS::ClassName());
  return 0;
}
