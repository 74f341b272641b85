/*
 * Shows the hub screen of the current profile and routes its buttons to other menus. Init keeps a
 * pointer to the game's profile, and Start builds the controls. OnInput handles the four visible
 * buttons first, and each of them replaces this menu. Other ids go to ApplyTestAction, which
 * changes the game's own record in place, after which the game saves it.
 */
#include "menus/MenuProfileSummary.h"

#include "game/EntTmb1Game.h"
#include "game/Profile.h"
#include "gui/Ctl3Base.h"
#include "gui/Ctl3StaticGraphic.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuLodgeLink.h"
#include "menus/MenuProfileDelete.h"
#include "menus/MenuProfiles.h"

const EntClassInfo MENUPROFILESUMMARY::classInfo("MENUPROFILESUMMARY", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUPROFILESUMMARY::statics("MenuProfileSummary");

intptr_t EcMenuProfileSummary(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUPROFILESUMMARY::statics, EntMake<MENUPROFILESUMMARY>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUPROFILESUMMARY::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

enum { MENU_MUSIC_ROW = 189 };

int MENUPROFILESUMMARY::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  ENTTMB1GAME *rules = MenuRules(this);
  // Null without a rules entity, which OnInput checks before it uses the pointer.
  profile = rules ? rules->GetProfile() : nullptr;
  return 0;
}

// Creates the portrait as a child of the menu and sets it up fully before its Start; null when the
// control can't be made.
static CTL3BASE *SummaryAddPortrait(ENTBASE *menu) {
  auto *g = MenuCreateAs<CTL3STATICGRAPHIC>("StaticGraphic", menu);
  if (!g)
    return nullptr;
  // Keeps the portrait clear of the control ids 0 to 11 that OnInput acts on.
  g->SetId(-1);
  g->SetHorizAlign(CTL3AL_NEAR)->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
  g->SetTexture("Menu\\TMB1ProfileImage1.dds");
  g->SetPosXY(-170, 10);
  g->SetWidth(128)->SetHeight(256);
  g->SetName("Thumbnail");
  g->SetUv(0, 0, 1, 1);
  g->SetColor(0xFFFFFFFF);
  g->Start();
  return g;
}

int MENUPROFILESUMMARY::Start() {
  TMB1MENUBASE::Start();
  MenuAddBackground("Menu\\Tmb1Background.dds", this);
  MenuAddDialogBig(this);
  MenuAddTitle(GameGetString(182), 0, -190, CTL3AL_CENTER, this);
  MenuAddTextButton(PROFSUM_PROFILES, GameGetString(189), 120, -107, this);
  MenuAddTextButton(PROFSUM_DELETE, GameGetString(73), 120, -47, this);
  MenuAddTextButton(PROFSUM_LODGE, GameGetString(118), 120, 13, this);
  MenuAddAcceptButton(PROFSUM_MAIN, 0, 80, this);
  SetBackControl(PROFSUM_MAIN);
  portrait = SummaryAddPortrait(this);
  // Down the screen: profiles, delete, lodge, main menu, round again.
  SetNeighbours(PROFSUM_PROFILES, PROFSUM_MAIN, PROFSUM_DELETE, -2, -2);
  // After the id come the control above and the one below: delete has profiles above it and lodge
  // below.
  SetNeighbours(PROFSUM_DELETE, PROFSUM_PROFILES, PROFSUM_LODGE, -2, -2);
  SetNeighbours(PROFSUM_LODGE, PROFSUM_DELETE, PROFSUM_MAIN, -2, -2);
  SetNeighbours(PROFSUM_MAIN, PROFSUM_LODGE, PROFSUM_PROFILES, -2, -2);
  SetDefaultFocus(PROFSUM_MAIN);
  MouseCursorSetShape(0);
  PlaySongRow(MENU_MUSIC_ROW);
  return 0;
}

// Returns true only when an action ran, which tells the caller that there is something to save.
// The known ids use record without a check, so it must not be null.
bool MENUPROFILESUMMARY::ApplyTestAction(int id, PROFILE *record) {
  switch (id) {
  // Covers what the five narrower unlock cases below do, but adds no credits.
  case PROFSUM_TEST_ALL:
    record->UnlockAllStages();
    record->UnlockAllWeapons();
    record->UnlockAllItems();
    record->PurchaseAllWeapons();
    record->PurchaseAllItems();
    record->UnlockAllAchievements();
    record->FindAllTreasures();
    return true;
  case PROFSUM_TEST_STAGES:
    record->UnlockAllStages();
    return true;
  case PROFSUM_TEST_WEAPONS:
    record->UnlockAllWeapons();
    record->PurchaseAllWeapons();
    return true;
  case PROFSUM_TEST_ACHIEVEMENTS:
    record->UnlockAllAchievements();
    return true;
  case PROFSUM_TEST_ITEMS:
    record->UnlockAllItems();
    record->PurchaseAllItems();
    return true;
  case PROFSUM_TEST_TREASURES:
    record->FindAllTreasures();
    return true;
  case PROFSUM_TEST_CREDITS:
    // Adds up with each post: three posts ask for 300 in all.
    record->AddCredits(100);
    return true;
  default:
    return false;
  }
}

int MENUPROFILESUMMARY::OnInput(SLEVENT *ev) {
  if (!active)
    return 0;
  int id = -1;
  if (!MenuActivated(ev, &id))
    return 1;
  switch (id) {
  case PROFSUM_PROFILES:
    return MenuReplace(this, MENUPROFILES::ClassName());
  case PROFSUM_DELETE:
    // No slot is set here, so with none pending the delete screen asks about the game's current
    // slot.
    return MenuReplace(this, MENUPROFILEDELETE::ClassName());
  case PROFSUM_MAIN:
    return MenuReplace(this, "MenuMain");
  case PROFSUM_LODGE:
    return MenuGoToLodge(this, ClassName());
  default:
    break;
  }
  ENTTMB1GAME *rules = MenuRules(this);
  // The order matters: a null profile stops before the action, and an unknown id changes nothing
  // and so skips the save. Without rules the change would stay in memory only.
  if (profile && ApplyTestAction(id, profile) && rules)
    rules->SaveProfile();
  return 1;
}
