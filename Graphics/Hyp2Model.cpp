/*
 * Loads a skinned model once per base name and hands the same object to later callers. Create
 * searches the shared list first; on a miss it reads the settings, fills a Cal3D core model,
 * resolves the hit zones' bones and turns the rest pose into a layout that is then copied into a
 * static mesh. The model joins the list as the last step, so a failed load is never found by name.
 * Once constructed, the model owns the core and the texture references kept in its materials.
 */
#include "Graphics/Hyp2Model.h"

#include <cal3d/coreanimation.h>
#include <cal3d/corematerial.h>
#include <cal3d/coreskeleton.h>
#include <cal3d/error.h>
#include <cal3d/model.h>
#include <cstring>

#include "Graphics/CalCoreModelEx.h"
#include "Graphics/Hyp2.h"
#include "Graphics/Hyp2Inst.h"
#include "Graphics/I3dMesh.h"
#include "Graphics/I3dTexture2.h"
#include "Src/SlDataFolder.h"
#include "Src/SlFile.h"
#include "Src/SlLog.h"

namespace {

// Map 0's file joined to the data folder, as the map's texture; null
// without maps.
void Hyp2LoadMapTexture(CalCoreMaterial *material, const std::string &folder) {
  if (material->getMapCount() == 0)
    return;
  char path[SL_MAX_PATH];
  I3DTEXTURE2 *texture = nullptr;
  // A failed join leaves texture null, and that null is stored as well, so the destructor and
  // GetMaterialTexture read a defined value.
  if (SlPathJoin(folder.c_str(), material->getMapFilename(0).c_str(), path) == 0)
    texture = I3DTEXTURE2::CreateFromFile(path, nullptr, I3DTEX_REUSE);
  material->setMapUserData(0, texture);
}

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
    if (id >= 0)
      Hyp2LoadMapTexture(core->getCoreMaterial(id), ini.folder);
  }
  // Material set 0 picks each material for its own thread.
  for (int i = 0; i < core->getCoreMaterialCount(); ++i) {
    SlProgress(1, "");
    // setCoreMaterialId stores into an existing thread, so the thread is created first. Material 3
    // becomes the choice of thread 3 in set 0.
    core->createCoreMaterialThread(i);
    core->setCoreMaterialId(i, 0, i);
  }
}

// The rest pose of every core mesh, through a model of its own.
int Hyp2BuildLayout(CalCoreModelEx *core, HYP2MESH *out) {
  // A model without meshes is a success with an empty layout, for which no static mesh is made.
  if (core->getCoreMeshCount() == 0)
    return 0;
  CalModel model(core);
  for (int i = 0; i < core->getCoreMeshCount(); ++i)
    model.attachMesh(i);
  // Reaches only meshes already attached, so it follows the loop; 1.0 asks for full detail. No
  // animation was started, so the update after it yields the rest pose.
  model.setLodLevel(1.0f);
  model.update(0.01f);
  return Hyp2MeshBuild(&model, out);
}

// The layout's vertices and indices in a static mesh with its box.
I3DMESH *Hyp2CreateStaticMesh(const HYP2MESH &layout) {
  if (layout.totalVertices == 0)
    return nullptr;
  I3DMESH *mesh = new I3DMESH();
  // A mesh without triangles is refused here too. The model's Create accepts the null and goes on
  // without a static mesh.
  if (!mesh->Create(VF_POSITION | VF_NORMAL | VF_TEX1, layout.totalVertices, layout.totalFaces) || !mesh->Lock()) {
    SlLog(SLLOG_ERROR | SLLOG_GFX, "HYPMODEL2: no static mesh of %d vertices\n", (int)layout.totalVertices);
    delete mesh;
    return nullptr;
  }
  // The three vertex parts make 3 + 3 + 2 = 8 floats, the same record as the layout's, so the
  // block is copied whole: 100 vertices are 800 floats or 3200 bytes.
  memcpy(mesh->lockedVertices, layout.vertices.data(), layout.vertices.size() * sizeof(float));
  memcpy(mesh->lockedIndices, layout.indices.data(), layout.indices.size() * sizeof(uint16_t));
  mesh->Unlock();
  mesh->bounds.min = layout.boxMin;
  mesh->bounds.max = layout.boxMax;
  return mesh;
}

}  // namespace

HYPMODEL2::HYPMODEL2(CalCoreModelEx *core, float modelScale, float cull, float cullAnim)
    : farCull(cull), farCullAnim(cullAnim), coreModel(core), scale(modelScale) {}

HYPMODEL2::~HYPMODEL2() {
  // The texture pointers live in the core's materials, so they are released before the core is
  // deleted.
  for (int i = 0; i < coreModel->getCoreMaterialCount(); ++i) {
    CalCoreMaterial *material = coreModel->getCoreMaterial(i);
    if (material->getMapCount() > 0 && material->getMapUserData(0))
      static_cast<I3DTEXTURE2 *>(material->getMapUserData(0))->Release();
  }
  delete coreModel;
  I3dMeshDelete(staticMesh);
}

namespace {
CalCoreMaterial *Hyp2MaterialWithMap(CalCoreModelEx *core, int i) {
  if (!core || i < 0 || i >= core->getCoreMaterialCount())
    return nullptr;
  CalCoreMaterial *material = core->getCoreMaterial(i);
  return material && material->getMapCount() > 0 ? material : nullptr;
}
}  // namespace

I3DTEXTURE2 *HYPMODEL2::GetMaterialTexture(int i) const {
  CalCoreMaterial *material = Hyp2MaterialWithMap(coreModel, i);
  return material ? static_cast<I3DTEXTURE2 *>(material->getMapUserData(0)) : nullptr;
}

void HYPMODEL2::ReleaseMaterialTexture(int i) { ReplaceMaterialTexture(i, nullptr); }

void HYPMODEL2::ReplaceMaterialTexture(int i, I3DTEXTURE2 *texture) {
  CalCoreMaterial *material = Hyp2MaterialWithMap(coreModel, i);
  if (!material)
    return;
  // The new reference is taken before the old one is given back: when the same texture is passed
  // in again, its count cannot reach zero in between.
  if (texture)
    texture->AddRef();
  if (I3DTEXTURE2 *old = static_cast<I3DTEXTURE2 *>(material->getMapUserData(0)))
    old->Release();
  material->setMapUserData(0, texture);
}

I3DINDEXBUFFER *HYPMODEL2::GetIndexBuffer() const { return staticMesh ? staticMesh->indexBuffer : nullptr; }

int HYPMODEL2::IsLoaded(const char *path) {
  char base[SL_MAX_PATH];
  return MANAGEDRES::Find(SlGetBaseName(path, base), &g_skinModelList) != nullptr;
}

HYPMODEL2 *HYPMODEL2::Create(const char *path, const char *dataPath) {
  char base[SL_MAX_PATH];
  SlGetBaseName(path, base);
  // The base name alone is the key: another path or dataPath with the same base name gets the
  // model already loaded.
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
    // No model owns the core yet, so it is deleted here; after the constructor has run, deleting
    // the model does that.
    delete core;
    return nullptr;
  }
  Hyp2LoadFiles(core, ini);

  HYPMODEL2 *model = new HYPMODEL2(core, ini.scale, ini.farCull, ini.farCullAnim);
  model->numZones = ini.numZones;
  for (int i = 0; i < ini.numZones; ++i) {
    const HYP2ZONEINI &zone = ini.zones[i];
    // FindBone needs the skeleton loaded above. ini.numZones must not exceed HYP2_ZONES_MAX, the
    // size of zones.
    model->zones[i] = {model->FindBone(zone.bone), zone.x, zone.y, zone.z, zone.radius};
  }
  if (Hyp2BuildLayout(core, &model->layout) != 0) {
    SlLog(SLLOG_ERROR | SLLOG_LOAD, "HYPMODEL2::Create: %s has geometry the engine cannot draw\n", path);
    delete model;
    return nullptr;
  }
  model->totalVertices = model->layout.totalVertices;
  model->totalFaces = model->layout.totalFaces;
  model->staticMesh = Hyp2CreateStaticMesh(model->layout);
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
