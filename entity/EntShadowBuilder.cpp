/*
 * Bakes the map through state kept between frames: DoShadow sets up the camera, the light and the
 * map, GetCameraView looks from the current cell to the light, Draw clears the target, and Update
 * judges the centre pixel and moves to the next cell. A full bake takes 1024 * 1024 = 1,048,576
 * active updates. Stop ends it and clears both active and map.
 */
#include "entity/EntShadowBuilder.h"

#include <cstdio>

#include "Graphics/I3dScene.h"
#include "Graphics/I3dState.h"
#include "Src/Dx9Kernel.h"
#include "Src/I3dViewport.h"
#include "Src/Image.h"
#include "Src/MathMat4View.h"
#include "Src/SlSys.h"
#include "entity/EntViewport.h"

const EntClassInfo ENTSHADOWBUILDER::classInfo("ENTSHADOWBUILDER", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTSHADOWBUILDER::statics("ShadowBuilder");

static const uint32_t kMagenta = 0xFF00FF;
// In radians, about 20 degrees.
static const float kBakeFov = 0.34906f;
enum { ECF_SUN_OVERLAY = 16 };

static int EntCmdDoShadow(void *entity) {
  static_cast<ENTSHADOWBUILDER *>(entity)->DoShadow();
  return 0;
}

static void EntShadowBuilderDeclare(VARDB2 *db) {
  db->AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db->AddSeparator("Shadow Mapper:");
  db->AddCommand("Do Shadow", EntCmdDoShadow, VF_DEFAULT);
}

intptr_t EcShadowBuilder(EntNode *node, int kind, int a, void *p, int b) {
  return EntTypicalClassProc(&ENTSHADOWBUILDER::statics, EntMake<ENTSHADOWBUILDER>,
                             EntShadowBuilderDeclare, node, kind, a, p, b);
}

static char gShadowMapPath[SL_MAX_PATH];

void EntShadowMapSetFolder(const char *folder) {
  snprintf(gShadowMapPath, sizeof(gShadowMapPath), "%sShadowMap.tga",
           folder ? folder : SlGetBasePath());
}

const char *EntShadowMapPath() {
  // An empty path means that no folder has been set yet, so the first use falls back to the
  // program folder.
  if (!gShadowMapPath[0])
    EntShadowMapSetFolder(nullptr);
  return gShadowMapPath;
}

int ENTSHADOWBUILDER::Init(EntNode *) {
  map = nullptr;
  active = 0;
  cellX = cellZ = 0;
  mapWidth = mapHeight = SHADOWMAP_SIZE;
  cellSizeX = cellSizeZ = 0;
  fov = kBakeFov;
  lightPos.Set(0, 0, 0);
  position.Set(0, 0, 0);
  Box3SetCube(&localBox, 1);
  return 0;
}

int ENTSHADOWBUILDER::Destroy() {
  Stop();
  EntNodeMarkDead(node);
  delete this;
  return 0;
}

int ENTSHADOWBUILDER::Draw() {
  if (active) {
    // This colour must stay equal to kMagenta, which Update compares with the pixel it reads back.
    I3dSetClearColor(1, 0, 1);
    I3dClear(D3DCLEAR_TARGET);
  }
  return 1;
}

int ENTSHADOWBUILDER::GetCameraView(EntView *out) {
  // Cells are laid out from the world origin: cell 1023 at size 0.5 stands at 511.5.
  VECTOR3 eye(cellX * cellSizeX, 0, cellZ * cellSizeZ);
  float ground = 0;
  EntTerrainGetHeight(GetTerrain(), &eye, &ground);
  // The small lift keeps the eye off the ground surface; without a terrain, ground stays 0 and the
  // eye is at 0.1.
  eye.y = ground + 0.1f;
  Mat4LookAt(&out->view, &eye, &lightPos, Vec3UnitY());
  out->eye = eye;
  out->perspective = 1;
  out->fov = fov;
  return 1;
}

int ENTSHADOWBUILDER::Update(float) {
  if (!active || !map)
    return 1;
  int vx, vy, vw, vh;
  float zMin, zMax;
  I3dGetViewport(&vx, &vy, &vw, &vh, &zMin, &zMax);
  // The mask drops the top byte, so only the three colour bytes are compared.
  if ((D3dReadBackBufferPixel(vw / 2, vh / 2) & 0xFFFFFF) != kMagenta)
    map->pixels[cellZ * map->pitch + cellX] = 0;
  if (++cellX < mapWidth)
    return 1;
  cellX = 0;
  ++cellZ;
  // Reached only when a row is complete, so the file is written once per 1024 cells; after the
  // last row Stop writes it once more.
  ImgWriteTga(map, EntShadowMapPath(), nullptr);
  if (cellZ >= mapHeight)
    Stop();
  return 1;
}

// Hides a class's drawing through one of its instances (the word is per class).
static void EntHideClass(ENTBASE *root, const char *className, int bits) {
  // One instance is enough to reach the class's flag word; with no instance in the tree nothing is
  // changed.
  ENTBASE *e = root->FindClass(className);
  if (e && e->IsKindOf(&ENTTYPICAL::classInfo))
    static_cast<ENTTYPICAL *>(e)->SetClassFlags(e->GetClassFlags() & ~bits);
}

void ENTSHADOWBUILDER::DoShadow() {
  // A call during a bake returns to the first cell but keeps the map, so cells already 0 stay 0.
  cellX = cellZ = 0;
  mapWidth = mapHeight = SHADOWMAP_SIZE;
  cellSizeX = cellSizeZ = 0.5f;
  fov = kBakeFov;
  ENTBASE *root = GetRoot();
  ENTBASE *viewport = root->FindClass("Viewport");
  if (!viewport || !viewport->IsKindOf(&ENTVIEWPORT::classInfo))
    return;
  static_cast<ENTVIEWPORT *>(viewport)->SetCamera(this);
  if (!map) {
    map = ImgCreate(mapWidth, mapHeight, IMGFMT_L8);
    if (!map)
      return;
    active = 1;
    // Every cell starts lit, as Update only ever writes 0. Rows lie pitch bytes apart, which need
    // not equal the width.
    for (int row = 0; row < mapHeight; ++row)
      for (int col = 0; col < mapWidth; ++col)
        map->pixels[row * map->pitch + col] = 255;
  }
  EntHideClass(root, "SkyDome", ECF_DRAW);
  EntHideClass(root, "CloudDome2", ECF_DRAW);
  EntHideClass(root, "Sun", ECF_DRAW | ECF_SUN_OVERLAY);
  EntHideClass(root, "WaterPlane1", ECF_DRAW);
  FindTerrain();
  // The light position is copied once here, so a sun that moves later does not change the bake.
  ENTBASE *sun = root->FindName("Sun");
  if (sun)
    sun->CopyPos(&lightPos);
  else
    lightPos.Set(10000, 10000, 10000);
}

// With no map this only clears active, so Destroy can call it whether or not a bake was run.
void ENTSHADOWBUILDER::Stop() {
  active = 0;
  if (!map)
    return;
  ImgWriteTga(map, EntShadowMapPath(), nullptr);
  ImgFree(map);
  map = nullptr;
}
