// A stage of the shipped game run in one process, without the application:
// every engine, world and game class registered with the build's data
// folder, the game's fixed tree ("Root" with "Game", "Viewport", "World" and
// "MenuRoot" holding "Blips", "Menus" and "Cursors"), the script tables the
// game opens, the English strings, and a host whose clock scale and pause
// the frame obeys. Frame() is the game's frame at a fixed step: frame
// times, scripts, the update walk, the rules' post-update, then the draw.
// Shots go through player one's real shooter: the reticle is put on the
// screen point of a target and the shooter fires.
// Header-only: the stage test and the frame benchmark share it. The caller
// provides the device (recording or GL), the save folder and the log.
#pragma once

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

#include "Graphics/Hyp2.h"
#include "Graphics/I3dParticles.h"
#include "Src/MathMat4.h"
#include "Src/MathPick.h"
#include "Src/SlDataFolder.h"
#include "Src/SlDataPath.h"
#include "Src/SlFile.h"
#include "Src/SlSys.h"
#include "Src/StrTable.h"
#include "entity/EntClass.h"
#include "entity/EntClasses.h"
#include "entity/EntNode.h"
#include "entity/EntQuery.h"
#include "entity/EntTree.h"
#include "entity/EntTypical.h"
#include "entity/EntWorldFile.h"
#include "entity/GameEvents.h"
#include "entity/LuaEntity.h"
#include "entity/LuaGame.h"
#include "entity/LuaSystem.h"
#include "entity/ScriptMgr.h"
#include "HeadlessHunt.h"
#include "game/EntAnimal1.h"
#include "game/EntReticleCursor1.h"
#include "game/EntShooterPlayer.h"
#include "game/EntTmb1Game.h"
#include "game/GameClasses.h"
#include "game/Tmb1GameHost.h"
#include "world/WorldClasses.h"

class STAGERUN : public SCRIPTGAME, public TMB1HOST {
public:
  // The build's data folder, ending in a separator.
  static std::string DataFolder() {
    const char *binary = getenv("TMB_BINARY_DIR");
    return std::string(binary ? binary : ".") + "/Data/";
  }

  // Classes, tree, scripts, strings and the rules entity; false when any
  // of them could not be made.
  bool Open() {
    folder = DataFolder();
    dataPath.SetPath(folder.c_str());
    SlDataSetFolder(folder.c_str());  // as the game does: scripts reach this folder only
    Hyp2Init(7000);
    if (I3dParticlesInit(3000, 50) != 0 || EntClassRegistryStart() != 0)
      return false;
    Tmb1GameSetHost(this);
    SCRIPTMGR *scripts = ScriptMgrGet();
    if (!scripts)
      return false;
    ScriptOpenEntity(scripts);
    ScriptOpenSystem(scripts);
    ScriptOpenGame(scripts, this);
    struct Table {
      const ENTCLASSGLOBAL *entries;
      int count;
    } tables[] = {{gEntEngineClasses, gEntEngineClassCount},
                  {gWorldClasses, gWorldClassCount},
                  {gGameClasses, gGameClassCount}};
    for (const Table &t : tables) {
      EntPublishClassTable(t.entries, t.count, ScriptPublishClass, scripts);
      for (int i = 0; i < t.count; ++i)
        if (EntCreateClass(t.entries[i].proc, folder.c_str(), 0) != 0)
          return false;
    }
    strings = std::make_unique<STRTABLE>();
    if (strings->Load((folder + "Tmb1Localization.English.dat").c_str()) <= 0)
      return false;
    CreateEntityTree();
    return rules != nullptr;
  }

  void Close() {
    if (rules)
      rules->SetSavingEnabled(false);
    if (root)
      root->DestroyTree();
    root = world = viewport = menus = nullptr;
    rules = nullptr;
    ScriptMgrDestroy();
    GameSetEventRoot(nullptr);
    Tmb1GameSetHost(nullptr);
    GameResetTourneyFactors();
    ENTANIMAL1::SetAttackDefenceRecord(0);
    ENTANIMAL1::SetHitSphereScale(1);
    EntResetClasses();
    EntClassRegistryStop();
    ENTTYPICAL::ResetClass();
    I3dParticlesShutdown();
    Hyp2Shutdown();
    strings.reset();
    SlDataSetFolder(nullptr);
  }

  // The developer start of a stage ("1-1"): chosen as the run switch
  // chooses it, its script (or the one given, as the stage picker sets
  // another) run as the loading screen runs it, then the round handed over
  // to the headless hunt.
  bool StartStage(const char *stage, const char *script = nullptr) {
    if (!LoadStage(stage, script))
      return false;
    hunt.Begin(rules);
    return true;
  }
  // The same up to the hand-over: the world built, the loading screen up.
  bool LoadStage(const char *stage, const char *script = nullptr) {
    const std::string config = std::string(SlSaveGetFolder()) + "Config.ini";
    const std::string text = std::string("[Debug]\nstartStage=") + stage + "\n";
    FILE *file = fopen(config.c_str(), "wb");
    if (!file)
      return false;
    fwrite(text.data(), 1, text.size(), file);
    fclose(file);
    if (!rules->ChooseDebugStage())
      return false;
    if (script)
      rules->SetStageScriptPath(script);
    rules->DestroyWorld();
    return rules->RestartStageScript() == 0;
  }

  void Frame(float dt) {
    const float step = paused ? 0 : dt * scale;
    clock += step;
    GameSetFrameTimes(dt, step, clock);
    ScriptMgrGet()->Update(step);
    root->UpdateTree(step);
    EntNodeReleaseDead(root->GetNode());
    rules->PostUpdate();
    viewport->DrawTree();
  }
  void Run(float seconds, float dt) {
    for (float t = 0; t < seconds - dt / 2; t += dt)
      Frame(dt);
  }

  // The live animals under "Last" that are walking the trails (not the
  // hidden caches), at most n, into out; their count.
  int Animals(ENTANIMAL1 **out, int n) const {
    ENTBASE *found[64];
    const int all = root->CollectClass("Animal1", found, 64);
    int count = 0;
    for (int i = 0; i < all && count < n; ++i) {
      auto *animal = static_cast<ENTANIMAL1 *>(found[i]);
      if (animal->state != ST_CACHE && animal->hitPoints > 0)
        out[count++] = animal;
    }
    return count;
  }

  // A screen point (pick convention: -1..1, y up) whose ray meets the
  // target before anything else the shot's pick tests; false when no point
  // of a few on its body (these heights above its position) does.
  bool AimAt(const ENTBASE *animal, float *x, float *y,
             std::initializer_list<float> lifts = {0.9f, 1.3f, 0.6f, 1.7f}) const {
    for (float lift : lifts) {
      VECTOR3 target = *animal->GetPos();
      target.y += lift;
      if (!ScreenPoint(target, x, y))
        continue;
      EntRayQuery query = {{0, 0, 0}, {0, 0, 1}, nullptr, SHOOTER_PICK_RANGE};
      if (!PickRay(*x, *y, &query.origin, &query.direction))
        continue;
      GameRayPickTree(root, &query, rules->GetShooter(0));
      if (query.hit == animal)
        return true;
    }
    return false;
  }

  // Player one's shot at a screen point of the frame last drawn: the
  // reticle put there, then the shooter's shot (weapon, pick, damage and
  // events) before anything moves on.
  void Shoot(float x, float y) {
    ENTSHOOTERPLAYER *shooter = rules->GetShooter(0);
    if (!shooter)
      return;
    if (ENTRETICLECURSOR1 *reticle = shooter->GetReticle())
      reticle->SetNormalizedPos(x, y);
    shooter->Shoot();
  }

  // SCRIPTGAME: the game's tree, its data folder and world-file loads.
  void RequestQuit() override {}
  void CreateEntityTree() override {
    root = Named("EntNull", nullptr, "Root");
    GameSetEventRoot(root);
    rules = static_cast<ENTTMB1GAME *>(Named("Tmb1Game", root, "Game"));
    viewport = Named("EntNull", root, "Viewport");
    world = Named("EntNull", root, "World");
    ENTBASE *menuRoot = Named("EntNull", root, "MenuRoot");
    Named("EntNull", menuRoot, "Blips");
    menus = Named("EntNull", menuRoot, "Menus");
    Named("EntNull", menuRoot, "Cursors");
    if (rules)
      rules->Start();
  }
  ENTBASE *GetRootEntity() override { return root; }
  ENTBASE *GetViewportEntity() override { return viewport; }
  ENTBASE *GetWorldEntity() override { return world; }
  ENTBASE *GetMenuEntity() override { return menus; }
  const char *GetDataPath() override { return dataPath.GetFolder(); }
  void SetKeyboardEnt(ENTBASE *) override {}
  void LoadEntitiesIni(const char *fileName) override {
    EntLoader loader(1000);
    loader.searchRoot = root;
    loader.defaultParent = world;
    char path[SL_MAX_PATH];
    dataPath.MakePathTo(fileName ? fileName : "", path);
    if (loader.SetFile(path) == 0) {
      loader.Load(nullptr);
      loader.StartAll();
    }
  }
  INPUTMAP *GetInputMap() override { return nullptr; }
  bool IsSelfLaunched() override { return false; }

  // TMB1HOST: the frame's clock.
  void SetTimeScale(float factor) override { scale = factor; }
  void PushPause() override { paused++; }
  void PopPause() override { paused = paused > 0 ? paused - 1 : 0; }
  void ForcePause() override { paused = 1; }
  void ForceResume() override { paused = 0; }
  bool IsPaused() const override { return paused > 0; }
  int SetLanguage(int) override { return strings ? strings->GetCount() : 0; }
  void ClearWorld() override {
    if (world)
      world->DestroyChildren();
    if (viewport)
      viewport->DestroyChildren();
  }
  const char *GetBasePath() const override { return "Tembrook"; }

  ENTBASE *root = nullptr, *world = nullptr, *viewport = nullptr, *menus = nullptr;
  ENTTMB1GAME *rules = nullptr;
  HEADLESSHUNT hunt;
  float clock = 0, scale = 1;
  int paused = 0;

private:
  static ENTBASE *Named(const char *className, ENTBASE *parent, const char *name) {
    ENTBASE *entity = EntCreate(className, parent);
    if (entity)
      entity->SetName(name);
    return entity;
  }
  // Where a world point shows in the last camera's view; false behind it
  // or off the screen.
  static bool ScreenPoint(const VECTOR3 &point, float *x, float *y) {
    VECTOR3 origin, corner, far, camera, cornerCamera;
    if (!PickRay(1, 1, &origin, &corner))
      return false;
    Vec3Add(&origin, &corner, &far);
    Mat4TransformPoint(&point, PickGetView(), &camera);
    Mat4TransformPoint(&far, PickGetView(), &cornerCamera);
    VECTOR3 originCamera;
    Mat4TransformPoint(&origin, PickGetView(), &originCamera);
    const float cx = cornerCamera.x - originCamera.x, cy = cornerCamera.y - originCamera.y,
                cz = cornerCamera.z - originCamera.z;
    if (camera.z <= 0.2f || cz <= 0)
      return false;
    *x = (camera.x / camera.z) / (cx / cz);
    *y = (camera.y / camera.z) / (cy / cz);
    return std::fabs(*x) <= 1 && std::fabs(*y) <= 1;
  }

  std::string folder;
  DATAPATH dataPath;
  std::unique_ptr<STRTABLE> strings;
};
