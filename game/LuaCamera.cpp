/*
 * Passes script calls on to the rail camera. ArgRailCamera resolves and checks the camera, the
 * numbers are checked to be finite, and templates bind the table entries that differ only in the
 * method called or in the sign and unit of the value.
 */
#include "game/LuaCamera.h"

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include "entity/LuaEntity.h"
#include "entity/ScriptMgr.h"
#include "game/EntTmb1Camera.h"

namespace {

const float kDegToRad = 0.017453f;

// luaL_error leaves the function, so the cast is reached only for a camera of the right class.
ENTTMB1CAMERA *ArgRailCamera(lua_State *L) {
  ENTBASE *camera = ScriptArgLiveEntity(L, 1);
  if (!camera->IsKindOf(&ENTTMB1CAMERA::classInfo))
    luaL_error(L, "Entity is not a rail camera.");
  return static_cast<ENTTMB1CAMERA *>(camera);
}

// Every value ends in a spring or a speed, which a NaN or an infinity poisons.
float ArgFloat(lua_State *L, int index) { return ScriptArgFinite(L, index); }

int JumpToWaypoint(lua_State *L) {
  ArgRailCamera(L)->JumpToWaypoint(lua_tostring(L, 2));
  return 0;
}

int StopAtWaypoint(lua_State *L) {
  ArgRailCamera(L)->StopAtWaypoint(lua_tostring(L, 2));
  return 0;
}

int SetSpeed(lua_State *L) {
  ArgRailCamera(L)->SetSpeed(ArgFloat(L, 2), ArgFloat(L, 3));
  return 0;
}

template <void (ENTTMB1CAMERA::*set)(float)>
int SpeedSource(lua_State *L) {
  (ArgRailCamera(L)->*set)(ArgFloat(L, 2));
  return 0;
}

// An offset spring's target from the script's value times factor.
template <void (ENTTMB1CAMERA::*set)(float, float), int sign, bool degrees>
int Offset(lua_State *L) {
  // A pan of 10 degrees becomes -0.17453, a tilt of 10 becomes 0.17453. Without degrees the factor
  // is 1 and sign is ignored, so a height passes unchanged. Argument 3 is never scaled.
  float factor = degrees ? sign * kDegToRad : 1.0f;
  (ArgRailCamera(L)->*set)(ArgFloat(L, 2) * factor, ArgFloat(L, 3));
  return 0;
}

// The sign and unit of each offset are set here, so a change of convention for one angle belongs
// in its entry.
const luaL_Reg kCameraTable[] = {
    {"JumpToWaypoint", JumpToWaypoint},
    {"SetSpeed", SetSpeed},
    {"SetSpeedFromWaypoints", SpeedSource<&ENTTMB1CAMERA::SetSpeedFromWaypoints>},
    {"SetSpeedFromData", SpeedSource<&ENTTMB1CAMERA::SetSpeedFromData>},
    {"StopAtWaypoint", StopAtWaypoint},
    {"SetPanOffset", Offset<&ENTTMB1CAMERA::SetPanOffset, -1, true>},
    {"SetTiltOffset", Offset<&ENTTMB1CAMERA::SetTiltOffset, 1, true>},
    {"SetRollOffset", Offset<&ENTTMB1CAMERA::SetRollOffset, 1, true>},
    {"SetHeightOffset", Offset<&ENTTMB1CAMERA::SetHeightOffset, 1, false>},
    {"SetFov", Offset<&ENTTMB1CAMERA::SetFovTarget, 1, true>},
    {nullptr, nullptr},
};

}  // namespace

void ScriptOpenCamera(SCRIPTMGR *manager) {
  if (manager)
    ScriptOpenTreeTable(manager, "Camera", kCameraTable);
}
