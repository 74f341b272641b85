/*
 * Sets device state by two routes. Render states go through D3dSetCachedState, which compares with
 * a word in gDx9.cache and skips the device call when nothing changes. Material, texture transform
 * and gamma ramp are sent on each call without a comparison. With no device, render states and
 * material are still recorded in gDx9, while a transform or ramp is dropped.
 */
#include "Src/Dx9KernelSetters.h"

#include <cstring>

// A value recorded while there is no device counts as set: repeating it sends nothing until the
// word changes.
void D3dSetCachedState(uint32_t *cached, uint32_t state, uint32_t value) {
  if (*cached == value)
    return;
  // The word is written first: it records the request even when the call fails.
  *cached = value;
  if (gDx9.device)
    gDx9.device->SetRenderState(state, value);
}

// Truncates, so 0.5 becomes 127 and (0.5, 1, 0) gives 0xFF7FFF00. The mask keeps a channel out of
// its neighbours but does not clamp: 1.1 gives 280, which wraps to 24.
uint32_t D3dColorToArgb(float r, float g, float b) {
  uint32_t ri = static_cast<uint32_t>(static_cast<int>(r * 255.0f)) & 0xFF;
  uint32_t gi = static_cast<uint32_t>(static_cast<int>(g * 255.0f)) & 0xFF;
  uint32_t bi = static_cast<uint32_t>(static_cast<int>(b * 255.0f)) & 0xFF;
  return 0xFF000000u | ri << 16 | gi << 8 | bi;
}

void D3dSetLighting(uint32_t flag) { D3dSetCachedState(&gDx9.cache.lighting, D3DRS_LIGHTING, flag); }

void D3dSetAmbient(float r, float g, float b) {
  I3DSTATECACHE &c = gDx9.cache;
  // The floats are stored even when the packed word is unchanged, because D3dLightsShade reads
  // them: 0.5 and 0.501 both pack to 127.
  c.ambientF[0] = r;
  c.ambientF[1] = g;
  c.ambientF[2] = b;
  D3dSetCachedState(&c.ambient, D3DRS_AMBIENT, D3dColorToArgb(r, g, b));
}

void D3dSetSpecularEnable(uint32_t flag) {
  D3dSetCachedState(&gDx9.cache.specularEnable, D3DRS_SPECULARENABLE, flag);
}
void D3dSetFillMode(uint32_t mode) { D3dSetCachedState(&gDx9.cache.fillMode, D3DRS_FILLMODE, mode); }
void D3dSetCullMode(uint32_t mode) { D3dSetCachedState(&gDx9.cache.cullMode, D3DRS_CULLMODE, mode); }
void D3dSetClipping(uint32_t flag) { D3dSetCachedState(&gDx9.cache.clipping, D3DRS_CLIPPING, flag); }
void D3dSetAmbientMaterialSource(uint32_t source) {
  D3dSetCachedState(&gDx9.cache.ambientMaterialSource, D3DRS_AMBIENTMATERIALSOURCE, source);
}
void D3dSetDiffuseMaterialSource(uint32_t source) {
  D3dSetCachedState(&gDx9.cache.diffuseMaterialSource, D3DRS_DIFFUSEMATERIALSOURCE, source);
}
void D3dSetSpecularMaterialSource(uint32_t source) {
  D3dSetCachedState(&gDx9.cache.specularMaterialSource, D3DRS_SPECULARMATERIALSOURCE, source);
}
void D3dSetEmissiveMaterialSource(uint32_t source) {
  D3dSetCachedState(&gDx9.cache.emissiveMaterialSource, D3DRS_EMISSIVEMATERIALSOURCE, source);
}
void D3dSetNormalizeNormalsCached(uint32_t flag) {
  D3dSetCachedState(&gDx9.cache.normalizeNormals, D3DRS_NORMALIZENORMALS, flag);
}

namespace {
void D3dSendKernelMaterial() {
  if (gDx9.device)
    gDx9.device->SetMaterial(&gDx9.material);
}

void D3dCopyColor(D3DCOLORVALUE *dst, const float *color) { *dst = {color[0], color[1], color[2], color[3]}; }
}  // namespace

void D3dSetMaterialDiffuse(const float *color) {
  D3dCopyColor(&gDx9.material.Diffuse, color);
  D3dSendKernelMaterial();
}
void D3dSetMaterialAmbient(const float *color) {
  D3dCopyColor(&gDx9.material.Ambient, color);
  D3dSendKernelMaterial();
}
void D3dSetMaterialSpecular(const float *color) {
  D3dCopyColor(&gDx9.material.Specular, color);
  D3dSendKernelMaterial();
}
void D3dSetMaterialEmissive(const float *color) {
  D3dCopyColor(&gDx9.material.Emissive, color);
  D3dSendKernelMaterial();
}
void D3dSetMaterialPower(float power) {
  gDx9.material.Power = power;
  D3dSendKernelMaterial();
}

void D3dSetTextureTransform(int stage, const MATRIX4 *matrix) {
  if (!gDx9.device)
    return;
  D3DMATRIX m;
  // The copy only changes the type; Src/Dx9KernelState.h asserts that both matrices have the same
  // size.
  std::memcpy(&m, matrix, sizeof(m));
  // Texture transforms have consecutive numbers, one per stage, so stage must be 0 to 7.
  gDx9.device->SetTransform(D3DTS_TEXTURE0 + static_cast<uint32_t>(stage), &m);
}

void D3dBuildGammaRamp(const float *values, D3DGAMMARAMP *ramp) {
  for (int i = 0; i < 256; ++i) {
    // 1.0 gives 65535, the largest value the word holds, and 0.5 gives 32767. Inputs must stay
    // within 0 to 1 to fit.
    uint16_t v = static_cast<uint16_t>(static_cast<int>(values[i] * 65535.0f));
    ramp->red[i] = ramp->green[i] = ramp->blue[i] = v;
  }
}

void D3dSetGammaRamp(const float *values) {
  D3DGAMMARAMP ramp;
  D3dBuildGammaRamp(values, &ramp);
  // The ramp is not kept in gDx9, so sending it again takes the caller's values. Direct3D applies
  // it only in full screen.
  if (gDx9.device)
    gDx9.device->SetGammaRamp(0, D3DSGR_CALIBRATE, &ramp);
}

void D3dDrawHook() {}
