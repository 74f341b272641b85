// Plant data files: whatever records parse are placed by their matrices
// and merged into a small tile grid with two model meshes, as the foliage
// does at Start (hostile types, positions, heights and scales included).
#include "Graphics/I3dMesh.h"
#include "Graphics/I3dVertexBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "world/FoliagePlant.h"
#include "world/FoliageTiles.h"

namespace {

// A card of four corners and two triangles in the models' vertex layout.
I3DMESH *FuzzCard() {
  I3DMESH *card = new I3DMESH();
  if (!card->Create(VF_POSITION | VF_NORMAL | VF_TEX1, 4, 2) || !card->Lock()) {
    delete card;
    return nullptr;
  }
  const float corners[4][2] = {{-1, 0}, {1, 0}, {1, 2}, {-1, 2}};
  for (const auto &c : corners) {
    card->SetPosition(c[0], c[1], 0);
    card->SetTexCoord(0, 0);
    card->NextVertex();
  }
  card->AddQuad(0, 1, 2, 3);
  card->Unlock();
  return card;
}

}  // namespace

TMB_FUZZ_TARGET(Foliage) {
  FuzzQuiet();
  FuzzDevice();
  std::vector<FOLPLANT> plants;
  FolPlantsParse(data, size, &plants);
  for (const FOLPLANT &p : plants) {
    MATRIX4 place;
    FolPlantMatrix(&p, p.reserved & 1, FolAngleDecode(p.reserved), &place);
  }
  I3DMESH *card = FuzzCard();
  I3DMESH *meshes[FOL_TYPES] = {card, nullptr, card};
  FOLTILEGRID grid;
  FolTilesBuild(&grid, 4, 64, 64, plants.data(), static_cast<int>(plants.size()), meshes,
                VF_POSITION | VF_NORMAL | VF_TEX1);
  FolTilesFree(&grid);
  delete card;
  FuzzDeviceForget();
}
