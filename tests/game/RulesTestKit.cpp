/*
 * Builds the world the rules entity is tested in, drives it and reads back what it did. SetUp
 * writes small tables and a string list to the scratch folder, opens the animal world on them and
 * starts the entity. Tests act through Hit and Run, then look at the captured log, the blip pool
 * and the fake screen and host. Voices and Texts each remember how far they have read, so a call
 * returns what came after the one before.
 */
#include "RulesTestKit.h"

#include <cstdlib>
#include <sstream>

#include "Src/StrTable.h"
#include "entity/EntClass.h"
#include "entity/EntLive.h"
#include "entity/EntTree.h"
#include "entity/GameEvents.h"
#include "entity/ScriptMgr.h"

// Appends to one line with single spaces between entries: score 10 then chain 2 for player 0 reads
// "score 0=10 chain 0=2". Nothing here empties it.
void FAKESCREEN::Note(const char *what, int player, int value) {
  values += std::string(values.empty() ? "" : " ") + what + " " + std::to_string(player) + "=" +
            std::to_string(value);
}

void FAKEHOST::ClearWorld() {
  clears++;
  if (world)
    world->DestroyChildren();
}

namespace {

const char kAnimals[] =
    "[Animal]\nnumAnimals=2\n"
    "[Animal000]\nscore=100\nhuntvision=25\nhitPoints=100\ndroppct=0\ndropmax=100\n"
    "[Animal001]\nscore=-200\nhuntvision=25\nfemaleType=1\nhitPoints=100\n";
// A new profile owns weapon 0 and accessory 0 (equipped as glasses).
const char kWeapons[] =
    "[Weapon]\nnumWeapons=4\n"
    "[Weapon000]\nstageId=5\n"
    "[Weapon001]\nstageId=0\nprimaryWeapon=TRUE\n"
    "[Weapon002]\nstageId=0\nprimaryWeapon=FALSE\n"
    "[Weapon003]\nstageId=1\n";
const char kAccessories[] =
    "[Accessory]\nnumAccessories=2\n"
    "[Accessory000]\ntypeId=0\nhvDuration=0.5\nhvScoreMult=0.25\nhVColorOverlay.r=1.0\n"
    "hVColorOverlay.g=0.5\nhVColorOverlay.b=0.0\nstageId=5\nmodelFile=Glasses\n"
    "[Accessory001]\ntypeId=2\nhvScoreMult=0.5\nheartBonus=2\nattackDefense=4\nstageId=0\nmodelFile=Scope\n";
const char kStages[] = "[Stage]\nnumStages=1\n[Stage000]\nbronze=1000\nsilver=2000\ngold=3000\n";
const char kAchievements[] =
    "[Achievement]\nnumAchs=1\n[Achievement000]\nid=101\ndescription=Mask found\n";

}  // namespace

void RulesTest::SetUp() {
  home = std::make_unique<ScopedDataHome>();
  ImmediateTest::SetUp();
  // The tables go to disk before Open and before the rules entity is made, so both find these
  // records.
  ASSERT_TRUE(TmbWriteFile(data.File("AnimalData.ini"), kAnimals));
  ASSERT_TRUE(TmbWriteFile(data.File("WeaponData.ini"), kWeapons));
  ASSERT_TRUE(TmbWriteFile(data.File("AccessoryData.ini"), kAccessories));
  ASSERT_TRUE(TmbWriteFile(data.File("StageData.ini"), kStages));
  ASSERT_TRUE(TmbWriteFile(data.File("Achievements.ini"), kAchievements));
  std::string csv = "Id,English\n";
  for (int i = 0; i < 400; ++i)
    csv += "S" + std::to_string(i) + ",s" + std::to_string(i) + "\n";
  ASSERT_TRUE(TmbWriteFile(data.File("Strings.csv"), csv));
  strings = std::make_unique<STRTABLE>();
  ASSERT_EQ(strings->CompileCsv(data.File("Strings.csv").c_str(), "English"), 0);
  Open(false);
  log = std::make_unique<GameLogCapture>();
  Tmb1GameSetHost(&host);
  world = EntCreate("EntNull", root);
  world->SetName("World");
  // Blips() finds its node by this name and takes that node's child as the pool.
  for (const char *name : {"Blips", "Cursors", "Menus"})
    EntCreate("EntNull", root)->SetName(name);
  host.menus = root->FindName("Menus");
  host.world = world;
  rules = static_cast<ENTTMB1GAME *>(EntCreate("Tmb1Game", root));
  ASSERT_NE(rules, nullptr);
  rules->SetName("Game");
  rules->Start();
}

void RulesTest::TearDown() {
  // A test may have destroyed the entity already, so the pointer is looked up among the live ones
  // before it is used.
  if (EntLiveFind(rules)) {
    rules->SetSavingEnabled(false);  // every settings write costs one flush per key
    rules->DestroyTree();
  }
  rules = nullptr;
  ScriptMgrDestroy();
  Tmb1GameSetHost(nullptr);
  GameResetTourneyFactors();
  Close();
  log.reset();
  strings.reset();
  ImmediateTest::TearDown();
  home.reset();
}

ENTANIMAL1 *RulesTest::Animal(int record, int hitPoints, int zone) {
  auto *animal = static_cast<ENTANIMAL1 *>(EntCreate("Animal1", last));
  animal->SetSpecies(record);
  animal->hitPoints = hitPoints;
  animal->hitZone = zone;
  animal->headShotDamage = 50;
  animal->heartShotDamage = 40;
  animal->coinProbability = -1;  // never drops
  return animal;
}

void RulesTest::Hit(int player, ENTBASE *animal, float distance, ENTBASE *weapon, float x, float y) {
  GameSendAnimalHit(player, animal, weapon, x, y, distance);
}

// Stopping half a step early keeps rounding in t from adding an update: 1 second at 0.25 gives
// exactly four. dt must be above 0 or the loop never ends.
void RulesTest::Run(float seconds, float dt) {
  for (float t = 0; t < seconds - dt / 2; t += dt)
    rules->Update(dt);
}

std::vector<int> RulesTest::Voices() {
  std::string text = log->Text();
  std::vector<int> rows;
  const std::string key = "Tmb1Game: voice ";
  for (size_t at = text.find(key, logSeen); at != std::string::npos; at = text.find(key, at + 1))
    rows.push_back(atoi(text.c_str() + at + key.size()));
  logSeen = text.size();
  return rows;
}

// A burst is not listed itself; its colour is carried to the score that follows, so the pool must
// hold the burst in an earlier slot than its points.
std::vector<BLIPRECORD> RulesTest::Blips() const {
  std::vector<BLIPRECORD> shown;
  auto *pool = static_cast<ENTSCOREBLIP *>(root->FindName("Blips")->GetChild());
  uint32_t burst = 0;
  for (const SCOREBLIPTEXT &t : pool->texts) {
    if (t.phase == BLIP_FREE)
      continue;
    if (t.kind == BLIP_BURST) {
      burst = t.color | 0xFF000000;  // the phases own the alpha byte
      continue;
    }
    bool line = t.vertAnchor == CTL3A_END;
    shown.push_back({!line, t.text, t.color | 0xFF000000, line ? 0u : burst, t.position.x, t.position.y, t.hold});
  }
  return shown;
}

// The mark is a position in the list of shown blips, so new ones are found only while those
// already counted are still showing.
std::vector<std::u16string> RulesTest::Texts() {
  std::vector<std::u16string> texts;
  const std::vector<BLIPRECORD> all = Blips();
  for (size_t i = blipsSeen; i < all.size(); ++i)
    if (!all[i].score)
      texts.push_back(all[i].text);
  blipsSeen = all.size();
  return texts;
}
