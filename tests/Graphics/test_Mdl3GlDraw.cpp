// A static model drawn on the GL back end through the plain path and the
// resource's shaders ("Clr", and "Dif" with a texture): its material under a
// known directional light gives the expected colour, and a model beyond its
// draw distance leaves the screen clear.
#include <gtest/gtest.h>

#include "Graphics/I3dScene.h"
#include "Graphics/I3dState.h"
#include "Graphics/Mdl3Bounds.h"
#include "Graphics/Mdl3Draw.h"
#include "Graphics/Mdl3Ex.h"
#include "Graphics/Mdl3ExShaders.h"
#include "Graphics/Mdl3Load.h"
#include "Graphics/Mdl3Lod.h"
#include "Graphics/D3dPrimitives.h"
#include "GlScreen.h"
#include "Mdl3TestModel.h"
#include "Src/Dx9Kernel.h"
#include "Src/Dx9KernelLights.h"
#include "Src/Dx9KernelView.h"
#include "Src/Image.h"
#include "platform/d3d9/Dx9TestHooks.h"
#include "platform/window/PlatWindow.h"
#include "support/TestSupport.h"

namespace {

constexpr int kSize = 32;

class Mdl3GlDrawTest : public ::testing::Test {
protected:
  void SetUp() override {
    Dx9HooksReset();
    gDx9 = DX9KERNELSTATE{};
    ASSERT_EQ(D3dInit(), 0);
    window_ = PlatWindowCreate("models", kSize, kSize, PLATWINDOW_HIDDEN | PLATWINDOW_OPENGL);
    ASSERT_NE(window_, nullptr);
    ASSERT_EQ(D3dCreateDevice(0, window_, 1, kSize, kSize, D3DFMT_X8R8G8B8, 0), 0);
    MATRIX4 identity, projection;
    I3dSetViewTransform(Mat4Identity(&identity));
    I3dSetProjectionTransform(I3dPerspectiveMatrix(&projection, 1.570796f, 1.0f, 1.0f, 100.0f), 0);
    VECTOR3 eye(0, 0, 0);
    D3dSetEyePosition(&eye);
    D3dSetFarClip(100);
    I3dSetAmbient(0.1f, 0.1f, 0.1f);
    int sun = D3dLightCreate();
    D3dLightSetType(sun, 3);
    D3dLightSetDirection(sun, 0.0f, 0.6f, 0.8f);
    D3dLightSetDiffuse(sun, 0.5f, 0.75f, 1.0f);
    I3dSetClearColor(0, 0, 0);
    I3dSetClearDepth(1.0f);
    ASSERT_EQ(I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), D3D_OK);
  }
  void TearDown() override {
    D3dShutdown();
    if (window_)
      PlatWindowDestroy(window_);
    gDx9 = DX9KERNELSTATE{};
  }

  // A 4 x 4 square facing the eye, material colour (1, 0.5, 0.25); with a
  // helper, a green square in front of it under a "Helpers" node.
  std::string WriteSquare(bool withHelper) {
    Mdl3TestModel b;
    int root = b.AddNode("Root", -1);
    b.AddSquareFacingMinusZ(root, 2, 0);
    b.Node(root).materialId = b.AddMaterial("Paint");
    if (withHelper) {
      int helper = b.AddNode("HelpersFront", root);
      b.AddSquareFacingMinusZ(helper, 2, -1);
      b.Node(helper).materialId = b.AddMaterial("Green");
    }
    MDL3 *built = b.Finish();
    for (int k = 0; k < built->numMaterials; k++) {
      MDL3MTRL &m = built->materials[k];
      const float colour[4] = {k ? 0.0f : 1, k ? 1 : 0.5f, k ? 0.0f : 0.25f, 1};
      for (int i = 0; i < 4; i++) {
        m.diffuse[i] = m.ambient[i] = colour[i];
        m.specular[i] = m.emissive[i] = 0;
      }
    }
    Mdl3ComputeNormals(built);
    Mdl3CompleteExporterData(built);
    std::string path = dir_.File("square.md3");
    return Mdl3Write(built, path.c_str()) == 0 ? path : std::string();
  }
  MDL3 *LoadSquare() { return Mdl3Load(WriteSquare(false).c_str(), 0); }
  // ambient 0.1 + 0.8 (facing) x light, times the material colour, times
  // the texel's when textured
  void ExpectLitPaint(float texelR = 1, float texelG = 1, float texelB = 1) {
    uint32_t pixel = D3dReadBackBufferPixel(kSize / 2, kSize / 2);
    EXPECT_NEAR(int(Channel(pixel, 16)), int(0.5f * texelR * 255), 3);
    EXPECT_NEAR(int(Channel(pixel, 8)), int(0.35f * texelG * 255), 3);
    EXPECT_NEAR(int(Channel(pixel, 0)), int(0.225f * texelB * 255), 3);
  }

  static uint32_t Channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

  PLATWINDOW *window_ = nullptr;
  TmbTempDir dir_;
};

TEST_F(Mdl3GlDrawTest, LitMaterialColourUnderADirectionalLight) {
  MDL3 *model = LoadSquare();
  ASSERT_NE(model, nullptr);
  ASSERT_NE(model->vertexBuffer, nullptr);
  MATRIX4 place;
  Mat4Identity(&place);
  place.m[3][2] = 5;
  Mdl3Draw(model, &place);
  ExpectLitPaint();
  Mdl3Release(model);
}

// The resource's path picks "Clr" for a material without a diffuse map and
// leaves the hidden helper out.
TEST_F(Mdl3GlDrawTest, ResourceDrawsItsMaterialWithTheColourShader) {
  std::string path = WriteSquare(true);
  ASSERT_FALSE(path.empty());
  MDL3EX *model = MDL3EX::Create(path.c_str());
  ASSERT_NE(model, nullptr);
  MATRIX4 place;
  Mat4Identity(&place);
  place.m[3][2] = 5;
  I3dSetWorldTransform(&place);
  model->Draw();
  ExpectLitPaint();
  model->Release();
  EXPECT_EQ(Mdl3ExSharedUses(), 0);
}

// A diffuse map and nothing else: "Dif" modulates the lit material by the
// texel.
TEST_F(Mdl3GlDrawTest, TexturedMaterialDrawsWithTheDiffuseShader) {
  std::string path = WriteSquare(false);
  ASSERT_FALSE(path.empty());
  MDL3EX *model = MDL3EX::Create(path.c_str());
  ASSERT_NE(model, nullptr);
  I3DTEXTURE2 *texel = GlScreen::Texture("PaintMap", 2, 2, [](int, int) { return 0xFFFF80FFu; });
  ASSERT_NE(texel, nullptr);
  MDL3MTRL *paint = model->GetMaterial(0);
  paint->diffuseTexture = texel;  // the resource gives the reference back
  MDL3EXSCENE scene = {-1, 1, 0};
  ASSERT_EQ(Mdl3ExChooseShader(paint, &scene), MDL3EXSHADE_DIF);
  MATRIX4 place;
  Mat4Identity(&place);
  place.m[3][2] = 5;
  I3dSetWorldTransform(&place);
  model->Draw();
  ExpectLitPaint(1, 128 / 255.0f, 1);
  model->Release();
}

TEST_F(Mdl3GlDrawTest, BeyondTheDrawDistanceNothingIsDrawn) {
  MDL3 *model = LoadSquare();
  ASSERT_NE(model, nullptr);
  // The model box diagonal is about 5.7, so the draw distance is about 113;
  // the LOD scale brings it down to 11.
  MATRIX4 place;
  Mat4Identity(&place);
  place.m[3][2] = 20;
  Mdl3SetLodScale(0.1f);
  Mdl3Draw(model, &place);
  Mdl3SetLodScale(1);
  EXPECT_EQ(D3dReadBackBufferPixel(kSize / 2, kSize / 2) & 0xFFFFFFu, 0u);
  Mdl3Draw(model, &place);
  EXPECT_NE(D3dReadBackBufferPixel(kSize / 2, kSize / 2) & 0xFFFFFFu, 0u);
  Mdl3Release(model);
}

// How many pixels of the screen show exactly this colour.
int CountColour(uint32_t rgb) {
  IMAGE *shot = D3dReadBackBuffer(kSize, kSize);
  int count = 0;
  for (int y = 0; shot && y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      uint32_t v;
      memcpy(&v, shot->pixels + y * shot->pitch + 4 * x, 4);
      count += (v & 0xFFFFFFu) == rgb;
    }
  ImgFree(shot);
  return count;
}

// The developer overlays: a white wireframe over each node, green box
// edges after the model, translucent spheres; all off by default.
TEST_F(Mdl3GlDrawTest, OverlaysDrawOnlyWhenSwitchedOn) {
  MDL3 *model = LoadSquare();
  ASSERT_NE(model, nullptr);
  MATRIX4 place;
  Mat4Identity(&place);
  place.m[3][2] = 5;
  Mdl3Draw(model, &place);
  EXPECT_EQ(CountColour(0xFFFFFF), 0);
  EXPECT_EQ(CountColour(0x00FF00), 0);
  Mdl3ShowOutlines(1);
  Mdl3Draw(model, &place);
  Mdl3ShowOutlines(0);
  EXPECT_GT(CountColour(0xFFFFFF), 10);  // the four edges and the diagonal
  ASSERT_EQ(I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), D3D_OK);
  I3DVERTEXBUFFER vertices;  // the box edges go through the shared buffers
  I3DINDEXBUFFER indices;
  ASSERT_TRUE(vertices.Create(true, I3D_DYNAMIC_FORMAT, 64) && indices.Create(true, 64));
  I3dSetDynamicVertexBuffer(&vertices);
  I3dSetDynamicIndexBuffer(&indices);
  Mdl3ShowBounds(1);
  Mdl3Draw(model, &place);
  Mdl3ShowBounds(0);
  I3dSetDynamicVertexBuffer(nullptr);
  I3dSetDynamicIndexBuffer(nullptr);

  EXPECT_GT(CountColour(0x00FF00), 10);

  ASSERT_EQ(I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), D3D_OK);
  Mdl3DrawSpheres(model, &place);  // no primitives yet: nothing
  EXPECT_EQ(D3dReadBackBufferPixel(kSize / 2, kSize / 2) & 0xFFFFFFu, 0u);
  ASSERT_EQ(D3dPrimitivesInit(), 0);
  Mdl3DrawSpheres(model, &place);
  D3dPrimitivesShutdown();
  EXPECT_NE(D3dReadBackBufferPixel(kSize / 2, kSize / 2) & 0xFFFFFFu, 0u);
  Mdl3Release(model);
}

TEST_F(Mdl3GlDrawTest, OneNodeFromBoundBuffersAndDistanceQuestions) {
  std::string path = WriteSquare(false);
  MDL3EX *resource = MDL3EX::Create(path.c_str());
  ASSERT_NE(resource, nullptr);
  MDL3 *model = resource->geometry;
  MATRIX4 place;
  Mat4Identity(&place);
  place.m[3][2] = 5;
  Mdl3Bind(model);
  Mdl3DrawNodeOnly(&model->nodes[0], &place);
  ExpectLitPaint();
  ASSERT_EQ(I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), D3D_OK);
  model->nodes[0].flags &= ~uint32_t(MDL3_VISIBLE);
  Mdl3DrawNodeOnly(&model->nodes[0], &place);
  model->nodes[0].flags |= MDL3_VISIBLE;
  EXPECT_EQ(D3dReadBackBufferPixel(kSize / 2, kSize / 2) & 0xFFFFFFu, 0u);

  // The draw distance is 20 x the box diagonal (about 113).
  float maxDist = model->nodes[0].maxDist;
  VECTOR3 origin(0, 0, 0), near(0, 0, maxDist - 1), far(0, 0, maxDist + 1);
  EXPECT_TRUE(Mdl3InRange(model, &origin, &near));
  EXPECT_FALSE(Mdl3InRange(model, &origin, &far));
  struct Case {
    float z, lod;
    bool within;
  } cases[] = {{5, 1, true}, {5, 0.01f, false}, {-5, 1, false}, {150, 1, false}};
  for (const Case &c : cases) {
    place.m[3][2] = c.z;
    I3dSetWorldTransform(&place);
    MDL3EX::SetLodScale(c.lod);
    EXPECT_EQ(resource->IsWithinDrawDistance(), c.within) << c.z << " " << c.lod;
  }
  MDL3EX::SetLodScale(1);
  resource->Release();
}

}  // namespace
