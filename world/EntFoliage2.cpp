/*
 * Plants a world with foliage and draws it, either plant by plant with sway or as merged tile
 * meshes. The plant list is the source: it comes from the data file or from placement maps, and
 * RebuildTiles bakes it with the type meshes into the tile grid. A change to the plants or types
 * therefore shows in the tiles only after a rebuild. Start runs in a fixed order, types, plants,
 * tiles, because the tiles need the meshes and the vertex format that loading the types leaves
 * behind. A build that is stopped or refused memory ends in ClearBuild, with no types, plants or
 * tiles.
 */
#include "world/EntFoliage2.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "Graphics/EnvProjection.h"
#include "Graphics/I3dMesh.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Mdl3Ex.h"
#include "Graphics/Shader1.h"
#include "Src/Dx9KernelView.h"
#include "Src/Image.h"
#include "Src/SlDataPath.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "world/FoliageShaders.h"
#include "world/VegMap.h"
#include "world/WorldModel.h"

const EntClassInfo ENTFOLIAGE2::classInfo("ENTFOLIAGE2", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTFOLIAGE2::statics("Foliage2");

// Editor brush marker, colour shader and text font: class-wide.
void FolEditClassDeclare();
void FolEditClassRelease();

// The commands get their entity as an untyped pointer, so they may be registered only in this
// class's own table.
static ENTFOLIAGE2 *FolEntity(void *obj) { return static_cast<ENTFOLIAGE2 *>(obj); }

static int FolCmdStart(void *obj) {
  FolEntity(obj)->Start();
  return 0;
}

static int FolCmdRebuild(void *obj) {
  FolEntity(obj)->RebuildTiles();
  return 0;
}

static int FolCmdBuildFromTga(void *obj) {
  FolEntity(obj)->BuildFromTga();
  return 0;
}

static int FolCmdSnapToTerrain(void *obj) {
  FolEntity(obj)->SnapToTerrain();
  return 0;
}

static void FolRanged(VAR2 *var, float min, float max, float step) {
  if (var)
    var->SetFloatRange(min, max, step);
}

static void FolDeclareType(VARDB2 &db, int t) {
  // Properties are reached by their offset in the entity: the start of the types array, plus t
  // whole FOLTYPE records, plus the field's offset within the record.
  const int base = VAR2_OFFSET(ENTFOLIAGE2, types) + t * static_cast<int>(sizeof(FOLTYPE));
  char key[VAR2_NAME_MAX];
  // Builds a key such as "type03.model" for type 3. Each call overwrites the one buffer, so two
  // keys must not be used in the same expression.
  auto k = [&key, t](const char *field) {
    snprintf(key, sizeof key, "type%02i.%s", t, field);
    return key;
  };
  char label[32];
  snprintf(label, sizeof label, "Type %02i.", t);
  db.AddSeparator(label);
  db.AddStringDefault(k("model"), base + offsetof(FOLTYPE, model), "", sizeof(FOLTYPE::model), VF_DEFAULT);
  db.AddBool(k("normalsUp"), base + offsetof(FOLTYPE, normalsUp), true, VF_DEFAULT);
  db.AddBool(k("swaySynch"), base + offsetof(FOLTYPE, swaySynch), false, VF_DEFAULT);
  FolRanged(db.AddFloat(k("swayMag"), base + offsetof(FOLTYPE, swayMag), 1, VF_DEFAULT), 0, 1, 0.005f);
  FolRanged(db.AddFloat(k("swayPeriod"), base + offsetof(FOLTYPE, swayPeriod), 1, VF_DEFAULT), 0.1f, 40, 0.1f);
  db.AddBool(k("selected"), base + offsetof(FOLTYPE, selected), true, VF_DEFAULT);
  db.AddFloat(k("scaleMin"), base + offsetof(FOLTYPE, scaleMin), 0.5f, VF_DEFAULT);
  db.AddFloat(k("scaleMax"), base + offsetof(FOLTYPE, scaleMax), 1.5f, VF_DEFAULT);
  db.AddFloat(k("pitchMin"), base + offsetof(FOLTYPE, pitchMin), -0.1f, VF_DEFAULT);
  db.AddFloat(k("pitchMax"), base + offsetof(FOLTYPE, pitchMax), 0.1f, VF_DEFAULT);
  db.AddStringDefault(k("tgaFile"), base + offsetof(FOLTYPE, tgaFile), "", sizeof(FOLTYPE::tgaFile), VF_DEFAULT);
}

static void FolDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddStringDefault("name", VAR2_OFFSET(ENTBASE, name), "", sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddBool("drawIndividual", VAR2_OFFSET(ENTFOLIAGE2, drawIndividual), true, VF_DEFAULT);
  db.AddSeparator("Position:");
  db.AddVector3Xyz("pos", VAR2_OFFSET(ENTFOLIAGE2, position), 0, 0, 0, VF_DEFAULT);
  db.AddSeparator("Orientation:");
  db.AddFloat("maxDist", VAR2_OFFSET(ENTFOLIAGE2, maxDist), 1000, VF_DEFAULT);
  db.AddFloat("minDist", VAR2_OFFSET(ENTFOLIAGE2, minDist), 100, VF_DEFAULT);
  db.AddSeparator("Misc:");
  db.AddInt("tileDim", VAR2_OFFSET(ENTFOLIAGE2, tileDim), 16, VF_DEFAULT);
  db.AddFloat("worldSizeX", VAR2_OFFSET(ENTFOLIAGE2, worldSizeX), 4096, VF_DEFAULT);
  db.AddFloat("worldSizeZ", VAR2_OFFSET(ENTFOLIAGE2, worldSizeZ), 4096, VF_DEFAULT);
  db.AddStringDefault("dataFile", VAR2_OFFSET(ENTFOLIAGE2, dataFile), "", sizeof(ENTFOLIAGE2::dataFile),
                      VF_DEFAULT);
  db.AddFloat("visFactor", VAR2_OFFSET(ENTFOLIAGE2, visFactor), 1, VF_DEFAULT);
  db.AddFloat("tgaScale", VAR2_OFFSET(ENTFOLIAGE2, tgaScale), 2, VF_DEFAULT);
  db.AddCommand("Start", FolCmdStart, VF_DEFAULT);
  db.AddCommand("Rebuild", FolCmdRebuild, VF_DEFAULT);
  db.AddCommand("BuildFromTga", FolCmdBuildFromTga, VF_DEFAULT);
  db.AddCommand("SnapToTerrain", FolCmdSnapToTerrain, VF_DEFAULT);
  db.AddBool("fastMode", VAR2_OFFSET(ENTFOLIAGE2, fastMode), true, VF_DEFAULT);
  for (int t = 0; t < FOL_TYPES; ++t)
    FolDeclareType(db, t);
  db.AddFloat("sprayRate", VAR2_OFFSET(ENTFOLIAGE2, sprayRate), 10, VF_DEFAULT);
}

intptr_t EcFoliage2(EntNode *node, int kind, int a, void *p, int b) {
  // Shaders and editor resources belong to the class, not to an entity, so they are made and freed
  // with the class messages. Both messages still go on to the common class procedure below.
  if (kind == ECM_DECLARE) {
    FolShadersCreate();
    FolEditClassDeclare();
  } else if (kind == ECM_RELEASE) {
    FolShadersRelease();
    FolEditClassRelease();
  }
  return EntTypicalClassProc(&ENTFOLIAGE2::statics, EntMake<ENTFOLIAGE2>, FolDeclare, node, kind, a, p, b);
}

// Overwrites the mesh and texture pointers without releasing them, so it must only be given a type
// that owns nothing. FreeTypes is the call for a loaded one.
static void FolTypeInit(FOLTYPE *t) {
  t->model[0] = 0;
  t->normalsUp = 1;
  t->swaySynch = 0;
  t->swayMag = 1;
  t->swayPeriod = 1;
  t->selected = 1;
  t->scaleMin = 0.5f;
  t->scaleMax = 1.5f;
  t->pitchMin = -0.1f;
  t->pitchMax = 0.1f;
  t->tgaFile[0] = 0;
  t->mesh = nullptr;
  t->texture = nullptr;
  t->sprayWeight = 100;
}

int ENTFOLIAGE2::Init(EntNode *node) {
  ENTTYPICAL::Init(node);
  for (FOLTYPE &t : types)
    FolTypeInit(&t);
  position.Set(0, 0, 0);
  visFactor = 1;
  maxDist = 1000;
  minDist = 100;
  drawIndividual = 0;
  tileDim = 16;
  worldSizeX = worldSizeZ = 4096;
  dataFile[0] = 0;
  tgaScale = 2;
  fastMode = 1;
  sprayRate = 10;
  plants.clear();
  FolTilesFree(&grid);
  vertexFormat = 0;
  swayClock = 0;
  spraying = 0;
  sprayTimer = 0;
  dirty = 0;
  editConsumed = 0;
  ClearFlag(EF_PICKUPABLE);
  return 0;
}

// Each type owns its mesh and one reference to its texture. Clearing the pointers makes a repeated
// call harmless to the texture and leaves LoadType an empty slot.
void ENTFOLIAGE2::FreeTypes() {
  for (FOLTYPE &t : types) {
    I3dMeshDelete(t.mesh);
    t.mesh = nullptr;
    if (t.texture)
      t.texture->Release();
    t.texture = nullptr;
  }
}

// Fills an empty type slot; a mesh already there would be overwritten and lost, which is why Start
// clears the build first. A type with no model name, or whose model fails to load, keeps a null
// mesh, and DrawIndividual passes over its plants.
void ENTFOLIAGE2::LoadType(FOLTYPE *type) {
  if (!type->model[0])
    return;
  MDL3EX *model = WorldLoadModel(type->model, nullptr);
  if (!model)
    return;
  type->mesh = model->CreateMesh();
  if (type->mesh) {
    // With every normal pointing up, leaves are lit alike whichever way they face.
    if (type->normalsUp)
      type->mesh->SetAllNormals(0, 1, 0);
    type->mesh->ComputeBounds(0, type->mesh->vertexBuffer->capacity);
    // One format serves the whole tile grid, and the last type loaded sets it.
    vertexFormat = type->mesh->vertexBuffer->format;
    const MDL3MTRL *material = model->GetMaterial(0);
    type->texture = material ? material->diffuseTexture : nullptr;
    // The model is released below, so the texture needs a reference of its own to outlive it.
    if (type->texture)
      type->texture->AddRef();
  }
  model->Release();
}

// The build reports its progress between pieces (a model, a placement map,
// a merged mesh): told to stop, the foliage is left empty.
static bool FolBuildStopped() { return SlProgress(1, "Building foliage...") == SL_PROGRESS_STOP; }

// A start begins from nothing: one refused on the way holds no part of the
// build before it.
int ENTFOLIAGE2::Start() {
  ENTTYPICAL::Start();
  ClearBuild();
  bool stopped = false;
  for (int t = 0; t < FOL_TYPES && !stopped; ++t) {
    LoadType(&types[t]);
    stopped = FolBuildStopped();
  }
  plants.clear();
  char path[SL_MAX_PATH];
  if (stopped) {
    StopBuild();
  } else {
    // MakePathTo returns 0 when it has made a path. With no data file the plant list stays empty
    // and the rebuild works on zero plants.
    if (dataFile[0] && gDp.MakePathTo(dataFile, path) == 0)
      FolPlantsLoad(path, &plants);
    RebuildTiles();
  }
  Refresh();
  return 1;
}

float ENTFOLIAGE2::GroundHeight(float x, float z) {
  VECTOR3 p(x, 0, z);
  // Set first, so a point for which the terrain call writes no height counts as 0.
  float height = 0;
  EntTerrainGetHeight(GetTerrain(), &p, &height);
  return height;
}

int ENTFOLIAGE2::Refresh() {
  // Plants are stored in world coordinates and the tiles are drawn with this matrix, so it has to
  // stay the identity. A position given to the entity is dropped here.
  position.Set(0, 0, 0);
  Mat4Identity(&matrix);
  if (GetTerrain())
    FolEditState()->cursor.Set(0, GroundHeight(0, 0), 0);
  return 1;
}

int ENTFOLIAGE2::Update(float dt) {
  swayClock += dt;
  return 1;
}

// Draws the plants in a square about the eye that reaches visFactor units each way on x and z,
// height ignored: at 1, a plant 1.5 units away along x is left out. The type is checked before it
// indexes the types array, since plants may come from a file.
void ENTFOLIAGE2::DrawIndividual() {
  const VECTOR3 &eye = gDx9.eyePosition;
  for (const FOLPLANT &p : plants) {
    if (!(std::fabs(p.x - eye.x) <= visFactor && std::fabs(p.z - eye.z) <= visFactor) || p.type >= FOL_TYPES)
      continue;
    const FOLTYPE &type = types[p.type];
    if (!type.mesh)
      continue;
    // Taking the phase from x puts neighbours out of step, though plants with the same x still
    // swing together.
    const float phase = type.swaySynch ? 0 : p.x;
    // swayPeriod multiplies the clock, so a larger value swings faster: 1 gives a cycle of about
    // 6.28 seconds and 2 one of about 3.14.
    const float sway = std::sin(swayClock * type.swayPeriod + phase) * type.swayMag;
    MATRIX4 place;
    FolPlantMatrix(&p, type.swaySynch != 0, sway, &place);
    I3dSetWorldTransform(&place);
    type.mesh->Draw();
  }
}

// Nearest first: far leaves then fail the depth test behind near ones
// instead of being shaded and painted over.
void ENTFOLIAGE2::DrawTiles() {
  I3dSetWorldTransform(&matrix);
  // Kept between calls to save allocating each frame, and shared by all foliage entities, hence
  // the clear. The tile pointers in it are good only for this call, as a rebuild replaces the
  // tiles.
  static std::vector<std::pair<float, FOLTILE *>> shown;
  shown.clear();
  for (FOLTILE &tile : grid.tiles) {
    float depth = 0;
    // The order of the tests matters: empty tiles skip the visibility test, and depth is compared
    // only after that test has had the chance to set it.
    if (!tile.meshes.empty() && D3dBoxVisible(&tile.box.min, &tile.box.max, &depth) && depth <= maxDist)
      shown.push_back({depth, &tile});
  }
  std::sort(shown.begin(), shown.end(),
            [](const std::pair<float, FOLTILE *> &a, const std::pair<float, FOLTILE *> &b) { return a.first < b.first; });
  for (const auto &s : shown)
    for (auto &mesh : s.second->meshes)
      mesh->Draw();
}

int ENTFOLIAGE2::Draw() {
  if (!(statics.classFlags & ECF_DRAW) || plants.empty())
    return 1;
  I3DTEXTURE2 *projected = EnvGetProjectedTexture();
  SHADER1 *shader = projected ? FolShaderCropCloud() : FolShaderCrop();
  // Leaves before BeginPass, so no pass is left open and no filter is left changed.
  if (!shader)
    return 1;
  I3dSetShaderColorArgb(0, 0xFFFFFFFF);
  // Bound once for the whole pass. Neither draw path below sets a texture by type, so the first
  // type's texture is the one in slot 0 for all of them.
  I3dSetShaderTexture(0, types[0].texture);
  I3dSetShaderTexture(4, projected);
  I3dSetShaderMatrix(4, EnvGetProjectedTexMatrix());
  shader->BeginPass(0);
  // The nearest mip level: the cut-out leaves look the same as with a blend
  // of two levels, for half the reads; the clouds' shadows are magnified
  // nearly everywhere, so their full image alone spares the level choice.
  const uint32_t leafMip = I3dSwapMipFilter(0, D3DTEXF_POINT);
  const uint32_t cloudMip = projected ? I3dSwapMipFilter(1, D3DTEXF_NONE) : 0;
  if (drawIndividual)
    DrawIndividual();
  else
    DrawTiles();
  // Put back under the same test as the swap: without a projected texture cloudMip is a plain 0,
  // not a saved filter.
  if (projected)
    I3dSwapMipFilter(1, cloudMip);
  I3dSwapMipFilter(0, leafMip);
  shader->EndPass(0);
  return 1;
}

// The plants go to their own data file beside the properties. With no file named they are not
// written, and a failed write is logged but does not change the result.
int ENTFOLIAGE2::SaveIni(const char *file) {
  ENTTYPICAL::SaveIni(file);
  char path[SL_MAX_PATH];
  if (dataFile[0] && gDp.MakePathTo(dataFile, path) == 0 &&
      FolPlantsWrite(path, plants.data(), static_cast<int>(plants.size())) != 0)
    SlLog(SLLOG_ERROR, "Foliage: could not write %s\n", path);
  return 1;
}

int ENTFOLIAGE2::Destroy() {
  FreeTypes();
  plants.clear();
  FolTilesFree(&grid);
  // The edit state is shared by all foliage, so it must not go on naming an entity that is being
  // destroyed.
  FOLEDITSTATE *edit = FolEditState();
  if (edit->owner == this)
    edit->owner = nullptr;
  return ENTTYPICAL::Destroy();
}

// The type must be within 0..FOL_TYPES - 1, as it is not checked here. Scale and pitch limits come
// from the type, and the height from the terrain under the point.
FOLPLANT ENTFOLIAGE2::MakePlant(int type, float x, float z) {
  const FOLTYPE &t = types[type];
  return FolPlantDraw(type, x, GroundHeight(x, z), z, t.scaleMin, t.scaleMax, t.pitchMin, t.pitchMax);
}

void ENTFOLIAGE2::AddPlant(int type, float x, float z) { FolPlantsAdd(&plants, MakePlant(type, x, z)); }

void ENTFOLIAGE2::ClearBuild() {
  FreeTypes();
  // Swapping with an empty vector gives the memory back, where clear would keep the capacity.
  std::vector<FOLPLANT>().swap(plants);
  FolTilesFree(&grid);
}

// The tiles are sized before they are built: the whole foliage is asked of
// the payer first, so a refused one allocates no tile.
void ENTFOLIAGE2::RebuildTiles() {
  I3DMESH *meshes[FOL_TYPES];
  for (int t = 0; t < FOL_TYPES; ++t)
    meshes[t] = types[t].mesh;
  // The old tiles go before the new ones are measured, so the two sets are never held together.
  FolTilesFree(&grid);
  dirty = 0;
  // The plants and the type meshes are charged already: the tiles are
  // asked for whole before one is built.
  const int count = static_cast<int>(plants.size());
  if (!SlMemAsk(FolTilesMeasure(tileDim, worldSizeX, worldSizeZ, plants.data(), count, meshes, vertexFormat))) {
    ClearBuild();
    return;
  }
  // Any result but 0 counts as a stopped build and empties the types and plants too, not just the
  // half-built tiles.
  if (FolTilesBuild(&grid, tileDim, worldSizeX, worldSizeZ, plants.data(), count, meshes, vertexFormat) != 0)
    StopBuild();
}

void ENTFOLIAGE2::StopBuild() {
  SlLog(SLLOG_LOAD, "Foliage: %s: the build was stopped; the foliage is left empty\n", GetName());
  ClearBuild();
}

// Adds to the plants already there, so running it twice with the same maps plants everything
// twice. Once the list is full no further map is opened.
int ENTFOLIAGE2::BuildFromTga() {
  const size_t before = plants.size();
  bool full = false, stopped = false;
  for (int t = 0; t < FOL_TYPES && !full && !stopped; ++t) {
    char path[SL_MAX_PATH];
    if (!types[t].tgaFile[0] || gDp.MakePathTo(types[t].tgaFile, path) != 0)
      continue;
    const IMAGEHOLD map(ImgLoadTga(path, nullptr));
    if (!map)
      continue;
    VegMapVisit(map.get(), [&](int column, int row) {
      // A map cell becomes a world position by tgaScale alone: column 10, row 4 at a scale of 2
      // lands at x 20, z 8. After the first refused plant, full cuts the expression short, so the
      // remaining cells cost no terrain lookup.
      full = full || !FolPlantsAdd(&plants, MakePlant(t, static_cast<float>(column) * tgaScale,
                                                      static_cast<float>(row) * tgaScale));
    });
    stopped = FolBuildStopped();
  }
  // Stopping drops the whole foliage, including the plants that were there before this call.
  if (stopped) {
    StopBuild();
    return 0;
  }
  if (full)
    SlLog(SLLOG_LOAD, "Foliage: %s: the placement maps ask for more than %i plants; the rest are left out\n",
          GetName(), int(FOL_MAX_PLANTS));
  RebuildTiles();
  return static_cast<int>(plants.size() - before);
}

// Moves only the stored plants: the tiles keep the old heights until the next rebuild, while
// plants drawn one by one follow at once. Without a terrain nothing changes, so the plants are not
// flattened to height 0.
void ENTFOLIAGE2::SnapToTerrain() {
  if (!GetTerrain())
    return;
  for (FOLPLANT &p : plants)
    p.y = FolHeightEncode(GroundHeight(p.x, p.z));
}
