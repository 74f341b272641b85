/*
 * Checks how state set through the drawing layer is filtered, recorded and forwarded, on a 640 x
 * 480 screen whose device keeps a record of its calls. Most tests compare two sides: the words
 * held in gDx9 and the number of calls that reached the device. The fixture resets the cache and
 * then the record after making the screen, so counts begin at zero. Later tests cover viewport
 * fallbacks, clearing without stencil, refused scene calls and the matrix products derived from
 * the transforms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Graphics/I3dScene.h"
#include "Graphics/I3dState.h"
#include "Src/Dx9KernelFixture.h"
#include "Src/Dx9KernelSetters.h"
#include "Src/Dx9KernelView.h"
#include "Src/I3dViewport.h"
#include "Src/MathMat4View.h"

namespace {

class I3dStateTest : public Dx9KernelTest {
protected:
  void SetUp() override {
    Dx9KernelTest::SetUp();
    CreateFullScreen(640, 480);
    // The cache is emptied and the record cleared once the screen exists, so no word left from
    // setup holds back a test's first set and no setup call is counted.
    D3dResetStateCache();
    record->Forget();
  }
  int Sent(uint32_t state) { return record->Count(DX9CALL_SETRENDERSTATE, state); }
};

TEST_F(I3dStateTest, CachedStatesAreSentOncePerChangeAndAgainAfterAReset) {
  struct Case {
    void (*set)(uint32_t);
    uint32_t state;
  } cases[] = {
      {I3dSetZEnable, D3DRS_ZENABLE}, {I3dSetZWriteEnable, D3DRS_ZWRITEENABLE},
      {I3dSetZFunc, D3DRS_ZFUNC}, {I3dSetDepthBias, D3DRS_DEPTHBIAS},
      {I3dSetStencilEnable, D3DRS_STENCILENABLE}, {I3dSetStencilFunc, D3DRS_STENCILFUNC},
      {I3dSetStencilFail, D3DRS_STENCILFAIL}, {I3dSetStencilZFail, D3DRS_STENCILZFAIL},
      {I3dSetStencilPass, D3DRS_STENCILPASS}, {I3dSetStencilRef, D3DRS_STENCILREF},
      {I3dSetStencilMask, D3DRS_STENCILMASK}, {I3dSetStencilWriteMask, D3DRS_STENCILWRITEMASK},
      {I3dSetAlphaTestEnable, D3DRS_ALPHATESTENABLE}, {I3dSetAlphaRef, D3DRS_ALPHAREF},
      {I3dSetAlphaFunc, D3DRS_ALPHAFUNC}, {I3dSetFogEnable, D3DRS_FOGENABLE},
      {I3dSetFogColorArgb, D3DRS_FOGCOLOR}, {I3dSetAlphaBlendEnable, D3DRS_ALPHABLENDENABLE},
      {I3dSetSrcBlend, D3DRS_SRCBLEND}, {I3dSetDestBlend, D3DRS_DESTBLEND},
      {I3dSetLighting, D3DRS_LIGHTING}, {I3dSetSpecularEnable, D3DRS_SPECULARENABLE},
      {I3dSetFillMode, D3DRS_FILLMODE}, {I3dSetCullMode, D3DRS_CULLMODE},
      {I3dSetClipping, D3DRS_CLIPPING},
      {I3dSetAmbientMaterialSource, D3DRS_AMBIENTMATERIALSOURCE},
      {I3dSetDiffuseMaterialSource, D3DRS_DIFFUSEMATERIALSOURCE},
      {I3dSetSpecularMaterialSource, D3DRS_SPECULARMATERIALSOURCE},
      {I3dSetEmissiveMaterialSource, D3DRS_EMISSIVEMATERIALSOURCE},
      {I3dSetNormalizeNormals, D3DRS_NORMALIZENORMALS}, {I3dSetTextureFactor, D3DRS_TEXTUREFACTOR},
  };
  for (const Case &c : cases) {
    c.set(1);
    // The cache must hold back this repeat: two equal sets, one call.
    c.set(1);
    EXPECT_EQ(Sent(c.state), 1) << c.state;
    EXPECT_EQ(DeviceRenderState(c.state), 1u) << c.state;
    c.set(0);  // every word starts unknown, including texture factor, stencil and clipping
    EXPECT_EQ(Sent(c.state), 2) << c.state;
  }
  // The device still holds 0 for these states, but the cache has forgotten it, so setting 0 again
  // has to send a third call.
  D3dResetStateCache();
  for (const Case &c : cases) {
    c.set(0);
    EXPECT_EQ(Sent(c.state), 3) << c.state;
  }
}

TEST_F(I3dStateTest, KernelAndDrawingLayerShareTheCache) {
  // The kernel setter sends the word and the drawing layer's setter finds it cached. With separate
  // caches the counts below would be 2.
  D3dSetCullMode(D3DCULL_NONE);
  I3dSetCullMode(D3DCULL_NONE);
  D3dSetAmbient(1, 1, 1);
  I3dSetAmbient(1, 1, 1);
  EXPECT_EQ(Sent(D3DRS_CULLMODE), 1);
  EXPECT_EQ(Sent(D3DRS_AMBIENT), 1);
}

TEST_F(I3dStateTest, FogTableModeTurnsVertexFogOffFirst) {
  I3dSetFogTableMode(D3DFOG_LINEAR);
  ASSERT_EQ(record->calls.size(), 2u);
  // The record is compared by position, because a count alone would not show that vertex fog goes
  // off before table fog comes on.
  EXPECT_EQ(record->calls[0].a, static_cast<uint32_t>(D3DRS_FOGVERTEXMODE));
  EXPECT_EQ(record->calls[0].b, static_cast<uint32_t>(D3DFOG_NONE));
  EXPECT_EQ(record->calls[1].a, static_cast<uint32_t>(D3DRS_FOGTABLEMODE));
  EXPECT_EQ(record->calls[1].b, static_cast<uint32_t>(D3DFOG_LINEAR));
  I3dSetFogTableMode(D3DFOG_LINEAR);
  EXPECT_EQ(record->calls.size(), 2u);
}

TEST_F(I3dStateTest, FogColourComparesTheConvertedWord) {
  I3dSetFogColor(1.0f, 0.5f, 0.0f);
  // 0.5 x 255 = 127.5 is cut to 127, which is 0x7F, and alpha becomes 0xFF. The ARGB setter is
  // then given the same packed word and sends nothing.
  EXPECT_EQ(DeviceRenderState(D3DRS_FOGCOLOR), 0xFFFF7F00u);
  I3dSetFogColorArgb(0xFFFF7F00);
  EXPECT_EQ(Sent(D3DRS_FOGCOLOR), 1);
  // The floats are kept as given; one rebuilt from the packed byte would be 127 / 255, about
  // 0.498.
  EXPECT_FLOAT_EQ(gDx9.cache.fogColorF[1], 0.5f);
}

TEST_F(I3dStateTest, FogDistancesCompareAsFloats) {
  I3dSetFogStart(0.0f);  // equal to the reset value: does not reach the device
  EXPECT_EQ(Sent(D3DRS_FOGSTART), 0);
  I3dSetFogStart(10.0f);
  I3dSetFogStart(10.0f);
  EXPECT_EQ(Sent(D3DRS_FOGSTART), 1);
  // The device receives the float's bits, not a converted integer: 10.0 is 1.25 x 2^3, or
  // 0x41200000.
  EXPECT_EQ(DeviceRenderState(D3DRS_FOGSTART), 0x41200000u);
  float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN is unequal to itself, so a float comparison sees a change on both sets. Comparing bits
  // would have stopped the second.
  I3dSetFogEnd(nan);
  I3dSetFogEnd(nan);
  EXPECT_EQ(Sent(D3DRS_FOGEND), 2);
  I3dSetFogDensity(0.5f);
  I3dSetFogDensity(0.5f);
  // Density, unlike start and end, is sent even when the value is the same.
  EXPECT_EQ(Sent(D3DRS_FOGDENSITY), 2);
}

TEST_F(I3dStateTest, StageWrappersAlwaysSendAndRecord) {
  I3dSetColorOp(1, D3DTOP_MODULATE);
  I3dSetColorOp(1, D3DTOP_MODULATE);
  I3dSetMinFilter(3, D3DTEXF_LINEAR);
  I3dSetBorderColor(2, 0x123);
  I3dSetColorOp(8, D3DTOP_ADD);   // no stage 8
  I3dSetMinFilter(-1, D3DTEXF_LINEAR);
  EXPECT_EQ(record->Count(DX9CALL_SETTEXTURESTAGESTATE, 1, D3DTSS_COLOROP), 2);
  EXPECT_EQ(record->Count(DX9CALL_SETSAMPLERSTATE, 3, D3DSAMP_MINFILTER), 1);
  // The totals show that stages 8 and -1 never reached the device: two colour operations, then one
  // filter and one border colour.
  EXPECT_EQ(record->Count(DX9CALL_SETTEXTURESTAGESTATE), 2);
  EXPECT_EQ(record->Count(DX9CALL_SETSAMPLERSTATE), 2);
  EXPECT_EQ(gDx9.cache.stage[1].colorOp, static_cast<uint32_t>(D3DTOP_MODULATE));
  EXPECT_EQ(gDx9.cache.stage[2].borderColor, 0x123u);
  D3dResetStateCache();
  EXPECT_EQ(gDx9.cache.stage[1].colorOp, I3D_UNSET);
  EXPECT_EQ(gDx9.cache.stage[2].borderColor, I3D_BORDER_UNSET);
}

TEST_F(I3dStateTest, MaterialPartsKeepTheRest) {
  const float diffuse[4] = {0.1f, 0.2f, 0.3f, 0.4f};
  const float ambient[3] = {0.5f, 0.6f, 0.7f};
  I3dSetMaterialDiffuse(diffuse);
  // Ambient is given as three floats, so its alpha must survive from the material already kept.
  float alpha = gDx9.cache.material.Ambient.a;
  I3dSetMaterialAmbient(ambient);
  I3dSetMaterialPower(3.0f);
  // Direct3D has no call for a single part, so each setter sends the whole material.
  EXPECT_EQ(record->Count(DX9CALL_SETMATERIAL), 3);
  D3DMATERIAL9 m;
  gDx9.device->GetMaterial(&m);
  EXPECT_FLOAT_EQ(m.Diffuse.a, 0.4f);
  EXPECT_FLOAT_EQ(m.Ambient.b, 0.7f);
  EXPECT_FLOAT_EQ(m.Ambient.a, alpha);
  EXPECT_FLOAT_EQ(m.Power, 3.0f);
}

TEST_F(I3dStateTest, ViewportFallsBackToTheWholeTarget) {
  // A rectangle reaching outside the target is replaced by the whole target, not clipped: x = -5
  // gives 0, 0, 640, 480. A zero height is kept as given, and no aspect is worked out from it.
  struct Case {
    int x, y, w, h;
    int ex, ey, ew, eh;
    float aspect;
  } cases[] = {
      {0, 0, 800, 600, 0, 0, 640, 480, 640.0f / 480.0f},
      {100, 100, 200, 200, 100, 100, 200, 200, 1.0f},
      {-5, 0, 10, 10, 0, 0, 640, 480, 640.0f / 480.0f},
      {10, 20, 300, 0, 10, 20, 300, 0, 640.0f / 480.0f},  // empty: aspect kept
  };
  for (const Case &c : cases) {
    // Restores the 640 / 480 aspect before each row, so a kept aspect has a known value.
    I3dSetViewport(0, 0, 640, 480, 0.0f, 1.0f);
    I3dSetViewport(c.x, c.y, c.w, c.h, 0.0f, 1.0f);
    int x, y, w, h;
    float zn, zf;
    I3dGetViewport(&x, &y, &w, &h, &zn, &zf);
    EXPECT_EQ(x, c.ex);
    EXPECT_EQ(y, c.ey);
    EXPECT_EQ(w, c.ew);
    EXPECT_EQ(h, c.eh);
    EXPECT_FLOAT_EQ(I3dGetAspect(), c.aspect);
    D3DVIEWPORT9 vp;
    gDx9.device->GetViewport(&vp);
    EXPECT_EQ(vp.Width, static_cast<uint32_t>(c.ew));
  }
}

TEST_F(I3dStateTest, ClearDropsStencilWithoutStencilBitsAndUsesTheKeptValues) {
  I3dSetClearColor(0.0f, 1.0f, 0.0f);
  I3dSetClearDepth(1.0f);
  gDx9.device->Release();
  // D24X8 has no stencil bits, and Direct3D fails a Clear that asks for stencil on such a surface,
  // so the flag must be dropped.
  Dx9Hooks().depthFormats = {D3DFMT_D24X8};
  CreateFullScreen(640, 480);
  EXPECT_EQ(I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL), D3D_OK);
  EXPECT_EQ(record->Count(DX9CALL_CLEAR, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF00FF00), 1);
}

TEST_F(I3dStateTest, SceneCallsRefuseEmptyScreensAndLostDevices) {
  EXPECT_EQ(I3dBeginScene(), 0);
  EXPECT_EQ(I3dEndScene(), 0);
  EXPECT_EQ(I3dPresent(), 0);
  EXPECT_EQ(record->Count(DX9CALL_PRESENT), 1);
  Dx9Hooks().cooperativeAnswers = {D3DERR_DEVICELOST};
  EXPECT_EQ(I3dPresent(), -1);
  EXPECT_EQ(record->Count(DX9CALL_PRESENT), 1);
  gDx9.windowed = 1;
  gDx9.screenHeight = 0;
  // With no height, presenting reports 0 without a call, while beginning a scene reports -1.
  EXPECT_EQ(I3dPresent(), 0);
  EXPECT_EQ(I3dBeginScene(), -1);
  EXPECT_EQ(record->Count(DX9CALL_PRESENT), 1);
  EXPECT_EQ(record->Count(DX9CALL_BEGINSCENE), 1);
}

TEST_F(I3dStateTest, TransformsKeepTheViewStateCurrent) {
  MATRIX4 world, view, projection;
  Mat4Identity(&world);
  world.m[3][0] = 1.0f;
  world.m[3][1] = 2.0f;
  world.m[3][2] = 3.0f;
  Mat4Identity(&view);
  view.m[3][2] = 10.0f;
  I3dPerspectiveMatrix(&projection, 1.570796f, 1.0f, 1.0f, 100.0f);
  // The order is projection, view, world, so each product must follow whichever of its factors was
  // set last. World z 3 plus view z 10 gives the 13 below.
  I3dSetProjectionTransform(&projection, 7);
  I3dSetViewTransform(&view);
  I3dSetWorldTransform(&world);
  EXPECT_FLOAT_EQ(gDx9.worldInverse.m[3][1], -2.0f);
  EXPECT_FLOAT_EQ(gDx9.worldView.m[3][2], 13.0f);
  EXPECT_FLOAT_EQ(gDx9.viewProjection.m[3][3], 10.0f);  // w of the view's origin
  EXPECT_EQ(gDx9.projectionWord, 7u);
  D3DMATRIX sent;
  gDx9.device->GetTransform(D3DTS_WORLD, &sent);
  EXPECT_FLOAT_EQ(sent.m[3][2], 3.0f);
  // The world origin seen 13 ahead is inside the view.
  VECTOR3 origin(0, 0, 0);
  EXPECT_EQ(D3dSphereVisible(&origin, 1.0f), 1);
}

}  // namespace
