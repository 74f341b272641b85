// Vegetation on the GL back end: a grass block in front of the camera
// covers exactly the pixels its quads project to, and a foliage tile shows
// its texture through "Crop" and the projected texture over it through
// "CropCloud".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Graphics/EnvProjection.h"
#include "Graphics/GlScreen.h"
#include "Graphics/I3dMesh.h"
#include "Graphics/I3dState.h"
#include "Graphics/Mdl3Bounds.h"
#include "Graphics/Mdl3TestModel.h"
#include "Src/Dx9KernelView.h"
#include "Src/SlSys.h"
#include "entity/EntClass.h"
#include "entity/EntClassTestKit.h"
#include "entity/EntClasses.h"
#include "entity/EntTree.h"
#include "support/TestSupport.h"
#include "world/EntFoliage2.h"
#include "world/EntGrassMesh.h"
#include "world/GrassGrow.h"

namespace {

// Draws vegetation into a small square target and compares the pixels read back with a prediction
// worked out on the CPU. The fixture sets up camera, light and class registry for each test, and
// Project repeats the same view and projection in software. The grass test grows a mesh, projects
// its corners while it is locked, hands it to an entity, and sorts the pixels of the read-back by
// InsideBy. The foliage test goes through files: a model and a plant record are written to the
// temporary folder, named in the entity's properties, loaded by Start, and drawn without and then
// with clouds.
constexpr int kSize = 64;

class VegGl : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(screen.ready) << "no video driver";
    // The classes must be started before EntCreate makes anything from them. The wrapper ends
    // SetUp if an assertion inside the helper failed, which a plain call would not do.
    ASSERT_NO_FATAL_FAILURE(EntTestStartClasses({EcFoliage2, EcGrassMesh}, dir.Path().c_str()));
    ENTTYPICAL::ResetClass();
    root = EntCreate("EntNull", nullptr);
    // Eye at (0, 3, 0) looking along +z, 90 degrees.
    MATRIX4 identity, projection;
    I3dSetWorldTransform(Mat4Identity(&identity));
    view = identity;
    // Moving the world down by 3 is the same as raising the eye to 3. The matrix stays in a member
    // because Project multiplies by it later.
    view.m[3][1] = -3;
    I3dSetViewTransform(&view);
    // At 90 degrees and aspect 1 the half width of the view equals the depth: at z = 10 the 64
    // pixels span x from -10 to 10, 3.2 pixels a unit.
    I3dSetProjectionTransform(I3dPerspectiveMatrix(&projection, 1.570796f, 1.0f, 1.0f, 100.0f), 0);
    VECTOR3 eye(0, 3, 0);
    D3dSetEyePosition(&eye);
    I3dSetAmbient(1, 1, 1);
    I3dSetClearColor(0, 0, 0);
    I3dSetClearDepth(1);
    ASSERT_EQ(I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), D3D_OK);
    white = GlScreen::Texture("WHITE", 4, 4, [](int, int) { return 0xFFFFFFFFu; });
    ASSERT_NE(white, nullptr);
  }
  // Runs even when an assertion in SetUp failed, so root and white may still be null. The tree
  // goes before the registry its classes live in.
  void TearDown() override {
    if (root)
      root->DestroyTree();
    EntClassRegistryStop();
    ENTTYPICAL::ResetClass();
    if (white)
      white->Release();
  }
  // Pixel (x, y) of a world point, y from the top.
  void Project(const VECTOR3 &p, float *x, float *y) const {
    MATRIX4 projection, both;
    D3dGetProjectionMatrix(&projection);
    Mat4Multiply(&view, &projection, &both);
    VECTOR3 ndc;
    // The result runs from -1 to 1 with y up. It becomes 0 to 64 with y down, so (0, 0) lands on
    // (32, 32) and y = 1 on the top row.
    D3dProjectPoint(&p, &both, &ndc);
    *x = (ndc.x + 1) / 2 * kSize;
    *y = (1 - ndc.y) / 2 * kSize;
  }

  // The whole target in one read, top row first.
  std::vector<uint32_t> Screen() const {
    std::vector<uint32_t> pixels(kSize * kSize, 0);
    Dx9Surface *target = nullptr;
    D3DLOCKED_RECT locked;
    // On failure the caller gets a black picture of full size, so indexing it stays in range. Once
    // obtained, the target is released whether or not the lock works.
    if (gDx9.device->GetRenderTarget(0, &target) != D3D_OK)
      return pixels;
    if (target->LockRect(&locked, nullptr, 0) == D3D_OK) {
      // Rows are copied one at a time because the surface's pitch may be larger than the 256 bytes
      // of a packed row.
      for (int y = 0; y < kSize; ++y)
        std::memcpy(&pixels[y * kSize], static_cast<const uint8_t *>(locked.pBits) + y * locked.Pitch, 4 * kSize);
      target->UnlockRect();
    }
    target->Release();
    return pixels;
  }

  GlScreen screen{kSize};
  TmbTempDir dir;
  ENTBASE *root = nullptr;
  MATRIX4 view;
  I3DTEXTURE2 *white = nullptr;
};

// Signed distance of (x, y) from each edge of a convex quad, positive inside
// whichever way round the corners run; the smallest of the four.
float InsideBy(const float (*q)[2], float x, float y) {
  // Twice the signed area of the quad. Only its sign is used, to tell which way round the corners
  // run.
  float area = 0;
  for (int i = 0; i < 4; ++i)
    area += q[i][0] * q[(i + 1) % 4][1] - q[(i + 1) % 4][0] * q[i][1];
  float least = 1e9f;
  for (int i = 0; i < 4; ++i) {
    const float *a = q[i], *b = q[(i + 1) % 4];
    const float ex = b[0] - a[0], ey = b[1] - a[1], len = std::hypot(ex, ey);
    // The cross product divided by the edge length is a distance in pixels. In a square from (0,
    // 0) to (2, 2) the point (1, 1) gives 1, while (3, 1) gives -1 from the right edge.
    const float d = (ex * (y - a[1]) - ey * (x - a[0])) / len;
    least = std::min(least, area > 0 ? d : -d);
  }
  return least;
}

TEST_F(VegGl, GrassBlockCoversThePixelsItsQuadsProjectTo) {
  // One tuft of two crossed quads, 6 high and 6 wide, at z = 10.
  GRASSTYPE types[GRASS_TYPES] = {};
  types[0] = GRASSTYPE{"", 0, 1, 0, 1, 6, 6, 2, GRASS_TUFTS, 0, 0};
  GRASSGROW grow = {types, 1, 1, nullptr};
  const GRASSREC spot = {0, 0, {0, 0}, 0, 10, 6, -1};
  I3DMESH *grown = nullptr;
  // A fixed seed makes the grown tuft the same in each run.
  SlRandSetState(5);
  GrassGrowFromRecords(&grow, &spot, 1, 16, 64, [&grown](I3DMESH *m) { grown = m; });
  ASSERT_NE(grown, nullptr);
  ASSERT_TRUE(grown->Lock());
  float quads[2][4][2];
  // Vertices are 20 bytes apart with the position in front, four to a quad: v = 6 reads at byte
  // 120 and becomes corner 2 of quad 1.
  for (int v = 0; v < 8; ++v) {
    VECTOR3 p;
    std::memcpy(&p, grown->lockedVertices + v * 20, sizeof p);
    Project(p, &quads[v / 4][v % 4][0], &quads[v / 4][v % 4][1]);
  }
  grown->Unlock();

  auto *mesh = static_cast<ENTGRASSMESH *>(EntCreate("GrassMesh", root));
  mesh->SetMesh(grown);
  mesh->SetTexture(white);
  mesh->SetFadeDistance(50);
  ASSERT_EQ(mesh->Draw(), 1);
  int covered = 0;
  const std::vector<uint32_t> pixels = Screen();
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      // The larger value treats the two quads as a union: a pixel counts as inside when either
      // quad holds it.
      const float inside = std::max(InsideBy(quads[0], px, py), InsideBy(quads[1], px, py));
      const uint32_t pixel = pixels[y * kSize + x] & 0xFFFFFF;
      // Pixels within one pixel of an outline are left unchecked, since rounding at the edge may
      // colour them either way.
      if (inside > 1) {
        EXPECT_EQ(pixel, 0xFFFFFFu) << x << ", " << y;
        ++covered;
      } else if (inside < -1) {
        EXPECT_EQ(pixel, 0u) << x << ", " << y;
      }
    }
  // Without this, quads projected off the screen would pass, as no pixel would be expected white.
  EXPECT_GT(covered, 200) << "the tuft fills a good part of the view";
}

TEST_F(VegGl, FoliageTileDrawsItsTextureAndTheProjectedCloudsOverIt) {
  Mdl3TestModel b;
  const int node = b.AddNode("Root", -1);
  b.AddSquareFacingMinusZ(node, 2, 0);
  b.Node(node).materialId = b.AddMaterial("Leaf");
  MDL3 *model = b.Finish();
  Mdl3CompleteExporterData(model);
  ASSERT_EQ(Mdl3Write(model, dir.File("Card.md3").c_str()), 0);
  // The plant stands at eye height, 8 units ahead, so its card crosses the centre pixel and stays
  // clear of the corner at (2, 2).
  const FOLPLANT plant = FolPlantMake(0, 0, 0, 0, 3, 8, 1);
  ASSERT_EQ(FolPlantsWrite(dir.File("Plants.fd").c_str(), &plant, 1), 0);

  auto *foliage = static_cast<ENTFOLIAGE2 *>(EntCreate("Foliage2", root));
  ASSERT_TRUE(foliage->SetString("type00.model", "Card"));
  ASSERT_TRUE(foliage->SetString("dataFile", "Plants.fd"));
  foliage->Start();
  ASSERT_EQ(foliage->grid.tiles[0].meshes.size(), 1u);
  I3DTEXTURE2 *green = GlScreen::Texture("GREEN", 4, 4, [](int, int) { return 0xFF00C000u; });
  foliage->types[0].texture = green;  // the card's material has no map
  foliage->Draw();
  EXPECT_EQ(D3dReadBackBufferPixel(kSize / 2, kSize / 2) & 0xFFFFFF, 0x00C000u);
  EXPECT_EQ(D3dReadBackBufferPixel(2, 2) & 0xFFFFFF, 0u);

  I3DTEXTURE2 *clouds = GlScreen::Texture("CLOUDS", 4, 4, [](int, int) { return 0xFF800000u; });
  EnvSetCloudTexture(clouds);
  MATRIX4 *cloudMatrix = EnvGetCloudMatrix();
  Mat4Identity(cloudMatrix);
  foliage->Draw();
  // The cloud texture is global state, so it is taken back before the test gives up its reference
  // below.
  EnvSetCloudTexture(nullptr);
  EXPECT_EQ(D3dReadBackBufferPixel(kSize / 2, kSize / 2) & 0xFFFFFF, 0x800000u) << "opaque clouds cover the plant";
  clouds->Release();
}

}  // namespace
