// "MenuBuyEquip": the lodge's shop for one equipment category (0 rifles,
// 1 handguns, 2 shotguns, 3 glasses, 4 scopes, 5 accessories). It shows the
// category's weapons, then its accessories, one at a time as a turning
// model with maker and name, ratings, price and the player's credits; an
// unlocked item can be bought with credits (and is equipped at once), a
// bought one equipped. Every purchase and equip is saved to the profile at
// once. Keys and pads move through next, previous and back, and through buy
// and equip while those can act. A category without items says so; a
// rack of fewer than two items shows no arrows. The lodge pushes it over
// itself; its back button (also Esc and pad B) pops it. The page holds at
// most SHOPLIST_MAX items; data with more are cut.
#pragma once

#include "menus/MenuClass.h"
#include "menus/Tmb1MenuBase.h"

class BUYEQUIPINFO;
class CTL3MODEL2;
class PROFILE;
class SHOPLIST;

enum {
  SHOP_NEXT = 0,
  SHOP_PREV = 1,
  SHOP_BACK = 2,
  SHOP_EQUIP = 3,
  SHOP_BUY = 4,
  SHOP_LOCKED = 5,
  SHOP_CATEGORIES = 6,
  SHOP_PIP = 0x0148,  // the menu font's rating glyph
  SHOP_STATS_MAX = 128,
  SHOP_STR_UNLOCK = 334,  // "... stage %d-%d": what hands a locked item over
  SHOP_STR_EMPTY = 352,   // the title of a rack without items
  SHOP_STR_CREDITS = 353, // what credits are for, where nothing is for sale
};

// One rating line appended to out (size characters, kept terminated): "-"
// for a negative value, else one to five pips for where v stands in
// lo..hi (five above 0.8 of the range, four above 0.6, ...); a line feed
// ends it.
void ShopAppendRating(char16_t *out, int size, float v, float lo, float hi);

class MENUBUYEQUIP : public TMB1MENUBASE {
public:
  MENU_LEAF_SLOTS()

  int Init(EntNode *node) override;  // the controls; 0
  int Start() override;              // the page, the first item; 1
  int Destroy() override;            // gives the page back
  int Update(float) override;        // each item comes in side-on; 1
  int Draw() override { return 1; }  // drawn while hidden too
  int Refresh() override;            // the current item's state; 0
  int OnInput(SLEVENT *ev) override;

  // Creates the shop of category under parent and starts it; null on failure.
  static MENU3BASE *Open(ENTBASE *parent, int category);

  BUYEQUIPINFO *CurrentItem() const;
  // Buys the current item when it is unlocked, not owned and affordable
  // (then equips it and saves); whether it was bought.
  bool Buy();
  // Equips the current item when it is owned (and saves); whether it was.
  bool Equip();
  void Step(int delta);  // the next (1) or previous (-1) item, wrapping

  int32_t category;
  int32_t current;
  bool unlocked;
  bool purchased;
  SHOPLIST *page;
  PROFILE *profile;
  CTL3BASE *lockedIcon, *title, *buyButton, *equipButton, *price, *credits, *creditsNote, *equippedNote;
  CTL3BASE *nextArrow, *prevArrow;
  CTL3BASE *statLabel, *statValues;
  CTL3MODEL2 *model;
  int32_t shownSlot;  // the model slot last seen coming in
  char16_t stats[SHOP_STATS_MAX];

private:
  void ShowModel();
  void RefreshEquip();
  void RefreshBuy(int cost);
  void RefreshLocked(const BUYEQUIPINFO *item);
  void RefreshStats(const BUYEQUIPINFO *item);
  void LinkButtons();
  void KeepFocus(const CTL3BASE *acted);
  void LightModel(float level);
  bool IsOwned(const BUYEQUIPINFO *item, int itemId) const;
};

intptr_t EcMenuBuyEquip(EntNode *node, int kind, int a, void *p, int b);
