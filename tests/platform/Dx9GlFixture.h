// A GL device on a hidden 64 x 64 window (headless Mesa), with helpers that
// draw and read pixels back.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Dx9TestDevice.h"
#include "platform/window/PlatWindow.h"

constexpr int kSize = 64;

// Draw uploads these structs as raw bytes with sizeof(V) as the stride, so the members must keep
// the order the fvf code implies: position, then colour, 12 + 4 = 16 bytes here.
struct ColorVertex {
  float x, y, z;
  uint32_t color;
};
struct LitVertex {
  float x, y, z, nx, ny, nz;
};
struct TexVertex {
  float x, y, z, u, v;
};

class Dx9GlTest : public ::testing::Test {
protected:
  void SetUp() override {
    Dx9HooksReset();
    object = Dx9Object::Create(D3D_SDK_VERSION);  // before the window: GL pixel format
    ASSERT_NE(object, nullptr);
    window = PlatWindowCreate("Dx9 test", kSize, kSize, PLATWINDOW_HIDDEN | PLATWINDOW_OPENGL);
    ASSERT_NE(window, nullptr);
    D3DPRESENT_PARAMETERS pp = Dx9TestParams(kSize, kSize, D3DFMT_D24S8);
    ASSERT_EQ(object->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &device),
              D3D_OK);
    // Direct3D starts with lighting on and counter-clockwise culling. With both off, vertex
    // colours reach the target unlit and the winding of a test's triangles does not matter.
    device->SetRenderState(D3DRS_LIGHTING, 0);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  }
  // Runs even when an ASSERT ended SetUp early, so each pointer is tested first. The device goes
  // before the window it draws to, and the hooks are cleared last so that nothing carries over to
  // the next test.
  void TearDown() override {
    if (device) {
      device->SetStreamSource(0, nullptr, 0, 0);
      device->Release();
    }
    if (window)
      PlatWindowDestroy(window);
    if (object)
      object->Release();
    Dx9HooksReset();
  }

  // Pixels as 0xAARRGGBB, top row first.
  std::vector<uint32_t> ReadBack() {
    std::vector<uint32_t> out(kSize * kSize);
    Dx9Surface *target = nullptr;
    EXPECT_EQ(device->GetRenderTarget(0, &target), D3D_OK);
    D3DLOCKED_RECT lr;
    EXPECT_EQ(target->LockRect(&lr, nullptr, 0), D3D_OK);
    // Rows are copied one at a time because Pitch is the surface's own row distance and need not
    // equal the 64 * 4 = 256 bytes of a packed row.
    for (int y = 0; y < kSize; ++y)
      std::memcpy(&out[y * kSize], static_cast<uint8_t *>(lr.pBits) + y * lr.Pitch, kSize * 4);
    target->UnlockRect();
    target->Release();
    return out;
  }
  // Reads the whole target back for one pixel and drops alpha. To check several pixels of one
  // frame, call ReadBack once and index the result, as ExpectQuadrants does.
  uint32_t Rgb(int x, int y) { return ReadBack()[y * kSize + x] & 0xFFFFFF; }

  template <typename V> void Draw(uint32_t fvf, const std::vector<V> &vertices, uint32_t type) {
    Dx9VertexBuffer *vb = nullptr;
    uint32_t bytes = static_cast<uint32_t>(vertices.size() * sizeof(V));
    ASSERT_EQ(device->CreateVertexBuffer(bytes, 0, fvf, D3DPOOL_MANAGED, &vb), D3D_OK);
    void *p;
    vb->Lock(0, 0, &p, 0);
    std::memcpy(p, vertices.data(), bytes);
    vb->Unlock();
    device->SetFVF(fvf);
    device->SetStreamSource(0, vb, 0, sizeof(V));
    // A list uses three vertices per triangle; any other type is counted as a strip or fan, where
    // each vertex after the second adds one, so 4 vertices give 2 triangles. Pass at least three
    // vertices, since the subtraction is unsigned.
    uint32_t prims = type == D3DPT_TRIANGLELIST ? vertices.size() / 3 : vertices.size() - 2;
    EXPECT_EQ(device->DrawPrimitive(type, 0, prims), D3D_OK);
    device->SetStreamSource(0, nullptr, 0, 0);
    vb->Release();
  }

  // A rectangle given in Direct3D pixel coordinates (centres on integers),
  // drawn with identity transforms.
  void DrawPixelRect(float x1, float y1, float x2, float y2, uint32_t color) {
    // Maps 0..64 pixels to -1..1 in clip space: x = 32 gives 0. The y formula is mirrored because
    // clip space points up while pixel rows run down, so y = 0 gives 1.
    auto nx = [](float x) { return x * 2.0f / kSize - 1.0f; };
    auto ny = [](float y) { return 1.0f - y * 2.0f / kSize; };
    Draw<ColorVertex>(D3DFVF_XYZ | D3DFVF_DIFFUSE,
                      {{nx(x1), ny(y1), 0.5f, color}, {nx(x2), ny(y1), 0.5f, color},
                       {nx(x2), ny(y2), 0.5f, color}, {nx(x1), ny(y2), 0.5f, color}},
                      D3DPT_TRIANGLEFAN);
  }

  // A 2x2 texture: red, green on the top row, blue, white below.
  Dx9Texture *MakeQuadrantTexture(uint32_t format) {
    Dx9Texture *tex = nullptr;
    EXPECT_EQ(device->CreateTexture(2, 2, 1, 0, format, D3DPOOL_MANAGED, &tex), D3D_OK);
    D3DLOCKED_RECT lr;
    EXPECT_EQ(tex->LockRect(0, &lr, nullptr, 0), D3D_OK);
    const uint32_t texels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    // Each row is two 4-byte texels, so format has to be a 32-bit one with the 0xAARRGGBB layout.
    // The second row starts at Pitch, not at byte 8.
    std::memcpy(lr.pBits, texels, 8);
    std::memcpy(static_cast<uint8_t *>(lr.pBits) + lr.Pitch, texels + 2, 8);
    tex->UnlockRect(0);
    return tex;
  }
  // Colours at the middle of the four quadrants of the screen.
  void ExpectQuadrants(uint32_t topLeft, uint32_t topRight, uint32_t bottomLeft, uint32_t bottomRight) {
    std::vector<uint32_t> px = ReadBack();
    // The index is y * 64 + x, so the top right sample at (56, 8) is entry 8 * 64 + 56 = 568.
    EXPECT_EQ(px[8 * kSize + 8] & 0xFFFFFF, topLeft);
    EXPECT_EQ(px[8 * kSize + 56] & 0xFFFFFF, topRight);
    EXPECT_EQ(px[56 * kSize + 8] & 0xFFFFFF, bottomLeft);
    EXPECT_EQ(px[56 * kSize + 56] & 0xFFFFFF, bottomRight);
  }

  // A projection with the near plane at z = 1 and the far plane at z = 100. m[2][3] copies z into
  // w, so depth is (z - 1) * 100 / 99 / z: 0 at z = 1 and 1 at z = 100. The unit x and y scales
  // put a point with x = z on the right edge.
  void SetPerspective() {
    D3DMATRIX p{};
    p.m[0][0] = 1.0f;
    p.m[1][1] = 1.0f;
    p.m[2][2] = 100.0f / 99.0f;
    p.m[2][3] = 1.0f;
    p.m[3][2] = -100.0f / 99.0f;
    device->SetTransform(D3DTS_PROJECTION, &p);
  }

  Dx9Object *object = nullptr;
  PLATWINDOW *window = nullptr;
  Dx9Device *device = nullptr;
};

