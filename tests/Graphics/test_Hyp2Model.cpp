/*
 * Checks how an ini text becomes a loaded Cal3D model. The first tests call Hyp2IniRead alone and
 * look at its defaults, joined paths and limits. The fixture tests then build whole models from
 * small files in a temporary directory and inspect names, zones, animation ids and the single
 * vertex and index layout that all submeshes share. Input that cannot be used must give a null
 * model. The last test runs Hyp2Init and Hyp2Shutdown itself, because it checks the shared state
 * they set and clear.
 */
#include <cal3d/coreanimation.h>
#include <cal3d/coremesh.h>

#include "Graphics/CalCoreModelEx.h"
#include "Graphics/Hyp2Ini.h"
#include "Hyp2TestModel.h"
#include "Src/MathExpect.h"

TEST(Hyp2Ini, DefaultsAndNamesJoinedToTheIniOrTheDataPath) {
  TmbTempDir dir;
  std::string ini = dir.File("Models/Zebra.ini");
  // Announces two meshes but names one, and leaves out the scale and cull distances so that their
  // defaults show.
  ASSERT_TRUE(TmbWriteFile(ini, "[General]\nskeleton=zebra.csf\nnumMeshes=2\nmesh00=body.cmf\n"));
  HYP2INI read;
  ASSERT_EQ(Hyp2IniRead(ini.c_str(), nullptr, &read), 0);
  EXPECT_EQ(read.scale, 0.0f);
  EXPECT_EQ(read.farCull, 140.0f);
  EXPECT_EQ(read.farCullAnim, 80.0f);
  EXPECT_EQ(read.skeleton, dir.File("Models/zebra.csf"));
  ASSERT_EQ(read.meshes.size(), 2u);
  EXPECT_EQ(read.meshes[0], dir.File("Models/body.cmf"));
  // A missing name reads as "bad" and is still joined to the folder, so the list keeps its
  // announced length.
  EXPECT_EQ(read.meshes[1], dir.File("Models/bad"));
  EXPECT_TRUE(read.animations.empty());
  EXPECT_EQ(read.numZones, 0);

  // Only the folder of the data path counts: "Any.dat" is dropped and is never created here.
  std::string dataPath = dir.File("Shared/Any.dat");
  ASSERT_EQ(Hyp2IniRead(ini.c_str(), dataPath.c_str(), &read), 0);
  EXPECT_EQ(read.skeleton, dir.File("Shared/zebra.csf"));
  EXPECT_EQ(Hyp2IniRead(dir.File("Models/None.ini").c_str(), nullptr, &read), -1);
}

TEST(Hyp2Ini, CutsZonesAtSixteenAndHugeListsAtTheirBound) {
  TmbTempDir dir;
  // Both counts are larger than the reader accepts; without a bound the second would ask for two
  // billion names.
  std::string text = "[General]\nnumZones=20\nnumAnimations=2000000000\n";
  // Keys have two digits, zone00 to zone19, and each radius equals its index, so zones[15] must
  // hold 15, the last one kept.
  for (int i = 0; i < 20; ++i)
    text += "zone" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".radius=" + std::to_string(i) + "\n";
  ASSERT_TRUE(TmbWriteFile(dir.File("z.ini"), text));
  HYP2INI read;
  ASSERT_EQ(Hyp2IniRead(dir.File("z.ini").c_str(), nullptr, &read), 0);
  EXPECT_EQ(read.numZones, 16);
  EXPECT_EQ(read.zones[15].radius, 15.0f);
  EXPECT_STREQ(read.zones[3].bone, "bad");
  EXPECT_EQ(read.animations.size(), (size_t)HYP2_FILES_MAX);
}

TEST_F(Hyp2ModelTest, CreatesTheModelTheIniDescribes) {
  HYPMODEL2 *model = Create(Hyp2FixIni("numMeshes=1\nmesh00=mesh.cmf\n",
                                       "farCullAnim=70\nnumZones=2\nzone00.bone=tip\nzone00.offset.y=0.5\n"
                                       "zone00.radius=0.25\nzone01.bone=tail\n"));
  ASSERT_NE(model, nullptr);
  // The name is the ini's base name in upper case, without its extension.
  EXPECT_STREQ(model->GetName(), "ANIMAL");
  EXPECT_EQ(model->GetScale(), 2.5f);
  EXPECT_EQ(model->farCull, 150.0f);
  EXPECT_EQ(model->farCullAnim, 70.0f);
  EXPECT_EQ(model->GetTotalVertices(), 4);
  EXPECT_EQ(model->GetTotalFaces(), 2);
  ASSERT_EQ(model->GetZoneCount(), 2);
  ASSERT_NE(model->GetZone(0), nullptr);
  // The bone name is resolved to its index in the skeleton. "tail" is not a bone there, so that
  // zone stays in the list with bone -1.
  EXPECT_EQ(model->GetZone(0)->bone, 1);
  EXPECT_EQ(model->GetZone(0)->y, 0.5f);
  EXPECT_EQ(model->GetZone(0)->radius, 0.25f);
  EXPECT_EQ(model->GetZone(1)->bone, -1);
  EXPECT_EQ(model->GetZone(2), nullptr);
  EXPECT_EQ(model->GetZone(-1), nullptr);
  // Material set 0 picks material 0 for thread 0.
  EXPECT_EQ(model->GetCoreModel()->getCoreMaterialId(0, 0), 0);
  EXPECT_EQ(model->GetAnimationDuration(1), 3.0f);
  // An id past the last animation gives a length of 0.
  EXPECT_EQ(model->GetAnimationDuration(2), 0.0f);
}

// The second mesh file is missing: one mesh, and animation ids still start at 0.
TEST_F(Hyp2ModelTest, AMissingMeshLeavesAGapButIdsStayInOrder) {
  HYPMODEL2 *model = Create(Hyp2FixIni("numMeshes=2\nmesh00=mesh.cmf\nmesh01=gone.cmf\n"));
  ASSERT_NE(model, nullptr);
  // The file that fails to load adds no core mesh; the lengths 1 and 3 show that both animations
  // keep ids 0 and 1.
  EXPECT_EQ(model->GetCoreModel()->getCoreMeshCount(), 1);
  EXPECT_EQ(model->GetAnimationDuration(0), 1.0f);
  EXPECT_EQ(model->GetAnimationDuration(1), 3.0f);
}

TEST_F(Hyp2ModelTest, OneResourcePerBaseName) {
  HYPMODEL2 *first = Create(Hyp2FixIni());
  ASSERT_NE(first, nullptr);
  // Folder and letter case do not matter, so a path to a file that was never written still matches
  // the loaded "ANIMAL".
  EXPECT_TRUE(HYPMODEL2::IsLoaded(dir.File("Other/animal.ini").c_str()));
  // The text is no valid ini, yet the call succeeds because the loaded model is returned with one
  // more reference. The caller then owes one more Release.
  HYPMODEL2 *again = Create("not read again", "Animal.ini");
  EXPECT_EQ(again, first);
  EXPECT_EQ(first->GetRefCount(), 2);
}

TEST_F(Hyp2ModelTest, RefusesAMissingIniOrSkeletonAndUndrawableGeometry) {
  EXPECT_EQ(HYPMODEL2::Create(dir.File("None.ini").c_str(), nullptr), nullptr);
  EXPECT_EQ(Create("[General]\nskeleton=gone.csf\n"), nullptr);
  // A damaged skeleton is refused the same way.
  ASSERT_TRUE(TmbWriteFile(dir.File("cut.csf"), TmbReadFile(dir.File("skel.csf")).substr(0, 40)));
  EXPECT_EQ(Create("[General]\nskeleton=cut.csf\n", "Cut.ini"), nullptr);
  // A refused model must not stay registered, or a later Create of that name would find it.
  EXPECT_FALSE(HYPMODEL2::IsLoaded("Cut.ini"));
}

// Several submeshes share one index list: each part's indices point past the
// vertices of the parts before it.
TEST_F(Hyp2ModelTest, LaysOutEverySubmeshOfEveryMesh) {
  ASSERT_TRUE(Hyp2FixWriteMesh(dir.File("two.cmf"), 2));
  HYPMODEL2 *model = Create(Hyp2FixIni("numMeshes=2\nmesh00=two.cmf\nmesh01=mesh.cmf\n"));
  ASSERT_NE(model, nullptr);
  const HYP2MESH &mesh = model->GetLayout();
  ASSERT_EQ(mesh.parts.size(), 3u);
  EXPECT_EQ(model->GetTotalVertices(), 12);
  EXPECT_EQ(model->GetTotalFaces(), 6);
  for (int p = 0; p < 3; ++p) {
    const HYP2PART &part = mesh.parts[p];
    // Parts 0 and 1 are the two submeshes of the first mesh, and part 2 is the only one of the
    // second.
    EXPECT_EQ(part.mesh, p / 2);
    EXPECT_EQ(part.submesh, p % 2);
    EXPECT_EQ(part.firstVertex, 4 * p);
    EXPECT_EQ(part.firstIndex, 6 * p);
    std::vector<uint16_t> indices(mesh.indices.begin() + part.firstIndex, mesh.indices.begin() + part.firstIndex + 6);
    // Each part has 4 vertices and 6 indices: part 2 starts at index 12 and holds 8, 9, 10, 8, 10,
    // 11.
    uint16_t base = (uint16_t)(4 * p);
    EXPECT_EQ(indices, (std::vector<uint16_t>{base, (uint16_t)(base + 1), (uint16_t)(base + 2), base,
                                              (uint16_t)(base + 2), (uint16_t)(base + 3)}));
  }
  // Second submesh's texture coordinates were written with v + 1.
  EXPECT_FLOAT_EQ(mesh.vertices[4 * HYP2_VERTEX_FLOATS + 7], 1.0f);
  ExpectVec(mesh.boxMin, 0, 0, 0);
  ExpectVec(mesh.boxMax, 2, 1, 0);
}

// The rest-pose box always holds the origin.
TEST_F(Hyp2ModelTest, BoxGrowsFromTheOrigin) {
  std::vector<HYP2FIXVERTEX> square = {{3, 2, 1, 0, 1, -1, 0}, {4, 2, 1, 0, 1, -1, 0}, {4, 3, 2, 0, 1, -1, 0},
                                       {3, 3, 1, 0, 1, -1, 0}};
  ASSERT_TRUE(Hyp2FixWriteMesh(dir.File("far.cmf"), 1, -1, -1, square));
  HYPMODEL2 *model = Create(Hyp2FixIni("numMeshes=1\nmesh00=far.cmf\n"));
  ASSERT_NE(model, nullptr);
  // The vertices alone would give a minimum of (3, 2, 1).
  ExpectVec(model->GetLayout().boxMin, 0, 0, 0);
  ExpectVec(model->GetLayout().boxMax, 4, 3, 2);
}

TEST_F(Hyp2ModelTest, RefusesGeometryPastSixteenBitIndices) {
  // Each submesh fits 16-bit indices by itself, but two make 66000 vertices, more than the 65536
  // that one shared index list can address.
  std::vector<HYP2FIXVERTEX> many(33000, HYP2FIXVERTEX{1, 0, 0, 0, 1, -1, 0});
  ASSERT_TRUE(Hyp2FixWriteMesh(dir.File("big.cmf"), 2, -1, -1, many));
  EXPECT_EQ(Create(Hyp2FixIni("numMeshes=1\nmesh00=big.cmf\n")), nullptr);
}

TEST(Hyp2, AxisMatrixSwapsYAndZ) {
  Hyp2Init(7000);
  // A point (x, y, z) comes out as (x, z, y), so (1, -1, 0) becomes (1, 0, -1).
  const MATRIX4 expected = {{{1, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}}};
  ExpectMatNear(*Hyp2GetAxisMatrix(), expected, 1e-6f);
  EXPECT_EQ(Hyp2GetMaxVertices(), 7000);
  EXPECT_STREQ(Hyp2GetCoreModelName(), "Generic");
  // The first shutdown clears the vertex limit; a second one without a new Hyp2Init has nothing to
  // end and returns -1.
  EXPECT_EQ(Hyp2Shutdown(), 0);
  EXPECT_EQ(Hyp2GetMaxVertices(), 0);
  EXPECT_EQ(Hyp2Shutdown(), -1);
}
