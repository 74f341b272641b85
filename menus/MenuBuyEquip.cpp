#include "menus/MenuBuyEquip.h"

#include <algorithm>

#include "Src/SwPrintf.h"
#include "entity/EntTree.h"
#include "game/AnimalInfo.h"
#include "game/EntTmb1Game.h"
#include "game/EquipInfo.h"
#include "game/Profile.h"
#include "game/ShopPage.h"
#include "game/StageInfo.h"
#include "game/VoiceLines.h"
#include "gui/Ctl3Model2.h"
#include "gui/Ctl3StaticGraphic.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuEquipLists.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFormat.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/MenuStack.h"

const EntClassInfo MENUBUYEQUIP::classInfo("MENUBUYEQUIP", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUBUYEQUIP::statics("MenuBuyEquip");

namespace {

// The record lists the shop reads, held while the class is declared.
MENUEQUIPLISTS gEquip;
ANIMALINFOLIST *gAnimals;

void ShopDeclare(VARDB2 *) {
  MenuEquipListsAcquire(&gEquip);
  gAnimals = ANIMALINFOLIST::Acquire(MENU3BASE::MakePath("AnimalData.ini"));
}

void ShopRelease() {
  MenuEquipListsRelease(&gEquip);
  if (gAnimals)
    gAnimals->Release();
  gAnimals = nullptr;
}

enum : uint32_t {
  SHOP_STAT_COLOR = 0xFFFFFF00,
  SHOP_PRICE_COLOR = 0xFF00FF00,
  SHOP_SHORT_COLOR = 0xFFFF0000,
  SHOP_MUSIC_ROW = 189,
  SHOP_WIDTH = 577,
  SHOP_HEIGHT = 369,
  SHOP_MONEY_TEXT = 32,  // the largest sum with its separators and a label
  SHOP_ITEM_X = 90,
  SHOP_ITEM_HALF_HEIGHT = 32,  // the card's free middle: clear under the credits, over the buttons
};

// An item comes in broadside, its whole length across the view.
const float kSideOn = 1.570796f;

// What is not bought yet shows dark but with its shape (unlit it was a
// black slab), what is bought a little brighter.
const float kForSaleLight = 0.2f, kOwnedLight = 0.5f;

// The weapon rating scales span the armoury's figures (damage up to 220, a
// shot and chamber of 0.35 s to 1.4 s, clips of 2 to 12 rounds), so each
// gun's pips tell it from the others: on scales made for figures several
// times larger every gun rated one pip.
const float kTopDamage = 250, kSlowestCycle = 1.5f, kFastestCycle = 0.3f, kTopClip = 12;

const WEAPONINFO *AsWeapon(const BUYEQUIPINFO *item) {
  return BuyEquipInfoIsKindOf(&gWeaponInfoClass, item) ? static_cast<const WEAPONINFO *>(item) : nullptr;
}
const ACCINFO *AsAccessory(const BUYEQUIPINFO *item) {
  return BuyEquipInfoIsKindOf(&gAccInfoClass, item) ? static_cast<const ACCINFO *>(item) : nullptr;
}

// The stat label string and the rating lines of an item by its kind.
int ShopStats(const BUYEQUIPINFO *item, int category, char16_t *out, int size) {
  out[0] = 0;
  if (const WEAPONINFO *w = AsWeapon(item)) {
    ShopAppendRating(out, size, float(w->damageFar), 0, kTopDamage);
    ShopAppendRating(out, size, float(w->damageNear), 0, kTopDamage);
    // A gun slower than the scale rates the one pip of the slowest: "-"
    // would say it has no rate of fire.
    const float cycle = w->postShotPeriod + w->chamberPeriod;
    ShopAppendRating(out, size, std::max(0.0f, kSlowestCycle - cycle), 0, kSlowestCycle - kFastestCycle);
    ShopAppendRating(out, size, float(w->clipCapacity), 0, kTopClip);
    return 100;
  }
  const ACCINFO *a = AsAccessory(item);
  if (!a)
    return -1;
  if (category == 3) {
    ShopAppendRating(out, size, a->hvDuration, 0, 1);
    ShopAppendRating(out, size, a->hvFillRate, 0, 1);
    ShopAppendRating(out, size, a->hvScoreMult, 0, 1);
    return 98;
  }
  if (category == 4) {
    ShopAppendRating(out, size, a->manualZoom, 0, 1);
    return 207;
  }
  if (a->attackDefense != 0) {
    const AnimalInfo *animal = gAnimals ? gAnimals->GetItem(a->attackDefense) : nullptr;
    SwPrintf(out, size, u"%s", animal ? animal->name : u"");
    return 72;
  }
  if (a->heartBonus != 0) {
    ShopAppendRating(out, size, float(a->heartBonus), 0, 5);
    return 104;
  }
  ShopAppendRating(out, size, a->reloadRate, 0, 0.3f);
  return 197;
}

}  // namespace

intptr_t EcMenuBuyEquip(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUBUYEQUIP::statics, EntMake<MENUBUYEQUIP>, ShopDeclare, ShopRelease};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

void ShopAppendRating(char16_t *out, int size, float v, float lo, float hi) {
  int length = 0;
  while (length < size && out[length])
    ++length;
  if (length >= size - 1)
    return;
  char16_t line[8];
  int n = 0;
  if (v < 0) {
    line[n++] = u'-';
  } else {
    const float d = hi > lo ? (v - lo) / (hi - lo) : 0;
    const int pips = d > 0.8f ? 5 : d > 0.6f ? 4 : d > 0.4f ? 3 : d > 0.2f ? 2 : 1;
    while (n < pips)
      line[n++] = char16_t(SHOP_PIP);
  }
  line[n++] = u'\n';
  for (int i = 0; i < n && length < size - 1; ++i)
    out[length++] = line[i];
  out[length] = 0;
}

MENU3BASE *MENUBUYEQUIP::Open(ENTBASE *parent, int category) {
  MENUBUYEQUIP *shop = MenuCreateAs<MENUBUYEQUIP>(statics.name, parent);
  if (!shop)
    return nullptr;
  shop->category = category;
  shop->Start();
  return shop;
}

int MENUBUYEQUIP::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  category = 0;  // Open sets it after Init; by class name alone: rifles
  current = 0;
  unlocked = purchased = false;
  page = nullptr;
  stats[0] = 0;
  if (CTL3STATICGRAPHIC *backdrop = MenuAddPicture("Background", "Menu\\Tmb1DialogZebraPattern.dds", 0, 0, SHOP_WIDTH,
                                                    SHOP_HEIGHT, 1, 1, this)) {
    backdrop->SetScrollRate(0.01f);
    backdrop->Start();
  }
  float screenWidth = 0, screenHeight = 0;
  Ctl3GetBackBuffer(&screenWidth, &screenHeight);
  model = static_cast<CTL3MODEL2 *>(MenuAddModel(int((screenWidth - SHOP_WIDTH) / 2),
                                                 int((screenHeight - SHOP_HEIGHT) / 2), SHOP_WIDTH, SHOP_HEIGHT,
                                                 nullptr, this));
  shownSlot = model ? model->current : 0;
  if (model) {
    // The item turns right of the middle, clear of the ratings on the left.
    model->SetPosXY(SHOP_ITEM_X, 0);
    model->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
    model->spinAngle = kSideOn;
    model->SetSpinRate(0.392699f)->SetFadeTime(0.25f)->SetFov(0.785385f);
    // The item turns in the card's free middle (the jacket filled the card,
    // behind its texts and buttons): the view is the card's height.
    model->SetHeightShare(2.0f * SHOP_ITEM_HALF_HEIGHT / SHOP_HEIGHT);
    model->SetAutoFit(false);
    model->SetViewDistance(0.5f);
  }
  MenuAddDialogHugeBare(this);
  prevArrow = MenuAddArrowLeftSmall(SHOP_PREV, -230, 90, this);
  nextArrow = MenuAddArrowRightSmall(SHOP_NEXT, 230, 90, this);
  MenuAddBackButton(SHOP_BACK, 0, 90, this);
  SetBackControl(SHOP_BACK);
  // The lock stands a little low, under the credits.
  lockedIcon = MenuAddLockedIconGeneric(SHOP_LOCKED, 0, 12, this);
  title = MenuAddText(u"", 0, -170, CTL3AL_CENTER, this);
  price = MenuAddText(u"", 0, -20, CTL3AL_CENTER, this);
  credits = MenuAddText(u"", 0, -60, CTL3AL_CENTER, this);
  creditsNote = MenuAddTextSmall(GameGetString(SHOP_STR_CREDITS), 0, -90, CTL3AL_CENTER, this);
  equippedNote = MenuAddText(u"", 0, -140, CTL3AL_CENTER, this);
  MenuShowControl(equippedNote, false);
  statLabel = MenuAddTextSmall(u"", -266, -15, CTL3AL_NEAR, this);
  statValues = MenuAddTextSmall(u"", -145, -15, CTL3AL_NEAR, this);
  buyButton = MenuAddTextButton(SHOP_BUY, GameGetString(27), 0, 30, this);
  equipButton = MenuAddTextButton(SHOP_EQUIP, GameGetString(85), 124, 112, this);
  LinkVertical(SHOP_NEXT, SHOP_BACK);
  SetDefaultFocus(SHOP_BACK);
  MouseCursorSetShape(0);
  PlaySongRow(SHOP_MUSIC_ROW);
  ENTTMB1GAME *rules = MenuRules(this);
  if (rules)
    rules->ForceResume();
  profile = rules ? rules->GetProfile() : nullptr;
  return 0;
}

int MENUBUYEQUIP::Start() {
  if (!page)
    page = SHOPLIST::Acquire(category);
  ShowModel();
  Refresh();
  return TMB1MENUBASE::Start();
}

int MENUBUYEQUIP::Destroy() {
  if (page)
    page->Release();
  page = nullptr;
  return TMB1MENUBASE::Destroy();
}

// The turn starts again with each item, as its model comes in (the one
// going out does not jump): an item chosen while the turntable showed the
// last one end-on came in end-on, a stub.
int MENUBUYEQUIP::Update(float) {
  if (model && model->current != shownSlot) {
    shownSlot = model->current;
    model->spinAngle = kSideOn;
  }
  return 1;
}

BUYEQUIPINFO *MENUBUYEQUIP::CurrentItem() const { return page ? page->GetItem(current) : nullptr; }

void MENUBUYEQUIP::ShowModel() {
  const BUYEQUIPINFO *item = CurrentItem();
  if (!model || !item)
    return;
  model->SetModel(item->modelFile);
  model->SetViewDistance(item->viewDist);
}

// The slot holding the current item's model: the hidden one until the
// change has swapped it in.
void MENUBUYEQUIP::LightModel(float level) {
  if (!model)
    return;
  if (model->state == CTL3MODEL_FADEOUT)
    model->SetOtherLightColor(level, level, level);
  else
    model->SetLightColor(level, level, level);
}

bool MENUBUYEQUIP::IsOwned(const BUYEQUIPINFO *item, int itemId) const {
  if (!profile)
    return false;
  return AsWeapon(item) ? profile->IsWeaponPurchased(itemId) : profile->IsItemPurchased(itemId);
}

int MENUBUYEQUIP::Refresh() {
  const BUYEQUIPINFO *item = CurrentItem();
  const int itemId = item && page ? page->GetItemId(item) : -1;
  unlocked = purchased = false;
  if (item && profile) {
    unlocked = AsWeapon(item) ? profile->IsWeaponUnlocked(itemId) : profile->IsItemUnlocked(itemId);
    purchased = IsOwned(item, itemId);
  }
  RefreshEquip();
  RefreshBuy(item ? item->cost : 0);
  RefreshLocked(item);
  LinkButtons();
  LightModel(purchased ? kOwnedLight : kForSaleLight);
  MenuShowControl(lockedIcon, item && !unlocked);
  char16_t text[CTL3_TEXT_MAX];
  if (item)
    SwPrintf(text, CTL3_TEXT_MAX, u"%s %s", item->mfrName, item->shortName);
  else
    SwPrintf(text, CTL3_TEXT_MAX, u"%s", GameGetString(SHOP_STR_EMPTY));
  MenuSetControlText(title, text);
  RefreshStats(item && unlocked ? item : nullptr);
  // Price and credits go through the table's strings, checked as formats.
  MenuFormatAmount(text, SHOP_MONEY_TEXT, GameGetString(43), item ? item->cost : 0);
  MenuSetControlText(price, text);
  MenuFormatAmount(text, SHOP_MONEY_TEXT, GameGetString(24), profile ? profile->GetCredits() : 0);
  MenuSetControlText(credits, text);
  return 0;
}

// Keys and pads reach buy and equip while they can act: the vertical chain
// is next, previous, back, then buy and equip when enabled. A page of one
// item or none has no arrows: they would bring back the same item.
void MENUBUYEQUIP::LinkButtons() {
  const bool steps = page && page->GetCount() > 1;
  MenuAllowControl(nextArrow, steps);
  MenuAllowControl(prevArrow, steps);
  int chain[5];
  int n = 0;
  if (steps) {
    chain[n++] = SHOP_NEXT;
    chain[n++] = SHOP_PREV;
  }
  chain[n++] = SHOP_BACK;
  if (buyButton && buyButton->enabled)
    chain[n++] = SHOP_BUY;
  if (equipButton && equipButton->enabled)
    chain[n++] = SHOP_EQUIP;
  for (int i = 0; i < n; ++i)
    SetNeighbours(chain[i], chain[(i + n - 1) % n], chain[(i + 1) % n], -2, -2);
}

void MENUBUYEQUIP::RefreshStats(const BUYEQUIPINFO *item) {
  stats[0] = 0;
  const int label = item ? ShopStats(item, category, stats, SHOP_STATS_MAX) : -1;
  MenuSetControlText(statLabel, label >= 0 ? GameGetString(label) : u"");
  MenuSetControlText(statValues, stats);
  if (statValues)
    statValues->SetColor(SHOP_STAT_COLOR);
}

// The player's credits show on every page; the price wherever the item is
// not owned yet. Bronze medals hand the gear over bought, so mostly there
// is nothing to buy: there the card says what credits are for.
void MENUBUYEQUIP::RefreshBuy(int cost) {
  MenuAllowControl(buyButton, false);
  MenuShowControl(price, false);
  MenuShowControl(credits, profile != nullptr);
  const bool forSale = unlocked && !purchased;
  MenuShowControl(creditsNote, profile != nullptr && !forSale);
  if (!forSale)
    return;
  MenuShowControl(buyButton, true);
  MenuShowControl(price, true);
  if (price)
    price->SetColor(SHOP_PRICE_COLOR);
  if (profile && profile->GetCredits() < cost) {
    if (price)
      price->SetColor(SHOP_SHORT_COLOR);
    return;
  }
  MenuEnableControl(buyButton, true);
}

void MENUBUYEQUIP::RefreshEquip() {
  MenuAllowControl(equipButton, false);
  MenuShowControl(equippedNote, false);
  const BUYEQUIPINFO *item = CurrentItem();
  if (!unlocked || !purchased || !profile || !item)
    return;
  MenuAllowControl(equipButton, true);
  const int itemId = page->GetItemId(item);
  int note = -1;
  if (AsWeapon(item)) {
    note = profile->GetPrimaryWeapon(0) == itemId ? 88 : profile->GetSecondaryWeapon(0) == itemId ? 89 : -1;
  } else {
    for (int slot = 0; slot < PROFILE_EQUIP_SLOTS; ++slot)
      if (profile->equipped[slot] == itemId)
        note = 87;
  }
  if (note < 0)
    return;
  MenuSetControlText(equippedNote, GameGetString(note));
  MenuShowControl(equippedNote, true);
  MenuAllowControl(equipButton, false);
}

// A locked item tells what hands it over: a bronze medal on the stage of
// its record, which gives it bought, so it shows no price.
void MENUBUYEQUIP::RefreshLocked(const BUYEQUIPINFO *item) {
  if (!item || unlocked)
    return;
  const WEAPONINFO *weapon = AsWeapon(item);
  const ACCINFO *accessory = AsAccessory(item);
  const int stage = weapon ? weapon->stageId : accessory ? accessory->stageId : -1;
  if (stage >= 0 && stage < STAGE_COUNT) {
    const int numbers[2] = {stage / STAGES_PER_TOURNAMENT + 1, stage % STAGES_PER_TOURNAMENT + 1};
    char16_t text[CTL3_TEXT_MAX];
    MenuFormatInts(text, CTL3_TEXT_MAX, GameGetString(SHOP_STR_UNLOCK), 2, numbers);
    MenuSetControlText(equippedNote, text);
    MenuShowControl(equippedNote, true);
  }
}

bool MENUBUYEQUIP::Equip() {
  const BUYEQUIPINFO *item = CurrentItem();
  const int itemId = item && page ? page->GetItemId(item) : -1;
  if (!profile || itemId < 0 || !IsOwned(item, itemId))
    return false;
  if (AsWeapon(item)) {
    profile->EquipWeapon(itemId, item->primaryWeapon);
    PlayRandomVoice(VOX_WEAPON_EQUIPPED, VOX_WEAPON_GOOD_CHOICE);
  } else {
    if (!profile->EquipItem(itemId, item->typeId))
      return false;
    PlayRandomVoice(VOX_WEAPON_DO_NICELY, VOX_ITEM_EQUIPPED);
  }
  if (ENTTMB1GAME *rules = MenuRules(this))
    rules->SaveProfile();
  return true;
}

bool MENUBUYEQUIP::Buy() {
  const BUYEQUIPINFO *item = CurrentItem();
  const int itemId = item && page ? page->GetItemId(item) : -1;
  if (!profile || itemId < 0 || IsOwned(item, itemId))
    return false;
  const bool weapon = AsWeapon(item) != nullptr;
  const bool open = weapon ? profile->IsWeaponUnlocked(itemId) : profile->IsItemUnlocked(itemId);
  if (!open || profile->GetCredits() - item->cost < 0)
    return false;
  profile->AddCredits(-item->cost);
  if (weapon)
    profile->PurchaseWeapon(itemId);
  else
    profile->PurchaseItem(itemId);
  LightModel(1.0f);
  Equip();
  return true;
}

// A button that acted may be disabled now, which hands the focus on along
// its links: keys and pads go on from back instead.
void MENUBUYEQUIP::KeepFocus(const CTL3BASE *acted) {
  if (!acted || !acted->enabled)
    FocusControl(SHOP_BACK);
}

void MENUBUYEQUIP::Step(int delta) {
  const int count = page ? page->GetCount() : 0;
  if (count == 0)
    return;
  current = ((current + delta) % count + count) % count;
  ShowModel();
  Refresh();
}

int MENUBUYEQUIP::OnInput(SLEVENT *ev) {
  int id = 0, result = 0;
  if (!MenuActiveControl(active, ev, &id, &result))
    return result;
  switch (id) {
  case SHOP_NEXT:
    Step(1);
    return 1;
  case SHOP_PREV:
    Step(-1);
    return 1;
  case SHOP_EQUIP:
    Equip();
    Refresh();
    KeepFocus(equipButton);
    return 1;
  case SHOP_BUY:
    Buy();
    Refresh();
    KeepFocus(buyButton);
    return 1;
  case SHOP_BACK:
    MenuPop();
    return 0;
  default:
    return 0;
  }
}
