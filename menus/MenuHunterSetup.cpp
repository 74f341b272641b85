/*
 * Shows what the player carries and leads on to the hunt, back, or to the lodge. The profile comes
 * from the rules entity at Init, and thumbnails and names are laid out once from it, so a changed
 * loadout shows only when the screen is built again. OnInput looks the rules entity up afresh,
 * since it may have gone since Init.
 */
#include "menus/MenuHunterSetup.h"

#include "game/EntTmb1Game.h"
#include "game/EquipInfo.h"
#include "gui/Ctl3Base.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuLoadout.h"
#include "menus/MenuLodgeLink.h"

const EntClassInfo MENUHUNTERSETUP::classInfo("MENUHUNTERSETUP", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUHUNTERSETUP::statics("MenuHunterSetup");

namespace {

// Only adapts LoadoutAcquireLists to a callback that takes a VARDB2, which is not used here.
void SetupDeclare(VARDB2 *) { LoadoutAcquireLists(); }

enum { MENU_MUSIC_ROW = 189, STR_TITLE = 86, STR_LODGE = 118 };

const LOADOUTBOX kWeapons[2] = {{-55, -100, 256, 64}, {-35, -65, 84, 42}};
// Indexed by accessory type, as kTypeNames is, so both tables must keep the same order: type 2,
// the scope, has its box at -45, -20 and its name at 0, -35.
const LOADOUTBOX kTypes[LOADOUT_TYPES] = {
    {-190, 35, 42, 42},  // glasses
    {25, 35, 42, 42},    // glove
    {-45, -20, 84, 42},  // scope
    {-190, 80, 42, 42},  // camouflage
    {30, 80, 42, 42},    // scent
};

// Where each name stands, and the text of a type with nothing equipped.
struct SETUPNAME {
  int x, y, emptyString;
};
const SETUPNAME kTypeNames[LOADOUT_TYPES] = {
    {-160, 25, 151}, {55, 25, 152}, {0, -35, 154}, {-160, 68, 145}, {55, 68, 153},
};

}  // namespace

intptr_t EcMenuHunterSetup(EntNode *node, int kind, int a, void *p, int b) {
  // The lists acquired through the third entry are given back through the fourth; keep the two
  // together.
  static const MENUCLASS cls = {&MENUHUNTERSETUP::statics, EntMake<MENUHUNTERSETUP>, SetupDeclare, LoadoutReleaseLists};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUHUNTERSETUP::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

int MENUHUNTERSETUP::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  ENTTMB1GAME *rules = MenuRules(this);
  profile = rules ? rules->GetProfile() : nullptr;
  MenuAddBackground("Menu\\Tmb1Background.dds", this);
  MenuAddDialogHuge(this);
  MenuAddTitle(GameGetString(STR_TITLE), 0, -200, CTL3AL_CENTER, this);
  MenuAddTextButton(SETUP_LODGE, GameGetString(STR_LODGE), 0, 150, this);
  MenuAddBackButton(SETUP_BACK, -138, 128, this);
  SetBackControl(SETUP_BACK);
  MenuAddAcceptButton(SETUP_START, 138, 128, this);
  LoadoutAddThumbnails(profile, kWeapons, kTypes, "Models\\Accessories\\ThumbGlassesNone.dds", this);
  const WEAPONINFO *primary = LoadoutWeapon(profile, true);
  const WEAPONINFO *secondary = LoadoutWeapon(profile, false);
  MenuAddText(primary ? primary->shortName : u"", 0, -125, CTL3AL_NEAR, this);
  MenuAddText(secondary ? secondary->shortName : u"", 0, -80, CTL3AL_NEAR, this);
  for (int type = 0; type < LOADOUT_TYPES; ++type) {
    const ACCINFO *item = LoadoutAccessory(profile, type);
    const SETUPNAME &at = kTypeNames[type];
    // With nothing equipped the type's own text stands in: type 0 then shows string 151.
    MenuAddText(item ? item->shortName : GameGetString(at.emptyString), at.x, at.y, CTL3AL_NEAR, this);
  }
  LinkVertical(SETUP_START, SETUP_BACK);
  SetDefaultFocus(SETUP_START);
  MouseCursorSetShape(0);
  if (rules)
    rules->ForceResume();
  PlaySongRow(MENU_MUSIC_ROW);
  return 0;
}

int MENUHUNTERSETUP::OnInput(SLEVENT *ev) {
  int id = 0, result = 0;
  if (!MenuActiveControl(active, ev, &id, &result))
    return result;
  ENTTMB1GAME *rules = MenuRules(this);
  // Without rules the mode is -1, which lies outside the range tested for back, so back then
  // returns 0.
  const int mode = rules ? rules->GetGameMode() : -1;
  if (id == SETUP_START) {
    // A negative code means the start did not go ahead; the press is then handled as back by
    // changing id and falling into the next test.
    const int code = LoadoutStart(this, rules);
    if (code >= 0)
      return code;
    id = SETUP_BACK;
  }
  if (id == SETUP_BACK)
    return mode >= GM_COOP && mode <= GM_PROFILE ? LoadoutBack(this) : 0;
  if (id == SETUP_LODGE)
    return MenuGoToLodge(this, ClassName());
  return 0;
}
