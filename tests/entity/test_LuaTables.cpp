// The tables "Game", "System", "Vector" and "CameraFollower" and the
// constants published with the tables, driven by real scripts.
#include <gtest/gtest.h>

#include <cmath>

#include "ScriptTestKit.h"
#include <lua5.1/lua.h>

#include "Src/InputMap.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "entity/EntTypical.h"
#include "entity/LuaVarDb2.h"
#include "entity/VarDb2.h"
#include "entity/ScriptHooks.h"

namespace {

// Stand-ins of the later classes, known to the tables by class name only.
class ENTFAKEFOLLOWER : public ENTLUAPROBE {
public:
  static ENTCLASSSTATICS statics;
  // The class info is the one inherited from ENTLUAPROBE; only the statics, and with them the
  // class name, are new.
  ENT_CLASS_SLOTS(classInfo, statics)
};
// This string is the name under which EntCreate makes the class once its procedure is registered.
ENTCLASSSTATICS ENTFAKEFOLLOWER::statics("CameraFollower");

// Derives from ENTTYPICAL, whose GetPad lets the test read back the bound pad.
class ENTFAKESHOOTER : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }
};
// Links to the info of ENTTYPICAL, so the base has to be the same class that the C++ declaration
// names.
const EntClassInfo ENTFAKESHOOTER::classInfo("ENTFAKESHOOTER", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTFAKESHOOTER::statics("ShooterPlayer");

// Forwards to the common procedure with the two things that belong to this class: its statics and
// the function that makes an object. The address of this procedure is what gets registered.
intptr_t EcFakeFollower(EntNode *node, int kind, int a, void *p, int b) {
  return EntClassProcCommon(&ENTFAKEFOLLOWER::statics, EntMake<ENTFAKEFOLLOWER>, node, kind, a, p, b);
}

// The statics and the factory must name the same class, or objects of one class would be made
// under the name of another.
intptr_t EcFakeShooter(EntNode *node, int kind, int a, void *p, int b) {
  return EntClassProcCommon(&ENTFAKESHOOTER::statics, EntMake<ENTFAKESHOOTER>, node, kind, a, p, b);
}

// One call of the camera hook. The camera is kept by name, as a copy, so a record can be read
// without the entity.
struct OffsetCall {
  std::string camera;
  int axis;
  // The angle as the hook receives it, after the table has turned the script's degrees into
  // radians.
  float radians;
  float smoothTime;
};
// At namespace scope because the hooks that fill it and gDebugText are lambdas without captures.
std::vector<OffsetCall> gOffsets;
std::string gDebugText;

class LuaTablesTest : public ScriptTest {
protected:
  // The classes are registered before a test can create entities of them. A failed assertion here
  // makes GoogleTest skip the test body. The two recorders outlive a test, so they are emptied
  // here.
  void SetUp() override {
    ScriptTest::SetUp();
    ASSERT_EQ(EntCreateClass(EcFakeFollower, nullptr, 0), 0);
    ASSERT_EQ(EntCreateClass(EcFakeShooter, nullptr, 0), 0);
    probe = Probe("probe", root);
    SetPointer("probe", probe);
    gOffsets.clear();
    gDebugText.clear();
    // Records the call instead of turning a camera, so the tests see exactly what the table passes
    // on.
    gScriptHooks.setCameraOffset = [](ENTBASE *camera, int axis, float radians, float smoothTime) {
      gOffsets.push_back({camera->GetName(), axis, radians, smoothTime});
    };
  }
  // Some tests point the debug output at gDebugText. Sending it back to gEntTestDebug before the
  // base tear-down lets later text land there again.
  void TearDown() override {
    gScriptHooks = SCRIPTHOOKS{};
    SlSetDebugOutputHook([](const char *text) { gEntTestDebug += text; });
    ScriptTest::TearDown();
  }

  ENTLUAPROBE *probe = nullptr;
};

TEST_F(LuaTablesTest, VectorsReadAndWriteTheEntitysProperty) {
  // The vector v is the address of the probe's own field, so Set shows up in the C++ object
  // without a second call on the entity.
  Run("v = Entity.GetVector3(probe, 'target') Vector.Set(v, 1, 2, 3) "
      "x, y, z = Vector.GetX(v), Vector.GetY(v), Vector.GetZ(v)");
  EXPECT_EQ(Boxes(), "");
  EXPECT_EQ(Number("y"), 2);
  EXPECT_EQ(Number("x") + Number("z"), 4);
  EXPECT_EQ(probe->target.x, 1.0f);
  EXPECT_EQ(probe->target.y, 2.0f);
  EXPECT_EQ(probe->target.z, 3.0f);
}

TEST_F(LuaTablesTest, ForeignOrStaleVectorsRaiseLuaErrors) {
  ENTBASE *gone = Probe("gone", root);
  SetPointer("gone", gone);
  Run("stale = Entity.GetVector3(gone, 'target')");
  // The address must really have been handed out while the entity lived; otherwise the stale case
  // below would only repeat the null case.
  ASSERT_NE(Pointer("stale"), nullptr);
  gone->DestroyTree();
  float loose[3] = {};
  SetPointer("loose", loose);
  // Covers null and nil, an entity, plain memory never handed out, a vector whose entity is gone,
  // and a class procedure. Reading is refused just as writing is.
  for (const char *call : {"Vector.GetX(NULLENT)", "Vector.GetY(nil)", "Vector.Set(probe, 1, 2, 3)",
                           "Vector.GetZ(loose)", "Vector.Set(stale, 1, 2, 3)", "Vector.GetX(EcLuaProbe)"}) {
    gScriptBoxes.clear();
    Run(std::string(call) + " reached = 1");
    EXPECT_NE(Boxes().find("Bad vector pointer."), std::string::npos) << call;
    EXPECT_TRUE(IsNil("reached")) << call;
  }
  EXPECT_EQ(loose[0], 0.0f);
}

// The addresses handed out go with the scripts' state: a state opened
// later takes none of them, though the entity and its property are there.
TEST_F(LuaTablesTest, VectorsGoWithTheScriptsState) {
  Run("v = Entity.GetVector3(probe, 'target')");
  void *handedOut = Pointer("v");
  ASSERT_NE(handedOut, nullptr);
  // Closing the scripts drops their globals along with the state, so the saved address has to be
  // put into the new state by hand.
  ScriptMgrDestroy();
  OpenScripts();
  SetPointer("v", handedOut);
  Run("Vector.Set(v, 1, 2, 3) reached = 1");
  EXPECT_NE(Boxes().find("Bad vector pointer."), std::string::npos);
  EXPECT_TRUE(IsNil("reached"));
  // The entity is alive and the address is still that of its field, yet the refused call wrote
  // nothing.
  EXPECT_EQ(probe->target.x, 0.0f);
}

TEST_F(LuaTablesTest, CameraFollowerOffsetsInRadians) {
  ENTBASE *camera = EntCreate("CameraFollower", root);
  camera->SetName("cam");
  SetPointer("cam", camera);
  // Yaw changes its sign on the way to the hook while pitch and roll keep theirs: 90 degrees of
  // yaw arrive as about -1.5708, 90 of pitch as about +1.5708.
  Run("CameraFollower.SetYawOffset(cam, 90, 0.5) CameraFollower.SetPitchOffset(cam, 90, 1) "
      "CameraFollower.SetRollOffset(cam, -45, 2)");
  EXPECT_EQ(Boxes(), "");
  ASSERT_EQ(gOffsets.size(), 3u);
  EXPECT_EQ(gOffsets[0].axis, SCRIPT_AXIS_YAW);
  EXPECT_NEAR(gOffsets[0].radians, -1.5708f, 1e-3f);
  EXPECT_EQ(gOffsets[0].smoothTime, 0.5f);
  EXPECT_EQ(gOffsets[1].axis, SCRIPT_AXIS_PITCH);
  EXPECT_NEAR(gOffsets[1].radians, 1.5708f, 1e-3f);
  EXPECT_EQ(gOffsets[2].axis, SCRIPT_AXIS_ROLL);
  // Holds the conversion to the factor 0.017453: 45 * 0.017453 = 0.785385. The exact value,
  // 0.785398, would miss by 1.3e-5 and fail the tolerance of 1e-5.
  EXPECT_NEAR(gOffsets[2].radians, -0.785385f, 1e-5f);
  EXPECT_EQ(gOffsets[2].camera, "cam");
  Run("CameraFollower.SetRollOffset(probe, 1, 1) reached = 1");
  EXPECT_NE(Boxes().find("Entity is not a follower camera."), std::string::npos);
  EXPECT_TRUE(IsNil("reached"));
  // The refused camera never reached the hook, so the count stays at the three calls from before.
  EXPECT_EQ(gOffsets.size(), 3u);
}

TEST_F(LuaTablesTest, GamepadsBindOnlyToShooterPlayers) {
  auto *shooter = static_cast<ENTTYPICAL *>(EntCreate("ShooterPlayer", root));
  ASSERT_NE(shooter, nullptr);
  // A pad of -1 means none is bound yet, so the 2 below can only come from the script.
  EXPECT_EQ(shooter->GetPad(), -1);
  SetPointer("shooter", shooter);
  // The fraction is dropped and not rounded: 2.8 binds pad 2.
  Run("Entity.BindGamepad(shooter, 2.8)");
  EXPECT_EQ(Boxes(), "");
  EXPECT_EQ(shooter->GetPad(), 2);
}

TEST_F(LuaTablesTest, GameReachesTheGameObject) {
  INPUTMAP map;
  game.map = &map;
  game.developer = true;
  // Before the tree exists the root comes back as a null userdata, equal to NULLENT but not to
  // nil. An unknown key name is passed over without a box. The four backslashes become two in the
  // Lua source and one in the string.
  Run("before = Game.GetRootEntity() isNull = before == NULLENT isNil = before == nil "
      "Game.CreateEntityTree() r = Game.GetRootEntity() v = Game.GetViewportEntity() "
      "w = Game.GetWorldEntity() m = Game.GetMenuEntity() path = Game.GetDataPath() "
      "Game.SetKeyboardEnt(probe) Game.LoadEntitiesIni('Maps\\\\Stage1-1.ini') "
      "Game.BindKey('A', GFN_FIRE) Game.BindShiftKey('A', GFN_ZOOM) Game.BindCtrlKey('A', GFN_PAUSE) "
      "Game.BindAltKey('A', GFN_RELOAD) Game.BindKey('NoSuchKey', GFN_FIRE) "
      "selfLaunched = Game.IsSelfLaunched() developer = Game.IsDeveloper() Game.Shutdown()");
  EXPECT_EQ(Boxes(), "");
  EXPECT_TRUE(Bool("isNull"));
  EXPECT_FALSE(Bool("isNil"));
  EXPECT_TRUE(Bool("selfLaunched"));
  EXPECT_TRUE(Bool("developer"));
  for (const char *global : {"r", "v", "w", "m"})
    EXPECT_EQ(Pointer(global), root) << global;
  EXPECT_EQ(Text("path"), "/game/Data/");
  EXPECT_EQ(game.keyboard, probe);
  EXPECT_EQ(game.loaded, "Maps\\Stage1-1.ini");
  int device = 0, scan = 0;
  // The scan code is looked up and not written out, so the checks below hold wherever the key sits
  // in the table.
  ASSERT_EQ(INPUTMAP::FindKeyName("A", &device, &scan), 0);
  // The first index picks the modifier: 0 for none, 1 for shift, 2 for ctrl and 3 for alt. One key
  // thus holds four bindings side by side.
  EXPECT_EQ(map.keys[0][scan], GFN_FIRE);
  EXPECT_EQ(map.keys[1][scan], GFN_ZOOM);
  EXPECT_EQ(map.keys[2][scan], GFN_PAUSE);
  EXPECT_EQ(map.keys[3][scan], GFN_RELOAD);
  // Shutdown only raises a flag on the game object; the scripts stay open, as the next run shows.
  EXPECT_TRUE(game.quit);
  Run("Game.SetKeyboardEnt(NULLENT)");
  EXPECT_EQ(game.keyboard, nullptr);
}

TEST_F(LuaTablesTest, GameWithoutAGameObjectDoesNothing) {
  // Opens the table again with no game behind it. Its functions must still be callable: the
  // getters checked below answer null, an empty path or false.
  ScriptOpenGame(manager, nullptr);
  Run("Game.Shutdown() Game.CreateEntityTree() r = Game.GetRootEntity() path = Game.GetDataPath() "
      "Game.BindKey('A', 1) s = Game.IsSelfLaunched() d = Game.IsDeveloper() Game.LoadEntitiesIni('x') "
      "after = 1");
  EXPECT_EQ(Boxes(), "");
  EXPECT_FALSE(Bool("d"));
  EXPECT_EQ(Number("after"), 1);
  EXPECT_EQ(Pointer("r"), nullptr);
  EXPECT_EQ(Text("path"), "");
  // The fixture's game object still exists but is no longer connected, so Game.Shutdown did not
  // touch it.
  EXPECT_FALSE(game.quit);
}

TEST_F(LuaTablesTest, AssertShowsItsBoxOnlyForNil) {
  // Only an explicit nil triggers the assertion. False and 0 pass, and so does a call with no
  // argument at all, which Lua tells apart from nil.
  Run("System.Assert(false, 'f') System.Assert(0) System.Assert(probe) System.Assert() after = 1");
  EXPECT_EQ(Boxes(), "");
  // A triggered assertion does not stop the script: the second one still shows its box and after2
  // is set.
  SCRIPT *script = Run("System.Assert(nil) System.Assert(nil, 'Lion missing') after2 = 1");
  ASSERT_EQ(gScriptBoxes.size(), 2u);
  EXPECT_EQ(gScriptBoxes[0].caption, "Script Error");
  EXPECT_EQ(gScriptBoxes[0].text,
            "C Reports:\nLUA Assert Triggered\n\nLua reports:\nNo error message specified.");
  EXPECT_EQ(gScriptBoxes[1].text, "C Reports:\nLUA Assert Triggered\n\nLua reports:\nLion missing");
  EXPECT_EQ(Number("after2"), 1);
  // The script keeps the message of the last assertion, not of the first.
  EXPECT_STREQ(script->GetErrorText(), "Lion missing");
}

TEST_F(LuaTablesTest, DoFileRunsThroughTheFileLayerAndReportsItsOwnErrors) {
  ASSERT_TRUE(TmbWriteFile(dir.File("Sub/Inc.lua"), "included = (included or 0) + 1"));
  ASSERT_TRUE(TmbWriteFile(dir.File("Sub/Broken.lua"), "x = = 2"));
  ASSERT_TRUE(TmbWriteFile(dir.File("Sub/Fails.lua"), "error('inner failure')"));
  // Waiting means yielding, which Lua 5.1 cannot do across the C call of DoFile. The file
  // therefore fails at its first statement and waited stays nil.
  ASSERT_TRUE(TmbWriteFile(dir.File("Sub/Waits.lua"), "Script.WaitFrame(1) waited = 1"));
  std::string base = dir.Path();
  lua_State *L = manager->GetState();
  lua_pushstring(L, base.c_str());
  // As a global, the folder needs no escaping inside the Lua source.
  lua_setglobal(L, "base");
  // Other case and backslashes lead to the same file, and it runs again at each call, so included
  // ends at 2. The order of the failing calls is the order of the boxes checked below.
  Run("System.DoFile(base .. 'Sub/Inc.lua') System.DoFile(base .. 'SUB\\\\inc.LUA') "
      "System.DoFile(base .. 'Sub/Missing.lua') System.DoFile(base .. 'Sub/Broken.lua') "
      "System.DoFile(base .. 'Sub/Fails.lua') System.DoFile(base .. 'Sub/Waits.lua') "
      "System.DoFile(nil) Script.WaitFrame(1) after = 1");
  EXPECT_EQ(Number("included"), 2);
  // Five failures: the missing file, the syntax error, the runtime error, the wait and the nil
  // name. They all share one caption, even where the file had loaded and failed only while
  // running.
  ASSERT_EQ(gScriptBoxes.size(), 5u) << Boxes();
  for (const CapturedBox &box : gScriptBoxes)
    EXPECT_EQ(box.caption, "LuaScript Compile/Load Error");
  EXPECT_EQ(gScriptBoxes[0].text, base + "Sub/Missing.lua");
  EXPECT_NE(gScriptBoxes[1].text.find("Broken.lua"), std::string::npos);
  EXPECT_NE(gScriptBoxes[2].text.find("inner failure"), std::string::npos);
  EXPECT_NE(gScriptBoxes[3].text.find("yield"), std::string::npos);
  EXPECT_TRUE(IsNil("waited"));
  // Gives the calling script the frame it waits for. The wait that failed inside the file does not
  // keep the script from waiting itself.
  Step();
  EXPECT_EQ(Number("after"), 1) << "the calling script went on";
}

// A script reaches files inside the data folder only: DoFile, the world
// loader and a class's folder refuse absolute paths elsewhere and ".."
// parts, however spelled, and the calling script goes on.
TEST_F(LuaTablesTest, ScriptsNameNoFileOutsideTheDataFolder) {
  TmbTempDir outside;
  ASSERT_TRUE(TmbWriteFile(outside.File("Evil.lua"), "evil = 1"));
  ASSERT_TRUE(TmbWriteFile(dir.File("Good.lua"), "good = (good or 0) + 1"));
  ASSERT_TRUE(TmbWriteFile(dir.File("x/Keep.txt"), ""));  // so that "x/.." leads somewhere
  // Takes the last folder name from a path that ends in a slash. For "/tmp/abc/" the search starts
  // at the "c" and finds the slash before "abc", so up becomes "..\abc/". It leads to the other
  // folder as long as both lie in the same parent.
  const std::string up = "..\\" + outside.Path().substr(outside.Path().rfind('/', outside.Path().size() - 2) + 1);
  lua_State *L = manager->GetState();
  // The three spellings are an absolute path elsewhere, a relative climb, and a path that begins
  // inside the data folder and climbs out by way of x.
  for (const std::string &name : {outside.File("Evil.lua"), up + "Evil.lua", dir.Path() + "x/../" + up + "Evil.lua"}) {
    lua_pushstring(L, name.c_str());
    lua_setglobal(L, "evilPath");
    gScriptBoxes.clear();
    game.loaded.clear();
    // The good file follows the refused one in the same script and is named relative to the data
    // folder, so it also shows that such names still work.
    Run("System.DoFile(evilPath) System.DoFile('Good.lua') Game.LoadEntitiesIni(evilPath) after = 1");
    EXPECT_TRUE(IsNil("evil")) << name;
    // One box for two refusals: DoFile reports, while LoadEntitiesIni refuses silently and can be
    // told only by game.loaded staying empty.
    ASSERT_EQ(gScriptBoxes.size(), 1u) << name;
    EXPECT_EQ(gScriptBoxes[0].caption, "LuaScript Compile/Load Error");
    EXPECT_EQ(gScriptBoxes[0].text, name + ": not a file inside the data folder");
    EXPECT_EQ(game.loaded, "") << name;
    EXPECT_EQ(Number("after"), 1) << name;
    // Here the refusal is a Lua error and ends the script, unlike the two calls above.
    Run("Entity.CreateClass(EcLuaProbe, evilPath, 0) reached = 1");
    EXPECT_TRUE(IsNil("reached")) << name;
    EXPECT_NE(Boxes().find("Class data path outside the data folder"), std::string::npos) << name << Boxes();
  }
  // Once for each of the three spellings.
  EXPECT_EQ(Number("good"), 3);
}

TEST_F(LuaTablesTest, DebugOutputAndBeep) {
  SlSetDebugOutputHook([](const char *text) { gDebugText += text; });
  // For the beeps the test asks only that the script gets past them.
  Run("System.OutputDebugString('hello\\n') System.ConsoleBeep(440.7, 0) Script.Beep(0, 0) after = 1");
  EXPECT_EQ(gDebugText, "hello\n");
  EXPECT_EQ(Number("after"), 1);
}

// A script's debug text is a line of the debug log: with the log off, as a
// normal start leaves it, nothing reaches the debugger output (the console).
TEST_F(LuaTablesTest, DebugTextIsSilentWhileTheDebugLogIsOff) {
  SlSetDebugOutputHook([](const char *text) { gDebugText += text; });
  // Level 0 switches the log off, and -1, with all bits set, switches it on again. Text written in
  // between is dropped and not held back, so only the second line arrives.
  SlLogSetLevels(0);
  Run("System.OutputDebugString('quiet\\n')");
  SlLogSetLevels(-1);
  Run("System.OutputDebugString('heard\\n')");
  EXPECT_EQ(gDebugText, "heard\n");
}

// The value is a double because Lua 5.1 numbers are doubles. Integers of this size are held
// exactly, so comparing for equality is sound.
struct ConstCase {
  const char *name;
  double value;
};

void PrintTo(const ConstCase &c, std::ostream *os) { *os << c.name; }

class LuaConstTest : public LuaTablesTest, public ::testing::WithParamInterface<ConstCase> {};

TEST_P(LuaConstTest, HasItsValue) { EXPECT_EQ(Number(GetParam().name), GetParam().value); }

// An entity flag and a class flag of like name need not agree: EF_PICKUPABLE is 4, ECF_PICKUPABLE
// is 0x20000000. Nor can a script number be added to a base: GFN_RUNSCRIPT0 + 19 is 1273, while
// GFN_RUNSCRIPT19 is 1292. The function at the end names each test after its constant, so a
// constant may be listed only once.
INSTANTIATE_TEST_SUITE_P(
    Globals, LuaConstTest,
    ::testing::Values(ConstCase{"EF_PASSABLE", 256}, ConstCase{"EF_HASINFO", 0x40000000},
                      ConstCase{"EF_DRIVABLE", 0x10000000}, ConstCase{"EF_PICKUPABLE", 4},
                      ConstCase{"ECF_NONE", 0}, ConstCase{"ECF_SELECTABLE", 1}, ConstCase{"ECF_DRAW", 2},
                      ConstCase{"ECF_DRAWDEV", 4}, ConstCase{"ECF_MOVE", 8},
                      ConstCase{"ECF_DRAWOVERLAY", 16}, ConstCase{"ECF_DRIVABLE", 0x10000000},
                      ConstCase{"ECF_PICKUPABLE", 0x20000000}, ConstCase{"ECF_HASINFO", 0x40000000},
                      ConstCase{"ECF_ALL", -1}, ConstCase{"FALSE", 0}, ConstCase{"TRUE", 1},
                      ConstCase{"GFN_NULL", 1000}, ConstCase{"GFN_WIREFRAME", 1023},
                      ConstCase{"GFN_RUNSCRIPT0", 1254}, ConstCase{"GFN_RUNSCRIPT1", 1256},
                      ConstCase{"GFN_RUNSCRIPT19", 1292}, ConstCase{"GFN_TIMEX1d5", 1202},
                      ConstCase{"GFN_TIMEDIV20", 1340}, ConstCase{"GFN_HUNTERVISION", 1359},
                      ConstCase{"GFN_RELOAD", 1371}, ConstCase{"SL_MENUSELECT", 48},
                      ConstCase{"GE_WORLDLOADED", 28}, ConstCase{"TMB1_READYTOSTART", 44},
                      ConstCase{"TMB1_START", 45}),
    [](const ::testing::TestParamInfo<ConstCase> &info) { return std::string(info.param.name); });

TEST_F(LuaTablesTest, NinetyTwoGameFunctionGlobalsAndANullEntity) {
  // The type test comes first because k:sub would fail on a key that is not a string. A new or
  // dropped constant with this prefix changes the count.
  Run("n = 0 for k in pairs(_G) do if type(k) == 'string' and k:sub(1, 4) == 'GFN_' "
      "then n = n + 1 end end nullIsNil = NULLENT == nil kind = type(NULLENT)");
  EXPECT_EQ(Number("n"), 92);
  EXPECT_EQ(Text("kind"), "userdata");
  EXPECT_EQ(Pointer("NULLENT"), nullptr);
  // Since NULLENT is not nil, it counts as true in a Lua condition; a script has to compare with
  // NULLENT to notice a null entity.
  EXPECT_FALSE(Bool("nullIsNil"));
}

// The unregistered table, registered here: every operation on the object
// its table describes, the field address usable by "Vector".
TEST_F(LuaTablesTest, VarDb2TableWorksOnTheObjectItDescribes) {
  ScriptOpenVarDb2(manager);
  SetPointer("db", probe->GetVarDb());
  // Vector.Set runs after SetVector3 and overwrites 1, 2, 3 with 4, 5, 6 through the field's
  // address. Calls with a nil table do nothing and answer nil, while an unknown vector name shows
  // a box.
  Run("VarDb2.SetString(db, probe, 'label', 'hi') VarDb2.SetFloat(db, probe, 'speed', 2.5) "
      "VarDb2.SetInt(db, probe, 'count', 7) VarDb2.SetBool(db, probe, 'alive', 1) "
      "VarDb2.SetColor3(db, probe, 'tint', 0.5, 0.25, 1) VarDb2.SetVector3(db, probe, 'target', 1, 2, 3) "
      "VarDb2.SetVoid(db, probe, 'user', probe) VarDb2.Command(db, probe, 'poke') "
      "alive, speed = VarDb2.GetBool(db, probe, 'alive'), VarDb2.GetFloat(db, probe, 'speed') "
      "missing = VarDb2.GetFloat(db, probe, 'nothing') "
      "v = VarDb2.GetVector3(db, probe, 'target') Vector.Set(v, 4, 5, 6) "
      "none = VarDb2.GetFloat(nil, probe, 'speed') VarDb2.SetInt(nil, probe, 'count', 9) "
      "VarDb2.SetVector3(db, probe, 'nothing', 1, 2, 3)");
  EXPECT_EQ(Boxes().find("Variable [nothing] not found!") != std::string::npos, true) << Boxes();
  EXPECT_STREQ(probe->label, "hi");
  // Still 7: the later SetInt with a nil table and the value 9 had no effect.
  EXPECT_EQ(probe->count, 7);
  EXPECT_TRUE(probe->alive);
  EXPECT_EQ(probe->tint[1], 0.25f);
  EXPECT_EQ(probe->user, probe);
  EXPECT_EQ(probe->pokes, 1);
  // GetBool answers a number in this table, where Entity.GetBool answers a Lua boolean.
  EXPECT_EQ(Number("alive"), 1);
  EXPECT_EQ(Number("speed"), 2.5);
  EXPECT_TRUE(IsNil("missing"));
  EXPECT_TRUE(IsNil("none"));
  EXPECT_EQ(probe->target.x, 4.0f);
  EXPECT_EQ(probe->target.z, 6.0f);
}

// Addresses from scripts are checked: a table must be registered and the
// object a live entity of that table, or the call stops with a Lua error.
TEST_F(LuaTablesTest, VarDb2RefusesForeignTablesAndObjects) {
  ScriptOpenVarDb2(manager);
  VARDB2 named;
  // Having a name is what lets FindVarDb find the table, and it then passes the table check in the
  // cases below.
  named.SetName("VarDb2Test");
  // A live entity, but not one described by the probe's table.
  ENTBASE *plain = Make("plain", root);
  int loose[64] = {};
  SetPointer("db", probe->GetVarDb());
  SetPointer("plain", plain);
  SetPointer("loose", loose);
  Run("found = VarDb2.FindVarDb('VarDb2Test') unknown = VarDb2.FindVarDb('NoSuchTable')");
  EXPECT_EQ(Pointer("found"), &named);
  EXPECT_TRUE(IsNil("unknown"));
  // The cases go through the arguments in turn: an unknown table, an object that is no entity, a
  // live entity of another table, a known table that is not the probe's, and a value that is no
  // entity.
  struct Case {
    const char *call, *error;
  } cases[] = {
      {"VarDb2.SetInt(loose, probe, 'count', 5)", "Bad property table pointer."},
      {"VarDb2.SetInt(db, loose, 'count', 5)", "Bad object pointer."},
      {"VarDb2.SetInt(db, plain, 'count', 5)", "Bad object pointer."},
      {"VarDb2.GetFloat(found, probe, 'speed')", "Bad object pointer."},
      {"VarDb2.SetVoid(db, probe, 'user', loose)", "Bad entity pointer."},
  };
  for (const Case &c : cases) {
    gScriptBoxes.clear();
    Run(std::string(c.call) + " reached = 1");
    EXPECT_NE(Boxes().find(c.error), std::string::npos) << c.call << ": " << Boxes();
    EXPECT_TRUE(IsNil("reached")) << c.call;
  }
  // No refused call wrote anything, neither into the plain memory nor into the probe.
  EXPECT_EQ(loose[0], 0);
  EXPECT_EQ(probe->count, 0);
  EXPECT_EQ(probe->user, nullptr);
}

}  // namespace
