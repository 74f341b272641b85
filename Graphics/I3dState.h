// Render-state and texture-stage cache of the drawing layer. Cached render
// states reach the device only when the value changes (the cache lives in
// the kernel record, gDx9.cache, shared with the kernel's setters; a reset
// marks every word unknown). Stage and sampler wrappers always send and
// record what they sent. Also the kept clear values, the kept material and
// the fog density. Window thread only.
#pragma once

#include <cstdint>

#include "Src/Dx9KernelState.h"

// Cached render states: sent only when different from the cached word.
void I3dSetZEnable(uint32_t value);
void I3dSetZWriteEnable(uint32_t value);
void I3dSetZFunc(uint32_t value);
void I3dSetDepthBias(uint32_t value);  // float bits, sent as given
void I3dSetStencilEnable(uint32_t value);
void I3dSetStencilFunc(uint32_t value);
void I3dSetStencilFail(uint32_t value);
void I3dSetStencilZFail(uint32_t value);
void I3dSetStencilPass(uint32_t value);
void I3dSetStencilRef(uint32_t value);
void I3dSetStencilMask(uint32_t value);
void I3dSetStencilWriteMask(uint32_t value);
void I3dSetAlphaTestEnable(uint32_t value);
void I3dSetAlphaRef(uint32_t value);
void I3dSetAlphaFunc(uint32_t value);
void I3dSetFogEnable(uint32_t value);
// On a change sends FOGVERTEXMODE = NONE first, then the table mode.
void I3dSetFogTableMode(uint32_t value);
void I3dSetFogStart(float value);  // compared as floats (a NaN always goes)
void I3dSetFogEnd(float value);
void I3dSetFogColor(float r, float g, float b);  // compared as the ARGB word
void I3dSetFogColorArgb(uint32_t argb);
void I3dSetAlphaBlendEnable(uint32_t value);
void I3dSetSrcBlend(uint32_t value);
void I3dSetDestBlend(uint32_t value);
void I3dSetLighting(uint32_t value);
void I3dSetAmbient(float r, float g, float b);  // compared as the ARGB word
void I3dSetSpecularEnable(uint32_t value);
void I3dSetFillMode(uint32_t value);
void I3dSetCullMode(uint32_t value);
void I3dSetClipping(uint32_t value);
void I3dSetAmbientMaterialSource(uint32_t value);
void I3dSetDiffuseMaterialSource(uint32_t value);
void I3dSetSpecularMaterialSource(uint32_t value);
void I3dSetEmissiveMaterialSource(uint32_t value);
void I3dSetNormalizeNormals(uint32_t value);
void I3dSetTextureFactor(uint32_t argb);

// Always sent
void I3dSetFogDensity(float value);

// Kept for the clear, no device call
void I3dSetClearColor(float r, float g, float b);
void I3dSetClearDepth(float value);
void I3dSetClearStencil(uint32_t value);

// Material: each copies its part and sends the whole material
void I3dSetMaterialDiffuse(const float *rgba);
void I3dSetMaterialAmbient(const float *rgb);
void I3dSetMaterialSpecular(const float *rgb);
void I3dSetMaterialEmissive(const float *rgb);
void I3dSetMaterialPower(float power);

// Stage and sampler wrappers (stage 0-7): always sent, recorded
void I3dSetMinFilter(int stage, uint32_t value);
void I3dSetMagFilter(int stage, uint32_t value);
void I3dSetAddressU(int stage, uint32_t value);
void I3dSetAddressV(int stage, uint32_t value);
void I3dSetBorderColor(int stage, uint32_t value);
// The sampler's mip filter becomes filter; the one it had is returned to
// be given back (D3DTEXF_LINEAR, the kernel's own, without a device).
uint32_t I3dSwapMipFilter(int stage, uint32_t filter);
// The same for the sampler's mip level bias (D3DK_SAMPLER_LOD_BIAS, the
// kernel's own, without a device).
float I3dSwapLodBias(int stage, float bias);
void I3dSetColorOp(int stage, uint32_t value);
void I3dSetColorArg1(int stage, uint32_t value);
void I3dSetColorArg2(int stage, uint32_t value);
void I3dSetAlphaOp(int stage, uint32_t value);
void I3dSetAlphaArg1(int stage, uint32_t value);
void I3dSetAlphaArg2(int stage, uint32_t value);
void I3dSetTexCoordIndex(int stage, uint32_t value);
void I3dSetTextureTransformFlags(int stage, uint32_t value);
void I3dSetTextureTransform(int stage, const MATRIX4 *matrix);
// Stage 0, unrecorded
void I3dSetBumpEnvMat00(float value);
void I3dSetBumpEnvMat01(float value);

// Cache reset plus the recorded stage texture objects; 0.
int I3dResetDeviceCache();
