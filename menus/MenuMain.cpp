/*
 * Lays out the front end's main screen and turns an activated button into the next screen. Init
 * builds the backdrop, dim bars, text buttons, focus and music; after that OnInput hands events to
 * OnMenuEvent while the menu is active. The control id in data0 is what joins the two halves: Init
 * gives it to a button, the switch maps it to the screen that takes over.
 */
#include "menus/MenuMain.h"

#include "Src/I3dWideScale.h"
#include "Src/SlEvent.h"
#include "entity/EntClass.h"
#include "game/EntTmb1Game.h"
#include "gui/Ctl3Base.h"
#include "gui/Ctl3StaticGraphic.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuConfirmExit.h"
#include "menus/MenuDebugLevels.h"
#include "menus/MenuFactory.h"
#include "menus/MenuHunt.h"
#include "menus/MenuLodgeLink.h"
#include "menus/MenuManual.h"
#include "menus/MenuOptions.h"
#include "menus/MenuPlay.h"
#include "menus/MenuProfiles.h"

const EntClassInfo MENUMAIN::classInfo("MENUMAIN", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUMAIN::statics("MenuMain");

intptr_t EcMenuMain(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUMAIN::statics, EntMake<MENUMAIN>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUMAIN::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

// Both colours are black and differ in the top byte, 0x5F (95) against 0xC8 (200), which makes the
// lodge's bar the darker. The enum's type is fixed as uint32_t because 0xC8000000 is above the
// largest 32-bit int.
enum : uint32_t { MENU_MUSIC_ROW = 189, DIM_COLOR = 0x5F000000, LODGE_DIM_COLOR = 0xC8000000 };

// The id -1 matches no MAINMENU_ id, so a bar is never taken for a button. Start comes last, once
// place, size and colour are set.
static void MainAddDimBar(const char *name, int hAnchor, int vAnchor, int x, int y, float width, int height,
                          uint32_t color, ENTBASE *menu) {
  CTL3BASE *bar = MenuCreateControl("StaticGraphic", menu);
  if (!bar)
    return;
  bar->SetName(name);
  bar->SetId(-1);
  bar->SetHorizAlign(CTL3AL_CENTER)->SetAnchor(hAnchor, vAnchor);
  bar->SetPosXY(x, y);
  bar->SetWidthF(width)->SetHeight(height);
  bar->SetColor(color);
  bar->Start();
}

// The anchor is the bottom edge, so y is negative, and x counts inward from the chosen side: 80
// from the left, -90 from the right.
static void MainAddCornerButton(int id, int stringId, int x, int hAnchor, ENTBASE *menu) {
  CTL3BASE *button = MenuAddTextButton(id, GameGetString(stringId), x, -60, menu);
  if (!button)
    return;
  button->SetAnchor(hAnchor, CTL3A_END);
  button->SetHorizScale(0.75f)->SetVertScale(0.75f);
  button->Refresh();
}

int MENUMAIN::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  fadeLevel = 1.0f;
  MenuAddBackground("Menu\\Tmb1MainMenu.dds", this);
  float screenWidth = 0, screenHeight = 0;
  Ctl3GetBackBuffer(&screenWidth, &screenHeight);
  MainAddDimBar("BottomDimBar", CTL3A_CENTER, CTL3A_CENTER, 0, 114, screenWidth * I3dGetWideScale() * 2, 54, DIM_COLOR, this);
  MainAddDimBar("LeftDimBar", CTL3A_START, CTL3A_END, 0, -50, 260, 40, DIM_COLOR, this);
  MenuAddTextButton(MAINMENU_MANUAL, GameGetString(106), -195, 95, this);
  MenuAddTextButton(MAINMENU_PLAY, GameGetString(162), 0, 95, this);
  MenuAddTextButton(MAINMENU_OPTIONS, GameGetString(157), 195, 95, this);
  MainAddCornerButton(MAINMENU_PROFILES, 20, 80, CTL3A_START, this);
  MainAddDimBar("RightDimBar", CTL3A_END, CTL3A_END, 0, -50, 260, 40, DIM_COLOR, this);
  MainAddCornerButton(MAINMENU_QUIT, 92, -90, CTL3A_END, this);
  // The chain covers ids 0 to 4, so the enum's order is the order of movement; the lodge's id 6
  // stays outside it.
  LinkHorizontal(MAINMENU_PROFILES, MAINMENU_QUIT);
  // The lodge stands above the band, on the bright evening sky, where its
  // focused gold did not read: a dark bar of its own, darker than the
  // corners' (which lie on the dark ground).
  MainAddDimBar("LodgeDimBar", CTL3A_CENTER, CTL3A_CENTER, 0, 55, 260, 40, LODGE_DIM_COLOR, this);
  // The text's y is 10 less than its bar's (45 on 55), as in the corners (-60 on -50).
  if (CTL3BASE *lodge = MenuAddTextButton(MAINMENU_LODGE, GameGetString(MAINMENU_LODGE_STRING), 0, 45, this)) {
    lodge->SetHorizScale(0.75f)->SetVertScale(0.75f);
    lodge->Refresh();
  }
  SetDefaultFocus(MAINMENU_PLAY);
  MouseCursorSetShape(0);
  PlaySongRow(MENU_MUSIC_ROW);
  // With no live rules the menu still opens, just without the resume and the settings.
  if (ENTTMB1GAME *rules = MenuRules(this)) {
    rules->ForceResume();
    rules->ApplySettings();
  }
  return 0;
}

// The developer stage picker in the main menu's place, its back button
// leading here again; the walk code.
static int MainReplaceWithPicker(MENU3BASE *self) {
  // The picker goes under the menu's parent, since the menu itself is about to go.
  MENU3BASE *picker = MENUDEBUGLEVELS::Open(MENUDEBUGLEVELS::ClassName(), MENUMAIN::ClassName(), self->GetParent());
  return MenuReplaceBy(self, picker);
}

// Events other than an activated control return 1 untouched. A replacement may destroy this menu,
// so each case returns the walk code at once and touches no member afterwards.
int MENUMAIN::OnMenuEvent(SLEVENT *ev) {
  if (ev->type != SL_CONTROL || ev->data1 != CTL3N_ACTIVATED)
    return 1;
  switch (ev->data0) {
  case MAINMENU_PROFILES:
    return MenuReplace(this, MENUPROFILES::ClassName());
  case MAINMENU_MANUAL:
    // The flag is static and keeps its last value, and the manual's Init reads it to choose its
    // backdrop, so it is set before the manual is made.
    MENUMANUAL::SetInGame(false);
    return MenuReplace(this, MENUMANUAL::ClassName());
  case MAINMENU_PLAY:
    return MenuReplace(this, MENUPLAY::ClassName());
  case MAINMENU_OPTIONS:
    MENUOPTIONS::SetInGame(false);
    return MenuReplace(this, MENUOPTIONS::ClassName());
  case MAINMENU_QUIT:
    return MenuReplace(this, MENUCONFIRMEXIT::ClassName());
  case MAINMENU_PICKER:
    return MainReplaceWithPicker(this);
  case MAINMENU_LODGE:
    return MenuGoToLodge(this, ClassName());
  default:
    return 0;
  }
}
