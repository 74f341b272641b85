/*
 * Checks how the achievement and animal lists are read from ini files. Each test writes a small
 * file into a temporary folder, acquires the list by its path, looks at the records and releases
 * the list at the end. The files leave keys out on purpose, so the same records also show the
 * default values.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/AchievementInfo.h"
#include "game/AnimalInfo.h"
#include "GameTestSupport.h"

namespace {

TEST(AchievementList, FindByIdTakesTheFirstCarrierWithinRange) {
  TmbTempDir dir;
  std::string path = dir.File("Achievements.ini");
  TmbWriteFile(path,
               "[Achievement]\nnumAchs=5\n"
               "[Achievement000]\nid=200\nname=Beyond\n"
               "[Achievement001]\nid=-1\n"
               "[Achievement002]\nid=7\nname=First seven\ndescription=Seven of them\nlodgeName=Shelf7\n"
               "[Achievement003]\nid=7\nname=Second seven\n"
               "[Achievement004]\nid=101\ntype=1\nname.eng=Localised keys are not read here\n");
  ACHIEVEMENTINFOLIST *list = ACHIEVEMENTINFOLIST::Acquire(path.c_str());
  // Ids 200 and -1 both have a record in the file, yet the lookup refuses them as out of range; 8
  // is in range but has no record.
  EXPECT_EQ(list->FindById(200), nullptr);
  EXPECT_EQ(list->FindById(-1), nullptr);
  EXPECT_EQ(list->FindById(8), nullptr);
  const AchievementInfo *seven = list->FindById(7);
  ASSERT_NE(seven, nullptr);
  // Records 2 and 3 both carry id 7, and the lookup stops at the earlier one.
  EXPECT_EQ(list->IndexOf(seven), 2);
  EXPECT_EQ(seven->GetId(), 7);
  EXPECT_EQ(Wide(seven->GetName()), u"First seven");
  EXPECT_EQ(Wide(seven->GetDescription()), u"Seven of them");
  EXPECT_STREQ(seven->lodgeName, "Shelf7");
  EXPECT_FLOAT_EQ(seven->viewDist, 0.5f);
  // The treasure base is 100, so this finds the record with id 101. Its only name key is
  // localised, which leaves the name empty.
  const AchievementInfo *treasure = list->FindById(ACHIEVEMENT_TREASURE_BASE + 1);
  ASSERT_NE(treasure, nullptr);
  EXPECT_EQ(treasure->type, 1);
  EXPECT_EQ(Wide(treasure->GetName()), u"");
  list->Release();
}

TEST(AnimalList, LocalisedTextsAndDefaults) {
  TmbTempDir dir;
  std::string path = dir.File("AnimalData.ini");
  TmbWriteFile(path,
               "[Animal]\nnumAnimals=2\n"
               "[Animal000]\nname.eng=Lion\nshortName.eng=Lion\nsmpCollapseFile.2=Sound\\Lion3.wav\n"
               "score=300\nallowVitalShots=FALSE\nmakeDust=0\n"
               "[Animal001]\n");
  ANIMALINFOLIST *list = ANIMALINFOLIST::Acquire(path.c_str());
  ASSERT_EQ(list->GetCount(), 2);
  const AnimalInfo *lion = list->GetItem(0);
  EXPECT_EQ(Wide(lion->name), u"Lion");
  // The number after the dot in the key picks the array element, so element 1 stays empty.
  EXPECT_STREQ(lion->smpCollapseFile[2], "Sound\\Lion3.wav");
  EXPECT_STREQ(lion->smpCollapseFile[1], "");
  EXPECT_EQ(lion->score, 300);
  // FALSE and 0 are both read as false; the empty second record shows that allowVitalShots is true
  // by default.
  EXPECT_FALSE(lion->allowVitalShots);
  EXPECT_FALSE(lion->makeDust);
  const AnimalInfo *plain = list->GetItem(1);
  EXPECT_FLOAT_EQ(plain->animVisRange, 200.0f);
  EXPECT_FLOAT_EQ(plain->callDelayMax, 9.0f);
  EXPECT_FLOAT_EQ(plain->walkMin, 0.5f);
  EXPECT_FLOAT_EQ(plain->postAttackDir, 90.0f);
  EXPECT_EQ(plain->hitPoints, 100);
  EXPECT_TRUE(plain->postAttackRand);
  EXPECT_TRUE(plain->fadeIn);
  EXPECT_TRUE(plain->allowVitalShots);
  EXPECT_TRUE(AnimalRecordIsMale(0));
  EXPECT_FALSE(AnimalRecordIsMale(1));
  list->Release();
}

}  // namespace
