// The grass patch and its meshes on the recording device: blocks grown
// from a position file and from grass maps, blade and tuft geometry, the
// per-block quad limit, reloading, compiling, and the mesh's fade and
// shader choice.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <new>
#include <string>
#include <vector>

#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>

#include "Graphics/EnvProjection.h"
#include "Graphics/I3dMesh.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "HoldTestKit.h"
#include "Src/D3dTexFormat.h"
#include "Src/Dx9KernelView.h"
#include "Src/GfxLogCapture.h"
#include "Src/Image.h"
#include "Src/SlDataFolder.h"
#include "Src/SlSys.h"
#include "VegTestKit.h"
#include "entity/EntNode.h"
#include "entity/EntTree.h"
#include "entity/LuaEntity.h"
#include "entity/LuaVarDb2.h"
#include "entity/Script.h"
#include "entity/ScriptMgr.h"
#include "platform/sys/PlatFs.h"
#include "platform/sys/PlatHeap.h"
#include "support/KthRefusal.h"
#include "world/EntGrassMesh.h"
#include "world/EntGrassPatch.h"
#include "world/GrassGrow.h"
#include "Src/SlLog.h"

namespace {

// Vertices() copies raw vertex buffer bytes into this struct, so the field order and the packed
// size must match what the grass meshes store: five floats, 20 bytes, no padding.
struct GrassVertex {
  float x, y, z, u, v;
};
static_assert(sizeof(GrassVertex) == 20, "position and one texture pair");

// Fixture for grass grown through a patch and for grass grown directly from records. SetUp only
// creates the patch "Meadow"; nothing grows until a test loads a section and calls Start, or calls
// the growing functions itself.
class Grass : public VegTest {
protected:
  void SetUp() override {
    VegTest::SetUp();
    patch = Patch("Meadow");
  }
  // EXPECT_NE is used because gtest's ASSERT macros return without a value and so can't stand in a
  // function that returns a pointer.
  ENTGRASSPATCH *Patch(const char *name) {
    auto *p = static_cast<ENTGRASSPATCH *>(EntCreate("GrassPatch", root));
    EXPECT_NE(p, nullptr);
    p->SetName(name);
    return p;
  }
  // A position file is the bare array of records with no header, so its length is the record count
  // times sizeof(GRASSREC).
  void WriteRecords(const std::string &file, const std::vector<GRASSREC> &records) {
    ASSERT_TRUE(TmbWriteFile(dir.File(file), std::string(reinterpret_cast<const char *>(records.data()),
                                                         records.size() * sizeof(GRASSREC))));
  }
  // Type numbers count from the letter a: 0 is the section's "a." keys, 1 its "b." keys, 9 its
  // "j." keys. The cast cuts the number to one byte.
  static GRASSREC At(int type, float x, float z) { return GRASSREC{static_cast<uint8_t>(type), 0, {0, 0}, x, z, 1, -1}; }
  // The grass meshes under "Last", in order.
  std::vector<ENTGRASSMESH *> Meshes() const {
    // The walk follows the sibling list from the first child of "Last", so it needs that entity to
    // exist. The cast is unchecked: a test that uses this may put nothing but grass meshes there.
    // The vector is a snapshot, which lets a caller destroy the meshes while looping over it.
    std::vector<ENTGRASSMESH *> out;
    for (ENTBASE *e = last->GetChild(); e; e = e->GetNext())
      out.push_back(static_cast<ENTGRASSMESH *>(e));
    return out;
  }
  // Copies the vertices out under the lock, so the result stays usable after the mesh is deleted.
  static std::vector<GrassVertex> Vertices(I3DMESH *mesh) {
    std::vector<GrassVertex> out(static_cast<size_t>(mesh->numVertices));
    EXPECT_TRUE(mesh->Lock());
    std::memcpy(out.data(), mesh->lockedVertices, out.size() * sizeof(GrassVertex));
    mesh->Unlock();
    return out;
  }
  // One record's block grown with the patch's types, as the patch would.
  I3DMESH *GrowOne(const GRASSREC &r, float aspect = 2) {
    // One record lies in one block, so the callback runs at most once; when nothing grows the
    // result stays null. The caller owns the mesh and frees it with I3dMeshDelete. The ground used
    // is the test terrain, whose height is x / 2.
    GRASSGROW grow = {patch->types, 1, aspect, terrain};
    I3DMESH *grown = nullptr;
    GrassGrowFromRecords(&grow, &r, 1, 16, 2048, [&grown](I3DMESH *m) { grown = m; });
    return grown;
  }
  // The pairs are (x, y) with y counted from the top row, while the grass code counts rows from
  // the bottom. In a map 1024 high, y = 1023 is therefore row 0. Unlisted pixels stay 0 and place
  // nothing; rows are stepped by pitch, which need not equal the width.
  void WriteMap(const std::string &file, int width, int height, const std::vector<std::pair<int, int>> &setTopDown) {
    IMAGE *map = ImgCreate(width, height, IMGFMT_L8);
    ASSERT_NE(map, nullptr);
    ImgFill(map, 0);
    for (auto [x, y] : setTopDown)
      map->pixels[y * map->pitch + x] = 255;
    ASSERT_EQ(ImgWriteTga(map, dir.File(file).c_str(), nullptr), 0);
    ImgFree(map);
  }

  ENTGRASSPATCH *patch = nullptr;
};

TEST_F(Grass, PositionFileGrowsOneMeshPerBlockInRowMajorOrder) {
  // The first record belongs to block (1, 0), yet block (0, 0) must come out first: the order
  // follows the blocks, not the file. Type 13 has no settings, and the NaN and the negative x lie
  // in no block, so these three grow nothing.
  WriteRecords("Meadow.fol", {At(0, 20, 1), At(0, 1, 1), At(1, 2, 3), At(0, 2048, 5), At(2, 100, 100),
                              At(9, 40, 40), At(13, 5, 5), At(0, std::nanf(""), 5), At(0, -0.5f, 5)});
  // With blocks of 16 units, x = 20 falls in column 1 and 40 in column 2. Type c has density 0, so
  // its record at (100, 100) makes no mesh at all rather than an empty one.
  LoadSection(patch, "posFile=Meadow.fol\na.density=2\nb.type=1\nb.density=3\nc.density=0\nj.density=1\n");
  patch->Start();
  const std::vector<ENTGRASSMESH *> meshes = Meshes();
  ASSERT_EQ(meshes.size(), 3u) << "blocks (0, 0), (1, 0) and (2, 2); x = 2048 lies outside the 128 x 128";
  // Quads per block: (0, 0) gets 2 from type a and 3 from type b, (1, 0) gets 2 from type a, and
  // (2, 2) gets 1 from type j. A quad is four vertices and two triangles.
  const int quads[] = {2 + 3, 2, 1};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(meshes[i]->mesh->numVertices, 4 * quads[i]) << i;
    EXPECT_EQ(meshes[i]->mesh->numTriangles, 2 * quads[i]) << i;
    EXPECT_STREQ(meshes[i]->GetName(), "GrassMesh");
    EXPECT_TRUE(meshes[i]->TestFlag(EF_PASSABLE));
    EXPECT_EQ(meshes[i]->GetOwner(), patch);
    EXPECT_FLOAT_EQ(meshes[i]->fadeDistance, 80);
    // The entity stands at the middle of its mesh's bounds.
    VECTOR3 centre;
    Box3Center(&meshes[i]->mesh->bounds, &centre);
    EXPECT_FLOAT_EQ(meshes[i]->position.x, centre.x);
  }
  EXPECT_EQ(meshes[0]->texture, I3dGetDefaultTexture()) << "no texture file: the default texture";
  // The count covers the records read, including those that grew nothing.
  EXPECT_EQ(patch->numRecords, 9);
}

// Each block's vertices are charged as the grass mesh that draws it is
// made (the indices are shared); a mesh whose vertices are refused is not
// made.
TEST_F(Grass, EachBlocksVerticesAreChargedAsItsMeshIsMade) {
  // (1, 1) fills block (0, 0) alone, while (30, 30) and (31, 30) share block (1, 1), so the two
  // vertex buffers differ in size.
  WriteRecords("Meadow.fol", {At(0, 1, 1), At(0, 30, 30), At(0, 31, 30)});
  LoadSection(patch, "posFile=Meadow.fol\n");
  HOLDRECORDER holds;
  patch->Start();
  const std::vector<ENTGRASSMESH *> meshes = Meshes();
  ASSERT_EQ(meshes.size(), 2u);
  // A lower bound, since a start may be charged for more than its vertices.
  EXPECT_GE(holds.Charged(), I3dVertexBufferBytes(GRASS_MESH_FORMAT, meshes[0]->mesh->numVertices) +
                                 I3dVertexBufferBytes(GRASS_MESH_FORMAT, meshes[1]->mesh->numVertices));
  holds.refuse = true;
  // The smaller of the two sizes is the threshold, so that the buffers of both blocks reach it. It
  // is worked out before Reload, which destroys the meshes it is read from.
  holds.refuseFrom = std::min(I3dVertexBufferBytes(GRASS_MESH_FORMAT, meshes[0]->mesh->numVertices),
                              I3dVertexBufferBytes(GRASS_MESH_FORMAT, meshes[1]->mesh->numVertices));
  // Reload may either throw or return here; what the test requires is that no mesh is left under
  // "Last" afterwards.
  try {
    patch->Command("Reload");
  } catch (const std::bad_alloc &) {  // as the scripts' guard takes it
  }
  EXPECT_TRUE(Meshes().empty());
}

TEST_F(Grass, ReloadReplacesOnlyItsOwnMeshesAndNeedsLast) {
  WriteRecords("Meadow.fol", {At(0, 1, 1), At(0, 30, 30)});
  LoadSection(patch, "posFile=Meadow.fol\n");
  ENTGRASSPATCH *other = Patch("Other");
  LoadSection(other, "posFile=Meadow.fol\n");
  patch->Start();
  other->Start();
  ASSERT_EQ(Meshes().size(), 4u);
  // The first patch added its two meshes before the second started, so index 2 is the first mesh
  // of "Other". Once Reload has removed the patch's own pair and appended new ones, that same
  // pointer has to sit at index 0.
  ENTGRASSMESH *kept = Meshes()[2];
  patch->Command("Reload");
  patch->Refresh();  // only the first Refresh grows
  const std::vector<ENTGRASSMESH *> meshes = Meshes();
  ASSERT_EQ(meshes.size(), 4u);
  EXPECT_EQ(meshes[0], kept);
  EXPECT_EQ(meshes[2]->GetOwner(), patch);

  // Destroying "Last" takes the meshes beneath it along, so the class's instance list is empty
  // before the lonely patch starts. The list is checked instead of Meshes(), which would follow
  // the cleared pointer.
  last->DestroyTree();
  last = nullptr;
  ENTGRASSPATCH *lonely = Patch("Lonely");
  LoadSection(lonely, "posFile=Meadow.fol\n");
  lonely->Start();
  EXPECT_EQ(ENTGRASSMESH::statics.instances, nullptr) << "no \"Last\", no grass";
}

TEST_F(Grass, BladeSpansTwoGroundPointsWithItsTextureRepeated) {
  // The minimum and maximum height almost coincide, which pins the random height to 2 within the
  // tolerances below.
  LoadSection(patch, "a.vTop=0.25\na.vBottom=0.75\na.minHeight=2\na.maxHeight=2.0001\na.density=1\n");
  I3DMESH *mesh = GrowOne(At(0, 10, 10));
  ASSERT_NE(mesh, nullptr);
  const std::vector<GrassVertex> v = Vertices(mesh);
  ASSERT_EQ(v.size(), 4u);
  // Vertices 0 and 1 are the two bottom ends and 3 - end is the one above each: 3 over 0, 2 over
  // 1. The ends are random, so only their range and their relation to the ground are checked.
  for (int end : {0, 1}) {
    EXPECT_GE(v[end].x, 9.8f);
    EXPECT_LT(v[end].x, 11.2f);
    EXPECT_GE(v[end].z, 9.8f);
    EXPECT_LT(v[end].z, 11.2f);
    EXPECT_FLOAT_EQ(v[end].y, v[end].x / 2) << "on the ground";
    EXPECT_NEAR(v[3 - end].y - v[end].y, 2, 1e-3f);
    EXPECT_FLOAT_EQ(v[end].v, 0.75f);
    EXPECT_FLOAT_EQ(v[3 - end].v, 0.25f);
  }
  // The length is measured in three dimensions, because the two ends stand at different ground
  // heights.
  const float length = std::sqrt((v[1].x - v[0].x) * (v[1].x - v[0].x) + (v[1].y - v[0].y) * (v[1].y - v[0].y) +
                                 (v[1].z - v[0].z) * (v[1].z - v[0].z));
  EXPECT_FLOAT_EQ(v[0].u, 0);
  // Here u grows by a quarter per unit of blade length: a blade 1.2 long ends at u = 0.3. A longer
  // blade repeats the texture instead of stretching it.
  EXPECT_NEAR(v[1].u, length * 0.5f / 2, 1e-3f);
  EXPECT_FLOAT_EQ(v[2].u, v[1].u);
  I3dMeshDelete(mesh);
}

TEST_F(Grass, TuftIsAStarOfQuadsAsWideAsItsTextureRectangle) {
  // Rectangle 0.5 wide and 0.5 tall, texture twice as wide as tall: the
  // tuft is twice as wide as high.
  LoadSection(patch, "a.type=1\na.density=2\na.uLeft=0.5\na.vBottom=0.5\na.minHeight=1\na.maxHeight=1.0001\n"
                     "a.yOffset=0.5\nb.type=1\nb.density=1\nb.flip90=1\nb.uLeft=0.5\nb.vBottom=0.25\n");
  // Width is height times the rectangle's width over its height times the texture's aspect: 1 x
  // 0.5 / 0.5 x 2 = 2. The ground at x = 8 is 4 high.
  I3DMESH *mesh = GrowOne(At(0, 8, 4));
  ASSERT_NE(mesh, nullptr);
  std::vector<GrassVertex> v = Vertices(mesh);
  ASSERT_EQ(v.size(), 8u);
  for (int q = 0; q < 2; ++q) {
    const GrassVertex *p = &v[4 * q];
    EXPECT_NEAR(std::hypot(p[1].x - p[0].x, p[1].z - p[0].z), 2, 1e-3f);
    // The quad is centred on the record's own x and z, so the quads of one tuft cross at its
    // middle.
    EXPECT_NEAR((p[0].x + p[1].x) / 2, 8, 1e-4f);
    EXPECT_NEAR((p[0].z + p[1].z) / 2, 4, 1e-4f);
    EXPECT_NEAR(p[0].y, 4 - 0.5f, 1e-3f) << "sunk by half its height";
    EXPECT_NEAR(p[3].y, 4.5f, 1e-3f);
    EXPECT_FLOAT_EQ(p[0].u, 0.5f);
    EXPECT_FLOAT_EQ(p[1].u, 1);
    EXPECT_FLOAT_EQ(p[1].v, 0.5f);
    EXPECT_FLOAT_EQ(p[2].v, 0);
  }
  // Both edges run along the bottom of their quads, so a zero dot product in x and z means 90
  // degrees between them. With density 2 the half turn is split in two.
  const float dot = (v[1].x - v[0].x) * (v[5].x - v[4].x) + (v[1].z - v[0].z) * (v[5].z - v[4].z);
  EXPECT_NEAR(dot, 0, 1e-3f) << "two quads cross at right angles";
  I3dMeshDelete(mesh);

  mesh = GrowOne(At(1, 8, 4));  // flipped: width = height x 0.25 / 0.5 x 2
  ASSERT_NE(mesh, nullptr);
  v = Vertices(mesh);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_NEAR(std::hypot(v[1].x - v[0].x, v[1].z - v[0].z), 1, 1e-3f);
  // Turned by a quarter: along the bottom edge, vertices 0 to 1, v runs from 0 to 0.25 while u
  // stays at 0.5, and u changes on the way up. The rectangle's height thus becomes the tuft's
  // width.
  const float uv[4][2] = {{0.5f, 0}, {0.5f, 0.25f}, {1, 0.25f}, {1, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(v[i].u, uv[i][0]) << i;
    EXPECT_FLOAT_EQ(v[i].v, uv[i][1]) << i;
  }
  I3dMeshDelete(mesh);
}

TEST_F(Grass, BlockStopsAddingBeforeSixteenBitIndicesRunOut) {
  // 16-bit indices reach 65536 vertices, which is 16384 quads of four. Type b's 20000 exceed that
  // in a single spot.
  LoadSection(patch, "a.density=100\nb.density=20000\n");
  std::vector<GRASSREC> records(200, At(0, 3, 3));
  // The oversized spot goes first to show that it is skipped without closing the block: the spots
  // after it still grow. The 163rd brings the block to 16300 quads; a 164th would make 16400, past
  // the limit.
  records.insert(records.begin(), At(1, 2, 2));
  // With no terrain given, growing still has to work.
  GRASSGROW grow = {patch->types, 1, 1, nullptr};
  std::vector<I3DMESH *> grown;
  GfxLogCapture log;
  GrassGrowFromRecords(&grow, records.data(), static_cast<int>(records.size()), 16, 2048,
                       [&grown](I3DMESH *m) { grown.push_back(m); });
  ASSERT_EQ(grown.size(), 1u);
  EXPECT_EQ(grown[0]->numVertices, 4 * 16300) << "163 spots of 100 quads";
  EXPECT_TRUE(log.Saw("more than 16384 quads")) << log.Text();
  I3dMeshDelete(grown[0]);
}

// A start as a script's binding meets it, each allocation refused in turn:
// the maps read, the block meshes and the entities made for them all go
// with the patch.
TEST_F(Grass, AStartWithEachAllocationRefusedInTurnLeavesNothingCharged) {
  WriteRecords("Meadow.fol", {At(0, 1, 1), At(0, 30, 30)});
  WriteMap("A.tga", 8, 64, {{1, 1}, {6, 60}});
  // The two sections take the two routes of a start: the first reads a position file, the second
  // finds none and grows from a grass map.
  const char *sections[] = {"posFile=Meadow.fol\n", "posFile=Missing.fol\nblockSize=4\na.grassMapFile=A.tga\n"};
  for (const char *section : sections) {
    // Makes a patch, starts it with the k-th allocation refused, removes whatever was made and
    // returns how many allocations were asked for. The refusal ends with the inner scope, so the
    // clean-up runs unhindered.
    auto start = [&](size_t k) {
      ENTBASE *p = Patch("Refused");
      LoadSection(p, section);
      {
        KTHREFUSAL refusing(k);
        try {
          p->Start();
        } catch (const std::bad_alloc &) {  // as the scripts' guard takes it
        }
      }
      // The meshes hang under "Last", not under the patch, so destroying the patch's tree alone
      // would not reach them.
      for (ENTGRASSMESH *m : Meshes())
        m->DestroyTree();
      p->DestroyTree();
      // Destroyed entities are released here, before the caller compares what is charged;
      // otherwise they could still count.
      EntNodeReleaseDead(root->GetNode());
      return KTHREFUSAL::Asks();
    };
    start(0);  // once first, so that what stays shared (the texture) is there
    const size_t charged = PlatHeapCharged();
    // This undisturbed run yields the number of allocations to refuse, and the assertion after it
    // shows that even a complete start returns to the same level. Without that, a difference in
    // the loop would prove nothing about the refusals.
    const size_t asks = start(0);
    ASSERT_EQ(PlatHeapCharged(), charged) << section;
    for (size_t k = 1; k <= asks; ++k) {
      start(k);
      EXPECT_EQ(PlatHeapCharged(), charged) << section << "ask " << k << " of " << asks << " refused";
    }
  }
}

TEST_F(Grass, MapsGrowTypesAToHFromTheMaskWithinItsBounds) {
  // From the top, y = 1023 is bottom row 0 and y = 1000 is row 1023 - 1000 = 23.
  WriteMap("A.tga", 8, 1024, {{1, 1023}, {7, 1000}});  // bottom row 0 and row 23
  WriteMap("B.tga", 8, 1024, {{0, 1023}});
  // Pixel 1025 lies beyond the 1024 columns that are used and grows nothing; pixel 3 of the same
  // map still does.
  WriteMap("Wide.tga", 1030, 1024, {{1025, 1023}, {3, 1023}});
  // blockSize counts pixels and scale turns pixels into units. Pixel 7 of row 23 is in block (7 /
  // 4, 23 / 4) = (1, 5) and starts at (14, 46). Pixels 1 and 3 of row 0 share block (0, 0).
  LoadSection(patch, "posFile=Missing.fol\nscale=2\nblockSize=4\na.grassMapFile=A.tga\nb.grassMapFile=!B.tga\n"
                     "c.grassMapFile=Wide.tga\ni.grassMapFile=A.tga\na.type=1\na.density=3\nc.type=1\nc.density=1\n");
  GfxLogCapture log;
  patch->Start();
  EXPECT_TRUE(log.Saw("no position file")) << log.Text();
  EXPECT_TRUE(log.Saw("larger than 1024 x 1024")) << log.Text();
  EXPECT_TRUE(log.Saw("Creating Grass Mesh with 16 verts and 8 triangles.")) << log.Text();
  const std::vector<ENTGRASSMESH *> meshes = Meshes();
  ASSERT_EQ(meshes.size(), 2u) << "block (0, 0) holds a, c and nothing of \"!B\" or of type i; block (1, 5) holds a";
  // Three quads of type a and one of type c make 16 vertices and 8 triangles, the figures of the
  // log line above.
  EXPECT_EQ(meshes[0]->mesh->numVertices, 4 * (3 + 1));
  EXPECT_EQ(meshes[1]->mesh->numVertices, 4 * 3);
  const BOX3 &far = meshes[1]->mesh->bounds;
  VECTOR3 centre;
  Box3Center(&far, &centre);
  EXPECT_GE(centre.x, 14);  // pixel 7 of scale 2, somewhere in [14, 16)
  EXPECT_LT(centre.x, 16);
  EXPECT_GE(centre.z, 46);  // row 23
  EXPECT_LT(centre.z, 48);
}

TEST_F(Grass, CompileWritesOneRecordPerPixelOfEveryLoadableMap) {
  WriteMap("A.tga", 4, 2, {{0, 0}, {3, 1}});
  WriteMap("!B.tga", 2, 2, {{1, 1}});
  // The map of type l does not exist. Compile passes over it and still succeeds, because other
  // maps could be read.
  LoadSection(patch, "a.grassMapFile=A.tga\nb.grassMapFile=!B.tga\nl.grassMapFile=Missing.tga\nscale=4\n"
                     "posFile=Meadow.fol\n");
  ASSERT_EQ(patch->Compile(), 0);
  std::vector<GRASSREC> records;
  ASSERT_EQ(GrassRecordsLoad(dir.File("Meadow.fol").c_str(), &records), 3);
  EXPECT_EQ(records[0].type, 0);
  // Map A's lower row is read before its upper one, so pixel 3 of row 0 leads: at scale 4 its x
  // lies from 12 up and its z below 4. Map B's only pixel comes last, after the whole of A.
  EXPECT_GE(records[0].x, 12) << "bottom-right first";
  EXPECT_LT(records[0].z, 4);
  EXPECT_EQ(records[2].type, 1) << "Compile loads \"!B\" all the same";
  patch->Start();
  ASSERT_EQ(Meshes().size(), 1u) << "all three in block (0, 0) of 64 units";
  // Three records at the default density of 2 quads each.
  EXPECT_EQ(Meshes()[0]->mesh->numVertices, 4 * 3 * 2);
}

// The position file is named after the entity, whose name comes from data:
// one that would lead out of the data folder writes nothing anywhere.
TEST_F(Grass, CompileWritesNoPositionFileOutsideTheDataFolder) {
  WriteMap("A.tga", 2, 2, {{0, 0}});
  LoadSection(patch, "a.grassMapFile=A.tga\n");
  TmbTempDir outside;
  // Starting the search one before the last character steps over a closing slash, which stays in
  // the result, so "M" can be appended directly.
  const std::string folder = outside.Path().substr(outside.Path().rfind('/', outside.Path().size() - 2) + 1);
  // Three ways out of the folder: a parent step written with a backslash, parent steps hidden
  // behind a subfolder, and an absolute path.
  for (const std::string &name : {"..\\" + folder + "M", "a/../../" + folder + "M", outside.File("M")}) {
    // A name cut short by the entity's buffer would no longer point outside, and the test would
    // pass for the wrong reason.
    ASSERT_LT(name.size(), sizeof patch->name) << name;
    patch->SetName(name.c_str());
    EXPECT_EQ(patch->Compile(), -1) << name;
    EXPECT_EQ(TmbReadFile(outside.File("M.fol")), "") << name;
  }
}

// The patch in a data folder of its own, beside the position file compiled
// before: "Compile" asked by a script changes nothing there, whichever
// table it comes through; the editor's replaces the file whole.
class GrassCompile : public Grass {
protected:
  void SetUp() override {
    Grass::SetUp();
    WriteMap("A.tga", 4, 2, {{0, 0}, {3, 1}});
    LoadSection(patch, "a.grassMapFile=A.tga\nscale=4\n");
    // The old file's 30 records of filler differ in size and content from the two records that the
    // map compiles to, so old, new and mixed content can be told apart.
    ASSERT_TRUE(TmbWriteFile(dir.File("Meadow.fol"), Compiled()));
    SlDataSetFolder(dir.Path().c_str());
  }
  // The write hook and the data folder are global settings, so they are put back before the base
  // class tears down; left alone, they would carry over into later tests.
  void TearDown() override {
    PlatFsSetWriteHook(nullptr);
    SlDataSetFolder(nullptr);
    Grass::TearDown();
  }
  // The file compiled before: 30 records of some other map.
  static std::string Compiled() { return std::string(30 * sizeof(GRASSREC), '\x5a'); }
  // Every file of the data folder, by name, with its bytes.
  std::map<std::string, std::string> Folder() const {
    // Keyed by path with the contents as values, so comparing two of these maps shows an added,
    // missing or changed file alike.
    std::map<std::string, std::string> files;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(dir.Path()))
      files[entry.path().string()] = TmbReadFile(entry.path().string());
    return files;
  }
};

// Between these the thread writes as the editor's saves do.
struct EditorWrites {
  // Tied to a scope so that the permission also ends when an ASSERT leaves the test early.
  EditorWrites() { SlDataBeginWrites(); }
  ~EditorWrites() { SlDataEndWrites(); }
};

TEST_F(GrassCompile, AScriptsCompileLeavesTheDataFolderAsItWas) {
  SCRIPTMGR *manager = ScriptMgrGet();
  ASSERT_NE(manager, nullptr);
  ScriptOpenEntity(manager);
  ScriptOpenVarDb2(manager);
  manager->SetGlobalPointer(patch, "patch");
  SCRIPT *script = ScriptNew();
  ASSERT_NE(script, nullptr);
  const std::map<std::string, std::string> before = Folder();
  GfxLogCapture log;
  for (const char *call : {"Entity.Command(patch, 'Compile')",
                           "VarDb2.Command(VarDb2.FindVarDb('GrassPatch'), patch, 'Compile')"}) {
    // The refused write is no script error: the run itself returns 0, and only the log tells of
    // it.
    EXPECT_EQ(script->RunString(call), 0) << script->GetErrorText();
    EXPECT_EQ(Folder(), before) << call;
  }
  ScriptMgrDestroy();
  EXPECT_TRUE(log.Saw("Write refused: ")) << log.Text();
  EXPECT_TRUE(log.Saw("Grass: could not write 2 position records")) << log.Text();
}

// Whether a descriptor is open on a temporary file of a whole write (the
// log's lines go through the same writes).
bool IsWholeWritesTemp(int fd) {
  // readlink adds no terminator. The zeroed buffer and the one byte held back supply it for
  // strstr.
  char target[4096] = {};
  return readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1) > 0 &&
         strstr(target, "/.tmbsave.") != nullptr;
}

long gWrites = 0;
// Writes half of what it is given, then fails as a full disk does.
long HalfThenFull(int fd, const void *buffer, size_t n) {
  if (!IsWholeWritesTemp(fd))
    return write(fd, buffer, n);
  ++gWrites;
  // The first half really reaches the temporary file, so the failure leaves a partly written one
  // to be cleared away. errno is set after this call, which might otherwise change it.
  if (write(fd, buffer, n / 2) < 0)
    return -1;
  errno = ENOSPC;
  return -1;
}

TEST_F(GrassCompile, TheEditorsCompileThatFailsMidwayLeavesTheOldFileWhole) {
  const std::map<std::string, std::string> before = Folder();
  PlatFsSetWriteHook(HalfThenFull);
  gWrites = 0;
  EditorWrites editor;
  EXPECT_EQ(patch->Compile(), -1);
  // Exactly one attempt: this also shows that the hook was reached and that the failed write was
  // not tried again.
  EXPECT_EQ(gWrites, 1) << "the write was tried";
  EXPECT_EQ(Folder(), before) << "the old file whole, and nothing left beside it";
}

// The hook is a plain function without captures, so the path to watch and what was seen pass
// through globals.
std::string gWatched;
std::vector<std::string> gSeenWhileWriting;
// Passes each write on, noting what the file's name holds meanwhile.
long WatchThenWrite(int fd, const void *buffer, size_t n) {
  // The file is read before the write goes on, so each entry shows what a reader would have found
  // at that moment.
  if (IsWholeWritesTemp(fd))
    gSeenWhileWriting.push_back(TmbReadFile(gWatched));
  return write(fd, buffer, n);
}

TEST_F(GrassCompile, TheEditorsCompileShowsOnlyTheWholeNewFile) {
  gWatched = dir.File("Meadow.fol");
  gSeenWhileWriting.clear();
  PlatFsSetWriteHook(WatchThenWrite);
  {
    EditorWrites editor;
    ASSERT_EQ(patch->Compile(), 0);
  }
  // Without an entry the loop below would check nothing and pass.
  ASSERT_FALSE(gSeenWhileWriting.empty());
  for (const std::string &seen : gSeenWhileWriting)
    EXPECT_EQ(seen, Compiled()) << "the old file until the new one is complete";
  std::vector<GRASSREC> records;
  EXPECT_EQ(GrassRecordsLoad(gWatched.c_str(), &records), 2);
  EXPECT_EQ(Folder().size(), 3u) << "the map, the world file and the position file alone";
}

// Maps that all fail to load compile nothing: the file stays.
TEST_F(GrassCompile, TheEditorsCompileWithNoMapToReadKeepsTheFile) {
  // Loading a second section replaces the map name given in SetUp; the scale does not matter, as
  // no pixel is read.
  LoadSection(patch, "a.grassMapFile=Missing.tga\n");
  const std::map<std::string, std::string> before = Folder();
  GfxLogCapture log;
  EditorWrites editor;
  EXPECT_EQ(patch->Compile(), -1);
  EXPECT_EQ(Folder(), before);
  EXPECT_TRUE(log.Saw("Grass: no grass map of Meadow could be read")) << log.Text();
}

// Blocks of 3, 1 and 2 blades at 25, 40 and 72 units: drawn in one go at
// the first instance's turn, nearest first, each once.
TEST_F(Grass, BlocksDrawTogetherNearestFirst) {
  LoadSection(patch, "a.density=1\n");
  // By z the blocks are 64 to 80 with two blades, 16 to 32 with three and 32 to 48 with one.
  // Growing hands them over by rising z, hence nearest first whatever the order of the records.
  const std::vector<GRASSREC> records = {At(0, 8, 72), At(0, 8, 73), At(0, 8, 24), At(0, 8, 25), At(0, 8, 26),
                                         At(0, 8, 40)};
  GRASSGROW grow = {patch->types, 1, 2, terrain};
  std::vector<I3DMESH *> nearToFar;
  GrassGrowFromRecords(&grow, records.data(), static_cast<int>(records.size()), 16, 2048,
                       [&nearToFar](I3DMESH *m) { nearToFar.push_back(m); });
  ASSERT_EQ(nearToFar.size(), 3u);
  // The entities are made far, near, middle, so drawing them in tree order would give the wrong
  // sequence.
  for (int i : {2, 0, 1}) {
    auto *e = static_cast<ENTGRASSMESH *>(EntCreate("GrassMesh", last));
    e->SetMesh(nearToFar[static_cast<size_t>(i)]);
    // 100 lies beyond the farthest block, so none is dropped for distance.
    e->SetFadeDistance(100);
  }
  LookAlongZ();
  record->draws.clear();
  last->DrawTree();
  ASSERT_EQ(Draws(), 3);
  const uint32_t quadsNearFirst[] = {3, 1, 2};  // made far, near, middle
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(record->draws[i].primCount, 2 * quadsNearFirst[i]) << i;
}

// Blocks of 1, 300 and 2 quads: the first index buffer holds 256 quads, the
// second block needs a larger one, which the third shares. Each block draws
// its own quads whichever meshes have gone before it.
TEST_F(Grass, BlocksShareIndexBuffersThatOutliveAnyOneMesh) {
  LoadSection(patch, "a.density=1\n");
  // x = 20 is in the second column of blocks, 8 in the first, and 40 and 41 in the third, so the
  // meshes come out with 1, 300 and 2 quads although the large block is recorded first.
  std::vector<GRASSREC> records(300, At(0, 20, 8));
  records.push_back(At(0, 8, 8));
  records.push_back(At(0, 40, 8));
  records.push_back(At(0, 41, 8));
  GRASSGROW grow = {patch->types, 1, 2, terrain};
  std::vector<I3DMESH *> grown;
  GrassGrowFromRecords(&grow, records.data(), static_cast<int>(records.size()), 16, 2048,
                       [&grown](I3DMESH *m) { grown.push_back(m); });
  ASSERT_EQ(grown.size(), 3u);
  EXPECT_NE(grown[0]->indexBuffer, grown[1]->indexBuffer);
  EXPECT_EQ(grown[1]->indexBuffer, grown[2]->indexBuffer);
  EXPECT_EQ(grown[0]->Clone(), nullptr) << "a shared index buffer is not the mesh's to copy";
  const uint16_t *indices = grown[1]->indexBuffer->LockAll();
  ASSERT_NE(indices, nullptr);
  EXPECT_GE(grown[1]->indexBuffer->capacity, 6 * 300);
  // The first and the last quad are checked. Quad k uses vertices 4k to 4k + 3: for k = 299 the
  // indices are 1196, 1197, 1198 and 1196, 1198, 1199.
  for (int k : {0, 299}) {
    const int q = 4 * k;
    const uint16_t quad[6] = {indices[6 * k], indices[6 * k + 1], indices[6 * k + 2],
                              indices[6 * k + 3], indices[6 * k + 4], indices[6 * k + 5]};
    const uint16_t want[6] = {uint16_t(q), uint16_t(q + 1), uint16_t(q + 2), uint16_t(q), uint16_t(q + 2),
                              uint16_t(q + 3)};
    EXPECT_EQ(0, std::memcmp(quad, want, sizeof quad)) << k;
  }
  grown[1]->indexBuffer->Unlock();
  // The mesh that shares its index buffer with the third goes first. Drawing the third afterwards
  // shows that the buffer is still there.
  I3dMeshDelete(grown[1]);
  I3dMeshDelete(grown[0]);
  record->draws.clear();
  grown[2]->Draw();
  ASSERT_EQ(Draws(), 1);
  EXPECT_EQ(record->draws[0].primCount, 2 * 2u);
  I3dMeshDelete(grown[2]);
}

// Fixture with a single blade mesh placed by hand at z = 50. The patch only lends its types and is
// not started, so the test sets the fade distance itself.
class GrassMeshDraw : public Grass {
protected:
  void SetUp() override {
    Grass::SetUp();
    LoadSection(patch, "a.density=1\nvisDist=100\n");
    I3DMESH *grown = GrowOne(At(0, 0, 50));
    ASSERT_NE(grown, nullptr);
    mesh = static_cast<ENTGRASSMESH *>(EntCreate("GrassMesh", last));
    mesh->SetMesh(grown);
    mesh->SetFadeDistance(100);
    LookAlongZ();
    I3dSetAmbient(0.2f, 0.4f, 0.6f);
  }
  // Draws from an eye whose distance to the mesh is d.
  void DrawAt(float d) {
    // The eye is moved along z alone from the mesh's own position, so the distance is exactly d
    // however the random blade came out.
    VECTOR3 eye = mesh->position;
    eye.z -= d;
    D3dSetEyePosition(&eye);
    // The recorded calls are dropped before each draw, so that the counts in the tests concern
    // this draw only.
    record->Forget();
    record->draws.clear();
    mesh->Draw();
  }
  static uint32_t Blending() {
    // A start value that is neither 0 nor 1 makes both comparisons fail if the device writes
    // nothing.
    uint32_t on = 0xDEAD;
    gDx9.device->GetRenderState(D3DRS_ALPHABLENDENABLE, &on);
    return on;
  }
  ENTGRASSMESH *mesh = nullptr;
};

// The mesh's texture is a counted reference its patch hands over: a script
// writing an entity there (drawn and released as a texture) changes nothing.
TEST_F(GrassMeshDraw, AScriptCannotWriteTheTexture) {
  SCRIPTMGR *manager = ScriptMgrGet();
  ASSERT_NE(manager, nullptr);
  ScriptOpenEntity(manager);
  manager->SetGlobalPointer(mesh, "mesh");
  lua_State *L = manager->GetState();
  // The call must run without a Lua error and yet leave the field as it was, null, since no test
  // code gave this mesh a texture.
  ASSERT_EQ(luaL_dostring(L, "Entity.SetVoid(mesh, 'texture', mesh)"), 0) << lua_tostring(L, -1);
  EXPECT_EQ(mesh->texture, nullptr);
  DrawAt(10);
  EXPECT_EQ(Draws(), 1);
  ScriptMgrDestroy();
}

TEST_F(GrassMeshDraw, FadesOverTheLastFifteenPercentAndVanishesBeyond) {
  const struct {
    // With a limit of 100 the fade covers the last 15 units: at 92.5 it is (100 - 92.5) / 15 =
    // 0.5.
    float d, fade;
  } fades[] = {{0, 1}, {85, 1}, {92.5f, 0.5f}, {100, 0}};
  for (const auto &c : fades)
    EXPECT_NEAR(ENTGRASSMESH::Fade(c.d, 100), c.fade, 1e-5f) << c.d;

  DrawAt(50);
  ASSERT_EQ(Draws(), 1);
  EXPECT_EQ(record->Count(DX9CALL_SETRENDERSTATE, D3DRS_ALPHAREF, 250), 1);
  // The ambient light of SetUp in bytes: 0.2, 0.4 and 0.6 times 255 are 51, 102 and 153, or 33, 66
  // and 99 in hexadecimal.
  EXPECT_EQ(record->Count(DX9CALL_SETRENDERSTATE, D3DRS_TEXTUREFACTOR, 0xFF336699), 1) << "lit like an upward normal";
  EXPECT_EQ(Blending(), 0u) << "not fading: the alpha test alone";
  DrawAt(92.5f);
  ASSERT_EQ(Draws(), 1);
  // The alpha reference shrinks along with the fade. The cast truncates, so a fade slightly under
  // one half gives 124 instead of 125; the exact value is then looked up in the record.
  const uint32_t ref = static_cast<uint32_t>(ENTGRASSMESH::Fade(92.5f, 100) * 250);
  EXPECT_NEAR(ref, 125, 1);
  EXPECT_EQ(record->Count(DX9CALL_SETRENDERSTATE, D3DRS_ALPHAREF, ref), 1);
  EXPECT_EQ(Blending(), 1u) << "fading";
  DrawAt(100.01f);
  EXPECT_EQ(Draws(), 0);
  // At factor 2 the limit of 100 reaches 200, so 150 is within it. The factor is global and is
  // reset before the check.
  D3dSetLodFactor(2);
  DrawAt(150);
  D3dSetLodFactor(1);
  EXPECT_EQ(Draws(), 1) << "the level-of-detail factor stretches the limit";
}

TEST_F(GrassMeshDraw, ProjectedTextureOnlyWhenTheSwitchAllowsIt) {
  I3DTEXTURE2 *clouds = I3DTEXTURE2::Create(4, 4, 1, TEXFMT_A8R8G8B8, "CLOUDS", 0);
  ASSERT_NE(clouds, nullptr);
  EnvSetCloudTexture(clouds);
  DrawAt(10);
  // A texture coordinate index set on stage 1 is the sign of the projected texture here: it takes
  // both the switch and a cloud texture to produce one.
  EXPECT_EQ(record->Count(DX9CALL_SETTEXTURESTAGESTATE, 1, D3DTSS_TEXCOORDINDEX), 0) << "switch off";
  GrassMeshSetProjection(1);
  DrawAt(10);
  EXPECT_EQ(record->Count(DX9CALL_SETTEXTURESTAGESTATE, 1, D3DTSS_TEXCOORDINDEX), 1);
  EnvSetCloudTexture(nullptr);
  DrawAt(10);
  EXPECT_EQ(record->Count(DX9CALL_SETTEXTURESTAGESTATE, 1, D3DTSS_TEXCOORDINDEX), 0) << "nothing projected";
  clouds->Release();

  ENTGRASSMESH::statics.classFlags = ECF_DEFAULT & ~ECF_DRAW;
  DrawAt(10);
  // The flags belong to the class, not to this mesh, so they are restored before the check.
  ENTGRASSMESH::statics.classFlags = ECF_DEFAULT;
  EXPECT_EQ(Draws(), 0);
}

// Grass grows a block at a time, reporting progress between them: told to
// stop at any, it stops there and the patch is left without grass.
int gGrassReports = 0, gGrassStopAt = 0;
// Comparing with >= keeps the answer at stop for later reports too, so growth that went on would
// show as a higher count.
int GrassStopFrom(int, const char *) { return ++gGrassReports >= gGrassStopAt ? SL_PROGRESS_STOP : 0; }

TEST_F(Grass, GrowingToldToStopLeavesThePatchWithoutGrass) {
  WriteRecords("Meadow.fol", {At(0, 1, 1), At(0, 30, 30), At(0, 100, 100)});
  LoadSection(patch, "posFile=Meadow.fol\n");
  // The patch first grows without a callback, so the first stopped Reload has old grass to remove:
  // zero meshes afterwards means both old and new are gone.
  patch->Start();
  SlSetProgressCallback(GrassStopFrom);
  for (gGrassStopAt = 1; gGrassStopAt <= 4; ++gGrassStopAt) {
    SCOPED_TRACE(gGrassStopAt);
    gGrassReports = 0;
    patch->Command("Reload");
    // The records lie in blocks (0, 0), (1, 1) and (6, 6), one report each. A stop set for the
    // fourth report is never reached, so that last round grows in full and shows that the patch
    // recovers from the stops before it.
    const bool stopped = gGrassStopAt <= 3;  // three blocks
    EXPECT_EQ(gGrassReports, stopped ? gGrassStopAt : 3);
    EXPECT_EQ(Meshes().size(), stopped ? 0u : 3u);
  }
  SlSetProgressCallback(nullptr);
}

}  // namespace
