// Immediate quads, screen images, billboards and the border frame on the
// recording device: the vertices each call writes and the draw it makes.
#include <gtest/gtest.h>

#include <new>

#include "Graphics/I3dBillboard.h"
#include "Graphics/I3dImage.h"
#include "Graphics/I3dLetterbox.h"
#include "Graphics/I3dMesh.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dTexture2.h"
#include "ImmediateFixture.h"
#include "Src/D3dTexFormat.h"
#include "Src/I3dViewport.h"
#include "platform/sys/PlatHeap.h"

namespace {

// Helpers for tests that make one call and look at the single draw it leaves on the recording
// device.
class I3dQuadsTest : public ImmediateTest {
protected:
  // The reference points into the record's list, so it is good only until the list is cleared;
  // tests fetch it anew after each clear.
  const Dx9Draw &OnlyDraw() {
    EXPECT_EQ(record->draws.size(), 1u);
    return record->draws.back();
  }
  void ExpectCorner(const DrawnVertex &v, float x, float y, float u, float t) {
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.u, u);
    EXPECT_FLOAT_EQ(v.v, t);
  }
};

// An edge at texel x gets u = x / (w - 1) + 0.5 / w, and v likewise with the height. Texel 16 of
// 256 gives 16 / 255 + 0.5 / 256, and the last texel ends up half a texel beyond 1.
TEST_F(I3dQuadsTest, ImageHalfTexelCoordinates) {
  struct Case {
    int w, h, x0, y0, x1, y1;
    float uLeft, vTop, uRight, vBottom;
  };
  const Case cases[] = {
      {256, 256, 0, 0, 255, 255, 0.5f / 256, 0.5f / 256, 1 + 0.5f / 256, 1 + 0.5f / 256},
      {256, 256, 16, 32, 47, 63, 16.0f / 255 + 0.5f / 256, 32.0f / 255 + 0.5f / 256, 47.0f / 255 + 0.5f / 256,
       63.0f / 255 + 0.5f / 256},
      {64, 32, 63, 31, 63, 31, 1 + 0.5f / 64, 1 + 0.5f / 32, 1 + 0.5f / 64, 1 + 0.5f / 32},
      {1, 1, 0, 0, 0, 0, 0.5f, 0.5f, 0.5f, 0.5f},  // no last texel to divide by
  };
  for (const Case &c : cases) {
    I3DIMAGE image{};
    image.SetRect(c.w, c.h, c.x0, c.y0, c.x1, c.y1);
    // Both ends of the rectangle belong to it: 16 to 47 is 32 texels wide.
    EXPECT_EQ(image.width, c.x1 - c.x0 + 1);
    EXPECT_EQ(image.height, c.y1 - c.y0 + 1);
    EXPECT_FLOAT_EQ(image.uLeft, c.uLeft);
    EXPECT_FLOAT_EQ(image.vTop, c.vTop);
    EXPECT_FLOAT_EQ(image.uRight, c.uRight);
    EXPECT_FLOAT_EQ(image.vBottom, c.vBottom);
  }
  I3DIMAGE image{};
  // A marker value: a null texture must make Set return 0 and leave the image as it was.
  image.width = 7;
  EXPECT_EQ(image.Set(nullptr, 0, 0, 1, 1), 0);
  EXPECT_EQ(image.width, 7);
  I3DTEXTURE2 *texture = I3DTEXTURE2::Create(32, 16, 1, TEXFMT_A8R8G8B8, "Atlas", 0);
  ASSERT_NE(texture, nullptr);
  // Set takes the size from the texture, so the right edge below is worked out with a width of 32.
  EXPECT_NE(image.Set(texture, 0, 0, 31, 15), 0);
  EXPECT_EQ(image.texture, texture);
  EXPECT_FLOAT_EQ(image.uRight, 1 + 0.5f / 32);
  texture->Release();
}

TEST_F(I3dQuadsTest, ImageDrawVariants) {
  I3DIMAGE image{};
  // Gives an image of 32 by 16 pixels, the size that the corners below build on.
  image.SetRect(64, 64, 0, 0, 31, 15);
  image.Draw(10, 20);
  const Dx9Draw &d = OnlyDraw();
  EXPECT_EQ(d.primitive, static_cast<uint32_t>(D3DPT_TRIANGLEFAN));
  EXPECT_EQ(d.primCount, 2u);
  ExpectCorner(Vertex(d, 0), 10, 20, image.uLeft, image.vTop);
  // Vertices 0 and 2 lie opposite each other: 10 + 32 = 42 and 20 + 16 = 36.
  ExpectCorner(Vertex(d, 2), 42, 36, image.uRight, image.vBottom);

  record->draws.clear();
  // Flipping swaps only the v values; the corners on the screen stay in place.
  image.DrawFlipped(0, 0);
  ExpectCorner(Vertex(OnlyDraw(), 0), 0, 0, image.uLeft, image.vBottom);
  ExpectCorner(Vertex(OnlyDraw(), 2), 32, 16, image.uRight, image.vTop);

  record->draws.clear();
  // The size is cut to whole pixels, 10.9 to 10, and the texture pair shrinks with it, to 10 / 32
  // of the width and 8 / 16 of the height.
  image.DrawPart(0, 0, 10.9f, 8.0f);
  ExpectCorner(Vertex(OnlyDraw(), 2), 10, 8, image.uLeft + (image.uRight - image.uLeft) * 10 / 32,
               image.vTop + (image.vBottom - image.vTop) * 8 / 16);

  record->draws.clear();
  // Grows the quad by 2 on every side but keeps the texture pairs, so the image is stretched: 10 -
  // 2 = 8 and 10 + 32 + 2 = 44.
  image.DrawInflated(10, 10, 2);
  ExpectCorner(Vertex(OnlyDraw(), 0), 8, 8, image.uLeft, image.vTop);
  ExpectCorner(Vertex(OnlyDraw(), 2), 44, 28, image.uRight, image.vBottom);
}

// A line list shares no vertices, so each corner is written twice, as the end of one edge and the
// start of the next.
TEST_F(I3dQuadsTest, OutlineIsFourEdgeLines) {
  I3dDrawQuadOutline(1, 2, 3, 4, 0);
  const Dx9Draw &d = OnlyDraw();
  EXPECT_EQ(d.primitive, static_cast<uint32_t>(D3DPT_LINELIST));
  EXPECT_EQ(d.primCount, 4u);
  const float edges[8][2] = {{1, 2}, {3, 2}, {3, 2}, {3, 4}, {3, 4}, {1, 4}, {1, 4}, {1, 2}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_FLOAT_EQ(Vertex(d, i).x, edges[i][0]) << i;
    EXPECT_FLOAT_EQ(Vertex(d, i).y, edges[i][1]) << i;
  }
}

// A rectangle takes six vertices. 666 of them need 3996 and fit, 667 are refused as a whole with
// nothing drawn.
TEST_F(I3dQuadsTest, QuadListsWithinTheSharedBuffer) {
  std::vector<COLOR4F> rects(667), uvs(667);
  for (int i = 0; i < 667; ++i) {
    rects[i].Set(static_cast<float>(i), 0, static_cast<float>(i) + 1, 1);
    uvs[i].Set(0, 0, 1, 1);
  }
  EXPECT_EQ(I3dDrawQuads(rects.data(), uvs.data(), 0, 0), -1);
  EXPECT_EQ(I3dDrawQuads(rects.data(), uvs.data(), 667, 0), -1);  // 4002 vertices
  EXPECT_TRUE(record->draws.empty());
  EXPECT_EQ(I3dDrawQuads(rects.data(), uvs.data(), 666, 0.5f), 0);
  const Dx9Draw &d = OnlyDraw();
  EXPECT_EQ(d.primitive, static_cast<uint32_t>(D3DPT_TRIANGLELIST));
  EXPECT_EQ(d.primCount, 1332u);
  // The last vertex of the last rectangle, number 3995, is its corner at the left edge and the
  // larger y.
  ExpectCorner(Vertex(d, 6 * 665 + 5), 665, 1, 0, 1);
  EXPECT_FLOAT_EQ(Vertex(d, 0).z, 0.5f);

  record->draws.clear();
  const VECTOR3 fan[3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  const float pairs[6] = {0, 0, 1, 0, 1, 1};
  // Two points make no triangle and are refused; three are the smallest fan.
  EXPECT_EQ(I3dDrawQuadArray(fan, pairs, 2), -1);
  EXPECT_EQ(I3dDrawQuadArray(fan, pairs, 3), 0);
  EXPECT_EQ(OnlyDraw().primCount, 1u);
}

TEST_F(I3dQuadsTest, TextureRectAtPixelSizeAndMirrored) {
  I3DTEXTURE2 *texture = I3DTEXTURE2::Create(64, 32, 1, TEXFMT_A8R8G8B8, "Rect", 0);
  ASSERT_NE(texture, nullptr);
  COLOR4F texels;
  // The ends are inclusive texels: 16 to 31 by 8 to 15 draws 16 by 8 pixels, from (100, 50) to
  // (116, 58).
  texels.Set(16, 8, 31, 15);
  EXPECT_EQ(I3dDrawTextureRect(&texels, nullptr, 0, 0, 0, 0), -1);
  I3dDrawTextureRect(&texels, texture, 100, 50, 0, 1);
  EXPECT_EQ(gDx9.cache.stageTexture[0], texture);
  // Mirrored: the left edge takes the right texel. The pairs are plain texel / size, with no half
  // texel added.
  ExpectCorner(Vertex(OnlyDraw(), 0), 100, 50, 31.0f / 64, 8.0f / 32);
  ExpectCorner(Vertex(OnlyDraw(), 2), 116, 58, 16.0f / 64, 15.0f / 32);
  // The stage still names this texture, so it is unbound before the release.
  I3dSetTexture(0, nullptr);
  texture->Release();
}

// The size is half the side, as with the particles, but v runs against y: the corner at y -1 gets
// v 1.
TEST_F(I3dQuadsTest, BillboardFacesTheCamera) {
  MATRIX4 view;
  Mat4Identity(&view);
  I3dSetViewTransform(&view);
  const VECTOR3 centre(0, 0, 0);
  I3dDrawBillboard(&centre, 1);
  const Dx9Draw &d = OnlyDraw();
  ExpectCorner(Vertex(d, 0), -1, -1, 0, 1);
  ExpectCorner(Vertex(d, 1), -1, 1, 0, 0);
  ExpectCorner(Vertex(d, 2), 1, 1, 1, 0);
  ExpectCorner(Vertex(d, 3), 1, -1, 1, 1);
  EXPECT_FLOAT_EQ(Vertex(d, 3).z, 0);
}

TEST_F(I3dQuadsTest, LetterboxBarsAtAspect) {
  I3dSetViewport(0, 0, 64, 48, 0, 1);
  I3DMESH *mesh = I3dCreateLetterboxMesh(0.2f);
  ASSERT_NE(mesh, nullptr);
  // Four bars, each a quad of four vertices and two triangles.
  EXPECT_EQ(mesh->numVertices, 16);
  EXPECT_EQ(mesh->numTriangles, 8);
  mesh->Draw();
  const Dx9Draw &d = OnlyDraw();
  // Triangle (1, 2, 3) of the bottom bar and (11, 10, 9) of the left bar.
  EXPECT_FLOAT_EQ(Vertex(d, 4).y, -1 + 0.2f * 64 / 48);
  // The thickness is taken as it is across, 1 - 0.2 = 0.8, and scaled by 64 / 48 upwards. On this
  // viewport both come to 6.4 pixels: 0.2 * 32 and 0.2667 * 24.
  EXPECT_FLOAT_EQ(Vertex(d, 5).x, 0.8f);
  ASSERT_EQ(d.stride, 20u);  // position and one texture pair
  float uv[2];
  // Skips three vertices of 20 bytes and the 12 bytes of the fourth one's position.
  std::memcpy(uv, d.vertices + 3 * 20 + 12, sizeof(uv));  // vertex 3: inner edge of the bottom bar
  EXPECT_FLOAT_EQ(uv[0], 0);
  EXPECT_FLOAT_EQ(uv[1], 0.96875f);
  delete mesh;
}

// Each allocation of the bars' making refused in turn: the making fails
// (null or std::bad_alloc) and keeps nothing of what it had made.
TEST_F(I3dQuadsTest, LetterboxRefusedAtEachAllocationKeepsNothing) {
  // Static, so that the payer's lambdas can use them without a capture.
  static size_t asks, refuseAt;
  // Counts every ask and refuses just the one whose number is refuseAt.
  static const PLATHEAPPAYER payer = {[](size_t) { return ++asks != refuseAt; }, [] {}};
  const size_t charged = PlatHeapCharged();
  for (refuseAt = 1;; ++refuseAt) {
    asks = 0;
    I3DMESH *mesh = nullptr;
    // The payer is in force only up to PlatHeapLeave, so the test's own checks are neither counted
    // nor refused.
    const PLATHEAPSCOPE scope = PlatHeapEnter(&payer, true);
    try {
      mesh = I3dCreateLetterboxMesh(0.2f);
    } catch (const std::bad_alloc &) {
    }
    PlatHeapLeave(scope);
    // Mesh is still null when the making failed, and deleting null does nothing.
    delete mesh;
    EXPECT_EQ(PlatHeapCharged(), charged) << "ask " << refuseAt << " refused";
    // If the making asks five times, turns 1 to 5 each refuse one ask; turn 6 sees 5 asks, refuses
    // none and ends the loop.
    if (asks < refuseAt)
      break;  // made whole: every ask was tried
  }
}

}  // namespace
