/*
 * Connects stage scripts to the rules entity, to sound samples and to voice lines. Script calls
 * fetch the current rules entity through Rules, convert their arguments and forward to it; simple
 * operations share the Call templates, the others have functions of their own. Samples loaded by
 * scripts are counted in gScriptSamples, so that SoundRelease and ScriptReleaseSounds give back
 * just what scripts took. ScriptOpenRulesTables registers these tables and constants together with
 * the camera, animal, profile and player-state ones.
 */
#include "game/LuaEntGame.h"

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include <map>

#include "Src/Ds2Device.h"
#include "Src/Ds2Sample.h"
#include "Src/SlPad.h"
#include "Src/SlSys.h"
#include "entity/LuaCameraFollower.h"
#include "entity/LuaEntity.h"
#include "entity/ScriptGuard.h"
#include "entity/ScriptMgr.h"
#include "game/AnimalSpeciesIds.h"
#include "game/EntAnimal1.h"
#include "game/EntTmb1Game.h"
#include "game/HuntScreen.h"
#include "game/LuaAnimal.h"
#include "game/LuaCamera.h"
#include "game/LuaPlayerState.h"
#include "game/LuaProfile.h"
#include "game/VoiceLines.h"

namespace {

// Fetched anew at each call and null when there is no rules entity. Callers test it, and then do
// nothing or return a default.
ENTTMB1GAME *Rules() { return Tmb1GameGet(); }

// A missing argument becomes empty text, so the rules entity never gets null from here. The
// pointer belongs to Lua and lasts while the value is on the stack.
const char *ArgText(lua_State *L, int index) {
  const char *text = lua_tostring(L, index);
  return text ? text : "";
}

// Timers, positions, volumes: a NaN or an infinity is refused where it comes in.
float ArgFloat(lua_State *L, int index) { return ScriptArgFinite(L, index); }

// Nil, not a null pointer, reports failure: in Lua a null light user data counts as true.
int PushEntityOrNil(lua_State *L, ENTBASE *entity) {
  if (entity)
    lua_pushlightuserdata(L, entity);
  else
    lua_pushnil(L);
  return 1;
}

// An operation of the rules entity called without arguments, with a name
// or with a number; results are dropped.
template <auto op>
int Call(lua_State *) {
  // op is a member pointer given as a template argument, so each table entry gets a plain C
  // function that Lua can call, with no lookup at run time.
  if (ENTTMB1GAME *rules = Rules())
    (rules->*op)();
  return 0;
}

// One that gives memory back (ScriptGuardGiveBack): it goes through at the
// scripts' ceiling.
template <auto op>
int CallGivingBack(lua_State *L) {
  // Must come before the operation, which may itself need memory while it frees some.
  ScriptGuardGiveBack();
  return Call<op>(L);
}

template <auto op>
int CallName(lua_State *L) {
  if (ENTTMB1GAME *rules = Rules())
    (rules->*op)(ArgText(L, 1));
  return 0;
}

template <auto op>
int CallInt(lua_State *L) {
  if (ENTTMB1GAME *rules = Rules())
    (rules->*op)(ScriptArgInt(L, 1));
  return 0;
}

template <auto op>
int CallBool(lua_State *L) {
  ENTTMB1GAME *rules = Rules();
  // Without a rules entity the answer is false, not nil.
  lua_pushboolean(L, rules && (rules->*op)());
  return 1;
}

int GetString(lua_State *L) {
  // The text is UTF-16 and goes out as an opaque pointer: scripts can hand it on but not read it
  // as a Lua string. The const_cast is there because Lua takes a plain void pointer.
  lua_pushlightuserdata(L, const_cast<char16_t *>(GameGetString(ScriptArgInt(L, 1))));
  return 1;
}

int BindCameraToEntity(lua_State *L) {
  ENTTMB1GAME *rules = Rules();
  if (lua_islightuserdata(L, 1)) {
    ENTBASE *entity = ScriptArgEntity(L, 1);
    if (rules)
      rules->BindCameraToEntity(entity);
  } else if (lua_type(L, 1) == LUA_TSTRING) {
    if (rules)
      rules->BindCameraToEntityByName(lua_tostring(L, 1));
  } else {
    luaL_error(L, "Expecting entity pointer or name.");
  }
  return 0;
}

int EnablePlayerControl(lua_State *L) {
  if (ENTTMB1GAME *rules = Rules())
    rules->EnablePlayerControl(lua_toboolean(L, 1) != 0);
  return 0;
}

// The menu, or nil when none was pushed (so a script can test it).
int PushMenu(lua_State *L) {
  ENTTMB1GAME *rules = Rules();
  if (ENTBASE *menu = rules ? rules->PushMenu(ArgText(L, 1)) : nullptr)
    lua_pushlightuserdata(L, menu);
  else
    lua_pushnil(L);
  return 1;
}

int PopMenu(lua_State *) {
  ScriptGuardGiveBack();
  if (ENTTMB1GAME *rules = Rules())
    rules->PopMenu();
  return 0;
}

// Keeps the names PlaySound2d and CacheReleaseAll callable, so scripts using them run on without
// an error.
int Nothing(lua_State *) { return 0; }

// Answers 1 whatever is asked for and loads nothing.
int CacheAnimation(lua_State *L) {
  lua_pushnumber(L, 1);
  return 1;
}

int SetFlag(lua_State *L) {
  if (ENTTMB1GAME *rules = Rules())
    rules->SetFlag(ScriptArgInt(L, 1));
  return 0;
}

int ClearFlag(lua_State *L) {
  if (ENTTMB1GAME *rules = Rules())
    rules->ClearFlag(ScriptArgInt(L, 1));
  return 0;
}

int GetFlag(lua_State *L) {
  ENTTMB1GAME *rules = Rules();
  lua_pushboolean(L, rules && rules->GetFlag(ScriptArgInt(L, 1)));
  return 1;
}

int GetGameMode(lua_State *L) {
  ENTTMB1GAME *rules = Rules();
  // Co-op is the mode reported when there is no rules entity.
  lua_pushnumber(L, rules ? rules->GetScriptGameMode() : GM_COOP);
  return 1;
}

// A null screen unregisters; an entity that is no in-hunt screen changes nothing.
int SetMenuGameRunning(lua_State *L) {
  ENTBASE *entity = ScriptArgEntity(L, 1);
  HUNTSCREEN *screen = dynamic_cast<HUNTSCREEN *>(entity);
  ENTTMB1GAME *rules = Rules();
  // The cast gives null both for no entity and for one of another class. Testing entity as well
  // tells the two apart: the first unregisters, the second is ignored.
  if (rules && (screen || !entity))
    rules->SetMenuGameRunning(screen);
  // Hands the argument back even when nothing was registered.
  lua_pushlightuserdata(L, entity);
  return 1;
}

int SpawnAnimal(lua_State *L) {
  ENTTMB1GAME *rules = Rules();
  return PushEntityOrNil(L, rules ? rules->SpawnAnimal(ScriptArgInt(L, 1), ArgText(L, 2)) : nullptr);
}

int SpawnAnimal2(lua_State *L) {
  ENTTMB1GAME *rules = Rules();
  return PushEntityOrNil(L, rules ? rules->SpawnAnimal2(ScriptArgInt(L, 1), ArgText(L, 2), ScriptArgInt(L, 3),
                                                        ScriptArgInt(L, 4), ArgFloat(L, 5))
                                  : nullptr);
}

int SpawnAnimalOnPath(lua_State *L) {
  ENTTMB1GAME *rules = Rules();
  // Scripts give x and z only, as arguments 6 and 7, and height stays 0. Both are read before the
  // rules entity is tested, so a bad number is refused either way.
  const VECTOR3 offset = {ArgFloat(L, 6), 0, ArgFloat(L, 7)};
  return PushEntityOrNil(L, rules ? rules->SpawnAnimalOnPath(ScriptArgInt(L, 1), ArgText(L, 2), ScriptArgInt(L, 3),
                                                             ScriptArgInt(L, 4), ArgFloat(L, 5), &offset,
                                                             ArgFloat(L, 8))
                                  : nullptr);
}

int SpawnBirdOnPath(lua_State *L) {
  ENTTMB1GAME *rules = Rules();
  // A bird's offset has a height of its own, so arguments 4 to 6 are x, y and z, and the last
  // float moves to argument 7.
  const VECTOR3 offset = {ArgFloat(L, 4), ArgFloat(L, 5), ArgFloat(L, 6)};
  return PushEntityOrNil(
      L, rules ? rules->SpawnBirdOnPath(ScriptArgInt(L, 1), ArgText(L, 2), ScriptArgInt(L, 3), &offset, ArgFloat(L, 7))
               : nullptr);
}

int SpawnAnimalPos(lua_State *L) {
  ENTTMB1GAME *rules = Rules();
  const VECTOR3 pos = {ArgFloat(L, 2), ArgFloat(L, 3), ArgFloat(L, 4)};
  return PushEntityOrNil(
      L, rules ? rules->SpawnAnimalPos(ScriptArgInt(L, 1), &pos, ScriptArgInt(L, 5), ArgFloat(L, 6)) : nullptr);
}

// A NaN never counts down to the stage's end.
int SetStageTimer(lua_State *L) {
  // Read ahead of the test below, so a bad value is refused even with no rules entity.
  const float seconds = ScriptArgFinite(L, 1);
  if (ENTTMB1GAME *rules = Rules())
    rules->SetStageTimer(seconds);
  return 0;
}

int GetRootEntity(lua_State *L) {
  ENTTMB1GAME *rules = Rules();
  // With no rules entity this is a null light user data, which Lua treats as true, so a plain "if"
  // in a script does not detect it. GetProfile and GetPlayerState answer the same way.
  lua_pushlightuserdata(L, rules ? rules->GetRoot() : nullptr);
  return 1;
}

int EnableCoins(lua_State *L) {
  if (ENTTMB1GAME *rules = Rules())
    rules->EnableCoins(lua_toboolean(L, 1) != 0);
  return 0;
}

int GetTreasureHit(lua_State *L) {
  ENTTMB1GAME *rules = Rules();
  // -1 stands for no rules entity here.
  lua_pushnumber(L, rules ? rules->GetTreasureHit() : -1);
  return 1;
}

int GetProfile(lua_State *L) {
  ENTTMB1GAME *rules = Rules();
  lua_pushlightuserdata(L, rules ? rules->GetProfile() : nullptr);
  return 1;
}

int GetPlayerState(lua_State *L) {
  ENTTMB1GAME *rules = Rules();
  int player = ScriptArgInt(L, 1);
  // Players count from 0, so the highest index is TMB1_PLAYERS - 1. The check comes first and
  // holds without a rules entity too.
  if (player < 0 || player >= TMB1_PLAYERS)
    return luaL_error(L, "Bad player index.");
  lua_pushlightuserdata(L, rules ? rules->GetPlayerState(player) : nullptr);
  return 1;
}

int ShowCaption(lua_State *L) {
  if (ENTTMB1GAME *rules = Rules())
    rules->ShowCaption(GameGetString(ScriptArgInt(L, 1)), ArgText(L, 2), ArgFloat(L, 3));
  return 0;
}

int GetElapsedSec(lua_State *L) {
  ENTTMB1GAME *rules = Rules();
  lua_pushnumber(L, rules ? rules->GetElapsedSec() : 0);
  return 1;
}

// Scripts give the fourth component first.
template <void (ENTTMB1GAME::*op)(float, float, float, float)>
int SetDustColor(lua_State *L) {
  // A call with (0.5, 0.1, 0.2, 0.3) reaches the rules entity as (0.1, 0.2, 0.3, 0.5).
  if (ENTTMB1GAME *rules = Rules())
    (rules->*op)(ArgFloat(L, 2), ArgFloat(L, 3), ArgFloat(L, 4), ArgFloat(L, 1));
  return 0;
}

int LoadAnimal(lua_State *L) {
  if (ENTTMB1GAME *rules = Rules())
    rules->LoadAnimal(ScriptArgInt(L, 1));
  return 0;
}

int IsTradeShow(lua_State *L) {
  lua_pushboolean(L, 0);
  return 1;
}

int SetRumble(lua_State *L) {
  float level = ArgFloat(L, 2);
  // The script's one level is passed for both strengths.
  SlPadRumble(ScriptArgInt(L, 1), level, level);
  return 0;
}

// Several names share one template with different operations, and the text on the left is what
// scripts depend on. An operation that frees a lot goes through CallGivingBack so that it still
// works when scripts are at their memory ceiling.
const luaL_Reg kEntGameTable[] = {
    {"EntityHideByName", CallName<&ENTTMB1GAME::HideEntityByName>},
    {"EntityShowByName", CallName<&ENTTMB1GAME::ShowEntityByName>},
    {"DestroyWorld", CallGivingBack<&ENTTMB1GAME::DestroyWorld>},
    {"GetString", GetString},
    {"BindPlayerToEntity", CallName<&ENTTMB1GAME::BindPlayerToEntityByName>},
    {"BindCameraToEntity", BindCameraToEntity},
    {"BindInputToEntity", CallName<&ENTTMB1GAME::BindInputToEntityByName>},
    {"EnablePlayerControl", EnablePlayerControl},
    {"PushMenu", PushMenu},
    {"PopMenu", PopMenu},
    {"ForceResume", Call<&ENTTMB1GAME::ForceResume>},
    {"PlaySong", CallName<&ENTTMB1GAME::PlaySong>},
    {"PlaySound2d", Nothing},
    {"SetFlag", SetFlag},
    {"ClearFlag", ClearFlag},
    {"GetFlag", GetFlag},
    {"TourneyPrepare", Call<&ENTTMB1GAME::TourneyPrepare>},
    {"GetGameMode", GetGameMode},
    {"SetMenuGameRunning", SetMenuGameRunning},
    {"CreatePlayerEntities", Call<&ENTTMB1GAME::CreatePlayerEntities>},
    {"SpawnAnimal", SpawnAnimal},
    {"SpawnAnimal2", SpawnAnimal2},
    {"SpawnAnimalOnPath", SpawnAnimalOnPath},
    {"SpawnBirdOnPath", SpawnBirdOnPath},
    {"SpawnAnimalPos", SpawnAnimalPos},
    {"SetStageTimer", SetStageTimer},
    {"GetRootEntity", GetRootEntity},
    {"CacheAnimation", CacheAnimation},
    {"CacheReleaseAll", Nothing},
    {"EnableCoins", EnableCoins},
    {"AwardAchievement", CallInt<&ENTTMB1GAME::AwardAchievement>},
    {"AwardTreasure", CallInt<&ENTTMB1GAME::AwardTreasure>},
    {"GetTreasureHit", GetTreasureHit},
    {"GetProfile", GetProfile},
    {"GetPlayerState", GetPlayerState},
    {"ShowCaption", ShowCaption},
    {"DestroyAllAnimals", CallGivingBack<&ENTTMB1GAME::DestroyAllAnimals>},
    {"GetElapsedSec", GetElapsedSec},
    {"SetGlobalDustColorInitial", SetDustColor<&ENTTMB1GAME::SetGlobalDustColorInitial>},
    {"SetGlobalDustColorFinal", SetDustColor<&ENTTMB1GAME::SetGlobalDustColorFinal>},
    {"LoadAnimal", LoadAnimal},
    {"IsTradeShow", IsTradeShow},
    {"DoneAchievements", Call<&ENTTMB1GAME::DoneAchievements>},
    {"SetRumble", SetRumble},
    {"LightningFlash", Call<&ENTTMB1GAME::LightningFlash>},
    {"DisableStorm", Call<&ENTTMB1GAME::DisableStorm>},
    {"EnableStorm", Call<&ENTTMB1GAME::EnableStorm>},
    {"ShowNextStage", Call<&ENTTMB1GAME::ShowNextStage>},
    {"CheckWeaponUnlocks", CallBool<&ENTTMB1GAME::CheckWeaponUnlocks>},
    {"CheckItemUnlocks", CallBool<&ENTTMB1GAME::CheckItemUnlocks>},
    {"ChooseDebugStage", CallBool<&ENTTMB1GAME::ChooseDebugStage>},
    {nullptr, nullptr},
};

// References scripts took with Sound.Load, by sample.
std::map<DS2SAMPLE *, int> gScriptSamples;

DS2SAMPLE *ArgSample(lua_State *L, int index) {
  void *address = lua_touserdata(L, index);
  // Compares addresses along the list of loaded samples and never reads through the script's
  // pointer, so a stale or foreign one is only compared, not followed.
  for (MANAGEDRES *r = g_sampleList; r && address; r = r->next)
    if (r == address)
      return static_cast<DS2SAMPLE *>(r);
  // Nil or a null pointer, such as the result of a failed Load, is let through as null, and the
  // callers then do nothing.
  if (!address)
    return nullptr;
  luaL_error(L, "Bad sample pointer.");
  // Never reached, since luaL_error does not return; it satisfies the compiler.
  return nullptr;
}

int SoundLoad(lua_State *L) {
  char path[SL_MAX_PATH];
  DS2SAMPLE *sample = Ds2LoadSample(Tmb1GameDataPath(ArgText(L, 1), path));
  // Each successful Load counts, so a sample loaded twice needs two releases. A failed load is not
  // counted, and the script gets a null pointer.
  if (sample)
    gScriptSamples[sample]++;
  lua_pushlightuserdata(L, sample);
  return 1;
}

int SoundRelease(lua_State *L) {
  ScriptGuardGiveBack();
  DS2SAMPLE *sample = ArgSample(L, 1);
  auto held = gScriptSamples.find(sample);
  // A sample that is loaded but not held by scripts is left alone, so a script cannot give back a
  // reference the game took itself.
  if (!sample || held == gScriptSamples.end())
    return 0;
  // The entry goes before the reference does, so the map never keeps a pointer to a sample that
  // this release may destroy.
  if (--held->second == 0)
    gScriptSamples.erase(held);
  sample->Release();
  return 0;
}

int SoundPlay(lua_State *L) {
  DS2SAMPLE *sample = ArgSample(L, 1);
  // A null sample skips the call, so a script can play a sound whose load failed without an error.
  if (sample)
    Ds2Play2d(2, sample, ScriptArgInt(L, 2), ArgFloat(L, 3), 0, 1.0f);
  return 0;
}

const luaL_Reg kSoundTable[] = {
    {"Load", SoundLoad},
    {"Release", SoundRelease},
    {"Play", SoundPlay},
    {nullptr, nullptr},
};

int PlayVox(lua_State *L) {
  char path[SL_MAX_PATH];
  // The voice line's number is turned into a file name and then into a path built in the local
  // buffer; nothing is entered in gScriptSamples, so there is nothing to release.
  Ds2PlayFile(2, Tmb1GameDataPath(VoxGetFileName(ScriptArgInt(L, 1)), path), ArgFloat(L, 2), true);
  return 0;
}

const luaL_Reg kVoiceTable[] = {
    {"PlayVox", PlayVox},
    {nullptr, nullptr},
};

// Stage text ids: tournament, stage and the number of lettered texts.
struct STAGETEXTS {
  int tournament, stage, count;
};
// The order matters, because ids are handed out by running through this list. The counts add up to
// 60, so the texts take ids 271 to 330; a changed count shifts the ids of all rows after it.
const STAGETEXTS kStageTexts[] = {{1, 4, 2}, {1, 5, 8}, {2, 2, 6}, {2, 4, 7}, {2, 7, 5}, {3, 2, 1}, {3, 5, 6},
                                  {3, 6, 2}, {4, 1, 2}, {4, 3, 5}, {5, 2, 7}, {5, 3, 6}, {5, 4, 3}};
const int kFirstStageText = 271;

void PublishConstants(SCRIPTMGR *manager) {
  manager->SetGlobalInt(GF_READYTOSTART, "GF_READYTOSTART");
  manager->SetGlobalInt(GF_DEBUGWAIT, "GF_DEBUGWAIT");
  char name[64];
  for (int k = 0; k < ANIMAL_SPECIES; ++k) {
    snprintf(name, sizeof name, "AID_%s_M", kAnimalSpeciesIds[k]);
    // Each species takes two consecutive numbers: index 3 gives 6 for its _M name and 7 for its _F
    // name.
    manager->SetGlobalInt(2 * k, name);
    snprintf(name, sizeof name, "AID_%s_F", kAnimalSpeciesIds[k]);
    manager->SetGlobalInt(2 * k + 1, name);
  }
  manager->SetGlobalInt(ANIMAL_RECORDS, "AID_MAX");
  // Runs on across rows without gaps: STR_LVL_1_4_A is 271, STR_LVL_1_4_B is 272 and STR_LVL_1_5_A
  // is 273.
  int id = kFirstStageText;
  for (const STAGETEXTS &s : kStageTexts)
    for (int letter = 0; letter < s.count; ++letter) {
      snprintf(name, sizeof name, "STR_LVL_%d_%d_%c", s.tournament, s.stage, 'A' + letter);
      manager->SetGlobalInt(id++, name);
    }
  manager->SetGlobalInt(0, "DS2_INFINITE");
  manager->SetGlobalInt(1, "DS2_ONCE");
  manager->SetGlobalInt(2, "DS2_TWICE");
  manager->SetGlobalFloat(1.0f, "DS2_NORMAL");
  manager->SetGlobalFloat(-1.0f, "DS2_LEFT");
  manager->SetGlobalFloat(0.0f, "DS2_CENTER");
  manager->SetGlobalFloat(1.0f, "DS2_RIGHT");
  manager->SetGlobalFloat(1.0f, "DS2_VOLMAX");
  manager->SetGlobalFloat(0.0f, "DS2_VOLMIN");
  // Rows from VOX_MUSIC_FIRST on are not published, and a row without a name is skipped while the
  // later ones keep their numbers.
  for (int row = 0; row < VOX_MUSIC_FIRST; ++row)
    if (const char *rowName = VoxGetRowName(row))
      manager->SetGlobalInt(row, rowName);
}

}  // namespace

void ScriptOpenEntGame(SCRIPTMGR *manager) {
  if (!manager)
    return;
  ScriptOpenTreeTable(manager, "EntGame", kEntGameTable);
  ScriptMgrOpenTable(manager, "Sound", kSoundTable);
  ScriptMgrOpenTable(manager, "Voice", kVoiceTable);
  PublishConstants(manager);
}

void ScriptOpenRulesTables(SCRIPTMGR *manager) {
  if (!manager)
    return;
  // Each call opens its own table. The camera follower takes no manager, so the null test above is
  // what keeps it from being opened alone.
  ScriptOpenEntGame(manager);
  ScriptOpenCamera(manager);
  ScriptOpenCameraFollower();
  ScriptOpenAnimal(manager);
  ScriptOpenProfile(manager);
  ScriptOpenPlayerState(manager);
}

// Gives back what scripts loaded and did not release, one Release for each counted Load.
void ScriptReleaseSounds() {
  for (auto &held : gScriptSamples)
    for (int i = 0; i < held.second; ++i)
      held.first->Release();
  // With the counts gone, a second call does nothing, and a late Sound.Release of one of these
  // samples finds no entry and drops no further reference.
  gScriptSamples.clear();
}
