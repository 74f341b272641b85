// Placed test classes and a fixture for the engine's own entity classes:
// "TestTypical" publishes "name", "pos", "agl" and "aglOffset" and can act
// as a perspective camera (the placed default), an orthographic camera or a
// camera that gives no view; "Sun" is the same under the sun's class name.
// The fixture runs the device kernel on the recording back end with the
// shared dynamic buffers and the built-in shaders, registers
// the engine classes with "TestEnt" and "TestTypical", and makes a null
// root "Root". A terrain is any entity named "Terrain"; its ground height
// is x / 2.
#pragma once

#include "EntTestKit.h"
#include "Graphics/ImmediateFixture.h"
#include "entity/EntTypical.h"

class ENTTESTTYPICAL : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  enum CameraMode { PLACED, ORTHO, NO_VIEW };
  int GetCameraView(EntView *out) override;
  int DrawPost() override;

  CameraMode cameraMode = PLACED;
};

class ENTTESTSUN : public ENTTESTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }
};

intptr_t EcTestTypical(EntNode *node, int kind, int a, void *p, int b);
intptr_t EcTestSun(EntNode *node, int kind, int a, void *p, int b);

class EntEngineTest : public ImmediateTest {
protected:
  void SetUp() override;
  void TearDown() override;

  template <class T>
  T *Make(const char *className, const char *name, ENTBASE *parent) {
    ENTBASE *e = EntCreate(className, parent ? parent : root);
    EXPECT_NE(e, nullptr) << className;
    if (e)
      e->SetName(name);
    return static_cast<T *>(e);
  }
  ENTTESTTYPICAL *Placed(const char *name, ENTBASE *parent = nullptr) {
    return Make<ENTTESTTYPICAL>("TestTypical", name, parent);
  }
  std::string Log() const;

  ENTBASE *root = nullptr;
};
