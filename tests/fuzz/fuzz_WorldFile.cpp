// World files: the "Entities" list and each entity's section, loaded with
// every class the start-up script registers (engine, world, game and GUI
// tables), then started, stepped and drawn once (no GL: the recording
// device) and destroyed. As in the game, the classes are registered once and
// reset between worlds (registering them took most of each input's time).
#include "entity/EntBase.h"
#include "entity/EntTree.h"
#include "fuzz/FuzzSupport.h"

TMB_FUZZ_TARGET(WorldFile) {
  FuzzQuiet();
  FuzzDevice();
  FuzzRegisterClasses();
  ENTBASE *root = EntCreate("EntNull", nullptr);
  root->SetName("Root");
  ENTBASE *world = EntCreate("EntNull", root);
  world->SetName("World");
  FuzzLoadWorld(root, world, FuzzWriteFile("world.ini", data, size), 64);
  FuzzRunAndDropWorld(root);
}
