/*
 * Builds the join screen by handing position tables to the inherited join code, which lays out the
 * players, and adds around them the background, dialog, button chain, music and a voice line. This
 * class overrides nothing but Init, so input and joining stay with its base. The rules entity is
 * needed for just one step, the resume at the end.
 */
#include "menus/MenuMultiVsJoin.h"

#include "game/EntTmb1Game.h"
#include "game/VoiceLines.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"

const EntClassInfo MENUMULTIVSJOIN::classInfo("MENUMULTIVSJOIN", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUMULTIVSJOIN::statics("MenuMultiVsJoin");

intptr_t EcMenuMultiVsJoin(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUMULTIVSJOIN::statics, EntMake<MENUMULTIVSJOIN>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUMULTIVSJOIN::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

namespace {

const JOINQUADRANT kQuadrants[4] = {
    {-158, -95, 308, 215, -150, -79, -150, -164, -143, -59},
    {150, -95, 308, 215, 150, -79, 143, -164, 150, -59},
    {-158, 103, 300, 215, -150, 88, -150, 28, -143, 118},
    {150, 103, 300, 215, 150, 88, 143, 28, 150, 118},
};
const JOINLOOK kLook = {4, VSJOIN_ACCEPT, VSJOIN_BACK, 4, 8, 12, 16, 1, true, kQuadrants};

// A row's two titles stand level (the right column's stood 4 units lower).
const int kTitles[4][2] = {{-150, -206}, {150, -206}, {-150, -12}, {150, -12}};

enum { MENU_MUSIC_ROW = 189 };

}  // namespace

int MENUMULTIVSJOIN::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  MenuAddBackground("Menu\\Tmb1Background.dds", this);
  MenuAddDialog4PlayerJoin(this);
  BuildPlayers(&kLook);
  // Titles come after BuildPlayers and take their positions from kTitles, so player 2 gets (-150,
  // -12).
  for (int i = 0; i < 4; ++i)
    AddPlayerTitle(i, kTitles[i][0], kTitles[i][1]);
  ENTTMB1GAME *rules = MenuRules(this);
  // The chain is given from accept, 21, to back, 20, so the higher id comes first.
  LinkVertical(VSJOIN_ACCEPT, VSJOIN_BACK);
  SetDefaultFocus(VSJOIN_ACCEPT);
  MouseCursorSetShape(0);
  PlaySongRow(MENU_MUSIC_ROW);
  PlayVoice(VOX_JOIN_WHEN_READY);
  // Without a rules entity the screen is still built and just the resume is skipped.
  if (rules)
    rules->ForceResume();
  return 0;
}
