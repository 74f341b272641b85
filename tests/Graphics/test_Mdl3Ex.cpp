// The static model resource: sharing by base name, its ".ini" (point lights,
// geometries, attachment yaws), attachment and helper nodes, the shader
// choice per material, and the three-colour bar.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "Graphics/Mdl3Ex.h"
#include "Graphics/Mdl3ExShade.h"
#include "Graphics/Mdl3ExShaders.h"
#include "Graphics/Shader1.h"
#include "Src/Dx9KernelState.h"
#include "Graphics/Mdl3Write.h"
#include "Graphics/StatBar3Color.h"
#include "Mdl3TestModel.h"
#include "support/TestSupport.h"

namespace {

// The first light gives its colour as integers up to 255, the second as fractions, where b=1 comes
// out as 255. The second light leaves out position, radius and flash mask, and the geometry leaves
// out two offsets, so that their defaults can be tested.
const char kIni[] =
    "[ModelInfo]\n"
    "numNodes=4\n"
    "numPointLights=2\n"
    "numGeoms=1\n"
    "attachYaw00=1.570796\n"
    "attachYaw01=3.141592\n"
    "\n"
    "[PointLights0000]\n"
    "pos.x=1\npos.y=2\npos.z=3\n"
    "color.a=255\ncolor.r=16\ncolor.g=32\ncolor.b=64\n"
    "radius=2.5\n"
    "flashMask=0x0000000F\n"
    "\n"
    "[PointLights0001]\n"
    "color.a=1.0\ncolor.r=0.5\ncolor.g=0\ncolor.b=1\n"
    "\n"
    "[Geom00]\n"
    "type=3\n"
    "scale.x=2\nscale.y=4\nscale.z=6\n"
    "offset.y=0.5\n";

// Each test writes its model and .ini to a temporary folder and loads them back by path, so the
// writer, the parser and the .ini reader are exercised together.
class Mdl3ExTest : public ::testing::Test {
protected:
  // Root, Attach00 at (1, 0, 0), Attach01 at (0, 0, 2), "helpersBox".
  void WriteModel(const std::string &stem, const char *ini) {
    Mdl3TestModel b;
    int root = b.AddNode("Root", -1);
    b.AddSquareFacingMinusZ(root, 1, 0);
    int a0 = b.AddNode("Attach00", root, MDL3_NODETRANSFORM);
    b.Node(a0).matrix.m[3][0] = 1;
    int a1 = b.AddNode("Attach01", root, MDL3_NODETRANSFORM);
    b.Node(a1).matrix.m[3][2] = 2;
    b.AddNode("helpersBox", root, MDL3_VISIBLE);
    // A failed assertion here returns from this helper only. The calling test goes on and then
    // fails at its own Create.
    ASSERT_EQ(Mdl3Write(b.Finish(), dir_.File(stem + ".md3").c_str()), 0);
    // With a null ini no file is written, which gives a model without lights, geometries or yaws.
    if (ini) {
      ASSERT_TRUE(TmbWriteFile(dir_.File(stem + ".ini"), std::string(ini)));
    }
  }
  TmbTempDir dir_;
};

TEST_F(Mdl3ExTest, SameBaseNameIsOneResourceWithTwoReferences) {
  WriteModel("Rock", kIni);
  ASSERT_TRUE(TmbWriteFile(dir_.File("other/Rock.md3"), TmbReadFile(dir_.File("Rock.md3"))));
  MDL3EX *a = MDL3EX::Create(dir_.File("Rock").c_str());
  // The path differs in folder and case, yet both names come down to ROCK. The copy on disk
  // therefore does not become a second resource.
  MDL3EX *b = MDL3EX::Create(dir_.File("other/ROCK").c_str());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->GetRefCount(), 2);
  EXPECT_STREQ(a->GetName(), "ROCK");
  // The two references are counted on the resource; the geometry under it is used once, by that
  // resource.
  EXPECT_EQ(a->geometry->useCount, 1);
  EXPECT_EQ(a->Release(), 1);
  EXPECT_EQ(b->Release(), 0);
  EXPECT_EQ(MANAGEDRES::Find("ROCK", &g_modelList), nullptr);
}

TEST_F(Mdl3ExTest, CreationFromTwoThreadsGivesOneResource) {
  WriteModel("Crate", kIni);
  std::string path = dir_.File("Crate");
  // This reference is held throughout, so the loops below only raise and lower the count of a
  // living resource and never free it.
  MDL3EX *held = MDL3EX::Create(path.c_str());
  ASSERT_NE(held, nullptr);
  std::atomic<int> wrong{0};
  auto work = [&] {
    for (int i = 0; i < 100; i++) {
      MDL3EX *m = MDL3EX::Create(path.c_str());
      // Mismatches from both threads are added to an atomic counter and judged after the join.
      wrong += m != held;
      if (m)
        m->Release();
    }
  };
  std::thread worker(work);
  work();
  worker.join();
  EXPECT_EQ(wrong.load(), 0);
  // The 200 creations and 200 releases must cancel out. An update lost between the threads would
  // leave a count other than 1.
  EXPECT_EQ(held->GetRefCount(), 1);
  EXPECT_EQ(held->geometry->useCount, 1);
  held->Release();
}

// Fractions beyond any int (or not numbers) give byte 0; in range they go
// toward zero and keep their low 8 bits.
TEST_F(Mdl3ExTest, LightColourFractionsBeyondAnIntGiveZero) {
  WriteModel("Lamp",
             "[ModelInfo]\nnumPointLights=1\n[PointLights0000]\n"
             "color.a=1e30\ncolor.r=-8.5e21\ncolor.g=nan\ncolor.b=1.5\n");
  MDL3EX *m = MDL3EX::Create(dir_.File("Lamp").c_str());
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->pointLights.size(), 1u);
  EXPECT_EQ(m->pointLights[0].color, 0x0000007Eu);  // 1.5 x 255 = 382.5: 382 & 0xFF
  m->Release();
}

TEST_F(Mdl3ExTest, IniGivesLightsGeometriesAndEachAttachmentItsOwnYaw) {
  WriteModel("Tower", kIni);
  MDL3EX *m = MDL3EX::Create(dir_.File("Tower").c_str());
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->pointLights.size(), 2u);
  const MDL3EXPTLIGHT &l0 = m->pointLights[0], &l1 = m->pointLights[1];
  ExpectVecEq(l0.pos, 1, 2, 3);
  // The word is packed as alpha, red, green, blue: 255, 16, 32, 64 give FF, 10, 20, 40.
  EXPECT_EQ(l0.color, 0xFF102040u);
  EXPECT_FLOAT_EQ(l0.radius, 2.5f);
  EXPECT_EQ(l0.flashMask, 0xF);
  ExpectVecEq(l1.pos, 0, 0, 0);  // defaults
  // 0.5 x 255 = 127.5 is cut to 127, which is 0x7F; the fractions 1.0 and 1 both give 0xFF.
  EXPECT_EQ(l1.color, 0xFF7F00FFu);
  EXPECT_FLOAT_EQ(l1.radius, 1);
  EXPECT_EQ(uint32_t(l1.flashMask), 0xAAAAAAAAu);
  ASSERT_EQ(m->geoms.size(), 1u);
  EXPECT_EQ(m->geoms[0].type, 3);
  ExpectVecEq(m->geoms[0].scale, 2, 4, 6);
  ExpectVecEq(m->geoms[0].offset, 0, 0.5f, 0);

  EXPECT_EQ(m->numAttach, 2);
  MDL3NODE *a0 = m->FindNode("Attach00"), *a1 = m->FindNode("Attach01");
  ASSERT_TRUE(a0 && a1);
  EXPECT_EQ(a0->isAttach, 1);
  EXPECT_EQ(m->FindNode("Root")->isAttach, 0);
  // A yaw turns +z towards +x; each node keeps its own position.
  VECTOR3 z(0, 0, 1), turned;
  // Only the rotation is applied to the vector: Attach00 stands at x = 1, yet the result is 1 and
  // not 2. Its yaw is a quarter turn and that of Attach01 a half turn, which sends +z to -z, so
  // one yaw used for both nodes would fail here.
  Mat4TransformVector(&z, &a0->matrix, &turned);
  ExpectVecEq(turned, 1, 0, 0, 1e-5f);
  Mat4TransformVector(&z, &a1->matrix, &turned);
  ExpectVecEq(turned, 0, 0, -1, 1e-5f);
  VECTOR3 pos;
  m->GetNodePosition("Attach00", &pos);
  ExpectVecEq(pos, 1, 0, 0);
  m->GetNodePosition("Attach01", &pos);
  ExpectVecEq(pos, 0, 0, 2);
  // An unknown name overwrites the previous result with the origin, so a caller cannot tell it
  // from a node that stands there.
  m->GetNodePosition("Nowhere", &pos);
  ExpectVecEq(pos, 0, 0, 0);

  // WriteModel gave this node just MDL3_VISIBLE; the hidden flag is added when the resource is
  // created.
  EXPECT_TRUE(m->FindNode("helpersBox")->flags & MDL3_HIDDEN);
  EXPECT_FALSE(m->FindNode("Root")->flags & MDL3_HIDDEN);
  m->Release();
}

TEST_F(Mdl3ExTest, NodeWorldMatrixComposesThePlacement) {
  WriteModel("Post", nullptr);
  MDL3EX *m = MDL3EX::Create(dir_.File("Post").c_str());
  ASSERT_NE(m, nullptr);
  MATRIX4 world, out;
  Mat4Identity(&world);
  world.m[3][1] = 10;
  ASSERT_TRUE(m->GetNodeWorldMatrix(m->FindNode("Attach00"), &world, &out));
  // The x of 1 is the node's own position and the y of 10 comes from the placement, so both
  // matrices took part.
  EXPECT_FLOAT_EQ(out.m[3][0], 1);
  EXPECT_FLOAT_EQ(out.m[3][1], 10);
  MATRIX4 extra;
  Mat4Identity(&extra);
  extra.m[3][2] = 4;  // acts first, in the node's space
  MDL3NODE *node = m->FindNode("Attach01");
  node->extraMatrix = &extra;
  // The test sets the flag along with the pointer, so that the extra matrix takes part in the
  // product.
  node->flags |= MDL3_EXTRAMATRIX;
  ASSERT_TRUE(m->GetNodeWorldMatrix(node, &world, &out));
  // 4 from the extra matrix plus the node's own 2.
  EXPECT_FLOAT_EQ(out.m[3][2], 6);
  MDL3NODE stranger;
  memset(&stranger, 0, sizeof stranger);
  // A node outside this model's tree is refused. It is zeroed first, so none of its fields holds a
  // stray value.
  EXPECT_FALSE(m->GetNodeWorldMatrix(&stranger, &world, &out));
  EXPECT_EQ(m->GetMaterial(0), nullptr);

  // The attachments in pre-order, placed by the current world transform.
  const MATRIX4 kept = gDx9.world;
  // GetAttachMatrices takes no placement and reads gDx9.world instead, so the test swaps its own
  // matrix in and restores the kept one after the call.
  gDx9.world = world;
  MATRIX4 attach[2];
  ASSERT_EQ(m->GetAttachMatrices(attach), 2);
  gDx9.world = kept;
  EXPECT_FLOAT_EQ(attach[0].m[3][0], 1);
  EXPECT_FLOAT_EQ(attach[0].m[3][1], 10);
  // Still 6, because the extra matrix set on Attach01 above counts here too.
  EXPECT_FLOAT_EQ(attach[1].m[3][2], 6);
  // The count decides, not the tree: both attachment nodes are still there, but none is returned.
  m->numAttach = 0;
  EXPECT_EQ(m->GetAttachMatrices(attach), 0);
  m->Release();
}

TEST_F(Mdl3ExTest, PrefixSearchCountsAndPointLightRecords) {
  WriteModel("Mast", kIni);
  MDL3EX *m = MDL3EX::Create(dir_.File("Mast").c_str());
  ASSERT_NE(m, nullptr);
  // Case matters here, unlike in resource names, so "Help" finds nothing. An empty prefix matches
  // the first node, Root, and "Attach010" is longer than the name it resembles, so it matches
  // none.
  struct Case {
    const char *prefix, *found;
  } cases[] = {{"Attach", "Attach00"}, {"Attach01", "Attach01"}, {"help", "helpersBox"},
               {"Help", nullptr}, {"", "Root"}, {"Attach010", nullptr}};
  for (const Case &c : cases) {
    MDL3NODE *node = m->FindNodeByPrefix(c.prefix);
    if (c.found) {
      ASSERT_NE(node, nullptr) << c.prefix;
      EXPECT_STREQ(node->name, c.found);
    } else {
      EXPECT_EQ(node, nullptr) << c.prefix;
    }
  }
  EXPECT_EQ(m->GetNumMaterials(), 0);
  EXPECT_EQ(m->GetNumGeoms(), 1);
  m->AllocPointLights(3);
  ASSERT_EQ(m->pointLights.size(), 3u);
  // The lights read from the .ini are replaced, not extended: the first one's 0xFF102040 is gone.
  EXPECT_EQ(m->pointLights[0].color, 0u);
  m->AllocPointLights(0);  // ignored
  EXPECT_EQ(m->pointLights.size(), 3u);
  m->Release();
}

// The shadow shader's texture matrix: a square 45 degree perspective with
// near 1 and far 100, centred whatever the screen width.
TEST(Mdl3ExShadow, ProjectionAndShader) {
  const int keptWidth = gDx9.screenWidth;
  gDx9.screenWidth = 640;
  MATRIX4 m;
  ASSERT_EQ(Mdl3ExShadowProjection(&m), 0);
  // The cotangent of half the 45 degree angle, about 2.414, scales x and y alike because the view
  // is square. Depth is scaled by far / (far - near) = 100 / 99 and shifted by minus near times
  // that.
  const float focal = 1 / std::tan(0.785398f / 2);
  const float expected[4][4] = {
      {focal, 0, 0, 0}, {0, focal, 0, 0}, {0, 0, 100.0f / 99, 1}, {0, 0, -100.0f / 99, 0}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_NEAR(m.m[r][c], expected[r][c], 1e-5f) << r << c;
  gDx9.screenWidth = 0;
  // The copy is compared byte for byte afterwards, since a failed call must not write to its
  // output.
  MATRIX4 untouched = m;
  EXPECT_EQ(Mdl3ExShadowProjection(&untouched), -1);
  EXPECT_EQ(memcmp(&untouched, &m, sizeof m), 0);
  gDx9.screenWidth = keptWidth;

  MDL3EX::InitShared();
  SHADER1 *shader = SHADER1::Find("TexShad");
  ASSERT_NE(shader, nullptr);
  EXPECT_EQ(shader->GetNumPasses(), 1);
  // Find adds a reference. Unless it is given back before ReleaseShared, the shader would live on
  // and the last lookup would still find it.
  shader->Release();
  MDL3EX::ReleaseShared();
  EXPECT_EQ(SHADER1::Find("TexShad"), nullptr);
}

TEST_F(Mdl3ExTest, MissingModelFileFallsBackToTheIniOrNothing) {
  ASSERT_TRUE(TmbWriteFile(dir_.File("Ghost.ini"), std::string(kIni)));
  Mdl3LogCapture log;
  MDL3EX *ghost = MDL3EX::Create(dir_.File("Ghost").c_str());
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(ghost->geometry, nullptr);
  EXPECT_EQ(ghost->pointLights.size(), 2u);
  // The .ini has two yaws, but without a model file there are no nodes to turn, so the count stays
  // 0.
  EXPECT_EQ(ghost->numAttach, 0);
  EXPECT_NE(log.Text().find("** WARNING ** could not find " + dir_.File("Ghost.md3")), std::string::npos);
  ghost->Release();
  // With neither a model nor an .ini there is nothing to build from, and the result is null.
  EXPECT_EQ(MDL3EX::Create(dir_.File("Nothing").c_str()), nullptr);
  EXPECT_EQ(MDL3EX::CreateFromIni(dir_.File("Nothing.ini").c_str()), nullptr);
}

TEST_F(Mdl3ExTest, HostileCountsInTheIniAreIgnored) {
  // Both counts, one far too large and one negative, give empty lists instead of an allocation of
  // that size, and the model still loads.
  WriteModel("Big", "[ModelInfo]\nnumPointLights=2000000000\nnumGeoms=-5\n");
  MDL3EX *m = MDL3EX::Create(dir_.File("Big").c_str());
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->pointLights.empty());
  EXPECT_TRUE(m->geoms.empty());
  m->Release();
}

// Stand-in addresses: the choice only tests for presence.
template <class T>
T *Present() {
  return reinterpret_cast<T *>(uintptr_t(0x1000));
}

TEST(Mdl3ExShade, ChoiceFollowsTheFirstMatch) {
  MATRIX4 texMatrix;
  // The rows follow the order of the choice, and several also meet later conditions to show that
  // the earlier one wins: the first row has everything set and still gives the override. The
  // environment shader needs both a specular texture and a first scene value other than -1. "no
  // environment map" has the texture with -1, and "plain" has 5 without the texture.
  struct Case {
    const char *what;
    bool override_, matrix, diffuse, specular, emission;
    MDL3EXSCENE scene;
    int projectedSwitch;
    MDL3EXSHADE expect;
  } cases[] = {
      {"override beats matrix", true, true, true, true, true, {0, 1, 1}, 1, MDL3EXSHADE_OVERRIDE},
      {"texture matrix", false, true, false, false, false, {-1, 1, 0}, 1, MDL3EXSHADE_DIFTEXTRANS},
      {"no diffuse", false, false, false, true, true, {0, 1, 1}, 1, MDL3EXSHADE_CLR},
      {"environment", false, false, true, true, true, {0, 1, 1}, 1, MDL3EXSHADE_TEXENV},
      {"no environment map", false, false, true, true, false, {-1, 1, 0}, 1, MDL3EXSHADE_DIF},
      {"emission", false, false, true, true, true, {-1, 1, 1}, 1, MDL3EXSHADE_DIFEMI},
      {"emission switched off", false, false, true, false, true, {-1, 0, 0}, 1, MDL3EXSHADE_DIF},
      {"projected", false, false, true, false, false, {-1, 1, 1}, 1, MDL3EXSHADE_DIFCLOUD},
      {"projected switched off", false, false, true, false, false, {-1, 1, 1}, 0, MDL3EXSHADE_DIF},
      {"plain", false, false, true, false, false, {5, 1, 0}, 1, MDL3EXSHADE_DIF},
  };
  for (const Case &c : cases) {
    MDL3MTRL m;
    memset(&m, 0, sizeof m);
    m.overrideShader = c.override_ ? Present<SHADER1>() : nullptr;
    m.texMatrix = c.matrix ? &texMatrix : nullptr;
    m.diffuseTexture = c.diffuse ? Present<I3DTEXTURE2>() : nullptr;
    m.specularTexture = c.specular ? Present<I3DTEXTURE2>() : nullptr;
    m.emissionTexture = c.emission ? Present<I3DTEXTURE2>() : nullptr;
    // The switch is global, so each row sets its own value and the loop is followed by a call that
    // turns it on again.
    Mdl3ExSetProjectedTextures(c.projectedSwitch);
    EXPECT_EQ(Mdl3ExChooseShader(&m, &c.scene), c.expect) << c.what;
  }
  Mdl3ExSetProjectedTextures(1);
  MDL3EXSCENE scene = {-1, 1, 0};
  // A null material is accepted and gets the same choice as one without a diffuse texture.
  EXPECT_EQ(Mdl3ExChooseShader(nullptr, &scene), MDL3EXSHADE_CLR);
  EXPECT_STREQ(Mdl3ExShadeName(MDL3EXSHADE_DIF), "Dif");
  EXPECT_STREQ(Mdl3ExShadeName(MDL3EXSHADE_TEXENV), "TexEnv");
}

TEST(StatBar3Color, ColourChangesAfterEachLevel) {
  STATBAR3COLOR bar;
  // The bar spans 4 units from -1 to 3, so a value of 0.75 fills it up to -1 + 4 x 0.75 = 2.
  bar.x0 = -1;
  bar.x1 = 3;
  // A level still belongs to the colour below it: exactly 0.75 is green and 0.9 is yellow, while
  // 0.76 and 0.91 already show the next colour.
  struct {
    float value;
    uint32_t colour;
  } cases[] = {{0, 0xFF00FF00u}, {0.75f, 0xFF00FF00u}, {0.76f, 0xFFFFFF00u}, {0.9f, 0xFFFFFF00u}, {0.91f, 0xFFFF0000u}};
  for (auto c : cases) {
    bar.value = c.value;
    EXPECT_EQ(bar.GetFillColor(), c.colour) << c.value;
    EXPECT_FLOAT_EQ(bar.GetFillX1(), -1 + 4 * c.value) << c.value;
  }
}

}  // namespace
