// The shipped start world for picture tests: every engine, world and game
// class registered with the build's data folder, "Root" holding "World"
// with "Start.ini" loaded into it, and a viewport seeing it through a fixed
// camera of the test's own over the middle of the plain, looking a little
// up across it: whatever the world's cameras do, the upper half of its
// picture lies above the hills.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "entity/EntClass.h"
#include "entity/EntClasses.h"
#include "entity/EntTree.h"
#include "entity/EntTypical.h"
#include "entity/EntWorldFile.h"
#include "game/GameClasses.h"
#include "world/WorldClasses.h"

struct StartWorld {
  ENTBASE *root = nullptr;
  ENTBASE *world = nullptr;
  ENTBASE *view = nullptr;

  static std::string DataFolder() {
    const char *binary = getenv("TMB_BINARY_DIR");
    return std::string(binary ? binary : ".") + "/Data/";
  }

  // Use with ASSERT_NO_FATAL_FAILURE.
  void Load() {
    const std::string data = DataFolder();
    ASSERT_EQ(EntClassRegistryStart(), 0);
    for (const auto *table : {gEntEngineClasses, gWorldClasses, gGameClasses}) {
      int count = table == gEntEngineClasses ? gEntEngineClassCount
                  : table == gWorldClasses   ? gWorldClassCount
                                             : gGameClassCount;
      for (int i = 0; i < count; ++i)
        ASSERT_EQ(EntCreateClass(table[i].proc, data.c_str(), 0), 0);
    }
    ENTTYPICAL::ResetClass();
    root = EntCreate("EntNull", nullptr);
    root->SetName("Root");
    world = EntCreate("EntNull", root);
    world->SetName("World");
    EntLoader loader(1000);
    loader.searchRoot = root;
    loader.defaultParent = world;
    ASSERT_EQ(loader.SetFile((data + "Start.ini").c_str()), 0);
    ASSERT_GT(loader.Load(nullptr), 10);
    loader.StartAll();
    ENTBASE *camera = EntCreate("CameraFixed", world);
    ASSERT_NE(camera, nullptr);
    camera->SetVector3("pos", 256, 45, 256);
    camera->SetFloat("fov", 1.0472f);
    camera->SetFloat("pitch", -0.3f);
    camera->SetFloat("yaw", 0.9f);
    camera->Start();
    view = EntCreate("Viewport", root);
    ASSERT_NE(view, nullptr);
    view->SetFloat("width", 0);
    view->SetVoid("entDrawRoot", world);
    view->SetVoid("entCamera", camera);
    view->Start();
  }

  ~StartWorld() {
    if (root)
      root->DestroyTree();
    EntClassRegistryStop();
    ENTTYPICAL::ResetClass();
  }
};
