// The shop: what each item shows by its state (locked, affordable or not,
// owned, equipped), buying and equipping with their rules, stepping with
// wrap-around, keys and pads reaching buy and equip only while they can
// act, an empty page, and the rating lines. The page is category 0
// of the game screens' tables: four weapons, then two accessories.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "HuntTestKit.h"
#include "Src/SlFile.h"
#include "Src/SlIni.h"
#include "Src/StrTable.h"
#include "game/EquipInfo.h"
#include "game/Profile.h"
#include "game/ShopPage.h"
#include "gui/Ctl3Model2.h"
#include "gui/Ctl3StaticText.h"
#include "menus/MenuBuyEquip.h"
#include "menus/MenuFormat.h"
#include "menus/MenuStack.h"

namespace {

const char16_t kPip = SHOP_PIP;

class ShopTest : public HuntTest {
protected:
  MENUBUYEQUIP *OpenShop(int category) {
    auto *shop = static_cast<MENUBUYEQUIP *>(MENUBUYEQUIP::Open(menus, category));
    EXPECT_NE(shop, nullptr);
    if (shop)
      MenuPushEntity(shop);
    return shop;
  }
  void Press(int id) { PostAll(SL_CONTROL, id, CTL3N_ACTIVATED); }
  static std::u16string Text(const CTL3BASE *c) {
    return static_cast<const CTL3STATICTEXT *>(c)->GetShownText();
  }
  // The page: W0 owned and primary; W1 unlocked at 550; W2 unlocked at 500,
  // a secondary weapon; W3 locked; A0 owned and equipped; A1 owned, slot 3.
  MENUBUYEQUIP *Shop() {
    PROFILE *p = rules->GetProfile();
    p->Reset();
    p->weaponUnlocked[1] = p->weaponUnlocked[2] = 1;
    p->itemUnlocked[1] = p->itemPurchased[1] = 1;
    MENUBUYEQUIP *shop = OpenShop(0);
    if (!shop || !shop->page || shop->page->GetCount() != 6)
      return nullptr;
    BUYEQUIPINFO *item[6];
    for (int i = 0; i < 6; ++i)
      item[i] = shop->page->GetItem(i);
    item[0]->primaryWeapon = true;
    item[1]->cost = 550;
    item[2]->cost = 500;
    item[2]->primaryWeapon = false;
    item[5]->typeId = 3;
    shop->Refresh();
    return shop;
  }
};

TEST_F(ShopTest, EachItemShowsItsStateAndTheArrowsWrap) {
  MENUBUYEQUIP *shop = Shop();
  ASSERT_NE(shop, nullptr);
  struct Case {
    bool locked, buyShown, buyEnabled, priceShown;
    uint32_t priceColor;
    bool equipShown;
    int note;  // string of the equipped note, -1 hidden, -2 what unlocks it
  } const cases[] = {
      {false, false, false, false, 0, false, 88},             // W0, the primary weapon
      {false, true, false, true, 0xFFFF0000, false, -1},      // W1, 550 over 500 credits
      {false, true, true, true, 0xFF00FF00, false, -1},       // W2, exactly affordable
      {true, false, false, false, 0, false, -2},              // W3, locked: its stage, no price
      {false, false, false, false, 0, false, 87},             // A0, equipped
      {false, false, false, false, 0, true, -1},              // A1, owned, not equipped
  };
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const Case &c = cases[i];
    EXPECT_EQ(shop->current, i);
    EXPECT_EQ(shop->lockedIcon->visible, c.locked);
    EXPECT_EQ(shop->buyButton->visible, c.buyShown);
    EXPECT_EQ(shop->buyButton->enabled, c.buyEnabled);
    EXPECT_EQ(shop->price->visible, c.priceShown);
    if (c.priceShown) {
      EXPECT_EQ(shop->price->color, c.priceColor);
    }
    EXPECT_EQ(shop->equipButton->visible, c.equipShown);
    EXPECT_TRUE(shop->credits->visible) << "the player's credits on every page";
    EXPECT_EQ(shop->creditsNote->visible, !c.buyShown) << "what credits are for, where nothing is for sale";
    EXPECT_EQ(shop->equippedNote->visible, c.note != -1);
    if (c.note >= 0) {
      EXPECT_EQ(Text(shop->equippedNote), std::u16string(GameGetString(c.note)));
    }
    if (c.note == -2) {
      const int stage[2] = {1, 2};  // W3 goes on sale after stage 1-2
      char16_t expected[128];
      MenuFormatInts(expected, 128, GameGetString(SHOP_STR_UNLOCK), 2, stage);
      EXPECT_EQ(Text(shop->equippedNote), std::u16string(expected));
    }
    EXPECT_EQ(Text(shop->statValues).empty(), c.locked) << "no ratings for a locked item";
    Press(SHOP_NEXT);
  }
  EXPECT_EQ(shop->current, 0) << "right from the last item shows the first";
  Press(SHOP_PREV);
  EXPECT_EQ(shop->current, 5);
}

TEST_F(ShopTest, BuyingTakesTheCreditsOnceAndEquipsEquippingFollowsTheItemKind) {
  MENUBUYEQUIP *shop = Shop();
  ASSERT_NE(shop, nullptr);
  PROFILE *p = rules->GetProfile();
  const int guns = p->GetGunsPurchased();
  shop->current = 1;  // 550 with 500 credits: refused even when pressed
  Press(SHOP_BUY);
  EXPECT_EQ(p->GetCredits(), 500);
  EXPECT_FALSE(p->IsWeaponPurchased(1));
  shop->current = 3;  // locked
  EXPECT_FALSE(shop->Buy());
  EXPECT_FALSE(p->IsWeaponPurchased(3));
  shop->current = 2;  // 500: bought, equipped as the secondary weapon
  shop->Refresh();
  Press(SHOP_BUY);
  EXPECT_EQ(p->GetCredits(), 0);
  EXPECT_TRUE(p->IsWeaponPurchased(2));
  EXPECT_EQ(p->GetGunsPurchased(), guns + 1);
  EXPECT_EQ(p->GetSecondaryWeapon(0), 2);
  EXPECT_EQ(p->GetPrimaryWeapon(0), 0);
  EXPECT_FALSE(shop->buyButton->visible);
  EXPECT_EQ(Text(shop->equippedNote), std::u16string(GameGetString(89)));
  EXPECT_FALSE(shop->Buy()) << "already owned";
  EXPECT_EQ(p->GetCredits(), 0);
  shop->current = 5;  // an owned accessory goes to its slot
  shop->Refresh();
  ASSERT_TRUE(shop->equipButton->visible);
  Press(SHOP_EQUIP);
  EXPECT_EQ(p->equipped[3], 1);
  EXPECT_EQ(p->equipped[0], 0);
  EXPECT_FALSE(shop->equipButton->visible);
  EXPECT_EQ(Text(shop->equippedNote), std::u16string(GameGetString(87)));
  shop->current = 1;  // not owned: nothing to equip
  EXPECT_FALSE(shop->Equip());
}

TEST_F(ShopTest, KeysReachBuyAndEquipOnlyWhileTheyCanAct) {
  MENUBUYEQUIP *shop = Shop();
  ASSERT_NE(shop, nullptr);
  const struct {
    int item;
    std::vector<int> downFromBack;  // the focus after each step down
  } cases[] = {
      {0, {SHOP_NEXT}},               // owned and equipped: nothing to do
      {1, {SHOP_NEXT}},               // too dear
      {2, {SHOP_BUY, SHOP_NEXT}},     // affordable
      {5, {SHOP_EQUIP, SHOP_NEXT}},   // owned, not equipped
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.item);
    shop->current = c.item;
    shop->Refresh();
    ASSERT_TRUE(shop->FocusControl(SHOP_BACK));
    for (int id : c.downFromBack) {
      PostAll(SL_MENUDOWN);
      ASSERT_NE(Ctl3GetFocus(), nullptr);
      EXPECT_EQ(Ctl3GetFocus()->id, id);
    }
  }
  // Select on buy: bought and equipped; the focus goes on from back.
  shop->current = 2;
  shop->Refresh();
  ASSERT_TRUE(shop->FocusControl(SHOP_BUY));
  PostAll(SL_MENUSELECT);
  PostAll(SL_MENUSELECT_REL);
  EXPECT_TRUE(rules->GetProfile()->IsWeaponPurchased(2));
  EXPECT_EQ(rules->GetProfile()->GetCredits(), 0);
  ASSERT_NE(Ctl3GetFocus(), nullptr);
  EXPECT_EQ(Ctl3GetFocus()->id, SHOP_BACK);
}

// An empty rack says so in the shipped words, and shows no arrows to step
// with; what credits are for shows there too.
TEST_F(ShopTest, AnEmptyCategorySaysSoAndShowsNoArrows) {
  STRTABLE strings;
  ASSERT_EQ(strings.CompileCsv((TmbSourceDir() + "/Data/Tmb1Localization.csv").c_str(), "English"), 0);
  MENUBUYEQUIP *shop = OpenShop(4);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->CurrentItem(), nullptr);
  Press(SHOP_NEXT);
  Press(SHOP_PREV);
  EXPECT_EQ(shop->current, 0);
  EXPECT_FALSE(shop->buyButton->visible);
  EXPECT_FALSE(shop->equipButton->visible);
  EXPECT_EQ(Text(shop->title), u"Nothing on this rack yet.");
  EXPECT_EQ(Text(shop->creditsNote), u"Bronze medals hand the gear over. Credits count toward a trophy.");
  EXPECT_TRUE(shop->creditsNote->visible);
  for (const CTL3BASE *arrow : {shop->nextArrow, shop->prevArrow}) {
    EXPECT_FALSE(arrow->visible);
    EXPECT_FALSE(arrow->enabled);
  }
  Press(SHOP_BACK);
  EXPECT_EQ(MenuStackCount(), 0);
  EXPECT_EQ(Screen("MenuBuyEquip"), nullptr);
}

// A rack of one item (the scopes') has nothing to step to: no arrows, and
// keys go between back and what can act.
TEST_F(ShopTest, ARackOfOneItemShowsNoArrows) {
  MENUBUYEQUIP *all = Shop();
  ASSERT_NE(all, nullptr);
  all->page->GetItem(3)->category = 4;  // W3 alone on the scopes' rack
  MENUBUYEQUIP *shop = OpenShop(4);
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->page->GetCount(), 1);
  ASSERT_NE(shop->CurrentItem(), nullptr);
  for (const CTL3BASE *arrow : {shop->nextArrow, shop->prevArrow}) {
    EXPECT_FALSE(arrow->visible);
    EXPECT_FALSE(arrow->enabled);
  }
  ASSERT_TRUE(shop->FocusControl(SHOP_BACK));
  PostAll(SL_MENUDOWN);
  ASSERT_NE(Ctl3GetFocus(), nullptr);
  EXPECT_EQ(Ctl3GetFocus()->id, SHOP_BACK) << "no arrow to stop on";
}

// The shipped tables' items have their turning models and thumbnails, and
// every rack of the lodge's armory (a shop category) holds an item.
// A translation's price and credits strings are print formats: one that
// asks for other conversions than the one number shows the number plainly.
TEST_F(ShopTest, ATranslationsPriceAndCreditsFormatsAreChecked) {
  MENUBUYEQUIP *shop = Shop();
  ASSERT_NE(shop, nullptr);
  Press(SHOP_NEXT);  // W1 at 550, with the 500 credits of a new career
  const struct {
    const char *format;
    std::u16string price, credits;
  } cases[] = {
      {"Money: %d", u"Money: 550", u"Money: 500"},
      {"Money: %s", u"550", u"500"},
      {"%d and %d", u"550", u"500"},
      {"%s%s%s%s%s", u"550", u"500"},
      {"%n", u"550", u"500"},
      {"%ls", u"550", u"500"},
      {"plain", u"550", u"500"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.format);
    std::string csv = "Id,English\n";
    for (int i = 0; i <= 250; ++i)
      csv += "S" + std::to_string(i) + "," + (i == 43 || i == 24 ? std::string(c.format) : "s") + "\n";
    ASSERT_TRUE(TmbWriteFile(dir.File("Strings.csv"), csv));
    STRTABLE strings;
    ASSERT_EQ(strings.CompileCsv(dir.File("Strings.csv").c_str(), "English"), 0);
    shop->Refresh();
    EXPECT_EQ(Text(shop->price), c.price);
    EXPECT_EQ(Text(shop->credits), c.credits);
  }
}

TEST(ShopContent, EveryShippedItemHasItsModelAndThumbnail) {
  const char *binary = getenv("TMB_BINARY_DIR");
  const std::string data = std::string(binary ? binary : ".") + "/Data/";
  auto exists = [&data](std::string file, const char *extension) {
    for (char &c : file)
      c = c == '\\' ? '/' : c;
    if (extension)
      file = file.substr(0, file.rfind('.')) + extension;
    return SlFileExists((data + file).c_str());
  };
  WEAPONINFOLIST *weapons = WEAPONINFOLIST::Acquire((data + "WeaponData.ini").c_str());
  ACCINFOLIST *accessories = ACCINFOLIST::Acquire((data + "AccessoryData.ini").c_str());
  ASSERT_TRUE(weapons && accessories);
  std::vector<const BUYEQUIPINFO *> items;
  for (int i = 0; i < weapons->GetCount(); ++i)
    items.push_back(weapons->GetItem(i));
  for (int i = 0; i < accessories->GetCount(); ++i)
    items.push_back(accessories->GetItem(i));
  EXPECT_GE(items.size(), 10u);
  int perRack[SHOP_CATEGORIES] = {};
  for (const BUYEQUIPINFO *item : items) {
    if (item->category >= 0 && item->category < SHOP_CATEGORIES)
      ++perRack[item->category];
    EXPECT_TRUE(exists(item->modelFile, ".md3")) << item->modelFile;
    EXPECT_TRUE(exists(item->thumbFile, nullptr)) << item->thumbFile;
    EXPECT_GE(item->category, 0);
    EXPECT_LT(item->category, SHOP_CATEGORIES);
  }
  for (int rack = 0; rack < SHOP_CATEGORIES; ++rack)
    EXPECT_GT(perRack[rack], 0) << "rack " << rack;
  weapons->Release();
  accessories->Release();
}

TEST(ShopRating, PipsFollowTheShareOfTheRange) {
  const std::u16string p(1, kPip);
  struct Case {
    float v, lo, hi;
    std::u16string line;
  } const cases[] = {
      {-1, 0, 1, u"-\n"},          {0, 0, 1, p + u"\n"},
      {0.2f, 0, 1, p + u"\n"},     {0.21f, 0, 1, p + p + u"\n"},
      {330, 50, 400, p + p + p + p + u"\n"},  // exactly 0.8 of the range: four
      {331, 50, 400, p + p + p + p + p + u"\n"},
      {9, 0, 0, p + u"\n"},        // an empty range
  };
  for (const Case &c : cases) {
    char16_t out[16] = {};
    ShopAppendRating(out, 16, c.v, c.lo, c.hi);
    EXPECT_EQ(std::u16string(out), c.line) << c.v;
  }
  char16_t out[5] = u"ab";
  ShopAppendRating(out, 5, 1, 0, 1);  // five pips do not fit: cut, terminated
  EXPECT_EQ(std::u16string(out), u"ab" + p + p);
}

// An item not bought yet, locked or for sale, shows dark but lit (unlit
// it was a black slab); a bought one brighter.
TEST_F(ShopTest, ItemsNotBoughtShowDarkButLit) {
  MENUBUYEQUIP *shop = Shop();
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(shop->model, nullptr);
  float level[4];
  for (int i = 0; i < 4; ++i) {  // owned, for sale at 550 and 500, locked
    shop->current = i;
    shop->Refresh();
    const CTL3MODEL2 *m = shop->model;
    level[i] = m->lightColor[m->state == CTL3MODEL_FADEOUT ? 1 - m->current : m->current][0];
  }
  EXPECT_GT(level[3], 0.0f) << "locked";
  EXPECT_GT(level[1], 0.0f) << "for sale";
  EXPECT_LT(level[3], level[0]) << "darker than what is owned";
}

// Each item comes in side-on, its whole length in view, wherever the turn
// stood: one chosen while the turntable showed the last end-on came in as
// a stub. The item going out turns on where it was.
TEST_F(ShopTest, EachItemComesInSideOn) {
  MENUBUYEQUIP *shop = Shop();
  ASSERT_NE(shop, nullptr);
  CTL3MODEL2 *m = shop->model;
  ASSERT_NE(m, nullptr);
  auto settle = [&] {
    for (int frame = 0; frame < 100 && m->state != CTL3MODEL_IDLE; ++frame)
      Update(0.02f);
  };
  settle();
  const float endOn = 3.14159265f;
  for (int step : {SHOP_NEXT, SHOP_NEXT, SHOP_PREV}) {
    m->spinAngle = endOn;
    Press(step);
    Update(0.02f);
    EXPECT_NEAR(m->spinAngle, endOn, 0.1f) << "the item going out jumped";
    settle();
    EXPECT_EQ(m->state, CTL3MODEL_IDLE);
    EXPECT_GT(std::fabs(std::sin(m->spinAngle)), 0.95f) << "item " << shop->current << " came in at " << m->spinAngle;
  }
}

// The shipped rifles rate by their own figures: the starter rifle and the
// carbine do not rate alike, and neither rates one pip on every line.
TEST_F(ShopTest, TheShippedRiflesRateByTheirOwnFigures) {
  MENUBUYEQUIP *shop = Shop();
  ASSERT_NE(shop, nullptr);
  const std::string shipped = TmbSourceDir() + "/Data/WeaponData.ini";
  auto figure = [&shipped](const char *record, const char *key) {
    char text[256];
    SlIniReadString(record, key, "", text, 0, shipped.c_str());
    return std::atof(text);
  };
  const std::u16string onePipEach = std::u16string(1, kPip) + u"\n" + kPip + u"\n" + kPip + u"\n" + kPip + u"\n";
  std::u16string ratings[2];
  for (int i = 0; i < 2; ++i) {  // Weapon000, the starter rifle; Weapon001, the carbine
    const char *record = i == 0 ? "Weapon000" : "Weapon001";
    auto *item = static_cast<WEAPONINFO *>(shop->page->GetItem(i));
    item->damageFar = int(figure(record, "damageFar"));
    item->damageNear = int(figure(record, "damageNear"));
    item->postShotPeriod = float(figure(record, "postShotPeriod"));
    item->chamberPeriod = float(figure(record, "chamberPeriod"));
    item->clipCapacity = int(figure(record, "clipCapacity"));
    ASSERT_GT(item->damageNear, 0) << record;
    shop->current = i;
    shop->Refresh();
    ratings[i] = Text(shop->statValues);
    EXPECT_NE(ratings[i], onePipEach) << i;
  }
  EXPECT_NE(ratings[0], ratings[1]);
}

TEST_F(ShopTest, RatingsFollowTheItemKind) {
  MENUBUYEQUIP *shop = Shop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(Text(shop->statLabel), std::u16string(GameGetString(100)));
  size_t lines = 0;
  for (char16_t ch : Text(shop->statValues))
    lines += ch == u'\n';
  EXPECT_EQ(lines, 4u) << "four weapon ratings";
  // A gun slower than the scale (shot and chamber 1.7 s) rates the slowest
  // rate of fire, one pip, not "-".
  auto *rifle = static_cast<WEAPONINFO *>(shop->page->GetItem(0));
  rifle->postShotPeriod = 0.5f;
  rifle->chamberPeriod = 1.2f;
  shop->current = 0;
  shop->Refresh();
  const std::u16string ratings = Text(shop->statValues);
  EXPECT_EQ(ratings.find(u'-'), std::u16string::npos) << "every weapon has a rate of fire";
  const size_t third = ratings.find(u'\n', ratings.find(u'\n') + 1) + 1;
  EXPECT_EQ(ratings.substr(third, ratings.find(u'\n', third) - third), std::u16string(1, kPip));
  shop->current = 5;  // heartBonus 2 of 0..5: two pips
  shop->Refresh();
  EXPECT_EQ(Text(shop->statLabel), std::u16string(GameGetString(104)));
  EXPECT_EQ(Text(shop->statValues), std::u16string(2, kPip) + u"\n");
  EXPECT_EQ(shop->statValues->color, 0xFFFFFF00u);
}

}  // namespace
