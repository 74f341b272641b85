// The weapon and accessory record lists of the menu data path
// ("WeaponData.ini", "AccessoryData.ini") that a screen's class holds while
// it is declared; the lists themselves are shared by file and counted.
#pragma once

class ACCINFOLIST;
class WEAPONINFOLIST;

struct MENUEQUIPLISTS {
  WEAPONINFOLIST *weapons;
  ACCINFOLIST *accessories;
};

// Both lists; one that does not load stays null.
void MenuEquipListsAcquire(MENUEQUIPLISTS *lists);
// Gives back what is held; both null after.
void MenuEquipListsRelease(MENUEQUIPLISTS *lists);
