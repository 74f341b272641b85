// The kernel's light table: a fixed number of lights (50 from D3dInit),
// taken by index, described field by field; every change goes to the device
// slot of the same index at once, so the device mirrors the table. Indices
// outside the table are refused (-1, or D3DERR_INVALIDCALL from the calls
// that return a device result) with a line on the graphics log.
// D3dLightsShade lights a normal in software with the directional lights.
#pragma once

#include "Src/Dx9KernelState.h"

int D3dLightsInit(int count);
int D3dLightsShutdown();
int D3dLightCreate();
HRESULT D3dLightFree(int index);
int D3dLightFindFree();
void D3dLightReset(int index);
HRESULT D3dLightApply(int index);
HRESULT D3dLightEnable(int index, int flag);
void D3dLightSetType(int index, int type);
void D3dLightSetRange(int index, float range);
void D3dLightSetAttenuationMode(int index, int mode);
void D3dLightSetPosition(int index, float x, float y, float z);
void D3dLightSetPositionV(int index, const VECTOR3 *position);
void D3dLightSetDirection(int index, float x, float y, float z);
void D3dLightSetDirectionV(int index, const VECTOR3 *direction);
void D3dLightSetDiffuse(int index, float r, float g, float b);
void D3dLightSetSpecular(int index, float r, float g, float b);
// theta = angle, phi = 1.5 x angle, falloff 1.
void D3dLightSetCone(int index, float angle);
// 0 for an index inside the table; otherwise logs and -1.
int D3dLightCheckIndex(int index, const char *callerName);
// Sends every enabled light again (after a device reset).
void D3dRestoreLights();
// out = ambient of the state cache + each directional light's diffuse x
// max(0, -(normal . direction)), channels capped at 1.
void D3dLightsShade(float *out, const VECTOR3 *position, const VECTOR3 *normal);
