#include "Graphics/Hyp2Model.h"

#include <cal3d/coreanimation.h>
#include <cal3d/corematerial.h>
#include <cal3d/coreskeleton.h>
#include <cal3d/error.h>
#include <cal3d/model.h>

#include "Graphics/CalCoreModelEx.h"
#include "Graphics/Hyp2.h"
#include "Graphics/Hyp2Inst.h"
#include "Src/SlFile.h"
#include "Src/SlLog.h"

namespace {

void Hyp2LoadFiles(CalCoreModelEx *core, const HYP2INI &ini) {
  for (const std::string &name : ini.meshes) {
    SlProgress(1, "");
    core->loadCoreMesh(name);
  }
  for (const std::string &name : ini.animations) {
    SlProgress(1, "");
    core->loadCoreAnimation(name);
  }
  for (const std::string &name : ini.materials) {
    SlProgress(1, "");
    int id = core->loadCoreMaterial(name);
    // Stand-in until texture resources exist: map textures stay unloaded.
    if (id >= 0 && core->getCoreMaterial(id)->getMapCount() > 0)
      core->getCoreMaterial(id)->setMapUserData(0, nullptr);
  }
  // Material set 0 picks each material for its own thread.
  for (int i = 0; i < core->getCoreMaterialCount(); ++i) {
    SlProgress(1, "");
    core->createCoreMaterialThread(i);
    core->setCoreMaterialId(i, 0, i);
  }
}

// The rest pose of every core mesh, through a model of its own.
int Hyp2BuildStaticMesh(CalCoreModelEx *core, HYP2MESH *out) {
  if (core->getCoreMeshCount() == 0)
    return 0;
  CalModel model(core);
  for (int i = 0; i < core->getCoreMeshCount(); ++i)
    model.attachMesh(i);
  model.setLodLevel(1.0f);
  model.update(0.01f);
  return Hyp2MeshBuild(&model, out);
}

}  // namespace

HYPMODEL2::HYPMODEL2(CalCoreModelEx *core, float modelScale, float cull, float cullAnim)
    : farCull(cull), farCullAnim(cullAnim), coreModel(core), scale(modelScale) {}

HYPMODEL2::~HYPMODEL2() { delete coreModel; }

int HYPMODEL2::IsLoaded(const char *path) {
  char base[SL_MAX_PATH];
  return MANAGEDRES::Find(SlGetBaseName(path, base), &g_skinModelList) != nullptr;
}

HYPMODEL2 *HYPMODEL2::Create(const char *path, const char *dataPath) {
  char base[SL_MAX_PATH];
  SlGetBaseName(path, base);
  if (MANAGEDRES *found = MANAGEDRES::FindAddRef(base, &g_skinModelList))
    return static_cast<HYPMODEL2 *>(found);

  HYP2INI ini;
  if (Hyp2IniRead(path, dataPath, &ini) != 0) {
    SlLog(SLLOG_ERROR | SLLOG_LOAD, "HYPMODEL2::Create: cannot read %s\n", path);
    return nullptr;
  }
  CalCoreModelEx *core = new CalCoreModelEx(Hyp2GetCoreModelName());
  SlProgress(1, "");
  if (!core->loadCoreSkeleton(ini.skeleton)) {
    CalError::printLastError();
    delete core;
    return nullptr;
  }
  Hyp2LoadFiles(core, ini);

  HYPMODEL2 *model = new HYPMODEL2(core, ini.scale, ini.farCull, ini.farCullAnim);
  model->numZones = ini.numZones;
  for (int i = 0; i < ini.numZones; ++i) {
    const HYP2ZONEINI &zone = ini.zones[i];
    model->zones[i] = {model->FindBone(zone.bone), zone.x, zone.y, zone.z, zone.radius};
  }
  if (Hyp2BuildStaticMesh(core, &model->staticMesh) != 0) {
    SlLog(SLLOG_ERROR | SLLOG_LOAD, "HYPMODEL2::Create: %s has geometry the engine cannot draw\n", path);
    delete model;
    return nullptr;
  }
  model->totalVertices = model->staticMesh.totalVertices;
  model->totalFaces = model->staticMesh.totalFaces;
  model->SetName(base);
  model->Link(&g_skinModelList);
  return model;
}

HYPMODEL2INST *HYPMODEL2::CreateInstance() {
  HYPMODEL2INST *instance = new HYPMODEL2INST();
  instance->Bind(this);
  return instance;
}

float HYPMODEL2::GetAnimationDuration(int id) {
  CalCoreAnimation *animation = coreModel->getCoreAnimation(id);
  return animation ? animation->getDuration() : 0.0f;
}

int HYPMODEL2::FindBone(const char *name) {
  CalCoreSkeleton *skeleton = coreModel->getCoreSkeleton();
  return skeleton && name ? skeleton->getCoreBoneId(name) : -1;
}
