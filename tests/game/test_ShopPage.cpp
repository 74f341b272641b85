/*
 * Checks the shop page that SHOPLIST::Acquire fills with the weapons and accessories of one
 * category, and the class test that tells those records apart. Most page tests write small
 * numbered tables into a temporary folder, acquire a page by category and compare the ids on it
 * with the record numbers. The page is shared and counted, so every Acquire here is paired with a
 * Release; a missed one would carry a held page into the next test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Src/SlDataPath.h"
#include "game/ShopPage.h"
#include "game/StageInfo.h"
#include "GameTestSupport.h"

namespace {

// Numbered records of one kind, each "key=value" line taken from fn(i).
template <class Fn>
std::string Table(const char *kind, const char *countKey, int n, Fn fn) {
  // The count is written ahead of the records; with n of 0 the table is this header section alone.
  std::string text = std::string("[") + kind + "]\n" + countKey + "=" + std::to_string(n) + "\n";
  char section[64];
  for (int i = 0; i < n; ++i) {
    // The number is padded to three digits, so kind "Weapon" and i = 7 give "[Weapon007]".
    snprintf(section, sizeof section, "[%s%03i]\n", kind, i);
    text += section + fn(i);
  }
  return text;
}

class ShopPageTest : public testing::Test {
protected:
  void SetUp() override { gDp.SetPath(dir.File("x").c_str()); }
  void TearDown() override { gDp.SetPath(""); }
  // Each callback maps a record number to its category, which lets a test decide exactly which ids
  // land on a page.
  void WriteTables(int weapons, int accessories, const std::function<int(int)> &weaponCategory,
                   const std::function<int(int)> &accessoryCategory) {
    TmbWriteFile(dir.File("WeaponData.ini"), Table("Weapon", "numWeapons", weapons, [&](int i) {
                   return "category=" + std::to_string(weaponCategory(i)) + "\ncost=" + std::to_string(i) + "\n";
                 }));
    TmbWriteFile(dir.File("AccessoryData.ini"), Table("Accessory", "numAccessories", accessories, [&](int i) {
                   return "category=" + std::to_string(accessoryCategory(i)) + "\ncost=" + std::to_string(i) + "\n";
                 }));
  }
  TmbTempDir dir;
  GameLogCapture log;
};

// Weapons 3 and 7 and accessory 2 are the only records in category 2, so the ids read 3, 7, 2. The
// last id is lower than those before it, which shows that the kinds are not merged by number.
TEST_F(ShopPageTest, WeaponsComeFirstThenAccessoriesInListOrder) {
  WriteTables(
      9, 4, [](int i) { return i == 3 || i == 7 ? 2 : 1; }, [](int i) { return i == 2 ? 2 : 0; });
  SHOPLIST *page = SHOPLIST::Acquire(2);
  ASSERT_EQ(page->GetCount(), 3);
  EXPECT_EQ(page->GetItemId(page->GetItem(0)), 3);
  EXPECT_EQ(page->GetItemId(page->GetItem(1)), 7);
  EXPECT_EQ(page->GetItemId(page->GetItem(2)), 2);
  EXPECT_TRUE(BuyEquipInfoIsKindOf(&gWeaponInfoClass, page->GetItem(1)));
  EXPECT_TRUE(BuyEquipInfoIsKindOf(&gAccInfoClass, page->GetItem(2)));
  EXPECT_EQ(page->GetItem(3), nullptr);
  EXPECT_EQ(page->GetItem(-1), nullptr);
  STAGEINFO stage;
  // A stage record shares the base class but is neither weapon nor accessory, so it has no shop
  // id, the same answer as null.
  EXPECT_EQ(page->GetItemId(&stage), -1);
  EXPECT_EQ(page->GetItemId(nullptr), -1);
  page->Release();
}

TEST_F(ShopPageTest, OnePageServesEveryHolder) {
  WriteTables(
      4, 0, [](int i) { return i % 2; }, [](int) { return 0; });
  // Category 0 would hold weapons 0 and 2; after the second Acquire even the first pointer shows
  // category 1, weapons 1 and 3.
  SHOPLIST *first = SHOPLIST::Acquire(0);
  SHOPLIST *second = SHOPLIST::Acquire(1);  // refills the same page
  EXPECT_EQ(first, second);
  ASSERT_EQ(first->GetCount(), 2);
  EXPECT_EQ(first->GetItemId(first->GetItem(0)), 1);
  first->Release();
  EXPECT_EQ(second->GetItemId(second->GetItem(1)), 3);  // still held by the second holder
  second->Release();
  // Released to zero: the page gave back its lists, so a changed table is read anew.
  WriteTables(
      4, 0, [](int) { return 5; }, [](int) { return 0; });
  SHOPLIST *again = SHOPLIST::Acquire(5);
  EXPECT_EQ(again->GetCount(), 4);
  again->Release();
}

// 15 weapons and 10 accessories make 25 matches for 20 places: entry 19 is accessory 19 - 15 = 4,
// and the 5 left over are reported in the log.
TEST_F(ShopPageTest, PageHoldsTwentyEntriesAtMost) {
  WriteTables(
      15, 10, [](int) { return 4; }, [](int) { return 4; });
  SHOPLIST *page = SHOPLIST::Acquire(4);
  ASSERT_EQ(page->GetCount(), SHOPLIST_MAX);
  EXPECT_EQ(page->GetItemId(page->GetItem(14)), 14);  // all weapons first
  EXPECT_EQ(page->GetItemId(page->GetItem(19)), 4);   // then the accessories that fit
  EXPECT_EQ(page->GetItem(20), nullptr);
  page->Release();
  EXPECT_NE(log.Text().find("Shop category 4: 5 more items"), std::string::npos);
}

TEST_F(ShopPageTest, MissingTablesGiveAnEmptyPageAndNoLeak) {
  SHOPLIST *page = SHOPLIST::Acquire(1);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetCount(), 0);  // the fallback records are category 0
  page->Release();
  page = SHOPLIST::Acquire(0);
  EXPECT_EQ(page->GetCount(), 2);  // one default weapon, one default accessory
  page->Release();
}

TEST(BuyEquipKind, FollowsTheClassChain) {
  WEAPONINFO weapon;
  ACCINFO accessory;
  STAGEINFO stage;
  struct Case {
    const BUYEQUIPCLASS *cls;
    const BUYEQUIPINFO *record;
    bool expect;
  } cases[] = {
      {&gBuyEquipInfoClass, &weapon, true}, {&gBuyEquipInfoClass, &accessory, true},
      {&gBuyEquipInfoClass, &stage, true},  {&gWeaponInfoClass, &weapon, true},
      {&gWeaponInfoClass, &accessory, false}, {&gAccInfoClass, &stage, false},
      {&gStageInfoClass, &stage, true},     {&gBuyEquipInfoClass, nullptr, false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(BuyEquipInfoIsKindOf(c.cls, c.record), c.expect)
        << c.cls->name << " " << (c.record ? c.record->GetClassInfo()->name : "null");
}

}  // namespace
