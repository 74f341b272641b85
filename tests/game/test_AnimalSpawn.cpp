// Spawning an animal on a path from its record, and what the animal code
// ties to the species of the shipped "AnimalData.ini".
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AnimalTestKit.h"
#include "game/AnimalInfo.h"
#include "game/AnimalSpawn.h"
#include "game/AnimalSpecies.h"
#include "game/VoiceLines.h"
#include "world/EntWptPath.h"

namespace {

// Spawns an animal from a hand-filled record and a spawn request, then compares the result with
// numbers worked out from both. The fixture fills the two structs after the base set-up, and each
// test passes them, or a copy with some fields spoiled, to the spawner. A separate test without
// the fixture walks the shipped records and checks the rules that depend on the species.
class AnimalSpawnTest : public AnimalTest {
protected:
  void SetUp() override {
    AnimalTest::SetUp();
    snprintf(record.animFile, sizeof record.animFile, "Models\\Animals\\Impala.ini");
    record.runMin = 4;
    record.runMax = 8;
    record.walkMin = 1;
    record.walkMax = 2;
    record.hitPoints = 77;
    record.goneFadeTimer = 0.25f;
    spawn = {3, "Path", 1, ST_WPT_WALK, 2.5f, VECTOR3(2, 0, 0), 0.25f, player};
  }
  AnimalInfo record;
  ANIMALSPAWN spawn;
};

TEST_F(AnimalSpawnTest, FillsTheAnimalFromItsRecordAndPutsItOnThePath) {
  ENTANIMAL1 *animal = AnimalSpawnOnPath(root, &record, spawn);
  ASSERT_NE(animal, nullptr);
  EXPECT_EQ(animal->GetParent(), last);
  EXPECT_STREQ(animal->GetName(), "Animal");
  EXPECT_EQ(animal->recordIndex, 3);
  EXPECT_FALSE(animal->male);
  // The request's 0.25 picks a point in the record's range: 4 + 0.25 x (8 - 4) = 5 running, and 1
  // + 0.25 x (2 - 1) = 1.25 walking.
  EXPECT_EQ(animal->runSpeed, 5.0f);
  EXPECT_EQ(animal->walkSpeed, 1.25f);
  EXPECT_EQ(animal->hitPoints, 77);
  EXPECT_EQ(animal->goneFadeTime, 0.25f);
  EXPECT_EQ(animal->playerEntity, player);
  EXPECT_NE(animal->model, nullptr);
  EXPECT_EQ(animal->state, ST_WPT_WALK);
  EXPECT_EQ(animal->aiTimer, 2.5f);
  // Placed at waypoint 1, the animal heads for the one after it.
  EXPECT_EQ(animal->nextIndex, 2);
  EXPECT_EQ(animal->position.x, 2.0f);
  EXPECT_EQ(animal->position.z, 20.0f);
}

TEST_F(AnimalSpawnTest, RefusesWhatItCannotPlace) {
  struct Case {
    int species;
    const char *path;
    int waypoint;
  } cases[] = {{34, "Path", 0}, {-1, "Path", 0}, {0, "Nowhere", 0}, {0, "Player", 0}, {0, "Path", 3}};
  // A refused spawn must not leave a half-made animal behind, so the count has to be unchanged at
  // the end.
  const int before = last->CountChildren();
  for (const Case &c : cases) {
    ANIMALSPAWN bad = spawn;
    bad.species = c.species;
    bad.pathName = c.path;
    bad.waypoint = c.waypoint;
    EXPECT_EQ(AnimalSpawnOnPath(root, &record, bad), nullptr) << c.species << c.path << c.waypoint;
  }
  // The request is good again here, so only the renamed parent node can cause the refusal.
  last->SetName("Elsewhere");
  EXPECT_EQ(AnimalSpawnOnPath(root, &record, spawn), nullptr);
  EXPECT_EQ(last->CountChildren(), before);
}

// Keeps only the low byte of each character, so it suits ASCII names alone; the text must end in a
// zero.
std::string Narrow(const char16_t *text) {
  std::string out;
  for (; *text; ++text)
    out += static_cast<char>(*text);
  return out;
}

// The charge lines name the species of the male record (the females and the
// harmless species get the general warnings); fur flies from the small
// furred males, meerkat and hare.
TEST(AnimalSpecies, ChargeVoicesFurAndBoxFollowTheShippedRecords) {
  ANIMALINFOLIST *list = ANIMALINFOLIST::Acquire((TmbSourceDir() + "/Data/AnimalData.ini").c_str());
  ASSERT_EQ(list->GetCount(), ANIMAL_RECORDS);
  const std::set<std::string> voiced = {"Lion", "Nile Crocodile", "Hippo", "Leopard", "Rhino", "Buffalo", "Elephant"};
  const std::set<std::string> furred = {"Meerkat", "Hare"};
  for (int r = 0; r < ANIMAL_RECORDS; ++r) {
    const std::string name = Narrow(list->GetItem(r)->shortName);
    const bool male = AnimalRecordIsMale(r);
    const int *rows;
    const int count = AnimalChargeVoiceRows(r, &rows);
    EXPECT_EQ(count > 0, male && voiced.count(name) == 1) << name << " " << r;
    // For a one-word name rfind gives npos, and npos + 1 wraps to 0, so the word starts at the
    // beginning; "Nile Crocodile" starts at 5.
    const std::string word = name.substr(name.rfind(' ') + 1, 4);  // "Croc", "Buff", ...
    for (int i = 0; i < count; ++i)
      EXPECT_NE(std::string(VoxGetFileName(rows[i])).find(word), std::string::npos) << name;
    EXPECT_EQ(AnimalThrowsFur(r), male && furred.count(name) == 1) << name;
    // The height passed in comes back unchanged except for the male meerkat.
    EXPECT_EQ(AnimalBoxTop(r, 0.3f), male && name == "Meerkat" ? 0.8f : 0.3f) << name;
  }
  const int *rows;
  // Record numbers outside the table must give the plain answer.
  EXPECT_EQ(AnimalChargeVoiceRows(34, &rows), 0);
  EXPECT_FALSE(AnimalThrowsFur(-2));
  list->Release();
}

}  // namespace
