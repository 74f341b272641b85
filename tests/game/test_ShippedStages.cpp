// The shipped animal table and stage scripts against the script constants
// they meet through: every AID_* id names the record of its own species,
// each stage's medal scores are the one rule over the males its script
// sends (gold 60 %, silver 45 %, bronze 30 %, to the nearest 50 points), and
// every ACH_* id the achievement scripts award has the record that tells
// its rule.
#include <gtest/gtest.h>

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "entity/ScriptMgr.h"
#include "game/AchievementInfo.h"
#include "game/AnimalInfo.h"
#include "game/AnimalSpecies.h"
#include "game/LuaEntGame.h"
#include "game/LuaProfile.h"
#include "game/StageInfo.h"
#include "tools/datagen/DgAnimalKinds.h"

namespace {

std::string Narrow(const char16_t *text) {
  std::string out;
  for (; *text; ++text)
    out += static_cast<char>(*text);
  return out;
}

// A stage script's table for the shared hunt, as far as the sends go.
struct STAGEPLAN {
  double timer = 0, interval = 3;
  int herd = 1, flyEvery = 4, popEvery = 2, treasure = -1;
  std::string world;
  bool flyway = false;
  std::vector<int> species, flyers, poppers;
};

class ShippedStagesTest : public ::testing::Test {
protected:
  void SetUp() override {
    animals = ANIMALINFOLIST::Acquire((TmbSourceDir() + "/Data/AnimalData.ini").c_str());
    stages = STAGEINFOLIST::Acquire((TmbSourceDir() + "/Data/StageData.ini").c_str());
    SCRIPTMGR *manager = ScriptMgrGet();
    ASSERT_NE(manager, nullptr);
    ScriptOpenEntGame(manager);
    ScriptOpenProfile(manager);
    L = manager->GetState();
  }
  void TearDown() override {
    ScriptMgrDestroy();
    stages->Release();
    animals->Release();
  }
  int Global(const std::string &name) {
    lua_getglobal(L, name.c_str());
    int value = lua_isnumber(L, -1) ? static_cast<int>(lua_tonumber(L, -1)) : -1;
    lua_pop(L, 1);
    return value;
  }
  // The ids the two achievement scripts award when every rule is met: every
  // counter and flag of the profile and the round reads as a large number,
  // but for the females shot, none, and nothing is earned yet.
  std::vector<int> Awards() {
    static const char kRun[] =
        "local awarded = {}\n"
        "local any = setmetatable({}, {__index = function(_, name)\n"
        "  if name == 'IsAchievementUnlocked' then return function() return false end end\n"
        "  return function() return name:find('Female') and 0 or 1000000 end\n"
        "end})\n"
        "local game = setmetatable({AwardAchievement = function(id) awarded[#awarded + 1] = id end,\n"
        "                           GetTreasureHit = function() return -1 end,\n"
        "                           AwardTreasure = function() end, DoneAchievements = function() end},\n"
        "                          {__index = any})\n"
        "local env = setmetatable({EntGame = game, Profile = any, PlayerState = any,\n"
        "                          System = {DoFile = function() end},\n"
        "                          Game = {GetDataPath = function() return '' end}}, {__index = _G})\n"
        "for _, chunk in ipairs({...}) do\n"
        "  setfenv(chunk, env)\n"
        "  chunk()\n"
        "end\n"
        "return awarded\n";
    std::vector<int> ids;
    const std::string data = TmbSourceDir() + "/Data/";
    const int top = lua_gettop(L);
    if (luaL_loadstring(L, kRun) != 0 || luaL_loadfile(L, (data + "AchRules.lua").c_str()) != 0 ||
        luaL_loadfile(L, (data + "AchInGame.lua").c_str()) != 0 ||
        luaL_loadfile(L, (data + "Achievements.lua").c_str()) != 0 || lua_pcall(L, 3, 1, 0) != 0) {
      ADD_FAILURE() << lua_tostring(L, -1);
    } else {
      for (int i = 1, n = static_cast<int>(lua_objlen(L, -1)); i <= n; ++i) {
        lua_rawgeti(L, -1, i);
        ids.push_back(static_cast<int>(lua_tonumber(L, -1)));
        lua_pop(L, 1);
      }
    }
    lua_settop(L, top);
    return ids;
  }
  // Runs the script in a table of its own over the globals, with the
  // shared hunt replaced by a catcher of the stage's table: "" or the error.
  std::string Plan(const std::string &path, STAGEPLAN *plan) {
    static const char kCatch[] =
        "return function(chunk)\n"
        "  local stage\n"
        "  local env = setmetatable({System = {DoFile = function() end},\n"
        "                            Game = {GetDataPath = function() return '' end},\n"
        "                            Hunt = {Run = function(t) stage = t end}}, {__index = _G})\n"
        "  setfenv(chunk, env)\n"
        "  chunk()\n"
        "  return stage\n"
        "end\n";
    const int top = lua_gettop(L);
    if (luaL_dostring(L, kCatch) != 0 || luaL_loadfile(L, path.c_str()) != 0 || lua_pcall(L, 1, 1, 0) != 0 ||
        !lua_istable(L, -1)) {
      std::string error = lua_isstring(L, -1) ? lua_tostring(L, -1) : "no stage table";
      lua_settop(L, top);
      return error;
    }
    plan->timer = Field("timer", 0);
    plan->interval = Field("interval", 3);
    plan->herd = static_cast<int>(Field("herd", 1));
    plan->flyEvery = static_cast<int>(Field("flyEvery", 4));
    plan->popEvery = static_cast<int>(Field("popEvery", 2));
    lua_getfield(L, -1, "treasure");
    if (lua_istable(L, -1))
      plan->treasure = static_cast<int>(Field("id", -1));
    lua_pop(L, 1);
    lua_getfield(L, -1, "world");
    plan->world = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    lua_getfield(L, -1, "flyway");
    plan->flyway = lua_isstring(L, -1);
    lua_pop(L, 1);
    plan->species = Records("species");
    plan->flyers = Records("flyers");
    plan->poppers = Records("poppers");
    lua_settop(L, top);
    return "";
  }
  double Field(const char *key, double fallback) {
    lua_getfield(L, -1, key);
    double value = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : fallback;
    lua_pop(L, 1);
    return value;
  }
  // An entry that is no record (an unknown AID_* name is nil) reads -1.
  std::vector<int> Records(const char *key) {
    std::vector<int> out;
    lua_getfield(L, -1, key);
    if (lua_istable(L, -1))
      for (int i = 1, n = static_cast<int>(lua_objlen(L, -1)); i <= n; ++i) {
        lua_rawgeti(L, -1, i);
        out.push_back(lua_isnumber(L, -1) ? static_cast<int>(lua_tonumber(L, -1)) : -1);
        lua_pop(L, 1);
      }
    lua_pop(L, 1);
    return out;
  }
  // The points of every male of the sends a whole interval before the
  // timer runs out, in the shared hunt's order: a herd each interval, a bird
  // every flyEvery sends, a small animal popping up every popEvery sends.
  int MalePoints(const STAGEPLAN &plan) {
    int points = 0, next = 0;
    auto add = [&](int record) {
      if (AnimalRecordIsMale(record))
        points += animals->GetItem(record)->score;
    };
    const int sends = static_cast<int>(plan.timer / plan.interval + 1e-6);
    for (int sent = 0; sent < sends; ++sent) {
      for (int k = 0; k < plan.herd; ++k)
        add(plan.species[next++ % plan.species.size()]);
      if (!plan.flyers.empty() && plan.flyway && sent % plan.flyEvery == 0)
        add(plan.flyers[sent % plan.flyers.size()]);
      if (!plan.poppers.empty() && sent % plan.popEvery == plan.popEvery - 1)
        add(plan.poppers[sent / plan.popEvery % plan.poppers.size()]);
    }
    return points;
  }

  lua_State *L = nullptr;
  ANIMALINFOLIST *animals = nullptr;
  STAGEINFOLIST *stages = nullptr;
};

TEST_F(ShippedStagesTest, EachAnimalIdNamesTheRecordsOfItsSpecies) {
  // The species' name in the table, by id: the records must be the species
  // their id says, not merely in some order of their own.
  const struct {
    int species;
    const char *shortName;
  } names[] = {
      {SPECIES_WILDEBEEST, "Wildebeest"}, {SPECIES_IMPALA, "Impala"},   {SPECIES_LION, "Lion"},
      {SPECIES_KUDU, "Kudu"},             {SPECIES_GEMSBOK, "Gemsbok"}, {SPECIES_ELAND, "Eland"},
      {SPECIES_SABLE, "Sable"},           {SPECIES_MEERKAT, "Meerkat"}, {SPECIES_SPURWINGGOOSE, "Spur-winged Goose"},
      {SPECIES_NILECROC, "Nile Crocodile"}, {SPECIES_HIPPO, "Hippo"},   {SPECIES_LEOPARD, "Leopard"},
      {SPECIES_RHINO, "Rhino"},           {SPECIES_BUFFALO, "Buffalo"}, {SPECIES_ELEPHANT, "Elephant"},
      {SPECIES_HARE, "Hare"},             {SPECIES_VULTURE, "Vulture"},
  };
  ASSERT_EQ(std::size(names), static_cast<size_t>(SPECIES_COUNT));
  ASSERT_EQ(animals->GetCount(), ANIMAL_RECORDS);
  ASSERT_EQ(Global("AID_MAX"), ANIMAL_RECORDS);
  for (const auto &n : names)
    for (bool female : {false, true}) {
      const std::string id = std::string("AID_") + kAnimalSpeciesIds[n.species] + (female ? "_F" : "_M");
      const int record = Global(id);
      EXPECT_EQ(record, AnimalMaleRecord(n.species) + (female ? 1 : 0)) << id;
      ASSERT_TRUE(AnimalRecordValid(record)) << id;
      const AnimalInfo *info = animals->GetItem(record);
      EXPECT_EQ(Narrow(info->shortName), n.shortName) << id;
      // The generator's model of the species is the one the record loads.
      const char *stem = gDgAnimalKinds[n.species].stem;
      EXPECT_EQ(info->animFile, std::string("Models\\Animals\\") + stem + (female ? "F" : "") + ".ini") << id;
    }
}

TEST_F(ShippedStagesTest, MedalScoresFollowTheMalesEachStageSends) {
  ASSERT_EQ(stages->GetCount(), STAGE_COUNT);
  auto share = [](int points, int percent) { return (points * percent + 2500) / 5000 * 50; };
  for (int s = 0; s < STAGE_COUNT; ++s) {
    const std::string name = "Stage" + std::to_string(s / 7 + 1) + "-" + std::to_string(s % 7 + 1);
    STAGEPLAN plan;
    ASSERT_EQ(Plan(TmbSourceDir() + "/Data/Maps/" + name + "/" + name + ".lua", &plan), "") << name;
    ASSERT_FALSE(plan.species.empty()) << name;
    for (const std::vector<int> *list : {&plan.species, &plan.flyers, &plan.poppers})
      for (int record : *list)
        ASSERT_TRUE(AnimalRecordValid(record)) << name << " sends an unknown species";
    const int points = MalePoints(plan);
    const STAGEINFO *stage = stages->GetItem(s);
    EXPECT_TRUE(stage->gold == share(points, 60) && stage->silver == share(points, 45) &&
                stage->bronze == share(points, 30))
        << name << " sends males worth " << points << ": gold=" << share(points, 60)
        << " silver=" << share(points, 45) << " bronze=" << share(points, 30);
  }
}

// Each achievement constant has its record, whose description names what
// earns it, a script awards it, and no record waits for an award no script
// makes: a notice, a lodge trophy and a trophy-room line for every
// achievement a player can earn.
TEST_F(ShippedStagesTest, EachAchievementHasTheRecordOfItsRuleAndAScriptAwardingIt) {
  const struct {
    const char *id, *rule;
  } cases[] = {
      {"ACH_HEADSHOT", "head"},         {"ACH_VITALSHOT", "heart"},          {"ACH_ACCURACY", "every one"},
      {"ACH_EQUIPMENT", "bronze medal"}, {"ACH_RICH", "credits"},             {"ACH_RIFLE", "rifle"},
      {"ACH_PISTOL", "handgun"},        {"ACH_GOLD_TROPHY", "gold"},         {"ACH_FEMALE_STAGE", "female"},
      {"ACH_FEMALE_TOURNAMENT", "tournament without shooting a female"},
      {"ACH_NO_DAMAGE_TOURNAMENT", "tournament without losing a heart"},
      {"ACH_SUBMIT_SCORE", "leaderboard"}, {"ACH_ALL_GUNS", "every gun"},    {"ACH_DEATH", "every heart"},
      {"ACH_TRIGGER_HAPPY", "shots"},   {"ACH_ALL_COINS", "every coin"},     {"ACH_JAWS_OF_DEATH", "attack"},
      {"ACH_ALL_TREASURES", "all 35"},  {"ACH_BUFFALO", "buffalo"},          {"ACH_ELAND", "eland"},
      {"ACH_GEMSBOK", "gemsbok"},       {"ACH_HARE", "hare"},                {"ACH_HIPPO", "hippo"},
      {"ACH_IMPALA", "impala"},         {"ACH_KUDU", "kudu"},                {"ACH_LEOPARD", "leopard"},
      {"ACH_LION", "lion"},             {"ACH_NILECROC", "crocodile"},       {"ACH_GOOSE", "gander"},
      {"ACH_SABLE", "sable"},           {"ACH_ELEPHANT", "elephant"},        {"ACH_RHINO", "rhino"},
      {"ACH_WILDEBEEST", "wildebeest"}, {"ACH_MEERKAT", "meerkat"},          {"ACH_VULTURE", "vulture"},
  };
  ACHIEVEMENTINFOLIST *achievements = ACHIEVEMENTINFOLIST::Acquire((TmbSourceDir() + "/Data/Achievements.ini").c_str());
  const std::vector<int> awarded = Awards();
  std::set<int> expected;
  for (const auto &c : cases) {
    const int id = Global(c.id);
    expected.insert(id);
    const AchievementInfo *record = achievements->FindById(id);
    ASSERT_NE(record, nullptr) << c.id;
    EXPECT_NE(Narrow(record->GetDescription()).find(c.rule), std::string::npos)
        << c.id << ": " << Narrow(record->GetName()) << " - " << Narrow(record->GetDescription());
    EXPECT_EQ(record->type, 0) << c.id << ": hidden with its frame until earned";
    EXPECT_NE(record->lodgeName[0], 0) << c.id;
    EXPECT_NE(record->modelFile[0], 0) << c.id;
  }
  std::set<int> all;
  for (int id = 0; id <= 34; ++id)  // ACH_HEADSHOT to ACH_VULTURE
    all.insert(id);
  EXPECT_EQ(expected, all);
  EXPECT_EQ(std::set<int>(awarded.begin(), awarded.end()), expected);
  for (int i = 0; i < achievements->GetCount(); ++i) {
    const int id = achievements->GetItem(i)->GetId();
    EXPECT_TRUE(id >= ACHIEVEMENT_TREASURE_BASE || expected.count(id)) << "no script awards achievement " << id;
  }
  achievements->Release();
}

// Every stage gives its world's treasure its own index, and that treasure
// ("ACH_MASK_" and the index) has its record, its caption naming the stage.
TEST_F(ShippedStagesTest, EveryStageHidesItsOwnTreasure) {
  ACHIEVEMENTINFOLIST *achievements = ACHIEVEMENTINFOLIST::Acquire((TmbSourceDir() + "/Data/Achievements.ini").c_str());
  for (int s = 0; s < STAGE_COUNT; ++s) {
    const std::string number = std::to_string(s / 7 + 1) + "-" + std::to_string(s % 7 + 1), name = "Stage" + number;
    STAGEPLAN plan;
    ASSERT_EQ(Plan(TmbSourceDir() + "/Data/Maps/" + name + "/" + name + ".lua", &plan), "") << name;
    EXPECT_EQ(plan.treasure, s) << name;
    std::string world = plan.world;
    std::replace(world.begin(), world.end(), '\\', '/');
    EXPECT_NE(TmbReadFile(TmbSourceDir() + "/Data/" + world).find("\nChest Treasure\n"), std::string::npos)
        << name << "'s world " << world << " places the treasure \"Chest\"";
    EXPECT_EQ(Global("ACH_MASK_" + std::to_string(s)), ACHIEVEMENT_TREASURE_BASE + s);
    const AchievementInfo *record = achievements->FindById(ACHIEVEMENT_TREASURE_BASE + s);
    ASSERT_NE(record, nullptr) << name;
    EXPECT_NE(Narrow(record->GetDescription()).find("stage " + number), std::string::npos) << name;
    EXPECT_NE(record->type, 0) << name << ": its place in the lodge shows while it is still to find";
  }
  achievements->Release();
}

}  // namespace
