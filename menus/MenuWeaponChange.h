// "MenuWeaponChange": a list of the weapons the profile owns (bought in the
// shop or handed over by a stage), in weapon order, for player
// 1's primary weapon; page buttons when the list holds more than it shows.
// OK (also Esc and pad start) stores the weapon of the selected row and
// pops the notice. Rows map to weapon ids through a table, so weapons not
// owned between owned ones shift nothing.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class CTL3LISTBOX;
class PROFILE;

enum { WEAPONCHANGE_ROWS = 40, WEAPONCHANGE_DOWN = 0, WEAPONCHANGE_UP = 1, WEAPONCHANGE_OK = 2 };

// The row-to-id table of the owned weapons among the first count ids:
// rows[i] is the id shown in row i. The number of rows.
int WeaponChangeRows(const PROFILE &profile, int count, int rows[WEAPONCHANGE_ROWS]);
// The row showing id, or 0 when id is not listed.
int WeaponChangeRowOf(const int *rows, int n, int id);

class MENUWEAPONCHANGE : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  int Init(EntNode *node) override;
  int OnInput(SLEVENT *ev) override;

  CTL3LISTBOX *list;
  PROFILE *profile;
  int rows[WEAPONCHANGE_ROWS];
  int rowCount;
};

intptr_t EcMenuWeaponChange(EntNode *node, int kind, int a, void *p, int b);
