// The shop page: the weapons, then the accessories, of one shop category, in
// list order. There is one page for the whole program, counted: a second
// Acquire with another category refills it for every holder. The page holds
// its own references to the weapon and accessory lists (read from the data
// folder, gDp). It has room for SHOPLIST_MAX entries; a category with more
// shows the first ones and logs the rest once per fill.
#pragma once

#include "game/EquipInfo.h"

enum { SHOPLIST_MAX = 20 };

class SHOPLIST {
public:
  static SHOPLIST *Acquire(int category);
  // The last holder's Release destroys the page and gives back its lists.
  void Release();

  BUYEQUIPINFO *GetItem(int index) const;
  int GetCount() const { return count; }
  // A weapon's index in the weapon list, an accessory's in the accessory
  // list, else -1.
  int GetItemId(const BUYEQUIPINFO *record) const;

private:
  SHOPLIST() = default;
  void Fill(int category);
  int Append(BUYEQUIPINFO *record, int category);

  BUYEQUIPINFO *item[SHOPLIST_MAX] = {};
  int count = 0;
  int references = 0;
  WEAPONINFOLIST *weapons = nullptr;
  ACCINFOLIST *accessories = nullptr;
};
