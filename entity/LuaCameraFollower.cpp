/*
 * Lets scripts turn a follower camera about one axis: a degree angle becomes a signed radian
 * offset that goes to the setCameraOffset hook. The three bindings share LuaCamSetOffset and
 * differ in axis and factor alone.
 */
#include "entity/LuaCameraFollower.h"

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include "entity/EntBase.h"
#include "entity/LuaEntity.h"
#include "entity/Script.h"
#include "entity/ScriptHooks.h"
#include "entity/ScriptMgr.h"

// Radians in one degree: 90 gives about 1.5708, and the yaw binding's negated factor gives about
// -1.5708.
static const float kDegToRad = 0.017453f;

static int LuaCamSetOffset(lua_State *L, int axis, float factor) {
  ENTBASE *camera = ScriptArgLiveEntity(L, 1);
  if (!camera->IsClassName("CameraFollower"))
    return luaL_error(L, "Entity is not a follower camera.");
  // A NaN or an infinity would poison the spring for good.
  float radians = ScriptArgFinite(L, 2) * factor;
  float smoothTime = ScriptArgFinite(L, 3);
  // With no hook installed the call does nothing, but bad arguments have raised their errors by
  // then.
  if (gScriptHooks.setCameraOffset)
    gScriptHooks.setCameraOffset(camera, axis, radians, smoothTime);
  return 0;
}

// The yaw turns the other way round.
static int LuaCamSetYawOffset(lua_State *L) {
  return LuaCamSetOffset(L, SCRIPT_AXIS_YAW, -kDegToRad);
}

static int LuaCamSetPitchOffset(lua_State *L) {
  return LuaCamSetOffset(L, SCRIPT_AXIS_PITCH, kDegToRad);
}

static int LuaCamSetRollOffset(lua_State *L) {
  return LuaCamSetOffset(L, SCRIPT_AXIS_ROLL, kDegToRad);
}

static const luaL_Reg kCameraFunctions[] = {
    {"SetYawOffset", LuaCamSetYawOffset},
    {"SetPitchOffset", LuaCamSetPitchOffset},
    {"SetRollOffset", LuaCamSetRollOffset},
    {nullptr, nullptr},
};

void ScriptOpenCameraFollower() {
  if (SCRIPTMGR *manager = ScriptMgrGet())
    ScriptMgrOpenTable(manager, "CameraFollower", kCameraFunctions);
}
