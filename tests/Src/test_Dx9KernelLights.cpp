/*
 * Checks the kernel's light table against the lights the device really holds. The tests create
 * lights by index, change them with the D3dLight setters, and compare gDx9.lights with DeviceLight
 * or with the calls noted in record. The later tests cover refused indices, sending the lights
 * again with D3dRestoreLights and the lighting sum done on the CPU. A device must exist
 * throughout, since the setters pass their changes straight on to it.
 */
#include <gtest/gtest.h>

#include "Src/Dx9KernelFixture.h"
#include "Src/Dx9KernelLights.h"

namespace {

class Dx9LightsTest : public Dx9KernelTest {
protected:
  void SetUp() override {
    Dx9KernelTest::SetUp();
    CreateFullScreen();
  }
  // If the device has no such light the test is marked as failed, and the caller goes on with a
  // zeroed structure.
  D3DLIGHT9 DeviceLight(int index) {
    D3DLIGHT9 l{};
    EXPECT_EQ(gDx9.device->GetLight(static_cast<uint32_t>(index), &l), D3D_OK);
    return l;
  }
};

TEST_F(Dx9LightsTest, TableFillsAndReusesTheLowestFreeIndex) {
  for (int i = 0; i < 50; ++i)
    ASSERT_EQ(D3dLightCreate(), i);
  EXPECT_EQ(D3dLightCreate(), -1);
  EXPECT_EQ(D3dLightFree(7), D3D_OK);
  // Starts at 1 so that the 0 checked below must have been written by the device.
  int enabled = 1;
  gDx9.device->GetLightEnable(7, &enabled);
  EXPECT_EQ(enabled, 0);
  // Looking for a free index does not claim it: the creation that follows still gets 7.
  EXPECT_EQ(D3dLightFindFree(), 7);
  EXPECT_EQ(D3dLightCreate(), 7);
  gDx9.device->GetLightEnable(7, &enabled);
  EXPECT_EQ(enabled, 1);
}

TEST_F(Dx9LightsTest, RangeAndModeGiveTheQuadraticTerm) {
  int i = D3dLightCreate();
  EXPECT_FLOAT_EQ(gDx9.lights[i].attenuation2, 10.0f);
  EXPECT_FLOAT_EQ(DeviceLight(i).Attenuation2, 10.0f);
  D3dLightSetRange(i, 100.0f);
  // The term falls with the square of the range: 10 / (100 * 100) = 0.001. Mode 0 then drops it
  // and leaves the constant term at 1, so the light no longer fades with distance.
  EXPECT_FLOAT_EQ(gDx9.lights[i].attenuation2, 0.001f);
  EXPECT_FLOAT_EQ(DeviceLight(i).Attenuation2, 0.001f);
  EXPECT_FLOAT_EQ(DeviceLight(i).Range, 100.0f);
  D3dLightSetAttenuationMode(i, 0);
  EXPECT_FLOAT_EQ(DeviceLight(i).Attenuation2, 0.0f);
  EXPECT_FLOAT_EQ(DeviceLight(i).Attenuation0, 1.0f);
}

TEST_F(Dx9LightsTest, SettersReachTheDeviceSlot) {
  int i = D3dLightCreate();
  D3dLightSetType(i, 2);
  D3dLightSetCone(i, 0.4f);
  D3dLightSetDiffuse(i, 0.5f, 0.25f, 1.0f);
  VECTOR3 pos(1, 2, 3);
  D3dLightSetPositionV(i, &pos);
  D3DLIGHT9 l = DeviceLight(i);
  EXPECT_EQ(l.Type, static_cast<uint32_t>(D3DLIGHT_SPOT));
  // The cone value is not sent as it is: 0.4 in the setter arrives as a Phi of 0.6.
  EXPECT_FLOAT_EQ(l.Phi, 0.6f);
  EXPECT_FLOAT_EQ(l.Diffuse.g, 0.25f);
  EXPECT_FLOAT_EQ(l.Diffuse.a, 0.0f);  // colour setters write alpha 0
  EXPECT_FLOAT_EQ(l.Position.z, 3.0f);
  // A type the device does not know is kept in the table and sent as a point light.
  D3dLightSetType(i, 0);
  EXPECT_EQ(gDx9.lights[i].type, 0);
  EXPECT_EQ(DeviceLight(i).Type, static_cast<uint32_t>(D3DLIGHT_POINT));
}

TEST_F(Dx9LightsTest, IndicesOutsideTheTableAreRefused) {
  record->Forget();
  // Takes the values just outside 0 to 49 and one far beyond. The setters ignore such an index
  // silently, while enabling and freeing return an error code.
  for (int index : {-1, 50, 1000000}) {
    D3dLightSetRange(index, 5.0f);
    D3dLightSetDiffuse(index, 1, 1, 1);
    D3dLightSetCone(index, 0.5f);
    EXPECT_EQ(D3dLightEnable(index, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(D3dLightFree(index), D3DERR_INVALIDCALL);
    EXPECT_EQ(D3dLightCheckIndex(index, "test"), -1);
  }
  EXPECT_EQ(record->Count(DX9CALL_SETLIGHT), 0);
  EXPECT_EQ(record->Count(DX9CALL_LIGHTENABLE), 0);
}

TEST_F(Dx9LightsTest, RestoreResendsOnlyEnabledLights) {
  int a = D3dLightCreate(), b = D3dLightCreate(), c = D3dLightCreate();
  D3dLightEnable(b, 0);
  // Creating and disabling the lights has already made device calls, which must not be counted as
  // part of the restore.
  record->Forget();
  D3dRestoreLights();
  EXPECT_EQ(record->Count(DX9CALL_LIGHTENABLE, static_cast<uint32_t>(a), 1), 1);
  EXPECT_EQ(record->Count(DX9CALL_LIGHTENABLE, static_cast<uint32_t>(c), 1), 1);
  EXPECT_EQ(record->Count(DX9CALL_LIGHTENABLE, static_cast<uint32_t>(b)), 0);
  EXPECT_EQ(record->Count(DX9CALL_SETLIGHT, static_cast<uint32_t>(b)), 0);
}

TEST_F(Dx9LightsTest, ShadeAddsDirectionalLightsFacingTheNormal) {
  gDx9.cache.ambientF[0] = 0.2f;
  gDx9.cache.ambientF[1] = 0.1f;
  gDx9.cache.ambientF[2] = 0.0f;
  VECTOR3 up(0, 1, 0), position(0, 0, 0);
  float out[3];
  int point = D3dLightCreate();  // a point light never shades
  (void)point;
  D3dLightsShade(out, &position, &up);
  EXPECT_FLOAT_EQ(out[0], 0.2f);
  EXPECT_FLOAT_EQ(out[2], 0.0f);

  int sun = D3dLightCreate();
  D3dLightSetType(sun, 3);
  D3dLightSetDirection(sun, 0, 1, 0);  // along the normal: adds nothing
  D3dLightsShade(out, &position, &up);
  EXPECT_FLOAT_EQ(out[1], 0.1f);
  // The light now shines against the normal with a factor of 0.5. Ambient plus diffuse times 0.5
  // gives 0.2 + 0.5 = 0.7, 0.1 + 0.25 = 0.35 and 0 + 0.1 = 0.1.
  D3dLightSetDirection(sun, 0, -0.5f, 0);
  D3dLightSetDiffuse(sun, 1.0f, 0.5f, 0.2f);
  D3dLightsShade(out, &position, &up);
  EXPECT_FLOAT_EQ(out[0], 0.7f);
  EXPECT_FLOAT_EQ(out[1], 0.35f);
  EXPECT_FLOAT_EQ(out[2], 0.1f);
  // The direction is not normalised, so its length scales the light: blue becomes 0.2 * 4 = 0.8,
  // while red would pass 1 and is cut off.
  D3dLightSetDirection(sun, 0, -4.0f, 0);  // channels are capped at 1
  D3dLightsShade(out, &position, &up);
  EXPECT_FLOAT_EQ(out[0], 1.0f);
  EXPECT_FLOAT_EQ(out[2], 0.8f);
}

}  // namespace
