// Drawing into textures on the GL back end: what is drawn lands top row
// first, winding and culling read as on screen, depth goes to a depth
// texture, and the drawn texture samples the right way up.
#include <gtest/gtest.h>

#include <cstring>

#include "Dx9GlFixture.h"

namespace {

// Each pointer below holds a reference this fixture owns. IntoTexture fills them and TearDown
// gives them back; a test that skips IntoTexture leaves all five null.
class Dx9GlTargetTest : public Dx9GlTest {
protected:
  // A kSize x kSize colour target with its own depth surface, made current.
  void IntoTexture() {
    // ASSERT_EQ returns only from this helper, so after a failed step the calling test runs on
    // with the later pointers still null.
    ASSERT_EQ(device->CreateTexture(kSize, kSize, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                    &target),
              D3D_OK);
    ASSERT_EQ(target->GetSurfaceLevel(0, &targetLevel), D3D_OK);
    ASSERT_EQ(device->CreateTexture(kSize, kSize, 1, D3DUSAGE_DEPTHSTENCIL, D3DFMT_D24S8, D3DPOOL_DEFAULT,
                                    &depth),
              D3D_OK);
    ASSERT_EQ(depth->GetSurfaceLevel(0, &depthLevel), D3D_OK);
    // Must come before the switch, because GetRenderTarget hands out whatever target is current.
    ASSERT_EQ(device->GetRenderTarget(0, &backBuffer), D3D_OK);
    ASSERT_EQ(device->SetRenderTarget(0, targetLevel), D3D_OK);
    ASSERT_EQ(device->SetDepthStencilSurface(depthLevel), D3D_OK);
  }
  // Leaves the device with no depth surface at all; the one in place before IntoTexture was not
  // saved.
  void BackToScreen() {
    ASSERT_EQ(device->SetRenderTarget(0, backBuffer), D3D_OK);
    ASSERT_EQ(device->SetDepthStencilSurface(nullptr), D3D_OK);
  }
  // Unbinds first, then releases, and runs the base last because device is still used here.
  // BackToScreen may run a second time if the test already called it.
  void TearDown() override {
    if (device) {
      device->SetTexture(0, nullptr);
      if (backBuffer)
        BackToScreen();
    }
    // The casts give the braced list one element type, which a range-for needs; surfaces and
    // textures would otherwise not mix.
    for (Dx9Resource *r : {static_cast<Dx9Resource *>(backBuffer), static_cast<Dx9Resource *>(targetLevel),
                           static_cast<Dx9Resource *>(depthLevel), static_cast<Dx9Resource *>(target),
                           static_cast<Dx9Resource *>(depth)})
      if (r)
        r->Release();
    Dx9GlTest::TearDown();
  }
  // Rows are stepped by Pitch, which may exceed width * 4. The lock uses EXPECT because ASSERT
  // cannot be used in a function that returns a value.
  uint32_t Word(Dx9Texture *tex, int x, int y) {
    D3DLOCKED_RECT lr;
    EXPECT_EQ(tex->LockRect(0, &lr, nullptr, D3DLOCK_READONLY), D3D_OK);
    uint32_t v;
    std::memcpy(&v, static_cast<uint8_t *>(lr.pBits) + y * lr.Pitch + x * 4, 4);
    tex->UnlockRect(0);
    return v;
  }
  // A rectangle in pixel coordinates, wound clockwise or counter-clockwise on screen.
  void DrawWound(float x1, float y1, float x2, float y2, float z, uint32_t color, bool clockwise) {
    // Maps pixels to clip space without a half-pixel shift, so pixel centres lie on whole numbers
    // and edges on halves. With kSize 64, x = 31.5 gives -0.015625; y is flipped because clip
    // space points up.
    auto nx = [](float x) { return x * 2.0f / kSize - 1.0f; };
    auto ny = [](float y) { return 1.0f - y * 2.0f / kSize; };
    ColorVertex a{nx(x1), ny(y1), z, color}, b{nx(x2), ny(y1), z, color}, c{nx(x2), ny(y2), z, color},
        d{nx(x1), ny(y2), z, color};
    // a, b, c, d run from the top left corner clockwise as seen on screen; the other fan keeps a
    // first and walks back.
    if (clockwise)
      Draw<ColorVertex>(D3DFVF_XYZ | D3DFVF_DIFFUSE, {a, b, c, d}, D3DPT_TRIANGLEFAN);
    else
      Draw<ColorVertex>(D3DFVF_XYZ | D3DFVF_DIFFUSE, {a, d, c, b}, D3DPT_TRIANGLEFAN);
  }

  Dx9Texture *target = nullptr, *depth = nullptr;
  Dx9Surface *targetLevel = nullptr, *depthLevel = nullptr, *backBuffer = nullptr;
};

TEST_F(Dx9GlTargetTest, DrawnTextureReadsTopRowFirstAndSamplesUpright) {
  IntoTexture();
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FF, 1.0f, 0);
  // Covers pixels 0 to 31 both ways, so only the top left quadrant turns red. Rows stored bottom
  // first would swap the results at (8, 8) and (8, 56).
  DrawPixelRect(-0.5f, -0.5f, 31.5f, 31.5f, 0xFFFF0000);
  EXPECT_EQ(Word(target, 8, 8) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(Word(target, 31, 31) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(Word(target, 32, 31) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(Word(target, 8, 56) & 0xFFFFFF, 0x0000FFu);
  // The window is untouched meanwhile, and still reads back.
  D3DLOCKED_RECT lr;
  ASSERT_EQ(backBuffer->LockRect(&lr, nullptr, 0), D3D_OK);
  uint32_t screen;
  std::memcpy(&screen, static_cast<uint8_t *>(lr.pBits) + 8 * lr.Pitch + 8 * 4, 4);
  EXPECT_EQ(screen & 0xFFFFFF, 0u);
  backBuffer->UnlockRect();

  // The texture must stop being the target before it is sampled, since Direct3D 9 does not define
  // reading a texture while drawing into it.
  BackToScreen();
  device->SetTexture(0, target);
  // Texture coordinate (0, 0) sits at the top left corner, so an upside-down sample would show red
  // at the bottom left instead.
  Draw<TexVertex>(D3DFVF_XYZ | D3DFVF_TEX1,
                  {{-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0}, {1, -1, 0.5f, 1, 1}, {-1, -1, 0.5f, 0, 1}},
                  D3DPT_TRIANGLEFAN);
  ExpectQuadrants(0xFF0000, 0x0000FF, 0x0000FF, 0x0000FF);
}

TEST_F(Dx9GlTargetTest, QuadWithEdgesOnCentresFillsTopLeftRuleInATexture) {
  IntoTexture();
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  // The edges run exactly through pixel centres. The top-left rule keeps the left and top edges
  // and drops the right and bottom ones, which leaves pixels 16 to 47.
  DrawPixelRect(16, 16, 48, 48, 0xFFFF0000);
  D3DLOCKED_RECT lr;
  ASSERT_EQ(target->LockRect(0, &lr, nullptr, D3DLOCK_READONLY), D3D_OK);
  int wrong = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      uint32_t v;
      std::memcpy(&v, static_cast<uint8_t *>(lr.pBits) + y * lr.Pitch + x * 4, 4);
      bool inside = x >= 16 && x < 48 && y >= 16 && y < 48;
      // Counts red pixels outside the square and other colours inside it, so a shift of one pixel
      // gives one failure with a total instead of one per pixel.
      wrong += ((v & 0xFFFFFF) == 0xFF0000u) != inside;
    }
  target->UnlockRect(0);
  EXPECT_EQ(wrong, 0);
}

TEST_F(Dx9GlTargetTest, CullingInATextureFollowsScreenWinding) {
  IntoTexture();
  struct Case {
    uint32_t cull;
    // The cull mode names the winding that is dropped, so D3DCULL_CCW leaves the clockwise quad.
    bool clockwiseShown;
  } cases[] = {{D3DCULL_CCW, true}, {D3DCULL_CW, false}};
  for (const Case &c : cases) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device->SetRenderState(D3DRS_CULLMODE, c.cull);
    // Clockwise on columns 0 to 31, counter-clockwise on 32 to 63. Exactly one half must show in
    // each case, which also catches culling that does nothing.
    DrawWound(-0.5f, -0.5f, 31.5f, 63.5f, 0.5f, 0xFF00FF00, true);
    DrawWound(31.5f, -0.5f, 63.5f, 63.5f, 0.5f, 0xFF00FF00, false);
    EXPECT_EQ((Word(target, 8, 32) & 0xFFFFFF) != 0, c.clockwiseShown) << c.cull;
    EXPECT_EQ((Word(target, 56, 32) & 0xFFFFFF) != 0, !c.clockwiseShown) << c.cull;
  }
}

TEST_F(Dx9GlTargetTest, DepthLandsInTheDepthTexture) {
  IntoTexture();
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 0);
  DrawWound(-0.5f, -0.5f, 63.5f, 15.5f, 0.25f, 0xFFFFFFFF, true);  // the top rows
  // D24S8 keeps depth in the upper 24 bits and stencil in the low 8. A depth of 0.25 is stored as
  // about 0x400000, and dividing by 0xFFFFFF brings it back.
  auto depthAt = [&](int x, int y) { return static_cast<double>(Word(depth, x, y) >> 8) / 0xFFFFFF; };
  EXPECT_NEAR(depthAt(8, 4), 0.25, 1e-3);
  EXPECT_NEAR(depthAt(8, 40), 1.0, 1e-3);
  // A farther quad over it is hidden where the near one was.
  DrawWound(-0.5f, -0.5f, 63.5f, 63.5f, 0.75f, 0xFF00FF00, true);
  // Row 4 holds 0.25, so the quad at 0.75 fails there; row 40 still holds the cleared 1.0 and lets
  // it through.
  EXPECT_EQ(Word(target, 8, 4) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(Word(target, 8, 40) & 0xFFFFFF, 0x00FF00u);
}

TEST_F(Dx9GlTargetTest, BackBufferRectangleCopiesIntoATexture) {
  DrawPixelRect(-0.5f, -0.5f, 7.5f, 3.5f, 0xFFFF8000);
  Dx9Texture *copy = nullptr;
  ASSERT_EQ(device->CreateTexture(16, 16, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &copy), D3D_OK);
  Dx9Surface *level = nullptr, *screen = nullptr;
  ASSERT_EQ(copy->GetSurfaceLevel(0, &level), D3D_OK);
  ASSERT_EQ(device->GetRenderTarget(0, &screen), D3D_OK);
  // Takes columns 4 to 11 and rows 2 to 5, placed at (0, 0) as no point is given. Texel (3, 1) is
  // therefore screen pixel (7, 3), the last orange one.
  RECT rect = {4, 2, 12, 6};
  ASSERT_EQ(device->UpdateSurface(screen, &rect, level, nullptr), D3D_OK);
  D3DLOCKED_RECT lr;
  ASSERT_EQ(copy->LockRect(0, &lr, nullptr, 0), D3D_OK);
  // Masks off the top byte, which has no meaning in X8R8G8B8.
  auto texel = [&](int x, int y) {
    uint32_t v;
    std::memcpy(&v, static_cast<uint8_t *>(lr.pBits) + y * lr.Pitch + x * 4, 4);
    return v & 0xFFFFFF;
  };
  EXPECT_EQ(texel(0, 0), 0xFF8000u);
  EXPECT_EQ(texel(3, 1), 0xFF8000u);
  EXPECT_EQ(texel(4, 1), 0u);  // column 8 of the screen
  EXPECT_EQ(texel(0, 2), 0u);  // row 4 of the screen
  copy->UnlockRect(0);
  screen->Release();
  level->Release();
  copy->Release();
}

}  // namespace
