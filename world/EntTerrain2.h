// The terrain entity "Terrain2": places one height field in the world,
// loads it once from the elevation and texture files its properties name,
// draws it each frame with the current eye, detail map and projected
// clouds, and answers height and ray queries against it. The entity named
// "Terrain" is the ground of the world; its module installs the height
// query the placed entities use (EntSetTerrainHeightFn). The field's corner
// stays at the world origin whatever the entity's position. Without a
// loaded height field it draws nothing, reports no ray hit and height 0.
// Two optional looks: "layerTexPath" names the four-layer mode's textures
// (<path>Layer0.dds, the base, and <path>Layer1-3.dds with <path>Mask1-3.dds,
// the masks' alpha placing them), drawn instead of the tiles; "waterTexPath"
// names the image sequence of the water overlay (<path>00.tga to 23.tga),
// laid at "waterLevel" over the ground below it. "waterLevel" is also the
// level the surface queries call water.
#pragma once

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

struct TERRAIN;
class I3DTEXTURE2;

enum { TERRAIN2_PATCH_CELLS = 32, TERRAIN2_LOD_THRESHOLD = 32 };

class ENTTERRAIN2 : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // script defaults, EF_PASSABLE
  int Start() override;              // typical Start, then Refresh; 1
  int LoadIni(const char *file, int *status) override;  // section, then LoadMap; 1
  int Refresh() override;  // detail tiling and distance, scale, detail switch; 0
  int Draw() override;     // 1 when drawn, so children draw only with it
  int DrawDev() override;  // patch map while ECF_DRAWDEV; 1
  int DrawPost() override; // patch map; 0, so the walk stops here
  // Distance from the origin to the first hit on the height field, whatever
  // the class flags; picking (the typical PickRay) goes through it.
  bool RayTest(const VECTOR3 *origin, const VECTOR3 *direction, float *distance) override;
  int Destroy() override;
  int Update(float dt) override;  // the water overlay's time and ripples; 1

  // Creates and fills the height field; nothing once it exists. Told to
  // stop between its pieces (SlProgress), it leaves the entity without ground.
  void LoadMap();
  void FreeMap();  // the height field and the textures
  void LoadLayers();  // the four-layer mode when layerTexPath names one
  void LoadWater();   // the water level, and the overlay when waterTexPath names one
  // Ground height under pos's x and z in world units, 0 outside; returns 0.
  int GetHeight(const VECTOR3 *pos, float *height) const;
  // 1 with the first hit on the upper side (world units) in hit, else 0.
  int IntersectRay(const VECTOR3 *origin, const VECTOR3 *direction, VECTOR3 *hit) const;

  uint8_t draw;
  uint8_t fullAmbient;
  uint8_t drawDetailMap;
  uint8_t drawCloudShadows;
  uint8_t drawOutlines;
  float detailControl;
  float detailUTile, detailVTile;
  float detailDist;
  float scale;
  float elvScale;
  float farCull;
  char mapName[260];
  char baseTexName[260];
  char detailTexName[260];
  char terrainTexPath[260];
  int32_t tileWidth, tileHeight;
  int32_t test;
  char layerTexPath[260];
  char waterTexPath[260];
  float waterLevel;
  float waterTime;  // seconds the overlay has animated

  TERRAIN *terrain;
  I3DTEXTURE2 *baseTexture;
  I3DTEXTURE2 *detailTexture;
};

intptr_t EcTerrain2(EntNode *node, int kind, int a, void *p, int b);

// The global cloud-shadow switch (on at start), set from the settings.
void EntTerrain2SetCloudShadows(int on);
int EntTerrain2GetCloudShadows();
