#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Graphics/GfxDeviceFixture.h"
#include "Graphics/I3dState.h"
#include "Graphics/Terrain.h"
#include "Graphics/TerrainQuery.h"
#include "entity/EntClass.h"
#include "entity/EntClassTestKit.h"
#include "entity/EntNull.h"
#include "entity/EntQuery.h"
#include "entity/EntTree.h"
#include "Src/TgaFixture.h"
#include "platform/DdsFixture.h"
#include "support/TestSupport.h"
#include "world/EntTerrain2.h"
#include "Src/SlLog.h"

namespace {

const int kCells = 32;

// Elevation of vertex (x, z): uneven, so a wrong triangle gives a wrong height.
float Elevation(int x, int z) { return (float)((x * 7 + z * 13) % 11) + 0.5f * x; }

// An ".elv" of the grid above; the file's first row is the last z.
std::string ElvBytes() {
  std::string bytes;
  for (int z = kCells; z >= 0; z--)
    for (int x = 0; x <= kCells; x++) {
      float v = Elevation(x, z);
      bytes.append((const char *)&v, 4);
    }
  return bytes;
}

class TerrainEntity : public GfxDeviceTest {
protected:
  void SetUp() override {
    GfxDeviceTest::SetUp();
    ASSERT_TRUE(TmbWriteFile(dir.File("Map elevation.elv"), ElvBytes()));
    ASSERT_EQ(EntClassRegistryStart(), 0);
    ASSERT_EQ(EntCreateClass(EcNull, nullptr, 0), 0);
    ASSERT_EQ(EntCreateClass(EcTerrain2, dir.Path().c_str(), 0), 0);
    root = EntCreate("EntNull", nullptr);
    ASSERT_NE(root, nullptr);
  }
  void TearDown() override {
    if (root)
      root->DestroyTree();
    EntClassRegistryStop();
    EntSetTerrainHeightFn(nullptr);
    ENTTYPICAL::ResetClass();
    ENTTERRAIN2::statics.classFlags = ECF_DEFAULT;
    GfxDeviceTest::TearDown();
  }

  ENTTERRAIN2 *Make(const char *name) {
    return static_cast<ENTTERRAIN2 *>(EntTestMake("Terrain2", name, root));
  }
  // A terrain read from a world-file section; extra (key=value lines) comes
  // first, so its keys win over the usual ones.
  ENTTERRAIN2 *Load(const char *name, const std::string &extra) {
    std::string file = dir.File("World.ini");
    std::string section = std::string("[") + name + "]\n" + extra + "name=" + name +
                          "\nmapName=Map\ntileWidth=32\ntileHeight=32\n";
    EXPECT_TRUE(TmbWriteFile(file, section));
    ENTTERRAIN2 *e = Make(name);
    int status = 5;
    EXPECT_EQ(e->LoadIni(file.c_str(), &status), 1);
    e->Start();
    return e;
  }
  float Height(const ENTTERRAIN2 *e, float x, float y, float z) {
    VECTOR3 p(x, y, z);
    float h = -99;
    EXPECT_EQ(e->GetHeight(&p, &h), 0);
    return h;
  }

  TmbTempDir dir;
  ENTBASE *root = nullptr;
};

TEST_F(TerrainEntity, ScriptMadeTerrainHasNoGroundAndDrawsNothing) {
  ENTTERRAIN2 *e = Make("Terrain");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Start(), 1);
  EXPECT_EQ(e->fullAmbient, 1);
  EXPECT_FLOAT_EQ(e->detailDist, 56);
  EXPECT_TRUE(e->TestFlag(EF_PASSABLE));
  EXPECT_EQ(e->terrain, nullptr);
  EXPECT_EQ(e->Draw(), 0);
  EXPECT_EQ(Height(e, 5, 1, 5), 0);
  VECTOR3 o(5, 50, 5), d(0, -1, 0), hit;
  float distance = 0;
  EXPECT_EQ(e->IntersectRay(&o, &d, &hit), 0);
  EXPECT_FALSE(e->RayTest(&o, &d, &distance));
}

TEST_F(TerrainEntity, SectionDefaultsOverrideInitAndMapLoadsOnce) {
  ENTTERRAIN2 *e = Load("Terrain", "scale=2\n");
  ASSERT_NE(e->terrain, nullptr);
  EXPECT_EQ(e->fullAmbient, 0) << "a key the section lacks takes the table default";
  EXPECT_FLOAT_EQ(e->detailDist, 100);
  EXPECT_FLOAT_EQ(Height(e, 2 * 3, 0, 2 * 5), 2 * Elevation(3, 5));

  // Naming another map later changes nothing: the field loads once.
  TERRAIN *first = e->terrain;
  ASSERT_TRUE(TmbWriteFile(dir.File("World.ini"), "[Terrain]\nmapName=Other\nscale=2\n"));
  int status = 0;
  e->LoadIni(dir.File("World.ini").c_str(), &status);
  EXPECT_STREQ(e->mapName, "Other");
  EXPECT_EQ(e->terrain, first);
  EXPECT_FLOAT_EQ(Height(e, 2 * 3, 0, 2 * 5), 2 * Elevation(3, 5));
}

TEST_F(TerrainEntity, HeightFollowsTheCellTriangles) {
  ENTTERRAIN2 *e = Load("Terrain", "scale=2\n");
  ASSERT_NE(e->terrain, nullptr);
  struct Case {
    int i, j;
    float fx, fz;
  } cases[] = {
      {2, 4, 0.2f, 0.6f},  // same parity, fx <= fz
      {2, 4, 0.7f, 0.1f},  // same parity, fx > fz
      {2, 4, 0.4f, 0.4f},  // on its diagonal
      {3, 4, 0.2f, 0.3f},  // other parity, below its diagonal
      {3, 4, 0.8f, 0.6f},  // other parity, above
      {3, 4, 0.25f, 0.75f},  // on its diagonal
      {31, 31, 0.5f, 0.9f},  // last cell
  };
  for (const Case &c : cases) {
    float h00 = Elevation(c.i, c.j), h10 = Elevation(c.i + 1, c.j);
    float h01 = Elevation(c.i, c.j + 1), h11 = Elevation(c.i + 1, c.j + 1);
    float fx = c.fx, fz = c.fz, want;
    if ((c.i + c.j) % 2 == 0)
      want = fx <= fz ? h00 + fx * (h11 - h01) + fz * (h01 - h00)
                      : h00 + fx * (h10 - h00) + fz * (h11 - h10);
    else
      want = fx + fz < 1 ? h00 + fx * (h10 - h00) + fz * (h01 - h00)
                         : h11 + (1 - fx) * (h01 - h11) + (1 - fz) * (h10 - h11);
    float x = 2 * (c.i + fx), z = 2 * (c.j + fz);
    EXPECT_NEAR(Height(e, x, 0, z), 2 * want, 1e-3f) << c.i << "," << c.j << " " << fx << "," << fz;
    EXPECT_EQ(Height(e, x, 0, z), Height(e, x, -500, z)) << "y never matters";
  }
  const float outside[][2] = {{-0.5f, 10}, {10, -0.5f}, {2 * kCells + 0.5f, 10}, {10, 1e9f}};
  for (const auto &p : outside)
    EXPECT_EQ(Height(e, p[0], 7, p[1]), 0) << p[0] << "," << p[1];
}

TEST_F(TerrainEntity, PlacedEntitiesStandOnTheGroundNamedTerrain) {
  ENTTERRAIN2 *ground = Load("Terrain", "");
  ENTTERRAIN2 *rock = Make("Rock");
  rock->Start();
  rock->agl = 1;
  rock->SetPosAglXYZ(6, 3, 10);
  EXPECT_FLOAT_EQ(rock->position.y, Elevation(6, 10) + 3);
  VECTOR3 agl;
  rock->CopyPosAgl(&agl);
  EXPECT_FLOAT_EQ(agl.y, 3);
  EXPECT_EQ(ENTTYPICAL::GetTerrain(), ground);
}

TEST_F(TerrainEntity, RaysHitTheUpperSide) {
  ENTTERRAIN2 *e = Load("Terrain", "scale=2\n");
  ASSERT_NE(e->terrain, nullptr);
  float ground = Height(e, 11, 0, 14.5f);
  VECTOR3 o(11, 200, 14.5f), down(0, -3, 0), up(0, 1, 0), hit;
  ASSERT_EQ(e->IntersectRay(&o, &down, &hit), 1);
  EXPECT_NEAR(hit.x, 11, 1e-3f);
  EXPECT_NEAR(hit.y, ground, 1e-2f);
  EXPECT_NEAR(hit.z, 14.5f, 1e-3f);
  EXPECT_EQ(e->IntersectRay(&o, &up, &hit), 0);
  VECTOR3 away(-30, 200, -30), slant(-1, -1, -1);
  EXPECT_EQ(e->IntersectRay(&away, &slant, &hit), 0) << "a ray leaving the grid misses";
  float distance = 0;
  ASSERT_TRUE(e->RayTest(&o, &down, &distance));
  EXPECT_NEAR(distance, 200 - ground, 1e-2f);

  // Picking takes a strictly nearer hit only, and needs the selectable flag.
  VECTOR3 unitDown(0, -1, 0);
  EntRayQuery q{o, unitDown, root, 200 - ground};
  EXPECT_TRUE(e->PickRay(&q));
  EXPECT_EQ(q.hit, root) << "an equal distance keeps the earlier entity";
  q.distance = 1000;
  EXPECT_TRUE(e->PickRay(&q));
  EXPECT_EQ(q.hit, e);
  EXPECT_NEAR(q.distance, 200 - ground, 1e-2f);
  ENTTERRAIN2::statics.classFlags = ECF_DEFAULT & ~ECF_SELECTABLE;
  q.hit = nullptr;
  q.distance = 1000;
  EXPECT_FALSE(e->PickRay(&q));
  EXPECT_EQ(q.hit, nullptr);
  EXPECT_TRUE(e->RayTest(&o, &down, &distance)) << "ray tests ignore the class flags";
}

TEST_F(TerrainEntity, DrawsOnlyWhenBothSwitchesAllowAndRestoresAmbient) {
  std::vector<uint8_t> payload(8);
  DdsPutSolidDxt1(payload, 0, 0x07e0);
  ASSERT_TRUE(TmbWriteFile(dir.File("Ground.dds"), DdsFile(4, 4, 1, kDdsFourCcDxt1, 0, payload)));
  ENTTERRAIN2 *e = Load("Terrain", "fullAmbient=1\nbaseTexName=Ground\n");
  ASSERT_NE(e->terrain, nullptr);
  ASSERT_NE(e->baseTexture, nullptr);
  I3dSetAmbient(0.25f, 0.5f, 0.75f);
  record->draws.clear();
  EXPECT_EQ(e->Draw(), 1);
  EXPECT_FALSE(record->draws.empty());
  EXPECT_FLOAT_EQ(gDx9.cache.ambientF[0], 0.25f);
  EXPECT_FLOAT_EQ(gDx9.cache.ambientF[2], 0.75f);

  e->draw = 0;
  record->draws.clear();
  EXPECT_EQ(e->Draw(), 0);
  e->draw = 1;
  ENTTERRAIN2::statics.classFlags = ECF_DEFAULT & ~ECF_DRAW;
  EXPECT_EQ(e->Draw(), 0);
  EXPECT_TRUE(record->draws.empty());
  EXPECT_EQ(e->DrawPost(), 0) << "the post pass stops at the terrain";
}

TEST_F(TerrainEntity, BadSizesAndScaleLeaveNoBrokenGround) {
  // Beyond the cap (four times a side of the shipped 512-cell landscapes) a
  // damaged file would ask for hundreds of megabytes of heights.
  for (const char *size : {"tileWidth=0\n", "tileWidth=-64\n", "tileWidth=2080\n",
                           "tileWidth=8192\ntileHeight=8192\n", "tileHeight=2147483647\n"}) {
    ENTTERRAIN2 *none = Load("Flat", size);
    EXPECT_EQ(none->terrain, nullptr) << size;
    EXPECT_EQ(Height(none, 4, 0, 4), 0) << size;
    EXPECT_EQ(none->Draw(), 0) << size;
    none->DestroyTree();
  }

  ENTTERRAIN2 *zero = Load("Terrain", "scale=0\n");
  ASSERT_NE(zero->terrain, nullptr);
  EXPECT_FLOAT_EQ(Height(zero, 3, 0, 5), Elevation(3, 5)) << "a zero scale keeps unit cells";
}

// The world file names the elevation inside the data folder: a name that
// leads out of it reads no picture there and writes no conversion beside it.
TEST_F(TerrainEntity, AMapNameOutsideTheDataFolderLoadsAndWritesNothing) {
  TmbTempDir outside;
  TgaFixture grey;
  grey.imageType = 3;
  grey.depth = 8;
  grey.width = grey.height = kCells + 1;
  grey.pixels.assign((size_t)grey.width * grey.height, 200);
  ASSERT_TRUE(TmbWriteFile(outside.File("Up elevation.tga"), grey.Bytes()));
  const std::string folder = outside.Path().substr(outside.Path().rfind('/', outside.Path().size() - 2) + 1);
  for (const std::string &name : {"..\\" + folder + "Up", "Sub\\..\\..\\" + folder + "Up", outside.File("Up")}) {
    ENTTERRAIN2 *e = Load("Terrain", "mapName=" + name + "\n");
    ASSERT_NE(e->terrain, nullptr) << name;
    EXPECT_FLOAT_EQ(Height(e, 3, 0, 5), 28.0f) << name << ": the flat field";
    EXPECT_EQ(TmbReadFile(outside.File("LastLevelElevationConversion.elv")), "") << name;
    e->DestroyTree();
  }
}

// The map loads in pieces (the heights, each patch's tile, the layers, the
// water), reporting progress between them: told to stop at any, it stops
// there and the entity is left without ground.
int gTerrainReports = 0, gTerrainStopAt = 0;
int TerrainStopFrom(int, const char *) { return ++gTerrainReports >= gTerrainStopAt ? SL_PROGRESS_STOP : 0; }

TEST_F(TerrainEntity, ALoadToldToStopLeavesTheEntityWithoutGround) {
  const int reports = 1 + 4 + 1 + 1 + 1;  // the heights, four patches, their end, the layers, the water
  SlSetProgressCallback(TerrainStopFrom);
  for (gTerrainStopAt = 1; gTerrainStopAt <= reports + 1; ++gTerrainStopAt) {
    SCOPED_TRACE(gTerrainStopAt);
    gTerrainReports = 0;
    ENTTERRAIN2 *e = Load("Ground", "tileWidth=64\ntileHeight=64\nterrainTexPath=Tiles\n");
    const bool stopped = gTerrainStopAt <= reports;
    EXPECT_EQ(gTerrainReports, stopped ? gTerrainStopAt : reports);
    EXPECT_EQ(e->terrain == nullptr, stopped);
    EXPECT_FLOAT_EQ(Height(e, 10, 0, 10), stopped ? 0 : 28) << "the flat field";
    e->DestroyTree();
  }
  SlSetProgressCallback(nullptr);
}

}  // namespace

// "layerTexPath" turns the four-layer mode on with <path>Layer0-3 and
// <path>Mask1-3; "waterTexPath" lays the water overlay with the frames
// <path>00..; "waterLevel" is the water of the surface queries too. Without
// them the terrain keeps its tiles, no overlay and water at 0.
TEST_F(TerrainEntity, WorldFileNamesTheLayersAndTheWaterOverlay) {
  std::vector<uint8_t> payload(8);
  DdsPutSolidDxt1(payload, 0, 0x07e0);
  std::vector<uint8_t> dds = DdsFile(4, 4, 1, kDdsFourCcDxt1, 0, payload);
  for (const char *name : {"LooksLayer0.dds", "LooksLayer1.dds", "LooksLayer2.dds", "LooksLayer3.dds",
                           "LooksMask1.dds", "LooksMask2.dds", "LooksMask3.dds", "Wave00.dds", "Wave01.dds"})
    ASSERT_TRUE(TmbWriteFile(dir.File(name), dds));
  ENTTERRAIN2 *plain = Load("Plain", "");
  ASSERT_NE(plain->terrain, nullptr);
  EXPECT_EQ(plain->terrain->drawLayers, 0);
  EXPECT_EQ(plain->terrain->water, nullptr);
  EXPECT_EQ(plain->terrain->waterLevel, 0.0f);

  ENTTERRAIN2 *e = Load("Terrain", "layerTexPath=Looks\nwaterTexPath=Wave\nwaterLevel=30\n");
  TERRAIN *terrain = e->terrain;
  ASSERT_NE(terrain, nullptr);
  EXPECT_EQ(terrain->drawLayers, 1);
  for (int k = 0; k < 4; k++) {
    EXPECT_NE(terrain->layers[k].texture, nullptr) << k;
    EXPECT_EQ(terrain->layers[k].mask != nullptr, k > 0) << k;
  }
  EXPECT_EQ(terrain->waterFrameCount, 2);
  ASSERT_NE(terrain->water, nullptr);
  int kind = 0;
  EXPECT_FLOAT_EQ(TerGetSurfaceHeight(terrain, 3, 5, &kind), 30.0f);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(e->Update(1.0f / 12 + 1e-3f), 1);
  EXPECT_EQ(e->Draw(), 1);
  EXPECT_EQ(terrain->waterFrame, 1);
}
