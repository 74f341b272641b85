/*
 * Keeps one counted pair of weapon and accessory lists for the loadout screens and turns a
 * profile's equipped ids into records and thumbnails. The lists must be acquired before the
 * lookups, which give null while they are not loaded. The thumbnail pass goes through those same
 * lookups, while start and back only replace the calling menu.
 */
#include "menus/MenuLoadout.h"

#include "game/EntTmb1Game.h"
#include "game/EquipInfo.h"
#include "game/Profile.h"
#include "menus/Menu3Base.h"
#include "menus/MenuClass.h"
#include "menus/MenuEquipLists.h"
#include "menus/MenuFactory.h"
#include "menus/MenuStages.h"

namespace {

MENUEQUIPLISTS gEquip;
int gListUsers;

const char *const kNoneThumbs[LOADOUT_TYPES] = {
    nullptr,  // the caller's
    "Models\\Accessories\\ThumbGloveNone.dds",
    "Models\\Accessories\\ThumbBrelinNone.dds",
    "Models\\Accessories\\ThumbCamoNone.dds",
    "Models\\Accessories\\ThumbScentNone.dds",
};

}  // namespace

// Both screens' classes hold the lists: the last release frees them.
void LoadoutAcquireLists() {
  if (gListUsers++ > 0)
    return;
  MenuEquipListsAcquire(&gEquip);
}

void LoadoutReleaseLists() {
  // A release at count zero is ignored, so the count cannot go negative. With two holders the
  // first release takes 2 to 1 and returns; the second reaches 0 and frees the lists.
  if (gListUsers == 0 || --gListUsers > 0)
    return;
  MenuEquipListsRelease(&gEquip);
}

const WEAPONINFO *LoadoutWeapon(const PROFILE *profile, bool primary) {
  if (!profile || !gEquip.weapons)
    return nullptr;
  return gEquip.weapons->GetItem(primary ? profile->GetPrimaryWeapon(0) : profile->GetSecondaryWeapon(0));
}

const ACCINFO *LoadoutAccessory(const PROFILE *profile, int type) {
  if (!profile || !gEquip.accessories || type < 0 || type >= PROFILE_EQUIP_SLOTS)
    return nullptr;
  return gEquip.accessories->GetItem(profile->equipped[type]);
}

void LoadoutAddThumbnails(const PROFILE *profile, const LOADOUTBOX weapons[2], const LOADOUTBOX types[LOADOUT_TYPES],
                          const char *glassesNone, MENU3BASE *menu) {
  for (int w = 0; w < 2; ++w)
    if (const WEAPONINFO *weapon = LoadoutWeapon(profile, w == 0))
      MenuAddThumbnail(weapons[w].x, weapons[w].y, weapons[w].w, weapons[w].h, weapon->thumbFile, menu);
  for (int type = 0; type < LOADOUT_TYPES; ++type) {
    const LOADOUTBOX &box = types[type];
    // A negative id marks an empty slot, and without a profile every slot counts as empty.
    const bool empty = !profile || profile->equipped[type] < 0;
    const ACCINFO *item = LoadoutAccessory(profile, type);
    // Id -1 on the glove slot gives ThumbGloveNone.dds, but an id of 0 or more without a record
    // gives null and draws nothing.
    const char *thumb = empty ? (type == LOADOUT_GLASSES ? glassesNone : kNoneThumbs[type]) : item ? item->thumbFile : nullptr;
    if (thumb)
      MenuAddThumbnail(box.x, box.y, box.w, box.h, thumb, menu);
  }
}

int LoadoutStart(MENU3BASE *self, const ENTTMB1GAME *rules) {
  switch (rules ? rules->GetGameMode() : -1) {
  case GM_COOP:
  case GM_SINGLE:
  case GM_VERSUS:
    return MenuReplace(self, "MenuMultiVsJoin");
  case GM_PROFILE:
    return MenuReplace(self, "MenuLoadScript");
  default:
    return -1;
  }
}

int LoadoutBack(MENU3BASE *self) {
  // Both calls act on the MENUSTAGES class, not on an instance, so they come before the
  // replacement opens that menu.
  MENUSTAGES::nextRequested = false;
  MENUSTAGES::KeepSelection();
  return MenuReplace(self, MENUSTAGES::ClassName());
}
