/*
 * Checks which kernel setters filter repeated values and what finally reaches the device. Render
 * states go through gDx9.cache and are sent only on a change, whereas the material and the gamma
 * ramp are sent on each call. The tests count calls in record and read the values back from the
 * device. The counts hold only because the fixture resets the cache and empties the record after
 * creating the device.
 */
#include <gtest/gtest.h>

#include "Src/Dx9KernelFixture.h"
#include "Src/Dx9KernelSetters.h"

namespace {

class Dx9SettersTest : public Dx9KernelTest {
protected:
  void SetUp() override {
    Dx9KernelTest::SetUp();
    CreateFullScreen();
    // Device creation has already set states. With the cache reset, the first call of a setter
    // goes through even if its value equals the one from creation.
    D3dResetStateCache();
    record->Forget();
  }
};

TEST_F(Dx9SettersTest, CachedSettersReachTheDeviceOncePerChange) {
  struct Case {
    void (*set)(uint32_t);
    uint32_t state, value;
  } cases[] = {
      {D3dSetLighting, D3DRS_LIGHTING, 1},
      {D3dSetSpecularEnable, D3DRS_SPECULARENABLE, 0},
      {D3dSetFillMode, D3DRS_FILLMODE, D3DFILL_WIREFRAME},
      {D3dSetCullMode, D3DRS_CULLMODE, D3DCULL_NONE},
      {D3dSetClipping, D3DRS_CLIPPING, 1},
      {D3dSetAmbientMaterialSource, D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_COLOR1},
      {D3dSetDiffuseMaterialSource, D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL},
      {D3dSetSpecularMaterialSource, D3DRS_SPECULARMATERIALSOURCE, D3DMCS_MATERIAL},
      {D3dSetEmissiveMaterialSource, D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL},
      {D3dSetNormalizeNormalsCached, D3DRS_NORMALIZENORMALS, 1},
  };
  for (const Case &c : cases) {
    c.set(c.value);
    // The repeated value must be stopped by the cache, so the count stays at 1. Adding one below
    // only serves to get a different value.
    c.set(c.value);
    EXPECT_EQ(record->Count(DX9CALL_SETRENDERSTATE, c.state), 1) << c.state;
    EXPECT_EQ(DeviceRenderState(c.state), c.value);
    c.set(c.value + 1);
    EXPECT_EQ(record->Count(DX9CALL_SETRENDERSTATE, c.state), 2) << c.state;
  }
  D3dResetStateCache();
  // The loop left lighting at 1 + 1 = 2, so this repeats the current value. It reaches the device
  // as the third call only because the cache was reset.
  D3dSetLighting(2);
  EXPECT_EQ(record->Count(DX9CALL_SETRENDERSTATE, D3DRS_LIGHTING), 3);
}

TEST_F(Dx9SettersTest, AmbientComparesThePackedWord) {
  D3dSetAmbient(1.0f, 1.0f, 1.0f);
  EXPECT_EQ(gDx9.cache.ambient, 0xFFFFFFFFu);
  D3dSetAmbient(1.0f, 1.0f, 1.0f);
  EXPECT_EQ(record->Count(DX9CALL_SETRENDERSTATE, D3DRS_AMBIENT), 1);
  // 0.5 and 0.501 truncate to the same byte: no second call, floats kept.
  D3dSetAmbient(0.5f, 0.0f, 0.0f);
  D3dSetAmbient(0.501f, 0.0f, 0.0f);
  EXPECT_EQ(record->Count(DX9CALL_SETRENDERSTATE, D3DRS_AMBIENT), 2);
  // Both 0.5 * 255 = 127.5 and 0.501 * 255 = 127.755 are cut to 127, which is 0x7F in the red
  // byte.
  EXPECT_EQ(gDx9.cache.ambient, 0xFF7F0000u);
  EXPECT_FLOAT_EQ(gDx9.cache.ambientF[0], 0.501f);
}

TEST_F(Dx9SettersTest, MaterialGoesWholeOnEveryChange) {
  const float red[4] = {1, 0, 0, 0.5f};
  D3dSetMaterialDiffuse(red);
  // The same colour again is sent again: material setters do not compare, which is why three calls
  // are expected below.
  D3dSetMaterialDiffuse(red);
  D3dSetMaterialPower(7.0f);
  EXPECT_EQ(record->Count(DX9CALL_SETMATERIAL), 3);
  D3DMATERIAL9 m;
  gDx9.device->GetMaterial(&m);
  EXPECT_FLOAT_EQ(m.Diffuse.a, 0.5f);
  EXPECT_FLOAT_EQ(m.Power, 7.0f);
  EXPECT_FLOAT_EQ(m.Ambient.r, 0.0f);  // the kernel material starts at zero
}

TEST_F(Dx9SettersTest, GammaRampEntriesAreTruncatedWords) {
  struct Case {
    float value;
    // Entries are scaled by 65535 and cut, not rounded: 0.5 gives 32767.5 and so 32767.
    uint16_t word;
  } cases[] = {{1.0f, 65535}, {0.5f, 32767}, {0.0f, 0}};
  for (const Case &c : cases) {
    float values[256];
    for (float &v : values)
      v = c.value;
    D3dSetGammaRamp(values);
    EXPECT_EQ(record->gamma.red[0], c.word);
    EXPECT_EQ(record->gamma.blue[255], c.word);
  }
  EXPECT_EQ(record->Count(DX9CALL_SETGAMMARAMP, 0, D3DSGR_CALIBRATE), 3);
}

TEST_F(Dx9SettersTest, TextureTransformGoesToTheStagesMatrix) {
  MATRIX4 m;
  Mat4Identity(&m);
  m.m[2][0] = 0.25f;
  // Stage 2 has to land in the transform slot two after D3DTS_TEXTURE0, where it is read back.
  D3dSetTextureTransform(2, &m);
  D3DMATRIX got;
  gDx9.device->GetTransform(D3DTS_TEXTURE0 + 2, &got);
  EXPECT_FLOAT_EQ(got.m[2][0], 0.25f);
}

}  // namespace
