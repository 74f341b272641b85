// Fixture for the script tests: the entity registry and root of EntTreeTest,
// a fresh script manager with every engine table registered, message boxes
// captured, and "LuaProbe" entities whose property table and calls the
// tests can see.
#pragma once

#include <string>
#include <vector>

#include "EntTestKit.h"
#include "support/TestSupport.h"
#include "entity/LuaGame.h"
#include "entity/ScriptMgr.h"

struct CapturedBox {
  std::string caption;
  std::string text;
};
extern std::vector<CapturedBox> gScriptBoxes;

// "LuaProbe": int "count", float "speed", bool "alive", string "label",
// vector "target", colour "tint", pointer "user", command "poke"; the class
// table declares "flags". It records its calls in gEntTestLog, and its start
// makes it hold count kilobytes beyond itself, asked for first (SlMemAsk).
class ENTLUAPROBE : public ENTBASE {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)

  int Start() override;
  int Shutdown() override;
  int GameEvent(int id, GAMEEVENT *e) override;
  int GiveEntity(ENTBASE *entity) override;
  int AttachToPlatform(ENTBASE *platform) override;
  void SetLocalPlayer(int player) override;
  const VECTOR3 *GetPos() const override { return &pos; }
  void SetPos(const VECTOR3 *p) override { pos = *p; }
  void Note(const std::string &call);

  int count = 0;
  float speed = 0;
  bool alive = false;
  char label[16] = {};
  VECTOR3 target{0, 0, 0};
  float tint[3] = {};
  void *user = nullptr;
  int pokes = 0;
  bool holds = false;  // what its last start asked for
  std::vector<char> held;
  VECTOR3 pos{0, 0, 0};
  GAMEEVENT *lastEvent = reinterpret_cast<GAMEEVENT *>(1);
};

intptr_t EcLuaProbe(EntNode *node, int kind, int a, void *p, int b);

class FAKEGAME : public SCRIPTGAME {
public:
  void RequestQuit() override { quit = true; }
  void CreateEntityTree() override { built = true; }
  ENTBASE *GetRootEntity() override { return built ? root : nullptr; }
  ENTBASE *GetViewportEntity() override { return built ? root : nullptr; }
  ENTBASE *GetWorldEntity() override { return built ? root : nullptr; }
  ENTBASE *GetMenuEntity() override { return built ? root : nullptr; }
  const char *GetDataPath() override { return "/game/Data/"; }
  void SetKeyboardEnt(ENTBASE *entity) override { keyboard = entity; }
  void LoadEntitiesIni(const char *path) override { loaded = path; }
  INPUTMAP *GetInputMap() override { return map; }
  bool IsSelfLaunched() override { return true; }
  bool IsDeveloper() override { return developer; }

  ENTBASE *root = nullptr;
  INPUTMAP *map = nullptr;
  ENTBASE *keyboard = reinterpret_cast<ENTBASE *>(1);
  std::string loaded;
  bool quit = false;
  bool built = false;
  bool developer = false;
};

class ScriptTest : public EntTreeTest {
protected:
  void SetUp() override;
  void TearDown() override;
  // The manager, made afresh when there is none, with every engine table.
  void OpenScripts();

  // A script of that source loaded from a file named name; null on failure.
  SCRIPT *Run(const std::string &source, bool autoDelete = false,
              const std::string &name = "test.lua");
  void Step(int frames = 1, float dt = 0.1f);
  // Globals of the shared table.
  double Number(const char *global);
  std::string Text(const char *global);
  void *Pointer(const char *global);
  bool IsNil(const char *global);
  bool Bool(const char *global);  // Lua's truth
  void SetPointer(const char *global, void *p) { manager->SetGlobalPointer(p, global); }
  std::string Boxes() const;  // every captured box, "caption|text" joined with newlines
  ENTLUAPROBE *Probe(const char *name, ENTBASE *parent);

  TmbTempDir dir;
  SCRIPTMGR *manager = nullptr;
  FAKEGAME game;
};
