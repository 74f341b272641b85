// The kernel's own state setters beside the drawing layer's: cached render
// states (sharing the drawing layer's cache words, so either side knows what
// the other set), the kernel material (sent whole on every change), a
// stage's texture transform, the gamma ramp and the per-draw hook.
#pragma once

#include <cstdint>

#include "Src/Dx9KernelState.h"

void D3dSetLighting(uint32_t flag);
void D3dSetAmbient(float r, float g, float b);
void D3dSetSpecularEnable(uint32_t flag);
void D3dSetFillMode(uint32_t mode);
void D3dSetCullMode(uint32_t mode);
void D3dSetClipping(uint32_t flag);
void D3dSetAmbientMaterialSource(uint32_t source);
void D3dSetDiffuseMaterialSource(uint32_t source);
void D3dSetSpecularMaterialSource(uint32_t source);
void D3dSetEmissiveMaterialSource(uint32_t source);
void D3dSetNormalizeNormalsCached(uint32_t flag);

// colour: four floats r, g, b, a
void D3dSetMaterialDiffuse(const float *color);
void D3dSetMaterialAmbient(const float *color);
void D3dSetMaterialSpecular(const float *color);
void D3dSetMaterialEmissive(const float *color);
void D3dSetMaterialPower(float power);

void D3dSetTextureTransform(int stage, const MATRIX4 *matrix);
// values: 256 floats 0..1; entry i = trunc(value x 65535) on all three channels.
void D3dSetGammaRamp(const float *values);
// Called first by every draw; does nothing.
void D3dDrawHook();

// Shared with the drawing layer's setters: a cached word is sent only on change.
void D3dSetCachedState(uint32_t *cached, uint32_t state, uint32_t value);
// Channels 0..1 to an ARGB word with alpha 255 (each trunc(x 255)).
uint32_t D3dColorToArgb(float r, float g, float b);
// The gamma ramp of 256 floats, as D3dSetGammaRamp sends it.
void D3dBuildGammaRamp(const float *values, D3DGAMMARAMP *ramp);
