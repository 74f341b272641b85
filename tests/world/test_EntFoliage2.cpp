// The foliage entity on the recording device: its table and Init values,
// plants from placement maps and from the data file, the tile grid (one
// tile per plant, counts, the 16-bit guard), both draw modes, saving, and
// the editor's brush.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <vector>

#include "Graphics/I3dMesh.h"
#include "Src/Dx9KernelView.h"
#include "Src/GfxLogCapture.h"
#include "Src/Image.h"
#include "Src/SlEvent.h"
#include "Src/SlIniFile.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "VegTestKit.h"
#include "entity/EntLive.h"
#include "entity/EntTree.h"
#include "entity/LuaEntity.h"
#include "entity/Script.h"
#include "entity/ScriptMgr.h"
#include "platform/sys/PlatHeap.h"
#include "world/EntFoliage2.h"
#include "world/FoliageShaders.h"

namespace {

class Foliage : public VegTest {
protected:
  void SetUp() override {
    VegTest::SetUp();
    WriteModel("Card", 2);  // 6 vertices, 2 triangles
    foliage = static_cast<ENTFOLIAGE2 *>(EntCreate("Foliage2", root));
    ASSERT_NE(foliage, nullptr);
    foliage->SetName("Plants");
  }
  // Starts with type 0 (and type 3) the card and the plants given.
  void StartWith(const std::vector<FOLPLANT> &plants, const std::string &keys = "") {
    ASSERT_TRUE(TmbWriteFile(dir.File("Plants.fd"),
                             std::string(reinterpret_cast<const char *>(plants.data()), plants.size() * 16)));
    // The first of two equal keys counts: the test's keys come first.
    LoadSection(foliage, keys + "dataFile=Plants.fd\ntype00.model=Card\ntype03.model=Card\ndrawIndividual=FALSE\n");
    foliage->Start();
  }
  static FOLPLANT At(float x, float z, int type = 0) { return FolPlantMake(type, 0, 0, x, 0, z, 1); }
  int TilesWithPlants() const {
    int n = 0;
    for (const FOLTILE &t : foliage->grid.tiles)
      n += !t.meshes.empty();
    return n;
  }

  // A placement map of width x height pixels, every one placing a plant.
  bool WriteMap(const std::string &name, int width, int height) {
    IMAGE *map = ImgCreate(width, height, IMGFMT_L8);
    if (!map)
      return false;
    ImgFill(map, 255);
    const bool written = ImgWriteTga(map, dir.File(name).c_str(), nullptr) == 0;
    ImgFree(map);
    return written;
  }

  ENTFOLIAGE2 *foliage = nullptr;
};

TEST_F(Foliage, WorldFileTakesTableDefaultsWhereInitDiffers) {
  EXPECT_EQ(foliage->drawIndividual, 0) << "Init";
  EXPECT_EQ(foliage->types[7].sprayWeight, 100);
  EXPECT_FLOAT_EQ(foliage->types[7].pitchMin, -0.1f);
  EXPECT_FALSE(foliage->TestFlag(EF_PICKUPABLE));
  LoadSection(foliage, "type07.swayMag=0.25\n");
  EXPECT_EQ(foliage->drawIndividual, 1) << "the table's default";
  EXPECT_FLOAT_EQ(foliage->types[7].swayMag, 0.25f);
  EXPECT_FLOAT_EQ(foliage->maxDist, 1000);
  EXPECT_EQ(foliage->tileDim, 16);
  EXPECT_FLOAT_EQ(foliage->sprayRate, 10);
}

TEST_F(Foliage, PlacementMapPlacesOnePlantPerPixelFromTheBottomRow) {
  IMAGE *map = ImgCreate(4, 2, IMGFMT_L8);
  ASSERT_NE(map, nullptr);
  ImgFill(map, 0);
  map->pixels[3] = 200;          // top-right
  map->pixels[map->pitch] = 1;   // bottom-left
  ASSERT_EQ(ImgWriteTga(map, dir.File("Map.tga").c_str(), nullptr), 0);
  ImgFree(map);
  LoadSection(foliage, "tgaScale=2\ntype05.tgaFile=Map.tga\ntype05.scaleMin=2\ntype05.scaleMax=2.001\n");
  foliage->Start();
  ASSERT_EQ(foliage->BuildFromTga(), 2) << "a type without a model still gets its plants";
  const FOLPLANT &a = foliage->plants[0], &b = foliage->plants[1];
  EXPECT_EQ(a.type, 5);
  EXPECT_FLOAT_EQ(a.x, 0);
  EXPECT_FLOAT_EQ(a.z, 0);
  EXPECT_FLOAT_EQ(b.x, 6);
  EXPECT_FLOAT_EQ(b.z, 2);
  EXPECT_FLOAT_EQ(FolHeightDecode(b.y), 3) << "on the ground, x / 2";
  EXPECT_EQ(b.scale, 512);
}

TEST_F(Foliage, EachPlantMergesIntoExactlyOneTile) {
  // 16 tiles of 256 per side: 256 is the first edge.
  StartWith({At(10, 10), At(20, 30, 3), At(256, 5), At(255.99f, 5), At(4096, 4096), At(-1, 5), At(5, 4097),
             At(100, 100, 12), At(std::nanf(""), 5), At(3000, 9, 4)});
  ASSERT_EQ(foliage->grid.tiles.size(), 256u);
  const FOLTILE &first = foliage->grid.tiles[0], &second = foliage->grid.tiles[1];
  EXPECT_EQ(first.numVertices, 3 * 6);
  EXPECT_EQ(first.numTriangles, 3 * 2);
  EXPECT_EQ(second.numVertices, 6) << "the plant on the edge, once";
  EXPECT_FLOAT_EQ(second.x0, 256);
  EXPECT_EQ(foliage->grid.tiles[255].numVertices, 6) << "the far corner is inside";
  EXPECT_EQ(TilesWithPlants(), 3) << "outside, type 12, NaN and a type without a model are skipped";
  EXPECT_FLOAT_EQ(first.box.min.x, 10 - 0.5f);
  EXPECT_FLOAT_EQ(first.box.max.y, 1.03125f) << "a plant below 1/32 sits at 1/32";
}

TEST_F(Foliage, DenseTileStartsAnotherMeshBefore65536Vertices) {
  WriteModel("Big", 100);  // 300 vertices
  std::vector<FOLPLANT> plants(300, At(50, 50));
  StartWith(plants, "type00.model=Big\n");
  const FOLTILE &tile = foliage->grid.tiles[0];
  ASSERT_EQ(tile.meshes.size(), 2u);
  EXPECT_EQ(tile.meshes[0]->numVertices, 218 * 300);
  EXPECT_EQ(tile.meshes[1]->numVertices, 82 * 300);
  EXPECT_EQ(tile.numVertices, 90000);
  LookAlongZ();
  record->draws.clear();
  foliage->Draw();
  EXPECT_EQ(Draws(), 2);
}

TEST_F(Foliage, TileModeDrawsTilesUpToTheirMeanDepth) {
  StartWith({At(10, 100), At(300, 3000)});
  LookAlongZ();
  const FOLTILE &near = foliage->grid.tiles[0];
  float depth = 0;
  ASSERT_TRUE(D3dBoxVisible(&near.box.min, &near.box.max, &depth));
  foliage->maxDist = depth;
  record->draws.clear();
  foliage->Draw();
  EXPECT_EQ(Draws(), 1) << "the far tile is beyond maxDist";
  EXPECT_GE(record->Count(DX9CALL_SETRENDERSTATE, D3DRS_ALPHAREF, 128), 1) << "drawn with Crop";
  uint32_t blending = 0xDEAD;
  gDx9.device->GetRenderState(D3DRS_ALPHABLENDENABLE, &blending);
  EXPECT_EQ(blending, 0u) << "cut out by the alpha test alone";
  foliage->maxDist = std::nextafter(depth, 0.0f);
  record->draws.clear();
  foliage->Draw();
  EXPECT_EQ(Draws(), 0);

  ENTFOLIAGE2::statics.classFlags = ECF_DEFAULT & ~ECF_DRAW;
  foliage->maxDist = 1e9f;
  foliage->Draw();
  ENTFOLIAGE2::statics.classFlags = ECF_DEFAULT;
  EXPECT_EQ(Draws(), 0);
}

// Tiles of 256 units: the one plant at depth 500 comes first in the grid,
// the two merged at depth 400 (four triangles) are drawn first.
TEST_F(Foliage, TileModeDrawsNearestTileFirst) {
  StartWith({At(10, 500), At(290, 400), At(291, 400)});
  LookAlongZ();
  record->draws.clear();
  foliage->Draw();
  ASSERT_EQ(Draws(), 2);
  EXPECT_EQ(record->draws[0].primCount, 4u);
  EXPECT_EQ(record->draws[1].primCount, 2u);
}

TEST_F(Foliage, IndividualModeDrawsOnlyPlantsNearTheEyeAndSways) {
  StartWith({At(1, 1), At(-1, 0.5f, 3), At(1.01f, 0), At(0, 5), At(0, 0, 13)},
            "drawIndividual=TRUE\ntype03.swaySynch=TRUE\ntype03.swayPeriod=2\ntype03.swayMag=0.5\n");
  LookAlongZ();
  foliage->Update(0.25f);
  foliage->Update(0.5f);
  record->draws.clear();
  foliage->Draw();
  EXPECT_EQ(Draws(), 2) << "within one unit in x and z, ends included";
  MATRIX4 world;
  D3dGetWorldMatrix(&world);
  EXPECT_NEAR(world.m[1][0], std::sin(0.75f * 2) * 0.5f, 1e-5f) << "the synchronised type leans along x";
  EXPECT_FLOAT_EQ(world.m[3][0], -1);
}

TEST_F(Foliage, ReadsItsDataFileAtStartAndWritesItOnSave) {
  const std::vector<FOLPLANT> plants = {At(1, 2), At(3, 4, 3)};
  std::string bytes(reinterpret_cast<const char *>(plants.data()), 32);
  ASSERT_TRUE(TmbWriteFile(dir.File("Plants.fd"), bytes + "123"));
  LoadSection(foliage, "dataFile=Plants.fd\n");
  foliage->SetPosXYZ(5, 6, 7);
  foliage->Start();
  EXPECT_EQ(foliage->plants.size(), 2u);
  EXPECT_FLOAT_EQ(foliage->position.x, 0) << "the foliage stands at the origin";
  const std::string saved = dir.File("Saved.ini");
  ASSERT_EQ(SlIniFileHold(saved.c_str()), 0);  // one write for the whole table
  foliage->SaveIni(saved.c_str());
  ASSERT_EQ(SlIniFileFlush(), 0);
  EXPECT_EQ(TmbReadFile(dir.File("Plants.fd")), bytes);
  EXPECT_NE(TmbReadFile(dir.File("Saved.ini")).find("dataFile=Plants.fd"), std::string::npos);
}

SLEVENT Event(int type, int a = 0, int b = 0) { return SLEVENT{type, a, b, 0}; }

TEST_F(Foliage, EditorAddsSelectsDragsAndDeletesPlants) {
  StartWith({At(10, 10), At(12, 10), At(40, 40)});
  FOLEDITSTATE *edit = FolEditState();
  edit->cursor.Set(20, 0, 20);
  SLEVENT key = Event(SL_KEYDOWN, 5);  // "4": type 4 has no model
  foliage->EditEvent(&key);
  EXPECT_EQ(foliage->plants.size(), 3u);
  key.data0 = 11;  // "0"
  foliage->EditEvent(&key);
  ASSERT_EQ(foliage->plants.size(), 4u);
  EXPECT_FLOAT_EQ(foliage->plants[3].x, 20);
  EXPECT_FLOAT_EQ(FolHeightDecode(foliage->plants[3].y), 10);

  edit->cursor.Set(11.5f, 0, 10);
  edit->brushRadius = 3;
  SLEVENT mouse = Event(SL_EDITMOUSE, 100, 100);
  foliage->EditEvent(&mouse);
  EXPECT_EQ(edit->selected, 1) << "the nearest under the brush";
  SLEVENT button = Event(SL_MOUSE0DOWN);
  foliage->EditEvent(&button);
  EXPECT_TRUE(edit->dragging);
  edit->cursor.Set(30, 0, 31);
  SLEVENT move = Event(SL_MOUSEMOVE, 1, 1);
  foliage->EditEvent(&move);
  EXPECT_FLOAT_EQ(foliage->plants[1].x, 30);
  EXPECT_FLOAT_EQ(FolHeightDecode(foliage->plants[1].y), 15);
  EXPECT_EQ(foliage->dirty, 1);
  foliage->EditEvent(&key);
  EXPECT_TRUE(foliage->LastEditEventConsumed()) << "a key while dragging";
  button.type = SL_MOUSE0UP;
  foliage->EditEvent(&button);
  foliage->EditUpdate(0.01f);
  EXPECT_EQ(foliage->dirty, 0) << "tile mode rebuilds an edit";

  SLEVENT del = Event(SL_KEYDOWN, 83);
  foliage->EditEvent(&del);
  ASSERT_EQ(foliage->plants.size(), 3u);
  EXPECT_FLOAT_EQ(foliage->plants[1].x, 40) << "the later records move down in order";
  EXPECT_EQ(edit->selected, -1);
}

TEST_F(Foliage, SprayAddsPlantsAtItsRateAroundTheCursor) {
  StartWith({}, "sprayRate=4\ntype03.selected=FALSE\n");
  FOLEDITSTATE *edit = FolEditState();
  edit->cursor.Set(100, 0, 100);
  edit->brushRadius = 2;
  SLEVENT e = Event(SL_KEYDOWN, 18);
  foliage->EditEvent(&e);
  for (int frame = 0; frame < 8; ++frame)
    foliage->EditUpdate(0.125f);  // one second: at once, then every quarter
  e.type = SL_KEYUP;
  foliage->EditEvent(&e);
  foliage->EditUpdate(1);
  ASSERT_EQ(foliage->plants.size(), 5u);
  for (const FOLPLANT &p : foliage->plants) {
    EXPECT_EQ(p.type, 0) << "only selected types with a model";
    EXPECT_LE(std::fabs(p.x - 100), 2);
    EXPECT_LE(std::fabs(p.z - 100), 2);
  }
  EXPECT_EQ(foliage->grid.tiles[0].numVertices, 30);
}

// The tiles are asked of the payer whole before one is built: what is asked
// is what the tiles then take, and a foliage refused them built no tile and
// keeps nothing (no plants, no type meshes).
const ENTFOLIAGE2 *gAsking = nullptr;
struct FOLIAGEASK {
  size_t bytes, tiles;  // asked, and the tiles built then
};
FOLIAGEASK gAsks[4096];  // the payer may not allocate: it is asked at each allocation
size_t gAskCount = 0;
size_t gRefused = SIZE_MAX;  // an ask of these bytes is refused

TEST_F(Foliage, TheTilesAreAskedForBeforeOneIsBuilt) {
  static const PLATHEAPPAYER payer = {[](size_t bytes) {
                                        if (gAskCount < std::size(gAsks))
                                          gAsks[gAskCount++] = {bytes, gAsking->grid.tiles.size()};
                                        return bytes != gRefused;
                                      },
                                      [] {}};
  gAsking = foliage;
  size_t tileBytes = 0;
  for (bool refuse : {false, true}) {
    SCOPED_TRACE(refuse ? "refused" : "charged");
    gAskCount = 0;
    gRefused = refuse ? tileBytes : SIZE_MAX;
    const PLATHEAPSCOPE scope = PlatHeapEnter(&payer, true);
    StartWith({At(10, 10), At(20, 30, 3), At(300, 5)});
    PlatHeapLeave(scope);
    if (refuse) {
      EXPECT_TRUE(foliage->grid.tiles.empty());
      EXPECT_TRUE(foliage->plants.empty());
      EXPECT_EQ(foliage->types[0].mesh, nullptr);
      EXPECT_EQ(foliage->types[3].mesh, nullptr);
    } else {
      EXPECT_EQ(TilesWithPlants(), 2);
      tileBytes = FolTilesBytes(&foliage->grid, foliage->vertexFormat);
      const FOLIAGEASK *end = gAsks + gAskCount;
      const FOLIAGEASK *ask = std::find_if(static_cast<const FOLIAGEASK *>(gAsks), end, [&](const FOLIAGEASK &a) { return a.bytes == tileBytes; });
      ASSERT_NE(ask, end) << "the tiles were never asked for whole";
      EXPECT_EQ(ask->tiles, 0u) << "a tile was built before the tiles were asked for";
    }
  }
}

// A long build reports its progress between pieces (each model, each
// merged mesh, each placement map); told to stop at any of them, it stops
// there and leaves the foliage whole but empty, drawing nothing.
int gProgressCalls = 0, gStopAt = 0;
int StopAtCall(int, const char *) { return ++gProgressCalls == gStopAt ? SL_PROGRESS_STOP : 0; }

TEST_F(Foliage, ABuildToldToStopStopsThereAndLeavesTheFoliageEmpty) {
  WriteModel("Big", 100);  // 300 vertices: the tile takes two meshes
  ASSERT_TRUE(WriteMap("Map.tga", 4, 4));
  const std::vector<FOLPLANT> plants(300, At(50, 50));
  const std::string keys = "type00.model=Big\ntype01.model=Card\ntype01.tgaFile=Map.tga\ntype02.tgaFile=Map.tga\n";
  SlSetProgressCallback(StopAtCall);
  gProgressCalls = 0;
  gStopAt = -1;
  StartWith(plants, keys);
  foliage->BuildFromTga();
  const int pieces = gProgressCalls;
  EXPECT_GE(pieces, FOL_TYPES + 2 + 2 + 1) << "models, meshes, maps, the meshes again";
  for (gStopAt = 1; gStopAt <= pieces; ++gStopAt) {
    SCOPED_TRACE(gStopAt);
    gProgressCalls = 0;
    StartWith(plants, keys);
    if (gProgressCalls < gStopAt)
      foliage->BuildFromTga();
    EXPECT_EQ(gProgressCalls, gStopAt) << "it went on past the stop";
    EXPECT_TRUE(foliage->grid.tiles.empty());
    EXPECT_TRUE(foliage->plants.empty());
    for (const FOLTYPE &t : foliage->types)
      EXPECT_EQ(t.mesh, nullptr);
    LookAlongZ();
    record->draws.clear();
    foliage->Draw();
    EXPECT_EQ(Draws(), 0);
  }
  SlSetProgressCallback(nullptr);
}

// A script that builds a foliage of every type over large placement maps,
// with a deadline that falls inside the build: the build hears the run's
// stop through the engine's progress report (as the game's loading frames
// pass it on) and ends there, the run ends in its error, and the foliage is
// left whole and empty.
SCRIPTMGR *gScripts = nullptr;
int RunStoppedProgress(int, const char *) { return gScripts->RunStopped() ? SL_PROGRESS_STOP : 0; }

TEST_F(Foliage, ADeadlineInsideTheBuildEndsTheBuildAndTheRun) {
  std::string keys;
  for (int t = 0; t < FOL_TYPES; ++t) {
    const std::string type = (t < 10 ? "type0" : "type1") + std::to_string(t % 10);
    keys += type + ".model=Tufts\n" + type + ".tgaFile=Map" + std::to_string(t) + ".tga\n";
    ASSERT_TRUE(WriteMap("Map" + std::to_string(t) + ".tga", 74, 74));  // 12 of them pass the most plants
  }
  WriteModel("Tufts", 10);
  LoadSection(foliage, keys + "drawIndividual=FALSE\ntgaScale=0.5\n");
  gScripts = ScriptMgrGet();
  ASSERT_NE(gScripts, nullptr);
  ScriptOpenEntity(gScripts);
  gScripts->SetGlobalPointer(foliage, "foliage");
  gScripts->SetTimeLimit(20);
  SlSetProgressCallback(RunStoppedProgress);
  SCRIPT *script = ScriptNew();
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->RunString("Entity.Start(foliage) Entity.Command(foliage, 'BuildFromTga') after = true"), -1);
  EXPECT_NE(std::string(script->GetErrorText()).find("script ran too long"), std::string::npos)
      << script->GetErrorText();
  SlSetProgressCallback(nullptr);
  EXPECT_TRUE(foliage->grid.tiles.empty()) << "the build went on past the deadline";
  EXPECT_TRUE(foliage->plants.empty());
  script->Delete();
  ScriptMgrDestroy();
  gScripts = nullptr;
}

}  // namespace
