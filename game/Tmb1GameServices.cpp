// The rules entity's services: camera and input bindings, scripts and the
// stage script, menus, the world, weather and music, captions, the online
// leaderboard and the text helpers.
#include <lua5.1/lua.h>

#include <cstdio>
#include <cstring>

#include "Src/SlDataPath.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "Src/SlTimer.h"
#include "Src/StrTable.h"
#include "Src/SwNarrow.h"
#include "entity/EntClass.h"
#include "entity/EntLive.h"
#include "entity/EntTree.h"
#include "entity/EntViewport.h"
#include "entity/GameEvents.h"
#include "entity/Script.h"
#include "entity/ScriptMgr.h"
#include "game/EntAnimal1.h"
#include "game/EntTmb1Game.h"
#include "game/HuntScreen.h"
#include "game/Profile.h"
#include "game/Tmb1GameHost.h"
#include "gui/Ctl3TickerText.h"
#include "world/EntMusic.h"
#include "world/EntStorm.h"

// Requests from scripts, menus and the stage flow are carried out here, mostly by finding an
// entity from the root and passing the call on. The camera, input and player bindings are shared
// raw pointers: later use goes through a live lookup, and DestroyWorld drops them once the world
// is cleared. One stage script is held at a time; loading frees the old one before the new one is
// made. A stage end takes two steps: RequestStageEnd stores what comes next, and EndRequestedStage
// later runs the script's PostStage function and then that stored step.
void ENTTMB1GAME::BindCameraToEntity(ENTBASE *entity) {
  if (!entity || entity == cameraEntity)
    return;
  cameraEntity = entity;
  ENTBASE *root = GetRoot();
  ENTBASE *viewport = root ? root->FindClass("Viewport") : nullptr;
  if (EntIsKindOf(&ENTVIEWPORT::classInfo, viewport))
    static_cast<ENTVIEWPORT *>(viewport)->SetCamera(entity);
}

// Pads and player control go to placed entities only; anything else a
// script names is bound without them.
static ENTTYPICAL *Placed(ENTBASE *entity) {
  return EntIsKindOf(&ENTTYPICAL::classInfo, entity) ? static_cast<ENTTYPICAL *>(entity) : nullptr;
}

// Unlike the camera binding, null is accepted here: it takes the pad from the previous entity and
// gives it to nobody.
void ENTTMB1GAME::BindInputToEntity(ENTBASE *entity) {
  if (entity == prevInputEntity)
    return;
  // The previous entity may have been destroyed since it was bound, so it is looked up as live
  // first. It gives up its pad before the new one gets pad 0, so the two never hold it together.
  if (ENTTYPICAL *previous = Placed(EntLiveFind(prevInputEntity))) {
    previous->SetPad(-1);
    previous->EnablePlayerControl(false);
  }
  inputEntity = entity;
  if (entity) {
    if (ENTTYPICAL *placed = Placed(entity)) {
      placed->SetPad(0);
      placed->EnablePlayerControl(true);
    }
    if (TMB1HOST *host = Tmb1GameGetHost())
      host->SetKeyboardEnt(entity);
  }
  prevInputEntity = inputEntity;
}

// With null, or a name that finds nothing, the two halves differ: the camera stays where it was
// while the input is released.
void ENTTMB1GAME::BindPlayerToEntity(ENTBASE *entity) {
  BindCameraToEntity(entity);
  BindInputToEntity(entity);
}

void ENTTMB1GAME::BindCameraToEntityByName(const char *name) { BindCameraToEntity(FindFromRoot(name)); }
void ENTTMB1GAME::BindInputToEntityByName(const char *name) { BindInputToEntity(FindFromRoot(name)); }
void ENTTMB1GAME::BindPlayerToEntityByName(const char *name) { BindPlayerToEntity(FindFromRoot(name)); }

// Only forgets the pointers and calls nothing on the entities, because DestroyWorld comes here
// after they may already be gone.
void ENTTMB1GAME::ClearBindings() {
  inputEntity = prevInputEntity = cameraEntity = nullptr;
  for (ENTBASE *&entity : playerEntities)
    entity = nullptr;
  fountainParent = nullptr;
  fountainCoins = 0;
}

ENTBASE *ENTTMB1GAME::GetCameraEntity() const { return EntLiveFind(cameraEntity); }

// Switches the entity bound to input and the players marked active; an inactive player's entity is
// left as it is. One that is both simply gets the same value twice.
void ENTTMB1GAME::EnablePlayerControl(bool on) {
  if (ENTTYPICAL *input = Placed(EntLiveFind(inputEntity)))
    input->EnablePlayerControl(on);
  for (int i = 0; i < TMB1_PLAYERS; ++i)
    if (ENTTYPICAL *player = Placed(GetPlayerEntity(i)); player && players[i].active)
      player->EnablePlayerControl(on);
}

// For one-off scripts: auto-delete is on, so the rules entity keeps no pointer to them. The result
// of the load is not passed on; null means that no script could be created.
SCRIPT *ENTTMB1GAME::RunScript(const char *file) {
  SCRIPT *script = ScriptNew();
  if (!script)
    return nullptr;
  script->SetAutoDelete(true);
  script->SetName(file ? file : "");
  char path[SL_MAX_PATH];
  script->LoadFile(Tmb1GameDataPath(file, path));
  return script;
}

SCRIPT *ENTTMB1GAME::NewStageScript() {
  stageScript = ScriptNew();
  if (stageScript)
    stageScript->SetHolder(&stageScript);  // Script.Delete leaves no stale pointer here
  return stageScript;
}

// Returns -1 when no script could be created, otherwise the result of the load. Auto-delete is off
// because the script must outlast its first run: CallStageFunction looks up functions in it later.
int ENTTMB1GAME::LoadStageScript(const char *file) {
  FreeStageScript();
  if (!NewStageScript())
    return -1;
  stageScript->SetAutoDelete(false);
  stageScript->SetName(file ? file : "");
  char path[SL_MAX_PATH];
  return stageScript->LoadFile(Tmb1GameDataPath(file, path));
}

// LoadStageScript does not record the file it is given, so RestartStageScript runs whatever path
// was last set here. Null is stored as an empty path, and a path too long for the buffer is cut.
void ENTTMB1GAME::SetStageScriptPath(const char *path) {
  snprintf(stageScriptPath, sizeof stageScriptPath, "%s", path ? path : "");
}

int ENTTMB1GAME::RestartStageScript() { return LoadStageScript(stageScriptPath); }

void ENTTMB1GAME::CallStageFunction(const char *name) {
  if (!stageScript)
    return;
  // The lookup leaves one value on the Lua stack either way. Call uses it up as the function to
  // run; when there is no such function it must be popped, or each miss would leave the stack one
  // deeper.
  if (stageScript->HasFunction(name))
    stageScript->Call(0, 0);
  else
    lua_pop(stageScript->GetThread(), 1);
}

void ENTTMB1GAME::RunPostStage() {
  if (!stageScript)
    return;
  stageScript->Park();
  CallStageFunction("PostStage");
}

// Nothing ends yet: the step is stored for EndRequestedStage. A second request before then
// replaces the first.
void ENTTMB1GAME::RequestStageEnd(void (*then)()) {
  stageEndThen = then;
  roundOver = 1;
}

// Needs a pending request, as the stored step is called without a null test. False means this
// entity did not survive the step, so the caller must not touch it again.
bool ENTTMB1GAME::EndRequestedStage() {
  void (*then)() = stageEndThen;
  // Cleared before anything runs, so a new request made by PostStage or by the step itself is not
  // wiped out afterwards.
  stageEndThen = nullptr;
  const ENTWATCH self = EntLiveWatch(this);
  RunPostStage();
  then();
  return EntLiveWatched(self) != nullptr;
}

void ENTTMB1GAME::FreeStageScript() {
  if (stageScript)
    stageScript->Free();
  stageScript = nullptr;
}

// The menu layer sits above the rules and installs its stack when its
// classes are declared; without it no menu can be pushed.
static TMB1MENUSTACK gMenuStack;

// The table is copied, so the caller's need not stay alive. Null empties it, after which PushMenu
// refuses and PopMenu returns false.
void Tmb1GameSetMenuStack(const TMB1MENUSTACK *stack) { gMenuStack = stack ? *stack : TMB1MENUSTACK{}; }

ENTBASE *ENTTMB1GAME::PushMenu(const char *className) {
  ENTBASE *menus = FindFromRoot("Menus");
  // Holds the reason for refusing, or null to go ahead. The name is tested for null before the
  // class lookup uses it.
  const char *refusal = !className || !EntFindClass(className) || !menus ? "no such menu"
                        : !gMenuStack.push                               ? "no menu stack"
                                                                         : nullptr;
  if (refusal) {
    SlLog(SLLOG_INFO, "Tmb1Game: PushMenu(%s): %s\n", className ? className : "", refusal);
    return nullptr;
  }
  return gMenuStack.push(menus, className);
}

bool ENTTMB1GAME::PopMenu() { return gMenuStack.pop && gMenuStack.pop(); }

// The order matters: entities hear of the unload while they still exist, then the host destroys
// them, and the bindings that pointed at them go last.
void ENTTMB1GAME::DestroyWorld() {
  if (ENTBASE *root = GetRoot())
    root->GameEventPre(GE_WORLDUNLOAD, nullptr);
  if (TMB1HOST *host = Tmb1GameGetHost())
    host->ClearWorld();
  ClearBindings();
}

void ENTTMB1GAME::DestroyEntityByName(const char *name) {
  ENTBASE *entity = FindFromRoot(name);
  // This entity and the root are refused because a script could otherwise destroy the rules while
  // they are running.
  if (!entity || entity == this || entity == GetRoot()) {
    SlLog(SLLOG_INFO, "Tmb1Game: DestroyEntityByName(%s) refused\n", name ? name : "");
    return;
  }
  entity->DestroyTree();
}

bool ENTTMB1GAME::ShowEntityByName(const char *name) {
  ENTBASE *entity = FindFromRoot(name);
  if (entity)
    entity->SetFlag(EF_VISIBLE);
  return entity != nullptr;
}

bool ENTTMB1GAME::HideEntityByName(const char *name) {
  ENTBASE *entity = FindFromRoot(name);
  if (entity)
    entity->ClearFlag(EF_VISIBLE);
  return entity != nullptr;
}

void ENTTMB1GAME::PlaySong(const char *file) {
  char path[SL_MAX_PATH];
  MusicPlaySong(GetRoot(), Tmb1GameDataPath(file, path));
}

static ENTSTORM *FindStorm(ENTBASE *root) { return EntFindNamed<ENTSTORM>(root, "Storm"); }

void ENTTMB1GAME::LightningFlash() {
  if (ENTSTORM *storm = FindStorm(GetRoot())) {
    storm->TriggerFlash();
    SlDebugOutput("Manual Lightning Flash Triggered\n");
  }
}

void ENTTMB1GAME::DisableStorm() {
  if (ENTSTORM *storm = FindStorm(GetRoot())) {
    storm->Disable();
    SlDebugOutput("Manually Disabled Storm\n");
  }
}

void ENTTMB1GAME::EnableStorm() {
  if (ENTSTORM *storm = FindStorm(GetRoot())) {
    storm->Enable();
    SlDebugOutput("Manually Enabled Storm\n");
  }
}

void ENTTMB1GAME::ShowNextStage() {
  if (TMB1HOST *host = Tmb1GameGetHost())
    host->RequestNextStage();
}

void ENTTMB1GAME::DoneAchievements() {
  TMB1HOST *host = Tmb1GameGetHost();
  ENTBASE *parent = host ? host->GetMenuEntity() : nullptr;
  const char *className = IsTradeShow() ? "MenuTradeshow" : "MenuStages";
  ENTBASE *menu = parent && EntFindClass(className) ? EntCreate(className, parent) : nullptr;
  if (menu)
    menu->Start();
  else
    SlLog(SLLOG_INFO, "Tmb1Game: DoneAchievements: no %s\n", className);
}

void ENTTMB1GAME::ShowCaption(const char16_t *text, const char *sound, float seconds) {
  if (HUNTSCREEN *screen = GetMenuGameRunning())
    screen->ShowCaption(text, sound, seconds);
}

void ENTTMB1GAME::AwardPoints(int /*points*/) {}

void ENTTMB1GAME::SetGlobalDustColorInitial(float c1, float c2, float c3, float c4) {
  // The setter takes both colours at once, so the current pair is copied and only the first entry
  // changed; the final colour goes back as it was.
  COLOR4F colors[2] = {ENTANIMAL1::GetDustColors()[0], ENTANIMAL1::GetDustColors()[1]};
  colors[0].Set(c1, c2, c3, c4);
  ENTANIMAL1::SetDustColors(&colors[0], &colors[1]);
}

void ENTTMB1GAME::SetGlobalDustColorFinal(float c1, float c2, float c3, float c4) {
  COLOR4F colors[2] = {ENTANIMAL1::GetDustColors()[0], ENTANIMAL1::GetDustColors()[1]};
  colors[1].Set(c1, c2, c3, c4);
  ENTANIMAL1::SetDustColors(&colors[0], &colors[1]);
}

int ENTTMB1GAME::SubmitScore(int category, const PROFILE *record, const char16_t *name, int score, int weapon,
                             LBDONEFN fn, void *userData) {
  // Login returns 0 on success; any other value goes straight back to the caller and nothing is
  // submitted.
  if (int login = leaderboard.Login())
    return login;
  char narrow[256];
  SwNarrow(narrow, (int)sizeof narrow, name, (int)sizeof narrow);
  return leaderboard.Submit(category, record, narrow, score, weapon, fn, userData);
}

int ENTTMB1GAME::QueryLeaderboard(int category, int count, LBDONEFN fn, void *userData) {
  // A failed login is a failure, not a started query.
  if (int login = leaderboard.Login())
    return login;
  return leaderboard.QueryTop(count, category, fn, userData);
}

// A ring of the latest query times: the index names the next entry to write, which is also the
// oldest once the ring has filled.
void ENTTMB1GAME::StampQueryTime() {
  queryTimes[queryIndex] = SlGetMilliseconds();
  queryIndex = (queryIndex + 1) % TMB1_QUERY_RING;
}

const char16_t *GameGetString(int id) {
  const STRTABLE *table = STRTABLE::GetCurrent();
  return table && id >= 0 && id < table->GetCount() ? table->GetString(id) : u"";
}

// Appends to the text already in the buffer, so that text must be terminated beforehand. With size
// 6 and three characters present, two characters of the number fit and the terminator takes index
// 5; the rest is cut.
char16_t *GameFormatNumber(char16_t *out, int size, int value) {
  if (!out || size <= 0)
    return out;
  char16_t number[32];
  Ctl3FormatNumber(number, value, true);
  int length = 0;
  while (length < size - 1 && out[length])
    ++length;
  for (const char16_t *digit = number; *digit && length < size - 1; ++digit)
    out[length++] = *digit;
  out[length] = 0;
  return out;
}
