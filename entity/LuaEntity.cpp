/*
 * Binds Lua calls to entity methods. A call enters through LuaTreeCharged, which runs the binding
 * under ScriptGuardCall and then charges the script's run for the tree nodes stepped over. Inside,
 * ScriptArgEntity turns a handle into a live entity or null; many bindings pass quietly over null,
 * while others report it or raise an error. Class procedures take their own path:
 * ScriptPublishClass records them and CreateClass accepts no others. The hooks, the set of
 * procedures and the step counter are shared by the whole process.
 */
#include "entity/LuaEntity.h"

#include <set>
#include <string>

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include "Src/SlDataFolder.h"
#include "entity/EntBase.h"
#include "entity/EntClass.h"
#include "entity/EntClassModule.h"
#include "entity/EntLive.h"
#include "entity/EntStray.h"
#include "entity/EntTree.h"
#include "entity/EntTypical.h"
#include "entity/LuaConst.h"
#include "entity/LuaVector.h"
#include "entity/ScriptGuard.h"
#include "entity/ScriptHooks.h"
#include "entity/ScriptLimits.h"
#include "entity/ScriptMemory.h"
#include "entity/ScriptMgr.h"
#include "entity/VarDb2.h"

// Starts with every hook null, so a binding must test a hook before calling it, as LuaEntSetFont
// does.
SCRIPTHOOKS gScriptHooks = {};

// lua_touserdata answers null for numbers and strings too, so an argument of the wrong type reads
// as no entity. luaL_error does not return, so the last line is reached with a live entity.
ENTBASE *ScriptArgEntity(lua_State *L, int index) {
  void *address = lua_touserdata(L, index);
  if (!address)
    return nullptr;
  ENTBASE *entity = EntLiveFind(address);
  if (!entity)
    luaL_error(L, "Bad entity pointer.");
  return entity;
}

// For bindings that cannot work without an entity: the result may be used without a null test, as
// LuaEntGetName does.
ENTBASE *ScriptArgLiveEntity(lua_State *L, int index) {
  ENTBASE *entity = ScriptArgEntity(L, index);
  if (!entity)
    luaL_error(L, "Bad entity pointer.");
  return entity;
}

// Only published procedures may be called: any other address would be a jump
// into arbitrary memory.
static std::set<EntClassProc> &ScriptClassProcs() {
  // Built on first use, so a class can be published before the globals here are initialised.
  // Publishing a procedure twice leaves one entry.
  static std::set<EntClassProc> procs;
  return procs;
}

// Both steps are needed: the global gives scripts the address, and the set makes CreateClass
// accept it. The cast is unchecked, so manager must point to a SCRIPTMGR.
void ScriptPublishClass(void *manager, EntClassProc proc, const char *global) {
  ScriptClassProcs().insert(proc);
  static_cast<SCRIPTMGR *>(manager)->SetGlobalPointer(reinterpret_cast<void *>(proc), global);
}

// A missing argument, nil or a table becomes empty text, so entity methods get a string and not
// null. The text belongs to Lua and stays valid while the argument is on the stack.
static const char *LuaArgText(lua_State *L, int index) {
  const char *text = lua_tostring(L, index);
  return text ? text : "";
}

// Properties and positions take no NaN or infinity: a Lua error instead.
static float LuaArgFloat(lua_State *L, int index) { return ScriptArgFinite(L, index); }

// A null entity becomes nil, which a script can test with a plain "if"; a null light user data
// would count as true.
static void LuaPushEntity(lua_State *L, ENTBASE *entity) {
  if (entity)
    lua_pushlightuserdata(L, entity);
  else
    lua_pushnil(L);
}

static int LuaEntCreateClass(lua_State *L) {
  EntClassProc proc = reinterpret_cast<EntClassProc>(lua_touserdata(L, 1));
  if (!proc)
    return 0;
  if (ScriptClassProcs().count(proc) == 0)
    return luaL_error(L, "Bad class procedure.");
  // The class finds its files in this folder: one inside the data folder.
  const char *given = lua_tostring(L, 2);
  // Filled when a path is given and left unset otherwise, which is why the call below must choose
  // null and not this buffer when argument 2 is missing.
  char folder[SL_MAX_PATH];
  if (given && SlDataConfine(given, folder) != 0)
    return luaL_error(L, "Class data path outside the data folder: %s", given);
  EntCreateClass(proc, given ? folder : nullptr, ScriptArgInt(L, 3));
  return 0;
}

static int LuaEntResetClasses(lua_State *) {
  EntResetClasses();
  return 0;
}

// An entity with no parent belongs to the scripts (EntStray.h). One whose
// making was refused anything (a holding of its own, a bound) is not left
// behind: the call fails and takes it back.
static int LuaEntCreate(lua_State *L) {
  // Read before anything is made, so a bad parent handle raises its error with no new entity left
  // over.
  ENTBASE *parent = ScriptArgEntity(L, 2);
  ENTBASE *made = EntCreate(LuaArgText(L, 1), parent);
  if (made && ScriptGuardRefused()) {
    made->DestroyTree();
    made = nullptr;
  }
  // made can be null here, after a failed create or the take-back above, so EntStrayAdd has to
  // accept null.
  if (!parent)
    EntStrayAdd(made);
  LuaPushEntity(L, made);
  return 1;
}

static int LuaEntStart(lua_State *L) {
  if (ENTBASE *e = ScriptArgEntity(L, 1))
    e->Start();
  return 0;
}

static int LuaEntStartPre(lua_State *L) {
  if (ENTBASE *e = ScriptArgEntity(L, 1))
    e->StartPre();
  return 0;
}

// Nothing gives scripts an event record, so any address here is foreign.
static int LuaEntGameEventPre(lua_State *L) {
  // The record test comes before the null test on the entity, so a foreign address raises an error
  // even when there is no entity to send to.
  ENTBASE *e = ScriptArgEntity(L, 1);
  if (lua_touserdata(L, 3))
    return luaL_error(L, "Bad event record.");
  if (e)
    e->GameEventPre(ScriptArgInt(L, 2), nullptr);
  return 0;
}

static int LuaEntFindName(lua_State *L) {
  ENTBASE *e = ScriptArgEntity(L, 1);
  LuaPushEntity(L, e ? e->FindName(LuaArgText(L, 2)) : nullptr);
  return 1;
}

static int LuaEntSetFlag(lua_State *L) {
  // The cast keeps the bit pattern, so -1 stands for all 32 flag bits (0xFFFFFFFF).
  if (ENTBASE *e = ScriptArgEntity(L, 1))
    e->SetFlag((uint32_t)ScriptArgInt(L, 2));
  return 0;
}

static int LuaEntClearFlag(lua_State *L) {
  if (ENTBASE *e = ScriptArgEntity(L, 1))
    e->ClearFlag((uint32_t)ScriptArgInt(L, 2));
  return 0;
}

static int LuaEntSetString(lua_State *L) {
  // A nil value is written as empty text; it does not leave the property alone.
  if (ENTBASE *e = ScriptArgEntity(L, 1))
    e->SetString(LuaArgText(L, 2), LuaArgText(L, 3));
  return 0;
}

static int LuaEntSetFloat(lua_State *L) {
  // Arguments are read before the method runs, so a NaN raises its error and the property keeps
  // its old value.
  if (ENTBASE *e = ScriptArgEntity(L, 1))
    e->SetFloat(LuaArgText(L, 2), LuaArgFloat(L, 3));
  return 0;
}

static int LuaEntSetInt(lua_State *L) {
  if (ENTBASE *e = ScriptArgEntity(L, 1))
    e->SetInt(LuaArgText(L, 2), ScriptArgInt(L, 3));
  return 0;
}

// Pointer properties name entities: only a live one (or nil) is written.
static int LuaEntSetVoid(lua_State *L) {
  if (ENTBASE *e = ScriptArgEntity(L, 1))
    e->SetVoid(LuaArgText(L, 2), ScriptArgEntity(L, 3));
  return 0;
}

static int LuaEntSetBool(lua_State *L) {
  // Lua's idea of truth applies: 0 and empty text write true, while nil, false or a missing
  // argument write false.
  if (ENTBASE *e = ScriptArgEntity(L, 1))
    e->SetBool(LuaArgText(L, 2), lua_toboolean(L, 3) != 0);
  return 0;
}

// The getters answer nil for a null entity and for a key the entity lacks.
static int LuaEntGetBool(lua_State *L) {
  ENTBASE *e = ScriptArgEntity(L, 1);
  bool value = false;
  if (e && e->GetBoolParam(LuaArgText(L, 2), &value))
    lua_pushboolean(L, value);
  else
    lua_pushnil(L);
  return 1;
}

static int LuaEntSetColor3(lua_State *L) {
  if (ENTBASE *e = ScriptArgEntity(L, 1))
    e->SetColor3(LuaArgText(L, 2), LuaArgFloat(L, 3), LuaArgFloat(L, 4), LuaArgFloat(L, 5));
  return 0;
}

// Unlike SetFloat and SetColor3, this one reports a null entity or a key that SetVector3 refuses,
// through ScriptErrorBox.
static int LuaEntSetVector3(lua_State *L) {
  SCRIPT *script = ScriptCaller(L);
  ENTBASE *e = ScriptArgEntity(L, 1);
  const char *key = LuaArgText(L, 2);
  if (!e)
    ScriptErrorBox(script, "Entity Does Not Exist");
  else if (!e->SetVector3(key, LuaArgFloat(L, 3), LuaArgFloat(L, 4), LuaArgFloat(L, 5)))
    ScriptErrorBox(script, (std::string("Variable [") + key + "] not found!").c_str());
  return 0;
}

static int LuaEntGetFloat(lua_State *L) {
  ENTBASE *e = ScriptArgEntity(L, 1);
  float value = 0;
  if (e && e->GetFloatParam(LuaArgText(L, 2), &value))
    lua_pushnumber(L, value);
  else
    lua_pushnil(L);
  return 1;
}

// The script receives an address and not three numbers, so the vector is published with its entity
// and key before the script can hold it. The extra test of v covers a getter that answers true but
// leaves no address.
static int LuaEntGetVector3(lua_State *L) {
  ENTBASE *e = ScriptArgEntity(L, 1);
  const char *key = LuaArgText(L, 2);
  float *v = nullptr;
  if (e && e->GetVector3(key, &v) && v) {
    ScriptVectorPublish(e, key, v);
    lua_pushlightuserdata(L, v);
  } else {
    lua_pushnil(L);
  }
  return 1;
}

static int LuaEntCommand(lua_State *L) {
  SCRIPT *script = ScriptCaller(L);
  ENTBASE *e = ScriptArgEntity(L, 1);
  if (!e)
    ScriptErrorBox(script, "Entity Does Not Exist");
  else
    e->Command(LuaArgText(L, 2));
  return 0;
}

static int LuaEntSetLocalPlayer(lua_State *L) {
  if (ENTBASE *e = ScriptArgEntity(L, 1))
    e->SetLocalPlayer(ScriptArgInt(L, 2));
  return 0;
}

static int LuaEntBindGamepad(lua_State *L) {
  ENTBASE *e = ScriptArgEntity(L, 1);
  if (!e)
    return 0;
  if (!e->IsClassName("ShooterPlayer"))
    return luaL_error(L, "Entity is not a shooter player.");
  // The name test above decides whether the script made a mistake. This test is what makes the
  // static_cast valid, since a class name does not prove the C++ type; an entity that fails it is
  // passed over without an error.
  if (EntIsKindOf(&ENTTYPICAL::classInfo, e))
    static_cast<ENTTYPICAL *>(e)->SetPad(ScriptArgInt(L, 2));
  return 0;
}

static int LuaEntSetPos(lua_State *L) {
  if (ENTBASE *e = ScriptArgEntity(L, 1)) {
    // All three coordinates are read first, so one bad number raises an error and the entity does
    // not move partway.
    VECTOR3 pos = {LuaArgFloat(L, 2), LuaArgFloat(L, 3), LuaArgFloat(L, 4)};
    e->SetPos(&pos);
  }
  return 0;
}

// Entities without a position stand at the origin.
static VECTOR3 LuaEntPosition(ENTBASE *e) {
  const VECTOR3 *pos = e ? e->GetPos() : nullptr;
  return pos ? *pos : VECTOR3{0, 0, 0};
}

// Returns three numbers. A script cannot tell a null entity, or one without a position, from an
// entity standing at the origin.
static int LuaEntGetPos(lua_State *L) {
  VECTOR3 pos = LuaEntPosition(ScriptArgEntity(L, 1));
  lua_pushnumber(L, pos.x);
  lua_pushnumber(L, pos.y);
  lua_pushnumber(L, pos.z);
  return 3;
}

static int LuaEntSetFont(lua_State *L) {
  ENTBASE *e = ScriptArgEntity(L, 1);
  // With no hook installed the call is ignored; the error is for a hook that answers false.
  if (e && gScriptHooks.setFont && !gScriptHooks.setFont(e, LuaArgText(L, 2)))
    return luaL_error(L, "Entity is not a GUI control.");
  return 0;
}

static int LuaEntSetName(lua_State *L) {
  if (ENTBASE *e = ScriptArgEntity(L, 1))
    e->SetName(LuaArgText(L, 2));
  return 0;
}

static int LuaEntFindClass(lua_State *L) {
  ENTBASE *e = ScriptArgEntity(L, 1);
  LuaPushEntity(L, e ? e->FindClass(LuaArgText(L, 2)) : nullptr);
  return 1;
}

static int LuaEntFindNumClass(lua_State *L) {
  ENTBASE *e = ScriptArgEntity(L, 1);
  lua_pushnumber(L, e ? e->FindNumClass(LuaArgText(L, 2), 100) : 0);
  return 1;
}

static int LuaEntShutdown(lua_State *L) {
  ScriptGuardGiveBack();
  if (ENTBASE *e = ScriptArgEntity(L, 1))
    e->Shutdown();
  return 0;
}

// Once the entity is gone the script's handle is stale, and passing it to another binding raises
// "Bad entity pointer.".
static int LuaEntDestroy(lua_State *L) {
  ScriptGuardGiveBack();
  if (ENTBASE *e = ScriptArgEntity(L, 1))
    e->Destroy();
  return 0;
}

// Null raises an error here, unlike in GetPos, but a live entity without a position is still
// measured as if at the origin.
static int LuaEntDistanceBtwEnts(lua_State *L) {
  VECTOR3 a = LuaEntPosition(ScriptArgLiveEntity(L, 1));
  VECTOR3 b = LuaEntPosition(ScriptArgLiveEntity(L, 2));
  lua_pushnumber(L, Vec3Distance(&a, &b));
  return 1;
}

// The heading is read and, as ever, leaves the entity as it is.
static int LuaEntSetHeading(lua_State *L) {
  // Called for its check alone: a stale handle still raises an error.
  ScriptArgEntity(L, 1);
  lua_tonumber(L, 2);
  return 0;
}

// The value stands where receivers read a record's address: they get none.
static int LuaEntGameEvent(lua_State *L) {
  if (ENTBASE *e = ScriptArgEntity(L, 1))
    e->GameEvent(ScriptArgInt(L, 2), nullptr);
  return 0;
}

// If either handle is null nothing happens, but both are read first, so a stale one raises its
// error whatever the other is. LuaEntGiveEntity follows the same rule.
static int LuaEntAttachToPlatform(lua_State *L) {
  ENTBASE *e = ScriptArgEntity(L, 1);
  ENTBASE *platform = ScriptArgEntity(L, 2);
  if (e && platform)
    e->AttachToPlatform(platform);
  return 0;
}

static int LuaEntGiveEntity(lua_State *L) {
  ENTBASE *e = ScriptArgEntity(L, 1);
  ENTBASE *other = ScriptArgEntity(L, 2);
  if (e && other)
    e->GiveEntity(other);
  return 0;
}

static int LuaEntGetName(lua_State *L) {
  // Lua copies the text, so the script's string outlives the entity and later renames.
  lua_pushstring(L, ScriptArgLiveEntity(L, 1)->GetName());
  return 1;
}

// Class-level tables describe their class's statics record, so "flags" is
// read and written on it.
static void LuaEntChangeClassFlags(lua_State *L, bool set) {
  VARDB2 *db = EntGetClassDb(LuaArgText(L, 1));
  if (!db)
    luaL_error(L, "Could not find class name.");
  // Steps back from the embedded classDb member to the start of the record that holds it. If the
  // member sat 16 bytes in, a db at 0x1010 would give 0x1000. This holds only for a db that lies
  // inside an ENTCLASSSTATICS.
  void *statics = reinterpret_cast<char *>(db) - VAR2_OFFSET(ENTCLASSSTATICS, classDb);
  uint32_t bits = (uint32_t)ScriptArgInt(L, 2);
  int flags = 0;
  // Reads, changes and writes back, so other bits survive: with flags 5, setting 2 gives 7 and
  // clearing 4 gives 1. A class without a "flags" key is left alone.
  if (db->GetInt(statics, "flags", &flags))
    db->SetInt(statics, "flags", (int)(set ? (uint32_t)flags | bits : (uint32_t)flags & ~bits));
}

static int LuaEntSetClassFlag(lua_State *L) {
  LuaEntChangeClassFlags(L, true);
  return 0;
}

static int LuaEntClearClassFlag(lua_State *L) {
  LuaEntChangeClassFlags(L, false);
  return 0;
}

// Scripts call these names, so renaming one breaks the scripts that use it. The null pair ends the
// list and must stay last.
static const luaL_Reg kEntityFunctions[] = {
    {"CreateClass", LuaEntCreateClass},
    {"ResetClasses", LuaEntResetClasses},
    {"Create", LuaEntCreate},
    {"Start", LuaEntStart},
    {"StartPre", LuaEntStartPre},
    {"GameEventPre", LuaEntGameEventPre},
    {"FindName", LuaEntFindName},
    {"SetFlag", LuaEntSetFlag},
    {"ClearFlag", LuaEntClearFlag},
    {"SetString", LuaEntSetString},
    {"SetFloat", LuaEntSetFloat},
    {"SetInt", LuaEntSetInt},
    {"SetVoid", LuaEntSetVoid},
    {"SetBool", LuaEntSetBool},
    {"GetBool", LuaEntGetBool},
    {"SetColor3", LuaEntSetColor3},
    {"SetVector3", LuaEntSetVector3},
    {"GetFloat", LuaEntGetFloat},
    {"GetVector3", LuaEntGetVector3},
    {"Command", LuaEntCommand},
    {"SetLocalPlayer", LuaEntSetLocalPlayer},
    {"BindGamepad", LuaEntBindGamepad},
    {"SetPos", LuaEntSetPos},
    {"GetPos", LuaEntGetPos},
    {"SetFont", LuaEntSetFont},
    {"SetName", LuaEntSetName},
    {"FindClass", LuaEntFindClass},
    {"FindNumClass", LuaEntFindNumClass},
    {"Shutdown", LuaEntShutdown},
    {"Destroy", LuaEntDestroy},
    {"DistanceBtwEnts", LuaEntDistanceBtwEnts},
    {"SetHeading", LuaEntSetHeading},
    {"GameEvent", LuaEntGameEvent},
    {"AttachToPlatform", LuaEntAttachToPlatform},
    {"GiveEntity", LuaEntGiveEntity},
    {"GetName", LuaEntGetName},
    {"SetClassFlag", LuaEntSetClassFlag},
    {"ClearClassFlag", LuaEntClearClassFlag},
    {nullptr, nullptr},
};

// Tree steps charged by the calls under way and those before: a call made
// inside another (by a script that a start runs) is not charged twice.
static uint64_t gTreeStepsCharged = 0;

static int LuaTreeCharged(lua_State *L) {
  // Upvalue 1 is the real binding, put there by LuaTreePush; this one function wraps every entry
  // of the table.
  const lua_CFunction call = lua_tocfunction(L, lua_upvalueindex(1));
  const uint64_t steps = gEntTreeSteps, charged = gTreeStepsCharged;
  const int results = ScriptGuardCall(L, call);
  // Steps taken during this call less those that nested calls have charged already. If the call
  // covers 100 steps and a nested one charged 30 of them, this is 100 - 30 = 70, and the two
  // charges add up to 100.
  const uint64_t own = (gEntTreeSteps - steps) - (gTreeStepsCharged - charged);
  // Must come before the charge, which can end in a script error and not return. An enclosing call
  // would otherwise count these steps as its own.
  gTreeStepsCharged += own;
  ScriptLimitCharge(L, (double)own, "entity tree too large for what remains of this run");
  return results;
}

// lua_pushcclosure pops the binding and keeps it as upvalue 1, so exactly one value, the closure,
// is left on the stack.
static void LuaTreePush(lua_State *L, lua_CFunction binding) {
  lua_pushcfunction(L, binding);
  lua_pushcclosure(L, LuaTreeCharged, 1);
}

// Gives the table opener LuaTreePush as its way to push a function, so the entries are wrapped for
// charging; "Game" is opened through here too.
void ScriptOpenTreeTable(SCRIPTMGR *manager, const char *table, const luaL_Reg *functions) {
  ScriptMgrOpenTable(manager, table, functions, LuaTreePush);
}

void ScriptOpenEntity(SCRIPTMGR *manager) {
  ScriptOpenTreeTable(manager, "Entity", kEntityFunctions);
  ScriptPublishEntityConstants(manager);
}
