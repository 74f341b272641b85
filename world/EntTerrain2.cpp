/*
 * Ties the terrain entity's properties to one kernel height field and forwards drawing, ticks and
 * queries to it. Loading the entity's section fills the properties, LoadMap then builds the field
 * from them, and Refresh copies the tunable ones into it. The terrain pointer is the shared state:
 * it is null until LoadMap creates the field and again after FreeMap, and drawing and queries test
 * it first. Grid size, file names, elvScale and waterLevel are read only while loading, so
 * changing them needs FreeMap and another LoadMap, whereas the switches Draw copies take effect at
 * the next frame.
 */
#include "world/EntTerrain2.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Terrain.h"
#include "Graphics/TerrainDraw.h"
#include "Graphics/TerrainLoad.h"
#include "Graphics/TerrainOutline.h"
#include "Graphics/TerrainQuery.h"
#include "Graphics/TerrainRay.h"
#include "Graphics/TerrainWater.h"
#include "Src/Dx9Kernel.h"
#include "Src/Dx9KernelView.h"
#include "Src/SlDataPath.h"
#include "Src/SlLog.h"
#include "world/WorldOccluders.h"

const EntClassInfo ENTTERRAIN2::classInfo("ENTTERRAIN2", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTTERRAIN2::statics("Terrain2");

// Shared by every terrain; Draw combines it with the entity's own drawCloudShadows, so either one
// being off removes the shadows.
static int gCloudShadows = 1;

void EntTerrain2SetCloudShadows(int on) { gCloudShadows = on ? 1 : 0; }
int EntTerrain2GetCloudShadows() { return gCloudShadows; }

// The height query handed to the placed entities. The class check must come before the cast,
// because the ground arrives as a plain ENTBASE and may be of another class. The return value is 0
// on both paths, so a caller learns the result only from out.
static int EntTerrain2Height(ENTBASE *ground, const VECTOR3 *pos, float *out) {
  if (!ground->IsKindOf(&ENTTERRAIN2::classInfo)) {
    *out = 0;  // a "Terrain" of another class has no height field
    return 0;
  }
  return static_cast<ENTTERRAIN2 *>(ground)->GetHeight(pos, out);
}

static void EntTerrain2Declare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddBool("draw", VAR2_OFFSET(ENTTERRAIN2, draw), true, VF_DEFAULT);
  db.AddBool("fullAmbient", VAR2_OFFSET(ENTTERRAIN2, fullAmbient), false, VF_DEFAULT);
  db.AddFloat("detailControl", VAR2_OFFSET(ENTTERRAIN2, detailControl), 48, VF_DEFAULT);
  db.AddBool("drawDetailMap", VAR2_OFFSET(ENTTERRAIN2, drawDetailMap), false, VF_DEFAULT);
  db.AddFloat("detailUTile", VAR2_OFFSET(ENTTERRAIN2, detailUTile), 16, VF_DEFAULT);
  db.AddFloat("detailVTile", VAR2_OFFSET(ENTTERRAIN2, detailVTile), 16, VF_DEFAULT);
  db.AddFloat("detailDist", VAR2_OFFSET(ENTTERRAIN2, detailDist), 100, VF_DEFAULT);
  db.AddFloat("scale", VAR2_OFFSET(ENTTERRAIN2, scale), 1, VF_DEFAULT);
  db.AddFloat("elvScale", VAR2_OFFSET(ENTTERRAIN2, elvScale), 1, VF_DEFAULT);
  db.AddFloat("farCull", VAR2_OFFSET(ENTTERRAIN2, farCull), 4000, VF_DEFAULT);
  db.AddString("mapName", VAR2_OFFSET(ENTTERRAIN2, mapName), sizeof(ENTTERRAIN2::mapName),
               VF_DEFAULT);
  db.AddString("baseTexName", VAR2_OFFSET(ENTTERRAIN2, baseTexName),
               sizeof(ENTTERRAIN2::baseTexName), VF_DEFAULT);
  db.AddString("detailTexName", VAR2_OFFSET(ENTTERRAIN2, detailTexName),
               sizeof(ENTTERRAIN2::detailTexName), VF_DEFAULT);
  db.AddString("terrainTexPath", VAR2_OFFSET(ENTTERRAIN2, terrainTexPath),
               sizeof(ENTTERRAIN2::terrainTexPath), VF_DEFAULT);
  db.AddInt("tileWidth", VAR2_OFFSET(ENTTERRAIN2, tileWidth), 512, VF_DEFAULT);
  db.AddInt("tileHeight", VAR2_OFFSET(ENTTERRAIN2, tileHeight), 512, VF_DEFAULT);
  db.AddBool("drawCloudShadows", VAR2_OFFSET(ENTTERRAIN2, drawCloudShadows), true, VF_DEFAULT);
  db.AddString("layerTexPath", VAR2_OFFSET(ENTTERRAIN2, layerTexPath),
               sizeof(ENTTERRAIN2::layerTexPath), VF_DEFAULT);
  db.AddString("waterTexPath", VAR2_OFFSET(ENTTERRAIN2, waterTexPath),
               sizeof(ENTTERRAIN2::waterTexPath), VF_DEFAULT);
  db.AddFloat("waterLevel", VAR2_OFFSET(ENTTERRAIN2, waterLevel), 0, VF_DEFAULT);
  db.AddSeparator("Debug");
  db.AddBool("drawOutlines", VAR2_OFFSET(ENTTERRAIN2, drawOutlines), false, VF_DEFAULT);
  db.AddInt("test", VAR2_OFFSET(ENTTERRAIN2, test), 0, VF_DEFAULT);
  // Installed together with the property table, so declaring the class is enough and no terrain
  // has to exist yet.
  EntSetTerrainHeightFn(EntTerrain2Height);
}

intptr_t EcTerrain2(EntNode *node, int kind, int a, void *p, int b) {
  return EntTypicalClassProc(&ENTTERRAIN2::statics, EntMake<ENTTERRAIN2>, EntTerrain2Declare,
                             node, kind, a, p, b);
}

// A scale that is zero, negative or not finite would make every grid
// position infinite; such a terrain keeps unit cells.
static float EntTerrain2SafeScale(float scale) {
  // Infinity fails the first test, NaN fails both, and 0 or -2 fails the second; each gives 1,
  // while 2.5 passes unchanged.
  return std::isfinite(scale) && scale > 0 ? scale : 1.0f;
}

int ENTTERRAIN2::Init(EntNode *n) {
  ENTTYPICAL::Init(n);
  fullAmbient = 1;
  draw = 1;
  drawDetailMap = 0;
  detailUTile = detailVTile = 16;
  detailDist = 56;
  detailControl = 48;
  scale = 1;
  elvScale = 1;
  test = 0;
  farCull = 4000;
  drawOutlines = 0;
  drawCloudShadows = 1;
  // An empty layerTexPath or waterTexPath is what switches the layers or the water overlay off, so
  // both must be terminated before a section is read.
  mapName[0] = baseTexName[0] = detailTexName[0] = terrainTexPath[0] = 0;
  layerTexPath[0] = waterTexPath[0] = 0;
  waterLevel = waterTime = 0;
  tileWidth = tileHeight = 512;
  // LoadMap, FreeMap and the queries decide by these pointers, so they must be null before any of
  // them runs.
  terrain = nullptr;
  baseTexture = detailTexture = nullptr;
  SetFlag(EF_PASSABLE);
  return 1;
}

int ENTTERRAIN2::Start() {
  ENTTYPICAL::Start();
  Refresh();
  return 1;
}

int ENTTERRAIN2::LoadIni(const char *file, int *status) {
  // The section has to be read first: LoadMap takes the grid size and the file names from the
  // fields it fills.
  ENTTYPICAL::LoadIni(file, status);
  LoadMap();
  return 1;
}

// Before the field exists this does nothing, which is why LoadMap calls it once more at its end.
// The scale goes through the check here, so the property itself keeps the value it was given.
int ENTTERRAIN2::Refresh() {
  if (!terrain)
    return 0;
  TerSetDetailTile(terrain, detailUTile, detailVTile);
  TerSetDetailDistance(terrain, detailDist);
  TerSetScale(terrain, EntTerrain2SafeScale(scale));
  terrain->drawDetailMap = drawDetailMap;
  return 0;
}

// A refused name gives the default texture, as a missing file does.
static I3DTEXTURE2 *EntTerrain2Texture(const char *name) {
  // Hands the caller one reference on either path: the shared default texture gets an extra AddRef
  // so that FreeMap can release it like a loaded one.
  char path[SL_MAX_PATH];
  if (gDp.MakePathTo(name, path) == 0)
    return I3DTEXTURE2::CreateFromFile(path, nullptr, I3DTEX_REUSE);
  I3DTEXTURE2 *fallback = I3dGetDefaultTexture();
  if (fallback)
    fallback->AddRef();
  return fallback;
}

// The map is loaded in pieces (the heights, each patch's tile, the layers,
// the water), with progress reported between them: told to stop (the
// script run it serves out of time, a quit), the entity stays without
// ground.
static bool EntTerrain2Stopped() { return SlProgress(1, "Loading terrain...") == SL_PROGRESS_STOP; }

// Builds the field step by step, asking between the steps whether to go on. An entity that already
// has a field keeps it, so a second section load does not rebuild the ground.
void ENTTERRAIN2::LoadMap() {
  if (terrain)
    return;
  terrain = TerCreate(tileWidth, tileHeight, TERRAIN2_PATCH_CELLS);
  if (!terrain) {
    // A grid the kernel refuses: the entity stays without ground.
    SlLog(SLLOG_LOAD, "Terrain: %s: a grid of %i x %i cells is refused (1 to %i a side in whole patches)\n",
          mapName, tileWidth, tileHeight, int(TER_MAX_CELLS));
    return;
  }
  // A name that would leave the data folder loads nothing (the log says
  // which): flat ground, no tiles, no layers, no water.
  char path[SL_MAX_PATH];
  TerLoadElevation(terrain, gDp.MakePathTo(mapName, path) == 0 ? path : nullptr, elvScale);
  const bool tiles = gDp.MakePathTo(terrainTexPath, path) == 0;
  TerSetTexturePath(terrain, path);
  baseTexture = EntTerrain2Texture(baseTexName);
  detailTexture = EntTerrain2Texture(detailTexName);
  // The field gets plain copies of the two pointers; the references stay with the entity and are
  // given back in FreeMap.
  terrain->baseTexture = baseTexture;
  terrain->detailTexture = detailTexture;
  // A refused tile path skips the tile loading without counting as a stop, whereas a nonzero
  // answer from TerLoadTextures ends the whole load.
  bool stopped = EntTerrain2Stopped() || (tiles && TerLoadTextures(terrain) != 0);
  if (!stopped) {
    LoadLayers();
    stopped = EntTerrain2Stopped();
  }
  if (!stopped) {
    LoadWater();
    stopped = EntTerrain2Stopped();
  }
  if (stopped) {
    SlLog(SLLOG_LOAD, "Terrain: %s: the load was stopped; the entity is left without ground\n", mapName);
    // Drops the half-built field as well as the textures, so terrain is null again and a later
    // LoadMap starts from nothing.
    FreeMap();
    return;
  }
  Refresh();
}

void ENTTERRAIN2::LoadLayers() {
  if (!layerTexPath[0])
    return;
  // The 16 spare characters hold the longest suffix: "Layer3.dds" takes 10 and the terminator one
  // more.
  char prefix[SL_MAX_PATH], texture[SL_MAX_PATH + 16], mask[SL_MAX_PATH + 16];
  if (gDp.MakePathTo(layerTexPath, prefix) != 0)
    return;
  // Layer 0 is the base and gets no mask; layers 1 to 3 each pair a texture with the mask of the
  // same number.
  for (int k = 0; k < 4; k++) {
    snprintf(texture, sizeof texture, "%sLayer%i.dds", prefix, k);
    snprintf(mask, sizeof mask, "%sMask%i.dds", prefix, k);
    TerSetLayer(terrain, k, texture, k > 0 ? mask : nullptr);
  }
  terrain->drawLayers = 1;
}

void ENTTERRAIN2::LoadWater() {
  // Set ahead of the early returns, so the level is known to the field even when no overlay images
  // are named. LoadWater and LoadLayers use terrain untested and must run with a field in place.
  TerSetWaterLevel(terrain, std::isfinite(waterLevel) ? waterLevel : 0.0f);
  if (!waterTexPath[0])
    return;
  char prefix[SL_MAX_PATH];
  if (gDp.MakePathTo(waterTexPath, prefix) != 0)
    return;
  TerLoadImageSequence(terrain, prefix);
  TerWaterCreateGrid(terrain);
}

int ENTTERRAIN2::Update(float dt) {
  if (terrain && terrain->water && std::isfinite(dt)) {
    // Wrapping at an hour keeps the float fine enough for small steps: 3599.5 plus 1 becomes 0.5.
    // A step that is not finite is skipped above, since a NaN would stay in the sum for good.
    waterTime = std::fmod(waterTime + dt, 3600.0f);
    TerWaterRipple(terrain);
  }
  return 1;
}

int ENTTERRAIN2::Draw() {
  if (!(GetClassFlags() & ECF_DRAW) || !draw || !terrain)
    return 0;
  // What is held before the eye first: the depth test then spares the
  // shading of the ground it hides.
  WorldDrawOccluders();
  TerSetCameraPosition(terrain, &gDx9.eyePosition);
  terrain->drawDetailMap = drawDetailMap;
  float ambient[3];
  // The ambient is copied before fullAmbient overrides it, so that it can be put back after the
  // ground is drawn; otherwise whatever is drawn next would be lit at full ambient.
  memcpy(ambient, gDx9.cache.ambientF, sizeof(ambient));
  if (fullAmbient)
    I3dSetAmbient(1, 1, 1);
  TerSetLodThreshold(terrain, TERRAIN2_LOD_THRESHOLD);
  TerSetLodFactor(terrain, D3dGetLodFactor());
  TerWaterAnimate(terrain, waterTime);
  terrain->drawOutlines = drawOutlines;
  terrain->cloudShadows = drawCloudShadows && gCloudShadows;
  TerDraw(terrain);
  // The ground covers most of the screen: a software rasterizer starts on
  // it while the rest of the frame is still being sent.
  D3dFlush();
  if (fullAmbient)
    I3dSetAmbient(ambient[0], ambient[1], ambient[2]);
  return 1;
}

int ENTTERRAIN2::DrawDev() {
  if ((GetClassFlags() & ECF_DRAWDEV) && terrain)
    TerDrawOutlines(terrain);
  return 1;
}

// Draws the outlines without asking for a class flag, unlike DrawDev.
int ENTTERRAIN2::DrawPost() {
  if (terrain)
    TerDrawOutlines(terrain);
  return 0;
}

int ENTTERRAIN2::GetHeight(const VECTOR3 *pos, float *height) const {
  *height = terrain ? TerGetHeight(terrain, pos->x, pos->z) : 0;
  return 0;
}

// Reduces the kernel's answer to hit or miss; hit is meaningful only when this returns 1.
int ENTTERRAIN2::IntersectRay(const VECTOR3 *origin, const VECTOR3 *direction,
                              VECTOR3 *hit) const {
  if (!terrain)
    return 0;
  // The kernel's other answers (entry outside the grid) are misses here.
  return TerRayIntersect(terrain, origin, direction, hit) == 1 ? 1 : 0;
}

// Measures from the origin to the hit point, so the result is in world units even if direction is
// not of unit length. On a miss distance is left untouched.
bool ENTTERRAIN2::RayTest(const VECTOR3 *origin, const VECTOR3 *direction, float *distance) {
  VECTOR3 hit;
  if (!IntersectRay(origin, direction, &hit))
    return false;
  *distance = Vec3Distance(&hit, origin);
  return true;
}

// Can be called repeatedly or with nothing loaded, since each pointer is tested and then cleared.
// The field's own textures are released through terrain, so that call has to precede TerFree.
void ENTTERRAIN2::FreeMap() {
  if (baseTexture)
    baseTexture->Release();
  if (detailTexture)
    detailTexture->Release();
  baseTexture = detailTexture = nullptr;
  if (terrain) {
    TerReleaseTextures(terrain);
    TerFree(terrain);
    terrain = nullptr;
  }
}

int ENTTERRAIN2::Destroy() {
  FreeMap();
  return ENTTYPICAL::Destroy();
}
