/*
 * Builds the setting in which the game's screens are tested and takes it down again. SetUp points
 * the save folder at a scratch folder and writes the record tables, then lets the menu setting
 * declare its classes, and last creates the rules entity with the test's host behind it. TearDown
 * removes the screens before the rules and the rules before the host. Between the two, a test
 * finds its screen by class name and moves everything on one frame at a time.
 */
#include "HuntTestKit.h"

#include <cstdlib>
#include <cstring>

#include "entity/EntClass.h"
#include "entity/EntLive.h"
#include "entity/EntTree.h"
#include "entity/ScriptMgr.h"
#include "menus/MenuStack.h"

namespace {

const char kStages[] =
    "[Stage]\nnumStages=2\n"
    "[Stage000]\nbronze=1000\nsilver=2000\ngold=3000\ndebug=TRUE\n"
    "[Stage001]\nbronze=1000\nsilver=2000\ngold=3000\ndebug=FALSE\n";
const char kWeapons[] =
    "[Weapon]\nnumWeapons=4\n[Weapon000]\nstageId=0\n[Weapon001]\nstageId=0\n"
    "[Weapon002]\nstageId=0\n[Weapon003]\nstageId=1\n";
const char kAccessories[] =
    "[Accessory]\nnumAccessories=2\n[Accessory000]\ntypeId=0\n[Accessory001]\ntypeId=3\nheartBonus=2\n";
const char kAnimals[] = "[Animal]\nnumAnimals=1\n[Animal000]\nscore=100\nhitPoints=100\n";
const char kAchievements[] = "[Achievement]\nnumAchs=1\n[Achievement000]\nid=101\n";

}  // namespace

void HuntTest::SetUp() {
  home = std::make_unique<TmbTempDir>();
  // The value is copied because setenv may invalidate the pointer. hadHome tells an unset variable
  // from an empty one, which TearDown must restore differently.
  const char *old = getenv("XDG_DATA_HOME");
  hadHome = old != nullptr;
  oldHome = old ? old : "";
  setenv("XDG_DATA_HOME", home->Path().c_str(), 1);
  // The menu classes read their tables when they are declared.
  ASSERT_TRUE(TmbWriteFile(dir.File("StageData.ini"), kStages));
  ASSERT_TRUE(TmbWriteFile(dir.File("WeaponData.ini"), kWeapons));
  ASSERT_TRUE(TmbWriteFile(dir.File("AccessoryData.ini"), kAccessories));
  ASSERT_TRUE(TmbWriteFile(dir.File("AnimalData.ini"), kAnimals));
  ASSERT_TRUE(TmbWriteFile(dir.File("Achievements.ini"), achievementsIni.empty() ? kAchievements : achievementsIni));
  MenuTest::SetUp();
  const std::string data = dir.File("");
  ASSERT_EQ(EntCreateClass(EcTmb1Game, data.c_str(), 0), 0);
  // Only now does menus exist, as the base SetUp creates it. The host has to be in place before
  // the rules entity starts.
  host.menus = menus;
  Tmb1GameSetHost(&host);
  rules = static_cast<ENTTMB1GAME *>(EntCreate("Tmb1Game", menu));
  ASSERT_NE(rules, nullptr);
  rules->SetSavingEnabled(false);
  rules->Start();
}

void HuntTest::TearDown() {
  if (menus)
    menus->DestroyChildren();
  MenuStackClear();
  // A test may already have destroyed the rules, so the pointer is looked up among the live
  // entities before it is used.
  if (EntLiveFind(rules)) {
    rules->SetSavingEnabled(false);
    rules->DestroyTree();
  }
  rules = nullptr;
  EntUnregisterClass("Tmb1Game");
  ScriptMgrDestroy();
  // The host is a member of the fixture and dies with it, so the game must let go of it here.
  Tmb1GameSetHost(nullptr);
  GameResetTourneyFactors();
  MenuTest::TearDown();
  if (hadHome)
    setenv("XDG_DATA_HOME", oldHome.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  home.reset();
}

// The walk doesn't stop at the first match: with several menus of the class the last child wins.
MENU3BASE *HuntTest::Screen(const char *className) const {
  MENU3BASE *found = nullptr;
  for (ENTBASE *m = menus->GetChild(); m; m = m->GetNext())
    if (m->IsClassName(className))
      found = static_cast<MENU3BASE *>(m);
  return found;
}

void HuntTest::Update(float dt) {
  menus->UpdateTree(dt);
  // Asked for afresh, since the walk above may have destroyed the entity that rules points to.
  if (ENTTMB1GAME *live = Tmb1GameGet())
    live->PostUpdate();
}
