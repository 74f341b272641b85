// Grass position files (".fol"): whatever records parse grow block meshes
// of blades and tufts, once over a world of 16-unit blocks and once over a
// world of many small ones, as a grass patch grows them at Start.
#include "Graphics/I3dMesh.h"
#include "fuzz/FuzzSupport.h"
#include "world/GrassGrow.h"

TMB_FUZZ_TARGET(GrassFol) {
  FuzzQuiet();
  FuzzDevice();
  std::vector<GRASSREC> records;
  GrassRecordsParse(data, size, &records);
  GRASSTYPE types[GRASS_TYPES] = {};
  types[0] = GRASSTYPE{"", 0, 0.5f, 0, 1, 0.5f, 1, 2, GRASS_BLADES, 0, 0};
  types[1] = GRASSTYPE{"", 0.5f, 1, 0, 0.5f, 1, 2, 3, GRASS_TUFTS, 0.1f, 0};
  types[2] = GRASSTYPE{"", 0.5f, 1, 0.5f, 1, 0, 0, 1, GRASS_TUFTS, 0, 1};
  types[11] = GRASSTYPE{"", 0, 0, 0, 0, 1, 1, 5000, GRASS_BLADES, 0, 0};
  const GRASSGROW grow = {types, 0.5f, 1.5f, nullptr};
  for (const float block : {16.0f, 0.25f})
    GrassGrowFromRecords(&grow, records.data(), static_cast<int>(records.size()), block, 512,
                         [](I3DMESH *mesh) { I3dMeshDelete(mesh); });
  FuzzDeviceForget();
}
