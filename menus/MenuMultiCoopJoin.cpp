/*
 * Sets up the two-player join screen from a fixed layout and leaves the handling of input to
 * MENUJOINBASE. Init passes kLook to BuildPlayers, then adds the titles, links, focus and music.
 */
#include "menus/MenuMultiCoopJoin.h"

#include "game/EntTmb1Game.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"

const EntClassInfo MENUMULTICOOPJOIN::classInfo("MENUMULTICOOPJOIN", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUMULTICOOPJOIN::statics("MenuMultiCoopJoin");

intptr_t EcMenuMultiCoopJoin(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUMULTICOOPJOIN::statics, EntMake<MENUMULTICOOPJOIN>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUMULTICOOPJOIN::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

namespace {

// Player 0 about (0, -95), player 1 about (0, 100).
const JOINQUADRANT kQuadrants[2] = {
    {0, -95, 570, 150, -7, -105, -7, -180, 0, -80},
    {0, 100, 570, 150, 0, 90, -7, 15, 0, 115},
};
// kLook points at kQuadrants; both have static storage, so the pointers stay valid however long
// the menu lives.
const JOINLOOK kLook = {2, COOPJOIN_ACCEPT, COOPJOIN_BACK, 2, 4, 6, 8, 0, false, kQuadrants};

// The same song row as the main menu's.
enum { MENU_MUSIC_ROW = 189 };

}  // namespace

int MENUMULTICOOPJOIN::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  MenuAddBackground("Menu\\Tmb1Background.dds", this);
  MenuAddDialog2PlayerJoin(this);
  BuildPlayers(&kLook);
  // Each title stands above its player's centre: -215 is 120 above -95, and -17 is 117 above 100.
  AddPlayerTitle(0, 0, -215);
  AddPlayerTitle(1, 0, -17);
  ENTTMB1GAME *rules = MenuRules(this);
  // Init adds no buttons itself; these two ids reach BuildPlayers through kLook, so linking and
  // focus come after it.
  LinkVertical(COOPJOIN_ACCEPT, COOPJOIN_BACK);
  SetDefaultFocus(COOPJOIN_ACCEPT);
  MouseCursorSetShape(0);
  PlaySongRow(MENU_MUSIC_ROW);
  if (rules)
    rules->ForceResume();
  return 0;
}
