#include "menus/MenuWeaponChange.h"

#include "game/EntTmb1Game.h"
#include "game/EquipInfo.h"
#include "game/Profile.h"
#include "game/Tmb1GameLists.h"
#include "gui/Ctl3ListBox.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuStack.h"

const EntClassInfo MENUWEAPONCHANGE::classInfo("MENUWEAPONCHANGE", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUWEAPONCHANGE::statics("MenuWeaponChange");

intptr_t EcMenuWeaponChange(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUWEAPONCHANGE::statics, EntMake<MENUWEAPONCHANGE>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

int WeaponChangeRows(const PROFILE &profile, int count, int rows[WEAPONCHANGE_ROWS]) {
  int n = 0;
  for (int id = 0; id < count && id < WEAPONCHANGE_ROWS; ++id)
    if (profile.IsWeaponPurchased(id))
      rows[n++] = id;
  return n;
}

int WeaponChangeRowOf(const int *rows, int n, int id) {
  for (int row = 0; row < n; ++row)
    if (rows[row] == id)
      return row;
  return 0;
}

int MENUWEAPONCHANGE::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  // The weapon table the rules class holds; none without it.
  const WEAPONINFOLIST *weapons = Tmb1GameLists()->weapons;
  ENTTMB1GAME *rules = MenuRules(this);
  MenuEnablePlayerControl(rules, false);
  profile = rules ? rules->GetProfile() : nullptr;
  rowCount = 0;
  MenuAddDialogBig(this);
  MenuAddTitle(GameGetString(246), 0, -185, CTL3AL_CENTER, this);
  MenuAddInfoBox(-1, GameGetString(32), 0, -110, 300, 88, CTL3AL_CENTER, this);
  // The list's top-left corner: under the info text and above the OK
  // button, centred (at 248, 181 from the centre it lay outside the dialog
  // and, at 640 x 480, off the screen).
  list = static_cast<CTL3LISTBOX *>(MenuAddListBox(-1, GameGetString(247), -165, -60, 330, 100, this));
  const int count = weapons ? weapons->GetCount() : 0;
  if (list && profile) {
    // The list box holds one row fewer than its capacity.
    list->SetCapacity(count + 1, 128);
    rowCount = WeaponChangeRows(*profile, count, rows);
    for (int row = 0; row < rowCount; ++row)
      list->AddItemW(weapons->GetItem(rows[row])->shortName);
    list->SetSelection(WeaponChangeRowOf(rows, rowCount, profile->GetPrimaryWeapon(0)));
    if (rowCount > list->GetLinesPerPage()) {
      MenuAddTextButtonSmall(WEAPONCHANGE_DOWN, GameGetString(160), 200, 80, this);
      MenuAddTextButtonSmall(WEAPONCHANGE_UP, GameGetString(161), 200, 110, this);
    }
  }
  // OK inside the frame's foot (at 110 it stood over the frame's border).
  MenuAddAcceptButton(WEAPONCHANGE_OK, 0, 80, this);
  LinkVertical(WEAPONCHANGE_OK, WEAPONCHANGE_OK);
  SetDefaultFocus(WEAPONCHANGE_OK);
  MouseCursorSetShape(0);
  return 0;
}

int MENUWEAPONCHANGE::OnInput(SLEVENT *ev) {
  if (!active)
    return 2;
  // Esc and pad start confirm; pad B, the hunt's weapon switch, does not:
  // the hunt resumed would take the same press.
  if (MenuIsEsc(ev) || ev->type == SL_MENUSTART) {
    MenuPostControl(WEAPONCHANGE_OK);
    return 1;
  }
  // The arrows choose in the list; its only focus, OK, has nowhere to go.
  if (list && ev->type == SL_MENUUP) {
    list->CursorUp();
    return 1;
  }
  if (list && ev->type == SL_MENUDOWN) {
    if (list->GetSelection() + 1 < rowCount)
      list->CursorDown();
    return 1;
  }
  int id = 0;
  if (!MenuActivated(ev, &id))
    return 1;
  switch (id) {
  case WEAPONCHANGE_DOWN:
    if (list)
      list->PageDown();
    return 1;
  case WEAPONCHANGE_UP:
    if (list)
      list->PageUp();
    return 1;
  case WEAPONCHANGE_OK: {
    const int row = list ? list->GetSelection() : -1;
    if (profile && row >= 0 && row < rowCount)
      profile->primaryWeapons[0] = rows[row];
    MenuPop();
    return 0;
  }
  default:
    return 1;
  }
}
