// Small entity classes for the tree, walk and search tests. "TestEnt"
// records every call it receives in one shared log ("name:call") and answers
// with results a test sets per entity; "TestPlaced" has a position.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entity/EntClassModule.h"
#include "entity/EntClass.h"
#include "entity/EntTree.h"

extern std::vector<std::string> gEntTestLog;
// What the engine log wrote (every test of this program logs here, not to a file).
extern std::string gEntTestDebug;

class ENTTEST : public ENTBASE {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)

  enum SelfDestroy { KEEP, DESTROY_TREE, DESTROY_DIRECT };

  int Update(float dt) override;
  int Draw() override { return Note("draw", drawResult); }
  int DrawDev() override { return Note("dev", 1); }
  int DrawSelected() override { return Note("selected", 1); }
  int Start() override;
  int Shutdown() override { return Note("shutdown", 1); }
  int Destroy() override;
  int OnInput(SLEVENT *) override;
  int GameEvent(int id, GAMEEVENT *e) override;
  int OnEntityRemoved(ENTBASE *) override { return Note("removed", removedResult); }

  int Note(const char *call, int result);
  void TakeAway();

  int updateResult = 1;
  int updateWorkMs = 0;  // the game thread's own time an update spends
  int drawResult = 1;
  int inputResult = 1;
  int eventResult = 1;
  int removedResult = 1;
  SelfDestroy selfDestroy = KEEP;
  ENTBASE *takeAway = nullptr;  // destroyed with its tree at the next start, update or input, as a script may do
  float eventValue = 0;  // distance seen by GameEvent
};

class ENTTESTPLACED : public ENTTEST {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)
  const VECTOR3 *GetPos() const override { return &pos; }
  void SetPos(const VECTOR3 *p) override { pos = *p; }

  VECTOR3 pos{0, 0, 0};
};

intptr_t EcTest(EntNode *node, int kind, int a, void *p, int b);
intptr_t EcTestPlaced(EntNode *node, int kind, int a, void *p, int b);

// Registry with "EntNull", "TestEnt" and "TestPlaced"; a null root named "Root".
class EntTreeTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // A "TestEnt" named name under parent.
  ENTTEST *Make(const char *name, ENTBASE *parent, const char *className = "TestEnt");
  std::string Log() const;  // the log joined with spaces

  ENTBASE *root = nullptr;
};
