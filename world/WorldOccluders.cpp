#include "world/WorldOccluders.h"

#include <algorithm>
#include <vector>

#include "Graphics/Mdl3Ex.h"

namespace {

struct OCCLUDERSLOT {
  WORLDOCCLUDER *occluder;
  bool drawnEarly;
};

std::vector<OCCLUDERSLOT> gOccluders;

std::vector<OCCLUDERSLOT>::iterator WorldFindOccluder(const WORLDOCCLUDER *occluder) {
  return std::find_if(gOccluders.begin(), gOccluders.end(),
                      [occluder](const OCCLUDERSLOT &slot) { return slot.occluder == occluder; });
}

}  // namespace

void WorldAddOccluder(WORLDOCCLUDER *occluder) {
  if (occluder && WorldFindOccluder(occluder) == gOccluders.end())
    gOccluders.push_back({occluder, false});
}

void WorldRemoveOccluder(WORLDOCCLUDER *occluder) {
  auto slot = WorldFindOccluder(occluder);
  if (slot != gOccluders.end())
    gOccluders.erase(slot);
}

void WorldDrawOccluders() {
  for (OCCLUDERSLOT &slot : gOccluders) {
    // Still marked: its own turn did not come since, so it is not drawn early again.
    if (slot.drawnEarly)
      slot.drawnEarly = false;
    else
      slot.drawnEarly = slot.occluder->DrawOccluder();
  }
}

bool WorldTakeOccluderDrawn(WORLDOCCLUDER *occluder) {
  auto slot = WorldFindOccluder(occluder);
  if (slot == gOccluders.end() || !slot->drawnEarly)
    return false;
  slot->drawnEarly = false;
  return true;
}

bool WorldModelIsOpaque(const MDL3EX *model) {
  if (!model || !model->geometry || !model->pointLights.empty())
    return false;
  for (int k = 0; k < model->GetNumMaterials(); ++k) {
    const MDL3MTRL *material = model->GetMaterial(k);
    if (material->diffuseMap[0] || material->diffuseTexture || material->overrideShader ||
        material->diffuse[3] < 1.0f)
      return false;
  }
  return true;
}
