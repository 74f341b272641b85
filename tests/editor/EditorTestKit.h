// The editor's test world: the world fixture with "EdTest", a placed class
// with one property of every kind and a "Yaw" parameter, and "coin", the
// same under the coin class's name in other letters. The fixture owns a
// DEVWIN on that world and puts back the class flags the editor changes.
#pragma once

#include <memory>

#include "editor/DevWin.h"
#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"
#include "world/WorldTestKit.h"

class ENTEDTEST : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }
  int SetParamFloat(const char *name, float value) override;
  int GetParamFloat(const char *name, float *out) override;
  int Refresh() override {
    ++refreshes;
    return 1;
  }

  int count = 0;
  float speed = 0;
  float heading = 0;
  char label[16] = {};
  uint8_t enabled = 0;
  VECTOR3 offset;
  float tint[3] = {};
  float glow[4] = {};  // r, g, b, a
  uint32_t argb = 0;
  char16_t wide[8] = {};
  void *link = nullptr;
  float yaw = 0;
  int refreshes = 0;
  int commands = 0;
};

class ENTEDCOIN : public ENTEDTEST {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }
};

class EditorTest : public WorldTest {
protected:
  void SetUp() override;
  void TearDown() override;
  ENTEDTEST *MakeTest(const char *name, ENTBASE *parent = nullptr) {
    return static_cast<ENTEDTEST *>(Make("EdTest", name, parent));
  }

  std::unique_ptr<DEVWIN> editor;

private:
  int birdFlags = 0, terrainFlags = 0;
};
