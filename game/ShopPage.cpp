/*
 * Builds the list of buyable items for one category by borrowing record pointers from the weapon
 * and accessory lists. Acquire gets whichever list is still missing, refills the page and only
 * then counts the new holder. The pointers stay owned by those lists, so they must not be used
 * after the page's last Release.
 */
#include "game/ShopPage.h"

#include <new>

#include "Src/SlDataPath.h"
#include "Src/SlLog.h"

static SHOPLIST *gShopPage;

SHOPLIST *SHOPLIST::Acquire(int category) {
  if (!gShopPage) {
    gShopPage = new (std::nothrow) SHOPLIST;
    if (!gShopPage)
      return nullptr;
  }
  SHOPLIST *page = gShopPage;
  // A list that came back null is asked for again on the next Acquire; until then Fill and
  // GetItemId do without it.
  if (!page->weapons)
    page->weapons = WEAPONINFOLIST::Acquire(gDp.MakePath("WeaponData.ini"));
  if (!page->accessories)
    page->accessories = ACCINFOLIST::Acquire(gDp.MakePath("AccessoryData.ini"));
  page->Fill(category);
  page->references++;
  return page;
}

// Appends a record of the category; 1 when it belongs there but does not fit.
int SHOPLIST::Append(BUYEQUIPINFO *record, int category) {
  if (record->category != category)
    return 0;
  if (count == SHOPLIST_MAX)
    return 1;
  item[count++] = record;
  return 0;
}

void SHOPLIST::Fill(int category) {
  count = 0;
  int skipped = 0;
  for (int i = 0; weapons && i < weapons->GetCount(); ++i)
    skipped += Append(weapons->GetItem(i), category);
  // With 15 weapons and 8 accessories in the category, the first 5 accessories fit and skipped
  // ends at 3.
  for (int i = 0; accessories && i < accessories->GetCount(); ++i)
    skipped += Append(accessories->GetItem(i), category);
  if (skipped)
    SlLog(SLLOG_LOAD, "Shop category %d: %d more items than the page's %d are not shown\n", category, skipped,
          SHOPLIST_MAX);
}

void SHOPLIST::Release() {
  if (references <= 0 || --references > 0)
    return;
  if (weapons)
    weapons->Release();
  if (accessories)
    accessories->Release();
  // Cleared before the delete, so the next Acquire builds a new page.
  if (gShopPage == this)
    gShopPage = nullptr;
  delete this;
}

BUYEQUIPINFO *SHOPLIST::GetItem(int index) const {
  return index >= 0 && index < count ? item[index] : nullptr;
}

int SHOPLIST::GetItemId(const BUYEQUIPINFO *record) const {
  if (BuyEquipInfoIsKindOf(&gWeaponInfoClass, record))
    return weapons ? weapons->IndexOf(static_cast<const WEAPONINFO *>(record)) : -1;
  if (BuyEquipInfoIsKindOf(&gAccInfoClass, record))
    return accessories ? accessories->IndexOf(static_cast<const ACCINFO *>(record)) : -1;
  return -1;
}
