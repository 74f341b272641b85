/*
 * Takes and gives back the weapon and accessory lists a screen holds; release checks each pointer
 * separately, so one failed load does not strand the other.
 */
#include "menus/MenuEquipLists.h"

#include "game/EquipInfo.h"
#include "menus/Menu3Base.h"

void MenuEquipListsAcquire(MENUEQUIPLISTS *lists) {
  lists->weapons = WEAPONINFOLIST::Acquire(MENU3BASE::MakePath("WeaponData.ini"));
  lists->accessories = ACCINFOLIST::Acquire(MENU3BASE::MakePath("AccessoryData.ini"));
}

void MenuEquipListsRelease(MENUEQUIPLISTS *lists) {
  if (lists->weapons)
    lists->weapons->Release();
  if (lists->accessories)
    lists->accessories->Release();
  *lists = MENUEQUIPLISTS{nullptr, nullptr};
}
