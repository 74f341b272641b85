// World files: the "Entities" list and each entity's section, loaded with
// every class the start-up script registers (engine, world, game and GUI
// tables), then started, stepped and drawn once (no GL: the recording
// device) and destroyed. As in the game, the classes are registered once and
// reset between worlds (registering them took most of each input's time).
#include <cstdlib>

#include "Src/SlCfg.h"
#include "entity/EntBase.h"
#include "entity/EntClass.h"
#include "entity/EntClasses.h"
#include "entity/EntTree.h"
#include "entity/EntWorldFile.h"
#include "game/GameClasses.h"
#include "gui/GuiClasses.h"
#include "world/WorldClasses.h"
#include "fuzz/FuzzSupport.h"

namespace {

void FuzzRegisterClasses() {
  static bool done = false;
  if (done)
    return;
  done = true;
  if (EntClassRegistryStart() != 0)
    abort();  // the harness cannot go on without its classes
  const struct {
    const ENTCLASSGLOBAL *classes;
    int count;
  } tables[] = {{gEntEngineClasses, gEntEngineClassCount},
                {gWorldClasses, gWorldClassCount},
                {gGameClasses, gGameClassCount},
                {gGuiClasses, gGuiClassCount}};
  for (const auto &table : tables)
    for (int i = 0; i < table.count; ++i)
      EntCreateClass(table.classes[i].proc, FuzzFolder().c_str(), 0);
}

}  // namespace

TMB_FUZZ_TARGET(WorldFile) {
  FuzzQuiet();
  FuzzDevice();
  FuzzRegisterClasses();
  ENTBASE *root = EntCreate("EntNull", nullptr);
  root->SetName("Root");
  ENTBASE *world = EntCreate("EntNull", root);
  world->SetName("World");
  EntPathReset();
  std::string path = FuzzWriteFile("world.ini", data, size);
  {
    EntLoader loader(64);
    loader.searchRoot = root;
    loader.defaultParent = world;
    loader.SetFile(path.c_str());
    loader.Load(nullptr);
    loader.StartAll();
  }
  root->UpdateTree(0.05f);
  root->DrawTree();
  root->DestroyTree();
  EntResetClasses();
  SlCfgClose();
  EntPathReset();
  FuzzDeviceForget();
  FuzzClearFolder();
}
