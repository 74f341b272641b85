// The shipped data tables load through the game's own lists without a single
// log line, every key they hold is one the record kind reads (a misspelt key
// would silently give a default), and their values fit the game's rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Src/SlCfg.h"
#include "game/AchievementInfo.h"
#include "game/AnimalInfo.h"
#include "game/EquipInfo.h"
#include "game/Profile.h"
#include "game/StageInfo.h"
#include "GameTestSupport.h"

namespace {

std::string DataFile(const char *name) { return TmbSourceDir() + "/Data/" + name; }

// Every line of the kind section and of each record section is a key the
// kind reads, spelled as it reads it.
std::string UnknownKeys(const char *file, const RECORDKIND &kind, int count) {
  std::string problems;
  if (SlCfgOpen(DataFile(file).c_str()) < 0)
    return std::string(file) + " cannot be read";
  std::set<std::string> known;
  char key[64];
  for (int i = 0; i < kind.table->count; ++i) {
    RecordFieldKey(&kind.table->field[i], key, sizeof key);
    known.insert(key);
  }
  char section[64], line[SL_CFG_LINE_MAX];
  for (int i = -1; i < count; ++i) {
    if (i < 0)
      snprintf(section, sizeof section, "%s", kind.section);
    else
      snprintf(section, sizeof section, "%s%03i", kind.section, i);
    SLCFGSECTION *lines = SlCfgOpenSection(section);
    if (!lines) {
      problems += std::string(section) + " missing; ";
      continue;
    }
    for (SlCfgNextLine(lines, line); line[0]; SlCfgNextLine(lines, line)) {
      std::string text(line);
      if (text[0] == ';')
        continue;
      std::string name = text.substr(0, text.find('='));
      bool ok = i < 0 ? name == kind.countKey : known.count(name) == 1;
      if (!ok || text.find('=') == std::string::npos)
        problems += std::string(section) + ": " + text + "; ";
    }
    SlCfgCloseSection(lines);
  }
  SlCfgClose();
  return problems;
}

TEST(ShippedTables, LoadCleanlyAndHoldOnlyKnownKeys) {
  GameLogCapture log;
  ACCINFOLIST *acc = ACCINFOLIST::Acquire(DataFile("AccessoryData.ini").c_str());
  WEAPONINFOLIST *weapons = WEAPONINFOLIST::Acquire(DataFile("WeaponData.ini").c_str());
  STAGEINFOLIST *stages = STAGEINFOLIST::Acquire(DataFile("StageData.ini").c_str());
  ANIMALINFOLIST *animals = ANIMALINFOLIST::Acquire(DataFile("AnimalData.ini").c_str());
  ACHIEVEMENTINFOLIST *achs = ACHIEVEMENTINFOLIST::Acquire(DataFile("Achievements.ini").c_str());
  EXPECT_EQ(log.Text(), "");
  // A fallback list would not be shared: a second Acquire proves the file was read.
  ACCINFOLIST *acc2 = ACCINFOLIST::Acquire(DataFile("AccessoryData.ini").c_str());
  EXPECT_EQ(acc2, acc);
  acc2->Release();

  EXPECT_EQ(UnknownKeys("AccessoryData.ini", ACCINFOLIST::kKind, acc->GetCount()), "");
  EXPECT_EQ(UnknownKeys("WeaponData.ini", WEAPONINFOLIST::kKind, weapons->GetCount()), "");
  EXPECT_EQ(UnknownKeys("StageData.ini", STAGEINFOLIST::kKind, stages->GetCount()), "");
  EXPECT_EQ(UnknownKeys("AnimalData.ini", ANIMALINFOLIST::kKind, animals->GetCount()), "");
  EXPECT_EQ(UnknownKeys("Achievements.ini", ACHIEVEMENTINFOLIST::kKind, achs->GetCount()), "");

  ASSERT_EQ(stages->GetCount(), STAGE_COUNT);
  for (int i = 0; i < STAGE_COUNT; ++i) {
    const STAGEINFO *s = stages->GetItem(i);
    EXPECT_FALSE(Wide(s->name).empty()) << i;
    EXPECT_TRUE(0 < s->bronze && s->bronze < s->silver && s->silver < s->gold) << i;
  }
  ASSERT_EQ(animals->GetCount(), ANIMAL_RECORDS);
  for (int i = 0; i < ANIMAL_RECORDS; ++i) {
    const AnimalInfo *a = animals->GetItem(i);
    EXPECT_EQ(a->male, AnimalRecordIsMale(i)) << i;
    EXPECT_EQ(Wide(a->shortName), Wide(animals->GetItem(i & ~1)->shortName)) << "pairs share a species " << i;
    EXPECT_FALSE(Wide(a->name).empty()) << i;
    EXPECT_NE(a->animFile[0], 0) << i;
    EXPECT_TRUE(a->male ? a->score > 0 : a->score < 0) << "females cost points " << i;
  }
  ASSERT_GT(weapons->GetCount(), 0);
  EXPECT_LE(weapons->GetCount(), 40);
  for (int i = 0; i < weapons->GetCount(); ++i) {
    const WEAPONINFO *w = weapons->GetItem(i);
    EXPECT_FALSE(Wide(w->name).empty()) << i;
    EXPECT_TRUE(w->stageId >= 0 && w->stageId < STAGE_COUNT) << i;
    EXPECT_GT(w->clipCapacity, 0) << i;
  }
  ASSERT_GT(acc->GetCount(), 0);
  EXPECT_LE(acc->GetCount(), 128);
  for (int i = 0; i < acc->GetCount(); ++i) {
    const ACCINFO *a = acc->GetItem(i);
    EXPECT_FALSE(Wide(a->name).empty()) << i;
    EXPECT_TRUE(a->typeId >= 0 && a->typeId <= 5) << i;
    EXPECT_TRUE(a->stageId >= 0 && a->stageId < STAGE_COUNT) << i;
    EXPECT_TRUE(a->attackDefense >= 0 && a->attackDefense < ANIMAL_RECORDS) << i;
  }
  std::set<int> ids;
  for (int i = 0; i < achs->GetCount(); ++i) {
    int id = achs->GetItem(i)->GetId();
    EXPECT_TRUE(ids.insert(id).second) << "duplicate id " << id;
    EXPECT_EQ(achs->FindById(id), achs->GetItem(i));
  }
  acc->Release();
  weapons->Release();
  stages->Release();
  animals->Release();
  achs->Release();
}

// Every weapon and accessory a new profile lacks is handed over at some
// stage's bronze score, and its shop price is one the career has paid by
// then: the starting credits and, for each stage played, its score at bronze.
TEST(ShippedTables, StagesPutTheGearOnSaleAtPricesTheCareerPays) {
  WEAPONINFOLIST *weapons = WEAPONINFOLIST::Acquire(DataFile("WeaponData.ini").c_str());
  ACCINFOLIST *acc = ACCINFOLIST::Acquire(DataFile("AccessoryData.ini").c_str());
  STAGEINFOLIST *stages = STAGEINFOLIST::Acquire(DataFile("StageData.ini").c_str());
  ASSERT_EQ(stages->GetCount(), STAGE_COUNT);
  const PROFILE fresh;
  std::vector<int> onSale(STAGE_COUNT);
  auto sell = [&](const BUYEQUIPINFO *item, int stageId, const char *what, int i) {
    ASSERT_TRUE(stageId >= 0 && stageId < STAGE_COUNT) << what << i;
    EXPECT_GT(item->cost, 0) << what << i << " is for sale";
    onSale[stageId] += item->cost;
  };
  for (int i = 0; i < weapons->GetCount(); ++i)
    if (!fresh.IsWeaponUnlocked(i))
      sell(weapons->GetItem(i), weapons->GetItem(i)->stageId, "weapon ", i);
  for (int i = 0; i < acc->GetCount(); ++i)
    if (!fresh.IsItemUnlocked(i))
      sell(acc->GetItem(i), acc->GetItem(i)->stageId, "accessory ", i);
  EXPECT_GT(onSale[0], 0) << "the first stage hands gear over";
  int paid = fresh.GetCredits(), prices = 0;
  for (int s = 0; s < STAGE_COUNT; ++s) {
    paid += stages->GetItem(s)->bronze;
    prices += onSale[s];
    EXPECT_LE(prices, paid) << "after stage " << s;
  }
  weapons->Release();
  acc->Release();
  stages->Release();
}

// The treasure index ("id") of every Treasure entity the world files place.
std::set<int> PlacedTreasures() {
  std::set<int> ids;
  for (const auto &folder : std::filesystem::directory_iterator(TmbSourceDir() + "/Data/Maps")) {
    const std::string world = (folder.path() / (folder.path().filename().string() + ".ini")).string();
    if (SlCfgOpen(world.c_str()) < 0)
      continue;
    std::vector<std::string> treasures;
    char line[SL_CFG_LINE_MAX], name[64], kind[64];
    SLCFGSECTION *entities = SlCfgOpenSection("Entities");
    for (SlCfgNextLine(entities, line); entities && line[0]; SlCfgNextLine(entities, line))
      if (sscanf(line, "%63s %63s", name, kind) == 2 && std::string(kind) == "Treasure")
        treasures.push_back(name);
    SlCfgCloseSection(entities);
    int32_t id;
    for (const std::string &treasure : treasures)
      if (SlCfgFindSection(treasure.c_str()) == 0 && SlCfgGetInt(&id, "id", -1) == 0)
        ids.insert(id);
    SlCfgClose();
  }
  return ids;
}

// Every treasure a world places has its record (the caption when shot, the
// lodge's trophy); the stage scripts give it each stage's own index.
TEST(ShippedTables, EveryTreasureAWorldPlacesHasItsRecord) {
  ACHIEVEMENTINFOLIST *achs = ACHIEVEMENTINFOLIST::Acquire(DataFile("Achievements.ini").c_str());
  const std::set<int> placed = PlacedTreasures();
  EXPECT_FALSE(placed.empty());
  for (int treasure : placed)
    EXPECT_NE(achs->FindById(ACHIEVEMENT_TREASURE_BASE + treasure), nullptr) << "treasure " << treasure;
  achs->Release();
}

// An entity list knows only "/" comments: an INI comment (";") there is
// read as an entity named ";" of whatever class its first word names.
TEST(ShippedTables, EntityListsHoldNoIniComments) {
  for (const auto &entry : std::filesystem::recursive_directory_iterator(TmbSourceDir() + "/Data")) {
    if (entry.path().extension() != ".ini" || SlCfgOpen(entry.path().c_str()) < 0)
      continue;
    char line[SL_CFG_LINE_MAX];
    SLCFGSECTION *entities = SlCfgOpenSection("Entities");
    for (SlCfgNextLine(entities, line); entities && line[0]; SlCfgNextLine(entities, line))
      EXPECT_NE(line[strspn(line, " \t")], ';') << entry.path() << ": " << line;
    SlCfgCloseSection(entities);
    SlCfgClose();
  }
}

}  // namespace
