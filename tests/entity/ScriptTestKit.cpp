/*
 * Builds the world a script test runs in and lets the test look into it. SetUp lays the script
 * side over the entity tree of EntTreeTest: message boxes land in gScriptBoxes, the probe class is
 * registered and OpenScripts fills the manager with the engine tables. Run writes a source to a
 * file in the scratch folder and loads it, Step drives the manager frame by frame, and Number,
 * Text and their siblings then read globals from the manager's Lua state. Probe entities log the
 * calls they receive under their own name.
 */
#include "ScriptTestKit.h"

#include <lua5.1/lua.h>

#include "Src/SlDataFolder.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "entity/EntLive.h"
#include "entity/LuaCameraFollower.h"
#include "entity/LuaEntity.h"
#include "entity/LuaSystem.h"

// Global because the message box hook is a lambda without captures and cannot reach the fixture;
// SetUp empties it for each test.
std::vector<CapturedBox> gScriptBoxes;

const EntClassInfo ENTLUAPROBE::classInfo("ENTLUAPROBE", &ENTBASE::classInfo);
ENTCLASSSTATICS ENTLUAPROBE::statics("LuaProbe");

void ENTLUAPROBE::Note(const std::string &call) {
  // The name is read at the time of the call: a probe named "a" logs "a:start", and a call before
  // SetName goes under the earlier name.
  gEntTestLog.push_back(std::string(name) + ":" + call);
}
int ENTLUAPROBE::Start() {
  Note("start");
  // Swapping with an empty vector gives the old block back before the next one is asked for;
  // clear() would keep the capacity.
  std::vector<char>().swap(held);
  // A count of 3 asks for 3 << 10 = 3072 bytes. For zero or less the test stops before SlMemAsk,
  // so a negative count is never turned into a huge size_t.
  holds = count > 0 && SlMemAsk(size_t(count) << 10);
  if (holds)
    held.resize(size_t(count) << 10);
  return 1;
}
int ENTLUAPROBE::Shutdown() {
  Note("shutdown");
  return 1;
}
int ENTLUAPROBE::GameEvent(int id, GAMEEVENT *e) {
  // Starts out as the address 1, so an event delivered with null can be told from no event at all.
  lastEvent = e;
  Note("event" + std::to_string(id));
  return 1;
}
int ENTLUAPROBE::GiveEntity(ENTBASE *entity) {
  Note(std::string("give:") + entity->GetName());
  return 1;
}
int ENTLUAPROBE::AttachToPlatform(ENTBASE *platform) {
  Note(std::string("attach:") + platform->GetName());
  return 1;
}
void ENTLUAPROBE::SetLocalPlayer(int player) { Note("player" + std::to_string(player)); }

static int LuaProbePoke(void *obj) {
  static_cast<ENTLUAPROBE *>(obj)->pokes++;
  return 0;
}

intptr_t EcLuaProbe(EntNode *node, int kind, int a, void *p, int b) {
  ENTCLASSSTATICS &s = ENTLUAPROBE::statics;
  // The statics outlive each test's registration, so the table is still filled when the next SetUp
  // registers the class; this check keeps the keys from being added twice.
  if (kind == ECM_DECLARE && !s.varDb.GetFirstVar()) {
    s.varDb.AddInt("count", VAR2_OFFSET(ENTLUAPROBE, count), 0, 0);
    s.varDb.AddFloat("speed", VAR2_OFFSET(ENTLUAPROBE, speed), 0, 0);
    s.varDb.AddBool("alive", VAR2_OFFSET(ENTLUAPROBE, alive), false, 0);
    s.varDb.AddString("label", VAR2_OFFSET(ENTLUAPROBE, label), 16, 0);
    s.varDb.AddVector3("target", VAR2_OFFSET(ENTLUAPROBE, target), 0);
    s.varDb.AddColor3("tint", VAR2_OFFSET(ENTLUAPROBE, tint), 0);
    s.varDb.AddVoid("user", VAR2_OFFSET(ENTLUAPROBE, user), nullptr, 0);
    s.varDb.AddCommand("poke", LuaProbePoke, 0);
    // Describes the class statics rather than an entity, so the offset is taken within
    // ENTCLASSSTATICS.
    s.classDb.AddInt("flags", VAR2_OFFSET(ENTCLASSSTATICS, classFlags), 31, 0);
  }
  return EntClassProcCommon(&s, EntMake<ENTLUAPROBE>, node, kind, a, p, b);
}

void ScriptTest::SetUp() {
  EntTreeTest::SetUp();
  gScriptBoxes.clear();
  SlLogSetLevels(-1);
  // The hook passes the text first, while CapturedBox holds the caption first.
  SlSetMessageBoxHook([](const char *text, const char *caption) {
    gScriptBoxes.push_back({caption, text});
  });
  // Shared by the whole process, so a change made by an earlier test is undone here.
  ENTLUAPROBE::statics.classFlags = 31;
  SlDataSetFolder(dir.Path().c_str());  // what scripts may name lies in the scratch folder
  ASSERT_EQ(EntCreateClass(EcLuaProbe, nullptr, 0), 0);
  // FAKEGAME still answers null for its entities until CreateEntityTree has been called.
  game.root = root;
  OpenScripts();
}

void ScriptTest::OpenScripts() {
  manager = ScriptMgrGet();
  ASSERT_NE(manager, nullptr);
  ScriptOpenEntity(manager);
  ScriptOpenSystem(manager);
  ScriptOpenGame(manager, &game);
  ScriptOpenCameraFollower();
  ScriptPublishClass(manager, EcLuaProbe, "EcLuaProbe");
}

void ScriptTest::TearDown() {
  // The manager goes first, while the tree, the data folder and the box hook are still in place.
  ScriptMgrDestroy();
  SlDataSetFolder(nullptr);
  SlSetMessageBoxHook(nullptr);
  EntTreeTest::TearDown();
}

SCRIPT *ScriptTest::Run(const std::string &source, bool autoDelete, const std::string &name) {
  std::string path = dir.File(name);
  EXPECT_TRUE(TmbWriteFile(path, source));
  SCRIPT *script = ScriptNew();
  EXPECT_NE(script, nullptr);
  if (!script)
    return nullptr;
  script->SetAutoDelete(autoDelete);
  script->LoadFile(path.c_str());
  return script;
}

void ScriptTest::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i)
    manager->Update(dt);
}

// One global of the shared table, read by read with the value on top.
template <class T, class READ>
static T ScriptGlobal(SCRIPTMGR *manager, const char *global, READ read) {
  lua_State *L = manager->GetState();
  lua_getglobal(L, global);
  // Copied before the pop: a string from lua_tostring is sure to stay valid only while its value
  // is on the stack.
  T value = read(L);
  lua_pop(L, 1);
  return value;
}

double ScriptTest::Number(const char *global) {
  // Gives 0 for nil and for whatever does not convert to a number; IsNil tells a missing global
  // from a real 0.
  return ScriptGlobal<double>(manager, global, [](lua_State *L) { return lua_tonumber(L, -1); });
}

std::string ScriptTest::Text(const char *global) {
  return ScriptGlobal<std::string>(manager, global, [](lua_State *L) {
    // Null for tables, booleans and functions too, so "(nil)" does not prove the global is nil. A
    // number comes back as its text.
    const char *text = lua_tostring(L, -1);
    return std::string(text ? text : "(nil)");
  });
}

void *ScriptTest::Pointer(const char *global) {
  return ScriptGlobal<void *>(manager, global, [](lua_State *L) { return lua_touserdata(L, -1); });
}

bool ScriptTest::IsNil(const char *global) {
  return ScriptGlobal<bool>(manager, global, [](lua_State *L) { return lua_isnil(L, -1); });
}

bool ScriptTest::Bool(const char *global) {
  // In Lua only nil and false are false; 0 and the empty string count as true.
  return ScriptGlobal<bool>(manager, global, [](lua_State *L) { return lua_toboolean(L, -1) != 0; });
}

std::string ScriptTest::Boxes() const {
  std::string all;
  for (const CapturedBox &box : gScriptBoxes)
    all += (all.empty() ? "" : "\n") + box.caption + "|" + box.text;
  return all;
}

ENTLUAPROBE *ScriptTest::Probe(const char *name, ENTBASE *parent) {
  ENTBASE *e = EntCreate("LuaProbe", parent);
  EXPECT_NE(e, nullptr);
  if (e)
    e->SetName(name);
  return static_cast<ENTLUAPROBE *>(e);
}
