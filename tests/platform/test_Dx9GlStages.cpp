// Texture-stage combiners, blending, depth and generated coordinates on the
// GL back end, checked by pixel read-back against Direct3D's formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <thread>

#include "Dx9GlFixture.h"

namespace {

// Channels r, g, b, a of an ARGB word.
void Channels(uint32_t argb, float out[4]) {
  // Alpha goes last, so a loop over the first three entries handles colour alone and index 3 gives
  // the alpha.
  out[0] = ((argb >> 16) & 0xFF) / 255.0f;
  out[1] = ((argb >> 8) & 0xFF) / 255.0f;
  out[2] = (argb & 0xFF) / 255.0f;
  out[3] = (argb >> 24) / 255.0f;
}

// Clamps a formula's result to 0..1, as the render target does, so sums above 1 and differences
// below 0 can be compared with pixels.
float Sat(float x) { return std::min(1.0f, std::max(0.0f, x)); }

// Shared by the tests below: DrawFull paints one flat colour over the target and ExpectCentre then
// judges it by a single pixel, so the geometry plays no part in the result.
class Dx9GlStageTest : public Dx9GlTest {
protected:
  // Takes r, g, b in 0..1 and allows 2 steps of 255 per channel, because the GL side may round
  // between stages. It reads three floats only, so a four-channel array from Channels can be
  // passed too.
  void ExpectCentre(const float expected[3], const char *what) {
    uint32_t c = Rgb(kSize / 2, kSize / 2);
    int got[3] = {static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>(c & 0xFF)};
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(got[i], std::lround(expected[i] * 255.0f), 2) << what << " channel " << i;
  }
  void DrawFull(uint32_t color) { DrawPixelRect(0, 0, kSize, kSize, color); }
};

// All eight channels of the two constants differ clearly from their partners, so swapped arguments
// or mixed-up channels show in the non-symmetric formulas.
constexpr uint32_t kDiffuse = 0x40CC6633;  // a 0.25, r 0.8, g 0.4, b 0.2
constexpr uint32_t kFactor = 0xBF8040FF;   // a 0.75, r 0.5, g 0.25, b 1.0

TEST_F(Dx9GlStageTest, ColourOperationsFollowDirect3DFormulas) {
  // Gives one colour channel: d and f are that channel of the diffuse colour and the factor, da
  // and fa their alphas. The table's lambdas capture nothing, which is what lets them convert to
  // this plain pointer.
  typedef float (*Formula)(float d, float f, float da, float fa);
  struct Case {
    const char *name;
    uint32_t op, arg1, arg2;
    Formula expect;
  } cases[] = {
      {"select diffuse", D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_TFACTOR,
       [](float d, float, float, float) { return d; }},
      {"select arg 2", D3DTOP_SELECTARG2, D3DTA_DIFFUSE, D3DTA_TFACTOR,
       [](float, float f, float, float) { return f; }},
      {"modulate", D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TFACTOR,
       [](float d, float f, float, float) { return d * f; }},
      {"modulate 2x", D3DTOP_MODULATE2X, D3DTA_DIFFUSE, D3DTA_TFACTOR,
       [](float d, float f, float, float) { return Sat(2 * d * f); }},
      {"add", D3DTOP_ADD, D3DTA_DIFFUSE, D3DTA_TFACTOR,
       [](float d, float f, float, float) { return Sat(d + f); }},
      {"add signed", D3DTOP_ADDSIGNED, D3DTA_DIFFUSE, D3DTA_TFACTOR,
       [](float d, float f, float, float) { return Sat(d + f - 0.5f); }},
      {"subtract", D3DTOP_SUBTRACT, D3DTA_DIFFUSE, D3DTA_TFACTOR,
       [](float d, float f, float, float) { return Sat(d - f); }},
      {"blend factor alpha", D3DTOP_BLENDFACTORALPHA, D3DTA_DIFFUSE, D3DTA_TFACTOR,
       [](float d, float f, float, float fa) { return d * fa + f * (1 - fa); }},
      {"blend diffuse alpha", D3DTOP_BLENDDIFFUSEALPHA, D3DTA_DIFFUSE, D3DTA_TFACTOR,
       [](float d, float f, float da, float) { return d * da + f * (1 - da); }},
      {"complement", D3DTOP_SELECTARG1, D3DTA_TFACTOR | D3DTA_COMPLEMENT, D3DTA_DIFFUSE,
       [](float, float f, float, float) { return 1 - f; }},
      {"alpha replicate", D3DTOP_SELECTARG1, D3DTA_DIFFUSE | D3DTA_ALPHAREPLICATE, D3DTA_TFACTOR,
       [](float, float, float da, float) { return da; }},
  };
  float d[4], f[4];
  Channels(kDiffuse, d);
  Channels(kFactor, f);
  device->SetRenderState(D3DRS_TEXTUREFACTOR, kFactor);
  // Each case sets the operation and both arguments, so nothing carries over from the case before.
  // A new entry that needs further state must also put it back.
  for (const Case &c : cases) {
    device->SetTextureStageState(0, D3DTSS_COLOROP, c.op);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, c.arg1);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, c.arg2);
    DrawFull(kDiffuse);
    float expected[3];
    // The same formula runs for r, g and b. Example for "blend factor alpha" in red: 0.8 * 0.749 +
    // 0.502 * 0.251 = 0.725, a pixel value of 185.
    for (int i = 0; i < 3; ++i)
      expected[i] = c.expect(d[i], f[i], d[3], f[3]);
    ExpectCentre(expected, c.name);
  }
}

TEST_F(Dx9GlStageTest, DotProductUsesSignedVectors) {
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DOTPRODUCT3);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  DrawFull(kDiffuse);
  float d[4];
  Channels(kDiffuse, d);
  // Direct3D expands each channel from 0..1 to -1..1 as 2 * (x - 0.5). The two factors of 2 are
  // taken out of the sum and applied as the 4 below.
  float dot = 0;
  for (int i = 0; i < 3; ++i)
    dot += (d[i] - 0.5f) * (d[i] - 0.5f);
  // For kDiffuse the offsets are 0.3, -0.1 and -0.3, so the sum is 0.19 and the result 0.76. The
  // one value is written to r, g and b alike.
  float v = Sat(4 * dot);
  const float expected[3] = {v, v, v};
  ExpectCentre(expected, "dot3");
}

// Stage 0 passes the diffuse colour on, stage 1 multiplies it by the factor, and stage 2 must
// leave that product as it is. A stage 2 that read its missing texture as black would turn the
// centre black.
TEST_F(Dx9GlStageTest, SecondStageReadsTheFirstAndAnEmptyStageIsWhite) {
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
  device->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_TFACTOR);
  device->SetTextureStageState(2, D3DTSS_COLOROP, D3DTOP_MODULATE);  // no texture: times white
  device->SetRenderState(D3DRS_TEXTUREFACTOR, kFactor);
  DrawFull(kDiffuse);
  float d[4], f[4];
  Channels(kDiffuse, d);
  Channels(kFactor, f);
  const float expected[3] = {d[0] * f[0], d[1] * f[1], d[2] * f[2]};
  ExpectCentre(expected, "two stages");
  // Disabling stage 1 ends the cascade there, whatever stage 2 says.
  device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  DrawFull(kDiffuse);
  // Stage 2 still holds MODULATE here. The plain diffuse colour shows that stage 1's DISABLE cut
  // off both its own work and everything after it.
  ExpectCentre(d, "cascade ends");
}

// Draws in a row, one change before each: the back end sends again only
// the units and state groups that changed, and every change still shows.
TEST_F(Dx9GlStageTest, EachChangeBetweenDrawsReachesThePicture) {
  constexpr uint32_t kOtherFactor = 0xFF20C060;
  float d[4], f[4], g[4];
  Channels(kDiffuse, d);
  Channels(kFactor, f);
  Channels(kOtherFactor, g);
  // These two helpers only build a closure, copying their arguments into it. The device is not
  // touched until the loop calls step.change(), so the steps can be listed before the starting
  // state is set.
  auto stage = [this](uint32_t unit, uint32_t type, uint32_t value) {
    return [=] { device->SetTextureStageState(unit, type, value); };
  };
  auto render = [this](uint32_t type, uint32_t value) { return [=] { device->SetRenderState(type, value); }; };
  // Steps are cumulative: each expected value depends on all changes made so far, not just its
  // own. Inserting, dropping or moving a step means working out the ones after it again.
  struct Step {
    const char *what;
    std::function<void()> change;
    std::function<float(int)> expected;
  };
  const Step steps[] = {
      {"second unit modulates by the factor", stage(1, D3DTSS_COLOROP, D3DTOP_MODULATE),
       [&](int i) { return d[i] * f[i]; }},
      {"a new factor alone", render(D3DRS_TEXTUREFACTOR, kOtherFactor), [&](int i) { return d[i] * g[i]; }},
      {"second unit adds", stage(1, D3DTSS_COLOROP, D3DTOP_ADD), [&](int i) { return Sat(d[i] + g[i]); }},
      {"first unit reads the factor", stage(0, D3DTSS_COLORARG1, D3DTA_TFACTOR),
       [&](int i) { return Sat(g[i] + g[i]); }},
      {"second unit off", stage(1, D3DTSS_COLOROP, D3DTOP_DISABLE), [&](int i) { return g[i]; }},
      {"second unit on again", stage(1, D3DTSS_COLOROP, D3DTOP_MODULATE), [&](int i) { return g[i] * g[i]; }},
      {"depth test refuses the draw",
       [&] {
         // Nothing is cleared between draws, so a refused draw leaves the previous picture, g * g.
         // The factor changes at the same time so that a draw slipping through would show: red
         // would go from about 4 to 64.
         device->SetRenderState(D3DRS_ZFUNC, D3DCMP_NEVER);
         device->SetRenderState(D3DRS_TEXTUREFACTOR, kFactor);
       },
       [&](int i) { return g[i] * g[i]; }},
      {"depth test passes", render(D3DRS_ZFUNC, D3DCMP_ALWAYS), [&](int i) { return f[i] * f[i]; }},
  };
  // Starting state: unit 0 hands on the diffuse colour, and unit 1 has its arguments ready, so the
  // first step needs to change nothing but unit 1's operation.
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
  device->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_TFACTOR);
  // Set before the loop, as the first step expects f; the "depth test passes" step later expects
  // this value again, set during the refused draw.
  device->SetRenderState(D3DRS_TEXTUREFACTOR, kFactor);
  // One change, one draw, one read-back. The draw must follow every change directly, or two
  // changes would reach GL together and a missed one could hide behind the other.
  for (const Step &step : steps) {
    step.change();
    DrawFull(kDiffuse);
    const float expected[3] = {step.expected(0), step.expected(1), step.expected(2)};
    ExpectCentre(expected, step.what);
  }
}

TEST_F(Dx9GlStageTest, AlphaBlendAndAlphaTest) {
  // Routes the vertex alpha through the stage, so the 0x80 of the drawn colour is what both the
  // blend and the alpha test see.
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
  // The source alpha is 128 / 255 = 0.502, so blending red over blue leaves 0.502 red and 1 -
  // 0.502 = 0.498 blue. Against reference 0x7F the same alpha passes GREATER and the result is
  // unchanged.
  struct Case {
    bool blend, test;
    uint32_t ref;
    float expected[3];
  } cases[] = {
      {false, false, 0, {1.0f, 0.0f, 0.0f}},
      {true, false, 0, {0.502f, 0.0f, 0.498f}},
      {true, true, 0x7F, {0.502f, 0.0f, 0.498f}},
      {true, true, 0x90, {0.0f, 0.0f, 1.0f}},  // alpha 0x80 fails GREATER 0x90
  };
  for (const Case &c : cases) {
    // Blue is the blend's destination and also the sign of a rejected pixel, so every case has to
    // start from a fresh clear.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, c.blend);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, c.test);
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    device->SetRenderState(D3DRS_ALPHAREF, c.ref);
    DrawFull(0x80FF0000);
    ExpectCentre(c.expected, c.test ? "alpha test" : "blend");
  }
}

TEST_F(Dx9GlStageTest, DepthTestAndDepthWrite) {
  // A red quad at depth 0.3 is drawn first, then a green one at 0.6 under zfunc. With depth
  // written, 0.6 <= 0.3 fails and 0.6 > 0.3 passes; without it, 0.6 meets the cleared 1.0.
  struct Case {
    uint32_t zwrite, zfunc;
    bool secondVisible;
  } cases[] = {
      {1, D3DCMP_LESSEQUAL, false},
      {0, D3DCMP_LESSEQUAL, true},  // the first quad left no depth behind
      {1, D3DCMP_ALWAYS, true},
      {1, D3DCMP_GREATER, true},
  };
  auto quad = [&](float z, uint32_t color) {
    Draw<ColorVertex>(D3DFVF_XYZ | D3DFVF_DIFFUSE,
                      {{-1, 1, z, color}, {1, 1, z, color}, {1, -1, z, color}, {-1, -1, z, color}},
                      D3DPT_TRIANGLEFAN);
  };
  for (const Case &c : cases) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device->SetRenderState(D3DRS_ZWRITEENABLE, c.zwrite);
    // The first quad keeps LESSEQUAL in every case. Under the case's own GREATER it would be
    // refused, as 0.3 is not above the cleared 1.0, and there would be no red quad to compare
    // with.
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    quad(0.3f, 0xFFFF0000);
    device->SetRenderState(D3DRS_ZFUNC, c.zfunc);
    quad(0.6f, 0xFF00FF00);
    EXPECT_EQ(Rgb(kSize / 2, kSize / 2), c.secondVisible ? 0x00FF00u : 0xFF0000u)
        << "zwrite " << c.zwrite << " zfunc " << c.zfunc;
  }
  // A clear reaches depth even while depth writes are off.
  device->SetRenderState(D3DRS_ZWRITEENABLE, 0);
  device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
  // GL's own clear obeys the depth write mask. The last case left 0.6 in the buffer, so if this
  // clear were masked, the white quad at 0.6 would pass LESSEQUAL; with 0.1 in place it fails.
  device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 0.1f, 0);
  quad(0.6f, 0xFFFFFFFF);
  EXPECT_NE(Rgb(kSize / 2, kSize / 2), 0xFFFFFFu);
}

TEST_F(Dx9GlStageTest, CameraSpacePositionFeedsTheTextureMatrix) {
  Dx9Texture *tex = MakeQuadrantTexture(D3DFMT_X8R8G8B8);
  device->SetTexture(0, tex);
  // u = x / 2 + 1/2, v = -y / 2 + 1/2 from the camera-space position.
  D3DMATRIX m{};
  // Rows are multiplied from the left by (x, y, z, 1), so the offsets sit in row 3. The corner
  // (-1, 1) gives u = 0, v = 0 and (1, -1) gives u = 1, v = 1, which keeps the picture upright.
  m.m[0][0] = 0.5f;
  m.m[1][1] = -0.5f;
  m.m[3][0] = 0.5f;
  m.m[3][1] = 0.5f;
  m.m[3][3] = 1.0f;
  device->SetTransform(D3DTS_TEXTURE0, &m);
  // The vertices carry a position and no texture coordinates, so the quadrants can come out right
  // only if the coordinates are generated.
  device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEPOSITION);
  device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  struct PositionVertex {
    float x, y, z;
  };
  Draw<PositionVertex>(D3DFVF_XYZ, {{-1, 1, 0.5f}, {1, 1, 0.5f}, {1, -1, 0.5f}, {-1, -1, 0.5f}},
                       D3DPT_TRIANGLEFAN);
  ExpectQuadrants(0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFFFFu);
  device->SetTexture(0, nullptr);
  tex->Release();
}

TEST_F(Dx9GlStageTest, IndexedDrawHonoursTheBaseVertex) {
  // nx and ny turn pixel edges into clip coordinates: 0 maps to -1 across but to +1 down, since
  // pixel rows count downwards and clip y points up.
  auto nx = [](float x) { return x * 2.0f / kSize - 1.0f; };
  auto ny = [](float y) { return 1.0f - y * 2.0f / kSize; };
  // Vertices 0-3: a green square at the top left; 4-7: a red one at the bottom right.
  const ColorVertex vertices[8] = {
      {nx(0), ny(0), 0.5f, 0xFF00FF00},   {nx(8), ny(0), 0.5f, 0xFF00FF00},
      {nx(8), ny(8), 0.5f, 0xFF00FF00},   {nx(0), ny(8), 0.5f, 0xFF00FF00},
      {nx(40), ny(40), 0.5f, 0xFFFF0000}, {nx(48), ny(40), 0.5f, 0xFFFF0000},
      {nx(48), ny(48), 0.5f, 0xFFFF0000}, {nx(40), ny(48), 0.5f, 0xFFFF0000},
  };
  const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
  Dx9VertexBuffer *vb = nullptr;
  Dx9IndexBuffer *ib = nullptr;
  ASSERT_EQ(device->CreateVertexBuffer(sizeof(vertices), 0, 0, D3DPOOL_MANAGED, &vb), D3D_OK);
  ASSERT_EQ(device->CreateIndexBuffer(sizeof(indices), 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib), D3D_OK);
  void *p;
  vb->Lock(0, 0, &p, 0);
  std::memcpy(p, vertices, sizeof(vertices));
  ib->Lock(0, 0, &p, 0);
  std::memcpy(p, indices, sizeof(indices));
  device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
  device->SetStreamSource(0, vb, 0, sizeof(ColorVertex));
  device->SetIndices(ib);
  // Base vertex 4 is added to every index, so 0, 1, 2, 0, 2, 3 reads vertices 4 to 7. The vertex
  // range that follows (0, 4) is counted before that offset.
  ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 4, 0, 4, 0, 2), D3D_OK);
  EXPECT_EQ(Rgb(44, 44), 0xFF0000u);
  // With the base ignored, the green square would be drawn here and the red one would be missing
  // at (44, 44).
  EXPECT_EQ(Rgb(4, 4), 0u);
  device->SetIndices(nullptr);
  ib->Release();
  vb->Release();
}

TEST_F(Dx9GlStageTest, ResourcesMadeOnAWorkerDrawOnTheWindowThread) {
  // The model loader makes buffers and textures on its own thread: that
  // must touch memory only, GL objects come at the first draw.
  Dx9Texture *tex = nullptr;
  Dx9VertexBuffer *vb = nullptr;
  // A GL context is current on one thread at a time and this worker has none. A failed ASSERT in
  // the lambda leaves only the lambda, so the pointers are checked again after the join.
  std::thread worker([&] {
    ASSERT_EQ(device->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex), D3D_OK);
    D3DLOCKED_RECT lr;
    ASSERT_EQ(tex->LockRect(0, &lr, nullptr, 0), D3D_OK);
    const uint32_t cyan = 0xFF00FFFF;
    std::memcpy(lr.pBits, &cyan, 4);
    tex->UnlockRect(0);
    const TexVertex quad[4] = {{-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0}, {1, -1, 0.5f, 1, 1}, {-1, -1, 0.5f, 0, 1}};
    ASSERT_EQ(device->CreateVertexBuffer(sizeof(quad), 0, D3DFVF_XYZ | D3DFVF_TEX1, D3DPOOL_MANAGED, &vb), D3D_OK);
    void *p;
    vb->Lock(0, 0, &p, 0);
    std::memcpy(p, quad, sizeof(quad));
    vb->Unlock();
  });
  // The join must come before tex and vb are read: it ends the worker's writes to them and makes
  // those writes visible to this thread.
  worker.join();
  ASSERT_NE(tex, nullptr);
  ASSERT_NE(vb, nullptr);
  device->SetTexture(0, tex);
  device->SetFVF(D3DFVF_XYZ | D3DFVF_TEX1);
  device->SetStreamSource(0, vb, 0, sizeof(TexVertex));
  ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2), D3D_OK);
  EXPECT_EQ(Rgb(kSize / 2, kSize / 2), 0x00FFFFu);
  device->SetStreamSource(0, nullptr, 0, 0);
  device->SetTexture(0, nullptr);
  vb->Release();
  tex->Release();  // its GL name goes at the next draw, clear or present
  EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0), D3D_OK);
}

TEST_F(Dx9GlStageTest, UnchangedStagesStillSeeNewTexels) {
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device->SetFVF(D3DFVF_XYZ | D3DFVF_TEX1);
  const TexVertex quad[4] = {{-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0}, {1, -1, 0.5f, 1, 1}, {-1, -1, 0.5f, 0, 1}};
  // Each round: a fresh one-texel texture (often where the last one was
  // freed), the same stage states, a new colour; then new texels in place.
  const uint32_t colours[3] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
  // The stage states stay the same in all rounds, so a back end that compared only those, or only
  // the texture's address, would go on drawing the old colour.
  for (uint32_t colour : colours) {
    Dx9Texture *tex = nullptr;
    ASSERT_EQ(device->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex), D3D_OK);
    D3DLOCKED_RECT lr;
    tex->LockRect(0, &lr, nullptr, 0);
    std::memcpy(lr.pBits, &colour, 4);
    tex->UnlockRect(0);
    device->SetTexture(0, tex);
    Draw<TexVertex>(D3DFVF_XYZ | D3DFVF_TEX1, {quad[0], quad[1], quad[2], quad[3]}, D3DPT_TRIANGLEFAN);
    EXPECT_EQ(Rgb(kSize / 2, kSize / 2), colour & 0xFFFFFF);
    const uint32_t white = 0xFFFFFFFF;
    // Neither SetTexture nor any state call follows this lock. The lock and unlock alone must
    // cause the new texel to be sent before the next draw.
    tex->LockRect(0, &lr, nullptr, 0);
    std::memcpy(lr.pBits, &white, 4);
    tex->UnlockRect(0);
    Draw<TexVertex>(D3DFVF_XYZ | D3DFVF_TEX1, {quad[0], quad[1], quad[2], quad[3]}, D3DPT_TRIANGLEFAN);
    EXPECT_EQ(Rgb(kSize / 2, kSize / 2), 0xFFFFFFu);
    device->SetTexture(0, nullptr);
    tex->Release();
  }
}

// A GL texture holds one sampling for every unit it is bound to: a unit
// that draws it again, its own states unchanged, must still get its own
// address mode after another unit sampled the texture otherwise.
TEST_F(Dx9GlStageTest, TextureSharedByTwoUnitsKeepsEachUnitsSampling) {
  Dx9Texture *tex = nullptr;
  ASSERT_EQ(device->CreateTexture(2, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex), D3D_OK);
  D3DLOCKED_RECT lr;
  tex->LockRect(0, &lr, nullptr, 0);
  // Two texels side by side: red covers u from 0 to 0.5, green from 0.5 to 1. Wrapping takes 1.25
  // to 0.25, in red, and clamping holds it at the right edge, in green.
  const uint32_t texels[2] = {0xFFFF0000, 0xFF00FF00};
  std::memcpy(lr.pBits, texels, sizeof texels);
  tex->UnlockRect(0);
  // u runs 1 to 1.5: the centre (1.25) wraps to red and clamps to green.
  const TexVertex quad[4] = {{-1, 1, 0.5f, 1, 0}, {1, 1, 0.5f, 1.5f, 0}, {1, -1, 0.5f, 1.5f, 1}, {-1, -1, 0.5f, 1, 1}};
  for (uint32_t unit = 0; unit < 2; ++unit) {
    device->SetTexture(unit, tex);
    // Point filtering without mip levels makes the centre read a single texel, so the colours can
    // be compared exactly.
    device->SetSamplerState(unit, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    device->SetSamplerState(unit, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    device->SetSamplerState(unit, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
    device->SetSamplerState(unit, D3DSAMP_ADDRESSU, unit == 0 ? D3DTADDRESS_CLAMP : D3DTADDRESS_WRAP);
    device->SetTextureStageState(unit, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    // Both units read coordinate set 0, the only one in TexVertex. Direct3D's default for stage 1
    // is set 1.
    device->SetTextureStageState(unit, D3DTSS_TEXCOORDINDEX, 0);
  }
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  // Draw 0 shows unit 0 clamped, draw 1 shows unit 1 wrapped, as its SELECTARG1 ignores unit 0's
  // result. Draw 2 is unit 0 again: none of its states changed, yet the GL texture was last used
  // with wrapping, so clamping has to be applied anew to get green.
  const uint32_t secondUnit[] = {D3DTOP_DISABLE, D3DTOP_SELECTARG1, D3DTOP_DISABLE};
  const uint32_t expected[] = {0x00FF00, 0xFF0000, 0x00FF00};
  for (size_t i = 0; i < 3; ++i) {
    // Unit 1's operation is the only thing that differs between the draws; touching unit 0 here
    // would make its sampling be sent again anyway and defeat the test.
    device->SetTextureStageState(1, D3DTSS_COLOROP, secondUnit[i]);
    Draw<TexVertex>(D3DFVF_XYZ | D3DFVF_TEX1, {quad[0], quad[1], quad[2], quad[3]}, D3DPT_TRIANGLEFAN);
    EXPECT_EQ(Rgb(kSize / 2, kSize / 2), expected[i]) << "draw " << i;
  }
  device->SetTexture(0, nullptr);
  device->SetTexture(1, nullptr);
  tex->Release();
}

}  // namespace
