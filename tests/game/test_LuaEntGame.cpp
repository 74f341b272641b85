// The rules entity's script tables "EntGame", "Sound" and "Voice" and their
// constants: what each function does with good arguments, and that bad ones
// (numbers for entities, stray pointers, players and species out of range,
// ids outside the string table, no rules entity at all) end in a script
// error or in nothing, never in a crash.
#include <gtest/gtest.h>

#include <cmath>

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include "LuaTestKit.h"
#include "RulesTestKit.h"
#include "entity/EntTree.h"
#include "entity/LuaEntity.h"
#include "entity/LuaSystem.h"
#include "entity/Script.h"
#include "entity/ScriptMgr.h"
#include "game/VoiceLines.h"

namespace {

class LuaEntGameTest : public RulesTest {
protected:
  // Two pointers are published for all tests: WORLD is a real entity, while STRAY is an address
  // where no object lives. A check that read through STRAY before refusing it would crash the
  // test.
  void SetUp() override {
    RulesTest::SetUp();
    manager = ScriptMgrGet();
    ASSERT_NE(manager, nullptr);
    manager->SetGlobalPointer(world, "WORLD");
    manager->SetGlobalPointer(reinterpret_cast<void *>(0x1234), "STRAY");
  }
  // Empty on success, else Lua's message.
  std::string Lua(const std::string &source) { return LuaRunChunk(manager->GetState(), source.c_str()); }
  // Gives -999 for a global that is not set, so a missing constant cannot pass for one whose value
  // is 0.
  double Number(const char *name) { return LuaGlobalNumber(manager->GetState(), name, -999); }
  // lua_touserdata gives null for anything that is not userdata, so a global left nil by a failed
  // spawn reads as a null pointer here. The value is popped to keep the stack level.
  void *Pointer(const char *name) {
    lua_State *L = manager->GetState();
    lua_getglobal(L, name);
    void *p = lua_touserdata(L, -1);
    lua_pop(L, 1);
    return p;
  }
  // Follows Lua's own rule: nil and false are false, and everything else is true, the number 0
  // included. A global that was never set therefore reads as false.
  bool Truth(const char *name) {
    lua_State *L = manager->GetState();
    lua_getglobal(L, name);
    bool b = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return b;
  }
  SCRIPTMGR *manager = nullptr;
};

TEST_F(LuaEntGameTest, ConstantsOfFlagsAnimalsStageTextsSoundAndVoices) {
  // Samples from each group, mostly its first and last members, so that a shifted list shows.
  // AID_MAX is 34, one past the last species, 33.
  struct {
    const char *name;
    double value;
  } cases[] = {{"GF_READYTOSTART", 1},       {"GF_DEBUGWAIT", 512},     {"AID_WILDEBEEST_M", 0},
               {"AID_LION_F", 5},            {"AID_VULTURE_F", 33},     {"AID_MAX", 34},
               {"STR_LVL_1_4_A", 271},       {"STR_LVL_1_5_H", 280},    {"STR_LVL_3_2_A", 299},
               {"STR_LVL_5_4_C", 330},       {"DS2_INFINITE", 0},       {"DS2_TWICE", 2},
               {"DS2_LEFT", -1},             {"DS2_VOLMIN", 0},         {"VOX_ACTIVATE_HV_FOR_HIGHER", 0},
               {"VOX_HEAD_SHOT", 67},        {"VOX_YOU_SHOT_FEMALE", 188}};
  for (const auto &c : cases)
    EXPECT_EQ(Number(c.name), c.value) << c.name;
}

TEST_F(LuaEntGameTest, FlagsModeTimerAndCoins) {
  // Flags are single bits, so adding two different ones combines them: 1 + 512 = 513 sets both.
  // Clearing 512 afterwards must take only that bit away.
  ASSERT_EQ(Lua("before = EntGame.GetFlag(GF_READYTOSTART)\n"
                "EntGame.SetFlag(GF_READYTOSTART + GF_DEBUGWAIT)\n"
                "after = EntGame.GetFlag(GF_READYTOSTART)\n"
                "EntGame.ClearFlag(GF_DEBUGWAIT)\n"
                "debug = EntGame.GetFlag(GF_DEBUGWAIT)\n"
                "EntGame.SetStageTimer(42.5)\n"
                "EntGame.EnableCoins(false)\n"),
            "");
  EXPECT_FALSE(Truth("before"));
  EXPECT_TRUE(Truth("after"));
  EXPECT_FALSE(Truth("debug"));
  EXPECT_EQ(rules->GetStageTimer(), 42.5f);
  // Scripts see the game mode itself.
  rules->SetGameMode(GM_VERSUS);
  ASSERT_EQ(Lua("mode = EntGame.GetGameMode()"), "");
  EXPECT_EQ(Number("mode"), GM_VERSUS);
}

// The pointer checks work in two steps. A number or a missing argument fails on its type, while
// STRAY has the right type and fails because no live object has that address. Player indexes run
// from 0 to 3, so 4 and -1 lie just outside.
TEST_F(LuaEntGameTest, BadArgumentsAreScriptErrors) {
  struct {
    const char *source, *error;
  } cases[] = {
      {"EntGame.BindCameraToEntity(5)", "Expecting entity pointer or name."},
      {"EntGame.BindCameraToEntity()", "Expecting entity pointer or name."},
      {"EntGame.BindCameraToEntity(STRAY)", "Bad entity pointer."},
      {"EntGame.GetPlayerState(4)", "Bad player index."},
      {"EntGame.GetPlayerState(-1)", "Bad player index."},
      {"EntGame.SetMenuGameRunning(STRAY)", "Bad entity pointer."},
      {"Sound.Release(STRAY)", "Bad sample pointer."},
      {"Sound.Play(STRAY, 1, 1, 0)", "Bad sample pointer."},
  };
  for (const auto &c : cases)
    EXPECT_NE(Lua(c.source).find(c.error), std::string::npos) << c.source;
}

// A stage script's timer that is no finite number would never run out: the
// script ends at it with an error and the timer keeps its value.
TEST_F(LuaEntGameTest, AStageTimerThatIsNoFiniteNumberIsRefused) {
  // 1e39 is finite as Lua's double but beyond the largest float, about 3.4e38, so it would turn
  // into an infinity when narrowed. The check has to catch that case too.
  for (const char *value : {"0/0", "1/0", "-1/0", "1e39"}) {
    SCOPED_TRACE(value);
    // Each pass starts from a known timer and an empty global, so nothing left by the pass before
    // can satisfy the checks.
    rules->SetStageTimer(30);
    ASSERT_EQ(Lua("after = nil"), "");
    ASSERT_TRUE(TmbWriteFile(data.File("Stage.lua"), std::string("EntGame.SetStageTimer(") + value + ")\nafter = 1\n"));
    // Loading returns 0 even though the script fails while running; the failure shows in the
    // script's error text and in the statements it never reached.
    ASSERT_EQ(rules->LoadStageScript("Stage.lua"), 0);
    EXPECT_EQ(rules->GetStageTimer(), 30.0f);
    EXPECT_EQ(Number("after"), -999) << "the script stopped at the refused value";
  }
  // Run as a plain chunk, the same call shows its message, which names the argument by its
  // position counted from 1.
  EXPECT_NE(Lua("EntGame.SetStageTimer(0/0)").find("Argument 1 is not a finite number."), std::string::npos);
}

// Every float a stage script hands the game through any table is finite:
// a NaN or an infinity stops the script at the call, nothing written or made.
TEST_F(LuaEntGameTest, FloatsThatAreNoFiniteNumbersAreRefusedByEveryTable) {
  // The fixture does not open these tables itself, and the calls below need them beside EntGame
  // and Animal.
  ScriptOpenEntity(manager);
  ScriptOpenSystem(manager);
  ENTANIMAL1 *animal = Animal(0, 100, 0);
  manager->SetGlobalPointer(rules, "GAME");
  manager->SetGlobalPointer(animal, "ANIMAL");
  // The calls cover the different ways a float can get in: a field set by name, a whole position,
  // a vector field, a vector changed through its pointer, an animal's setter, a spawn position and
  // a caption's time.
  const char *calls[] = {
      "Entity.SetFloat(GAME, 'tourneyTimer', 0/0)",
      "Entity.SetPos(ANIMAL, 1/0, 0, 0)",
      "Entity.SetVector3(ANIMAL, 'pos', 0, -1/0, 0)",
      "Vector.Set(Entity.GetVector3(ANIMAL, 'pos'), 0, 0, 0/0)",
      "Animal.SetAiTimer(ANIMAL, 0/0)",
      "EntGame.SpawnAnimalPos(0, 0/0, 0, 0, 2, 0)",
      "EntGame.ShowCaption(1, 'x', 1/0)",
  };
  for (const char *call : calls) {
    ASSERT_TRUE(TmbWriteFile(data.File("Stage.lua"), std::string(call) + "\n"));
    ASSERT_EQ(rules->LoadStageScript("Stage.lua"), 0);
    // The text is read from the stage script itself, as the load reports no failure.
    EXPECT_NE(std::string(rules->GetStageScript()->GetErrorText()).find("is not a finite number."), std::string::npos)
        << call;
  }
  EXPECT_EQ(rules->tourneyTimer, 1800.0f);
  EXPECT_TRUE(std::isfinite(animal->aiTimer));
  // The animal stands at the origin, so the sum must be 0. A NaN or an infinity in any one
  // coordinate would spread into the sum and fail the comparison, so one check covers all three.
  EXPECT_EQ(animal->position.x + animal->position.y + animal->position.z, 0.0f);
  // The one child is the animal made above; the refused spawn added none.
  EXPECT_EQ(last->CountChildren(), 1);
}

TEST_F(LuaEntGameTest, OutOfRangeValuesGiveNothing) {
  // Unlike wrong types, values of the right type that are merely out of range let the script carry
  // on, so this whole chunk must run to its end without an error. Species 34 is the first number
  // past the valid ones.
  ASSERT_EQ(Lua("a = EntGame.SpawnAnimal(99, 'Path')\n"
                "b = EntGame.SpawnAnimal(0, 'Nowhere')\n"
                "c = EntGame.SpawnAnimal2(0, 'Path', 9, 5, 0)\n"
                "d = EntGame.SpawnAnimalPos(-1, 0, 0, 0, 2, 0)\n"
                "e = EntGame.SpawnBirdOnPath(34, 'Path', 0, 0, 0, 0, 0.5)\n"
                "EntGame.LoadAnimal(1000)\n"
                "empty = EntGame.GetString(100000)\n"
                "negative = EntGame.GetString(-5)\n"
                "text = EntGame.GetString(103)\n"
                "Sound.Release(nil)\n"
                "Voice.PlayVox(5000, 1)\n"
                "EntGame.ShowCaption(99999, 'x', 1)\n"
                "unlocked = EntGame.CheckWeaponUnlocks()\n"),
            "");
  // A refused spawn hands back nil, which Pointer turns into null.
  for (const char *name : {"a", "b", "c", "d", "e"})
    EXPECT_EQ(Pointer(name), nullptr) << name;
  // GetString hands the script a pointer to UTF-16 text. An id outside the table gives an empty
  // text and not null, so a caller can read the result without checking it first.
  EXPECT_EQ(std::u16string(static_cast<const char16_t *>(Pointer("empty"))), u"");
  EXPECT_EQ(std::u16string(static_cast<const char16_t *>(Pointer("negative"))), u"");
  EXPECT_EQ(std::u16string(static_cast<const char16_t *>(Pointer("text"))), u"s103");
  EXPECT_FALSE(Truth("unlocked"));
  // Nothing was added to the world by any of the refused spawns.
  EXPECT_EQ(last->CountChildren(), 0);
}

TEST_F(LuaEntGameTest, PlayerStatesProfileRootAndBindings) {
  // Any named entity will do as a target for the bindings; a waypoint under the name Cam stands in
  // for a camera here.
  auto *camera = EntCreate("WaypointGeneric", world);
  ASSERT_NE(camera, nullptr);
  camera->SetName("Cam");
  // The order matters: Cam is bound to camera and input first, and only then does the bind to a
  // name nobody has take place, so its effect on existing bindings can be seen.
  ASSERT_EQ(Lua("p = EntGame.GetPlayerState(3)\n"
                "profile = EntGame.GetProfile()\n"
                "root = EntGame.GetRootEntity()\n"
                "EntGame.BindCameraToEntity('Cam')\n"
                "EntGame.BindInputToEntity('Cam')\n"
                "EntGame.BindPlayerToEntity('Nobody')\n"),
            "");
  EXPECT_EQ(Pointer("p"), rules->GetPlayerState(3));
  EXPECT_EQ(Pointer("profile"), rules->GetProfile());
  EXPECT_EQ(Pointer("root"), root);
  EXPECT_EQ(rules->GetCameraEntity(), camera);
  // A missing name releases the input entity but leaves the camera.
  EXPECT_EQ(rules->GetInputEntity(), nullptr);
  // The waypoint has lost its pad, but the host's keyboard still points at it after the missed
  // bind.
  EXPECT_EQ(static_cast<ENTTYPICAL *>(camera)->GetPad(), -1);
  EXPECT_EQ(host.keyboard, camera);
}

TEST_F(LuaEntGameTest, DustColoursTakeTheFirstArgumentLast) {
  // The dust colours are static and shared by all animals, so they are saved here and put back at
  // the end; otherwise later tests would see the changed values.
  const COLOR4F saved[2] = {ENTANIMAL1::GetDustColors()[0], ENTANIMAL1::GetDustColors()[1]};
  ASSERT_EQ(Lua("EntGame.SetGlobalDustColorInitial(4, 1, 2, 3)\nEntGame.SetGlobalDustColorFinal(0, 5, 6, 7)"), "");
  const COLOR4F *c = ENTANIMAL1::GetDustColors();
  // Scripts pass alpha first, then red, green and blue. The call with 4, 1, 2, 3 therefore gives r
  // 1, g 2, b 3 and a 4.
  EXPECT_EQ(c[0].r, 1.0f);
  EXPECT_EQ(c[0].g, 2.0f);
  EXPECT_EQ(c[0].b, 3.0f);
  EXPECT_EQ(c[0].a, 4.0f);
  EXPECT_EQ(c[1].r, 5.0f);
  EXPECT_EQ(c[1].a, 0.0f);
  ENTANIMAL1::SetDustColors(&saved[0], &saved[1]);
}

TEST_F(LuaEntGameTest, WithoutTheRulesEntityEveryFunctionDoesNothing) {
  // Saving is switched off before the entity goes, and the fixture's pointer is cleared after it,
  // since it would dangle.
  rules->SetSavingEnabled(false);
  rules->DestroyTree();
  rules = nullptr;
  ASSERT_EQ(Lua("EntGame.SetFlag(1)\n"
                "flag = EntGame.GetFlag(1)\n"
                "animal = EntGame.SpawnAnimal(0, 'Path')\n"
                "EntGame.DestroyWorld()\n"
                "EntGame.TourneyPrepare()\n"
                "menu = EntGame.PushMenu('EntNull')\n"
                "mode = EntGame.GetGameMode()\n"),
            "");
  EXPECT_FALSE(Truth("flag"));
  EXPECT_EQ(Pointer("animal"), nullptr);
  EXPECT_EQ(Pointer("menu"), nullptr);
  // Without the rules entity the mode is still a number, cooperative play, where functions that
  // return entities give nil.
  EXPECT_EQ(Number("mode"), GM_COOP);
}

}  // namespace
