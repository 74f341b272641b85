// Vegetation placement maps: the input cut into two TGA files, a plant map
// and a grass map, named by a world file of a foliage and a grass patch. As
// in the game and the editor: the world is loaded and started (the grass
// grows from its maps, there being no position file), the foliage builds
// plants from its map ("BuildFromTga"), the grass compiles its position file
// from the maps ("Compile") and grows again from it ("Reload"); one update
// and draw, then everything goes.
#include "Src/SlDataPath.h"
#include "entity/EntBase.h"
#include "entity/EntTree.h"
#include "fuzz/FuzzSupport.h"
#include "world/EntFoliage2.h"
#include "world/EntGrassPatch.h"

namespace {

const char kWorld[] =
    "[Entities]\n"
    "Last EntNull\n"
    "Plants Foliage2\n"
    "Grass GrassPatch\n"
    "[Plants]\n"
    "type00.tgaFile=plants.tga\ntype07.tgaFile=plants.tga\ntgaScale=0.5\n"
    "worldSizeX=128\nworldSizeZ=128\ntileDim=4\n"
    "[Grass]\n"
    "posFile=Grass.fol\nscale=0.25\nblockSize=32\n"
    "a.grassMapFile=grass.tga\na.density=2\n"
    "c.grassMapFile=grass.tga\nc.type=1\nc.density=3\nc.minHeight=0\n";

}  // namespace

TMB_FUZZ_TARGET(VegMaps) {
  FuzzQuiet();
  FuzzDevice();
  FuzzRegisterClasses();
  const std::vector<std::string> maps = FuzzSplit(data, size, 2);
  FuzzWriteFile("plants.tga", maps[0]);
  FuzzWriteFile("grass.tga", maps[1]);
  const std::string world = FuzzWriteFile("world.ini", kWorld, sizeof kWorld - 1);
  gDp.SetPath(world.c_str());
  ENTBASE *root = EntCreate("EntNull", nullptr);
  root->SetName("Root");
  FuzzLoadWorld(root, root, world, 8);
  if (auto *plants = static_cast<ENTFOLIAGE2 *>(root->FindName("Plants")))
    plants->BuildFromTga();
  if (auto *grass = static_cast<ENTGRASSPATCH *>(root->FindName("Grass"))) {
    grass->Compile();
    grass->Reload();
  }
  FuzzRunAndDropWorld(root, 1);
  gDp.SetPath(nullptr);
}
