#include "world/WorldOccluders.h"

#include <algorithm>
#include <vector>

#include "Graphics/Mdl3Ex.h"

namespace {

struct OCCLUDERSLOT {
  WORLDOCCLUDER *occluder;
  bool drawnEarly;  // and not yet taken by its own turn
  bool turnCame;    // its own turn came since it was last drawn early (or added)
};

std::vector<OCCLUDERSLOT> gOccluders;

std::vector<OCCLUDERSLOT>::iterator WorldFindOccluder(const WORLDOCCLUDER *occluder) {
  return std::find_if(gOccluders.begin(), gOccluders.end(),
                      [occluder](const OCCLUDERSLOT &slot) { return slot.occluder == occluder; });
}

}  // namespace

WORLDOCCLUDER::~WORLDOCCLUDER() { WorldRemoveOccluder(this); }

void WorldAddOccluder(WORLDOCCLUDER *occluder) {
  if (occluder && WorldFindOccluder(occluder) == gOccluders.end())
    gOccluders.push_back({occluder, false, false});
}

void WorldRemoveOccluder(WORLDOCCLUDER *occluder) {
  auto slot = WorldFindOccluder(occluder);
  if (slot != gOccluders.end())
    gOccluders.erase(slot);
  // The last one gone gives the list's memory back to whoever paid for it.
  if (gOccluders.empty())
    std::vector<OCCLUDERSLOT>().swap(gOccluders);
}

void WorldDrawOccluders() {
  for (OCCLUDERSLOT &slot : gOccluders) {
    // Drawn early only after a turn of its own: the walk shows it.
    slot.drawnEarly = slot.turnCame && slot.occluder->DrawOccluder();
    slot.turnCame = false;
  }
}

bool WorldTakeOccluderDrawn(WORLDOCCLUDER *occluder) {
  auto slot = WorldFindOccluder(occluder);
  if (slot == gOccluders.end())
    return false;
  slot->turnCame = true;
  const bool drawn = slot->drawnEarly;
  slot->drawnEarly = false;
  return drawn;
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
