// World files: the "Entities" list and each entity's section, loaded with
// every class the start-up script registers (engine, world, game and GUI
// tables), then started, run for a few frames (no GL: the recording device)
// and destroyed. Several frames, so that what a world does over time is
// reached too: a spray's pool fills and then recycles its particles, short
// timers run out, entities remove themselves. As in the game, the classes
// are registered once and reset between worlds (registering them took most
// of each input's time).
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
  FuzzRunAndDropWorld(root, 4);
}
