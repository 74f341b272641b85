// Fixtures for the application tests: the device kernel on the recording
// back end (no GL), a settable timer, and "AppProbe", an entity class that
// logs what reaches it ("name:call").
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entity/EntClassModule.h"
#include "entity/EntQuery.h"
#include "support/LogRestore.h"

extern std::vector<std::string> gAppLog;
// Nanoseconds the timer reports while a fixture runs.
extern uint64_t gAppNowNs;

class ENTAPPPROBE : public ENTBASE {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)

  int Update(float dt) override;
  int Draw() override;
  int OnInput(SLEVENT *e) override;
  int GameEvent(int id, GAMEEVENT *e) override;
  int GetCameraView(EntView *out) override;  // cameraView when hasView, else none

  GAMEEVENT lastEvent{};
  bool hasView = false;
  EntView cameraView{};
  bool lastEventNull = false;
  float lastStep = -1;
  int spendType = -1;  // OnInput marks events of this kind spent and consumes them
  uint32_t drawMs = 0;  // each Draw takes this long on the fake timer
};

intptr_t EcAppProbe(EntNode *node, int kind, int a, void *p, int b);

// The kernel with a full-screen 64 x 48 recording device and the fake timer.
class AppDeviceTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  void Advance(uint32_t ms) { gAppNowNs += (uint64_t)ms * 1000000u; }
  std::string Log() const;  // gAppLog joined with spaces
  TmbLogRestore logRestore;  // the game object and the debug log set the log up
};
