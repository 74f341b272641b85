/*
 * Shows a text file scrolling in a loop above a single button, and goes back to the options menu
 * when that button is pressed. Init loads the lines and gives the scrolling control a pointer to
 * them, so they stay in memory until Destroy has taken the controls down. The shared inGame flag
 * decides whether a background and music are added and how the options menu is opened.
 */
#include "menus/MenuCredits.h"

#include "Src/SlLog.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuOptions.h"

const EntClassInfo MENUCREDITS::classInfo("MENUCREDITS", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUCREDITS::statics("MenuCredits");
bool MENUCREDITS::inGame = false;

intptr_t EcMenuCredits(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUCREDITS::statics, EntMake<MENUCREDITS>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUCREDITS::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

// The lines scroll up from just above the OK button (from lower down they
// passed behind it).
enum { CREDITS_MUSIC_ROW = 190, CREDITS_LINES_SHOWN = 11, CREDITS_TOP = -150, CREDITS_BOTTOM = 100 };

int MENUCREDITS::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  if (!inGame)
    MenuAddBackground("Menu\\Tmb1Background.dds", this);
  MenuAddDialogHuge(this);
  MenuAddTitle(u"CREDITS", 0, -200, CTL3AL_CENTER, this);
  if (MenuTextLinesLoad(&text, MakePath("Menu\\Tmb1Credits.txt")) != 0)
    SlLog(SLLOG_INFO, "MenuCredits: the credits text cannot be read\n");
  // Without lines no scrolling control is made, but the title and the button still are, so the
  // player can leave the screen.
  if (text.lines)
    MenuAddScrollingText(text.lines, CREDITS_TOP, CREDITS_BOTTOM, 50, 35, 30, CREDITS_LINES_SHOWN, CTL3AL_CENTER, this);
  MenuAddAcceptButton(CREDITS_ACCEPT, 0, 128, this);
  SetBackControl(CREDITS_ACCEPT);
  LinkVertical(CREDITS_ACCEPT, CREDITS_ACCEPT);
  SetDefaultFocus(CREDITS_ACCEPT);
  MouseCursorSetShape(0);
  if (!inGame)
    PlaySongRow(CREDITS_MUSIC_ROW);
  return 0;
}

int MENUCREDITS::Destroy() {
  // The controls (the scrolling text among them) go before the lines.
  DestroyChildren();
  MenuTextLinesFree(&text);
  return TMB1MENUBASE::Destroy();
}

int MENUCREDITS::OnInput(SLEVENT *ev) {
  if (!active)
    return 2;
  int id = 0;
  if (!MenuActivated(ev, &id) || id != CREDITS_ACCEPT)
    return 1;
  // Handed over before the swap, so the flag is already set when the options menu is created.
  MENUOPTIONS::SetInGame(inGame);
  MenuSwap(this, inGame, MENUOPTIONS::ClassName());
  return 0;
}
