// The loadout screens: the stage line, player 0's equipment as thumbnails
// (a placeholder for each empty accessory type, nothing for an id without a
// record), the hunter setup's names, and where start and back lead by the
// game mode.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "HuntTestKit.h"
#include "Src/StrTable.h"
#include "game/EquipInfo.h"
#include "game/Profile.h"
#include "game/StageInfo.h"
#include "gui/Ctl3StaticGraphic.h"
#include "menus/MenuHunterSetup.h"
#include "menus/MenuLodge.h"
#include "menus/MenuPrepareHunt.h"
#include "menus/MenuStages.h"
#include "menus/MenuStack.h"
#include "entity/EntClass.h"

namespace {

// The tests open the loadout screens on a profile and records with known contents, then read the
// result back from the screens' child controls or from which screen is up after a posted button
// event. The fixture builds a string table in which row n reads "sn", so a label on a screen tells
// which row it asked for. It also writes known names into a few weapon and accessory records; the
// screens show those names, so they must read the same lists the fixture holds until TearDown.
const char kGlove[] = "Models\\Accessories\\ThumbGloveNone.dds";
const char kScope[] = "Models\\Accessories\\ThumbBrelinNone.dds";
const char kCamo[] = "Models\\Accessories\\ThumbCamoNone.dds";
const char kScent[] = "Models\\Accessories\\ThumbScentNone.dds";

// A record's text field := text (which fits).
void SetText(char16_t *field, const char16_t *text) {
  // Declared outside the loop because the terminator below goes at the index where the copy
  // stopped.
  int i = 0;
  for (; text[i]; ++i)
    field[i] = text[i];
  // The loop stops before the terminator; without this line a shorter text would keep the tail of
  // the longer one it replaces.
  field[i] = 0;
}

class LoadoutTest : public HuntTest {
protected:
  void SetUp() override {
    HuntTest::SetUp();
    std::string csv = "Id,English\n";
    // Row 227 is the one real format, the pattern from which the stage line gets its "Stage 1-2".
    for (int i = 0; i <= 250; ++i)
      csv += "S" + std::to_string(i) + "," + (i == 227 ? std::string("Stage %d-%d") : "s" + std::to_string(i)) + "\n";
    ASSERT_TRUE(TmbWriteFile(dir.File("Strings.csv"), csv));
    strings = std::make_unique<STRTABLE>();
    ASSERT_EQ(strings->CompileCsv(dir.File("Strings.csv").c_str(), "English"), 0);
    // These two are static and outlive the screens, so TearDown puts them back for the next test.
    savedRequest = MENUSTAGES::nextRequested;
    savedFresh = MENUSTAGES::freshOpen;
    weapons = WEAPONINFOLIST::Acquire(dir.File("WeaponData.ini").c_str());
    accessories = ACCINFOLIST::Acquire(dir.File("AccessoryData.ini").c_str());
    stages = STAGEINFOLIST::Acquire(dir.File("StageData.ini").c_str());
    // The records are written through these pointers right below; a fatal failure here also keeps
    // the test body from running.
    ASSERT_TRUE(weapons && accessories && stages);
    strcpy(weapons->GetItem(0)->thumbFile, "Rifle.dds");
    strcpy(weapons->GetItem(1)->thumbFile, "Pistol.dds");
    SetText(weapons->GetItem(0)->shortName, u"Rifle");
    strcpy(accessories->GetItem(0)->thumbFile, "Glasses.dds");
    SetText(accessories->GetItem(0)->shortName, u"Shades");
  }
  void TearDown() override {
    weapons->Release();
    accessories->Release();
    stages->Release();
    HuntTest::TearDown();
    MENUSTAGES::nextRequested = savedRequest;
    MENUSTAGES::freshOpen = savedFresh;
    strings.reset();
  }

  // A multiset ignores the order of the children but still counts a picture shown twice.
  std::multiset<std::string> Thumbnails(MENU3BASE *screen) const {
    std::multiset<std::string> out;
    for (ENTBASE *c = screen->GetChild(); c; c = c->GetNext())
      if (strcmp(c->name, "Thumbnail") == 0)
        out.insert(static_cast<CTL3STATICGRAPHIC *>(c)->textureName);
    return out;
  }
  // Only direct children that are controls are cast and read. Equal texts fall together, so a
  // count is 0 or 1.
  std::set<std::u16string> Texts(MENU3BASE *screen) const {
    std::set<std::u16string> out;
    for (ENTBASE *c = screen->GetChild(); c; c = c->GetNext())
      if (EntIsKindOf(&CTL3BASE::classInfo, c))
        out.insert(static_cast<CTL3BASE *>(c)->text);
    return out;
  }

  std::unique_ptr<STRTABLE> strings;
  WEAPONINFOLIST *weapons = nullptr;
  ACCINFOLIST *accessories = nullptr;
  STAGEINFOLIST *stages = nullptr;
  bool savedRequest = false, savedFresh = true;
};

// The same profile is shown by both screens, which differ in the placeholder for empty glasses:
// ThumbSunglassesNone here, ThumbGlassesNone in the hunter setup.
TEST_F(LoadoutTest, ThumbnailsShowTheEquipmentWithPlaceholdersForEmptyTypes) {
  MENU3BASE *prepare = MENUPREPAREHUNT::Open(menus);
  ASSERT_NE(prepare, nullptr);
  // A new profile: weapon 0, weapon 8 (no record in this list), item 0 for
  // the glasses, nothing else.
  EXPECT_EQ(Thumbnails(prepare), (std::multiset<std::string>{"Rifle.dds", "Glasses.dds", kGlove, kScope, kCamo, kScent}));
  prepare->DestroyTree();

  PROFILE *profile = rules->GetProfile();
  // Weapon 1 has a record, so Pistol.dds joins the pictures where weapon 8 gave none.
  profile->secondaryWeapons[0] = 1;
  profile->equipped[0] = -1;
  // Slot 3 is the camo: its placeholder disappears from the expected set and nothing takes its
  // place.
  profile->equipped[3] = 77;  // no such record: no thumbnail, no placeholder
  prepare = MENUPREPAREHUNT::Open(menus);
  EXPECT_EQ(Thumbnails(prepare), (std::multiset<std::string>{"Rifle.dds", "Pistol.dds",
                                                              "Models\\Accessories\\ThumbSunglassesNone.dds", kGlove,
                                                              kScope, kScent}));
  prepare->DestroyTree();
  MENU3BASE *setup = MENUHUNTERSETUP::Open(menus);
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(Thumbnails(setup), (std::multiset<std::string>{"Rifle.dds", "Pistol.dds",
                                                            "Models\\Accessories\\ThumbGlassesNone.dds", kGlove, kScope,
                                                            kScent}));
  const std::set<std::u16string> texts = Texts(setup);
  // "Rifle" comes from the patched record 0, the others are rows of the string table. "Shades" is
  // not looked for, since slot 0 was emptied above.
  for (const char16_t *name : {u"Rifle", u"s151", u"s152", u"s154", u"s145", u"s153"})
    EXPECT_EQ(texts.count(name), 1u) << std::string(name, name + std::char_traits<char16_t>::length(name));
}

// Group and number count from 0 and are shown from 1, so group 1, number 2 reads "Stage 2-3". A
// stage without a record keeps the colon and the space but has no name.
TEST_F(LoadoutTest, TheStageLineNamesTheStageAndIsCut) {
  const struct {
    int group, number;
    const char16_t *name;  // given to stage record group * 7 + number when it exists
    std::u16string line;
  } cases[] = {
      {0, 1, u"Marsh", u"Stage 1-2: Marsh"},
      {1, 2, nullptr, u"Stage 2-3: "},  // record 9 is missing here
      {0, 0, u"A very long stage name that goes on and on past the line's room",
       u"Stage 1-1: A very long stage name that goes on and on past the "},
  };
  for (const auto &c : cases) {
    if (c.name) {
      STAGEINFO *stage = stages->GetItem(c.group * 7 + c.number);
      ASSERT_NE(stage, nullptr);
      SetText(stage->name, c.name);
    }
    char16_t line[PREPARE_LINE_MAX];
    MENUPREPAREHUNT::StageLine(c.group, c.number, line);
    EXPECT_EQ(std::u16string(line), c.line);
    // Strictly less, because the terminator needs a place too. The cut line has 63 characters: 11
    // up to the name and 52 of the name.
    EXPECT_LT(std::u16string(line).size(), size_t(PREPARE_LINE_MAX));
  }
}

TEST_F(LoadoutTest, StartAndBackLeadByTheGameMode) {
  const struct {
    const char *screen;
    int mode, id;
    const char *leadsTo;  // null: the screen stays
  } cases[] = {
      {"MenuPrepareHunt", GM_PROFILE, PREPARE_START, "MenuLoadScript"},
      {"MenuPrepareHunt", GM_VERSUS, PREPARE_START, "MenuMultiVsJoin"},
      {"MenuPrepareHunt", 7, PREPARE_START, nullptr},
      {"MenuPrepareHunt", GM_PROFILE, PREPARE_BACK, "MenuStages"},
      {"MenuPrepareHunt", GM_PROFILE, PREPARE_LEADERBOARD, "MenuLeaderboard"},
      {"MenuPrepareHunt", GM_PROFILE, PREPARE_LODGE, "MenuLodge"},
      {"MenuHunterSetup", GM_COOP, SETUP_START, "MenuMultiVsJoin"},
      {"MenuHunterSetup", GM_PROFILE, SETUP_START, "MenuLoadScript"},
      {"MenuHunterSetup", 7, SETUP_START, nullptr},  // as back, which no mode past 3 takes
      {"MenuHunterSetup", GM_SINGLE, SETUP_BACK, "MenuStages"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + std::to_string(c.mode) + " " + std::to_string(c.id));
    // Set before the screen opens, and again for each row, as the last row's mode would otherwise
    // carry over.
    rules->SetGameMode(c.mode);
    // Gives the check for MenuStages below a pending request that going back has to clear.
    MENUSTAGES::RequestNextStage();
    ASSERT_NE(MenuOpen(c.screen, menus), nullptr);
    PostAll(SL_CONTROL, c.id, CTL3N_ACTIVATED);
    // A screen not registered in this program leaves the loadout up.
    const bool leaves = c.leadsTo && EntFindClass(c.leadsTo);
    // Checked both ways: the loadout must be gone when the row leads somewhere and still be up
    // when it does not.
    EXPECT_EQ(Screen(c.screen) == nullptr, leaves);
    if (leaves) {
      EXPECT_NE(Screen(c.leadsTo), nullptr);
    }
    if (leaves && strcmp(c.leadsTo, "MenuStages") == 0) {
      EXPECT_FALSE(MENUSTAGES::nextRequested);  // the stage menu opens on the stage last chosen
    }
    // Screens left from this row would be found by the next row's Screen checks.
    menus->DestroyChildren();
    MenuStackClear();
  }
  // The return class is static as well, so a value left by the row that opens the lodge must not
  // reach a later test.
  MENULODGE::SetReturnClass(nullptr);
}

}  // namespace
