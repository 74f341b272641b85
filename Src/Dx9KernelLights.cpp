/*
 * Keeps each light twice under one index in gDx9: a DX9LIGHT with the kernel's own description and
 * a D3DLIGHT9 in the form the device takes. A setter checks the index, writes both and then sends
 * the whole device record through D3dLightApply. D3dLightsInit has to run first, since with no
 * table every index is refused. Without a device the setters still update the table, and
 * D3dRestoreLights can send the enabled lights later. D3dLightsShade works from the table and the
 * cached ambient colour alone.
 */
#include "Src/Dx9KernelLights.h"

#include <cstdlib>
#include <cstring>

#include "Src/SlLog.h"

namespace {
// No bounds check here or in D3dLight: callers run D3dLightCheckIndex first.
D3DLIGHT9 &D3dRecord(int index) { return gDx9.d3dLights[index]; }
DX9LIGHT &D3dLight(int index) { return gDx9.lights[index]; }

void D3dSet3(float *dst, float a, float b, float c) {
  dst[0] = a;
  dst[1] = b;
  dst[2] = c;
}

void D3dSetField(D3DVECTOR *field, float a, float b, float c) { *field = {a, b, c}; }
// Colours go to the device record with alpha 0.
void D3dSetField(D3DCOLORVALUE *field, float a, float b, float c) { *field = {a, b, c, 0.0f}; }

// A triple setter: the light's own triple and the device record's field,
// then the record applied.
template <typename FIELD>
void D3dLightSet3(int index, const char *callerName, float (DX9LIGHT::*own)[3], FIELD D3DLIGHT9::*record, float a,
                  float b, float c) {
  if (D3dLightCheckIndex(index, callerName))
    return;
  D3dSet3(D3dLight(index).*own, a, b, c);
  // The type of the record's field picks the D3dSetField overload: a vector for position and
  // direction, a colour for diffuse and specular.
  D3dSetField(&(D3dRecord(index).*record), a, b, c);
  D3dLightApply(index);
}

// Direct3D divides a light's strength by a0 + a1 x d + a2 x d x d at distance d. In mode 1 the
// quadratic term makes that 11 at the full range: range 100 gives a2 = 0.001, so at d = 100 the
// strength is 1 / (1 + 10), about 0.09. Sending the result is left to the caller.
void D3dSetAttenuation(int index) {
  DX9LIGHT &l = D3dLight(index);
  l.attenuation0 = 1.0f;
  l.attenuation1 = 0.0f;
  l.attenuation2 = l.attenuationMode == 1 ? 10.0f / (l.range * l.range) : 0.0f;
  D3DLIGHT9 &d = D3dRecord(index);
  d.Attenuation0 = l.attenuation0;
  d.Attenuation1 = l.attenuation1;
  d.Attenuation2 = l.attenuation2;
}
}  // namespace

int D3dLightsInit(int count) {
  D3dLightsShutdown();
  if (count <= 0)
    return -1;
  gDx9.lights = static_cast<DX9LIGHT *>(std::calloc(static_cast<size_t>(count), sizeof(DX9LIGHT)));
  gDx9.d3dLights = static_cast<D3DLIGHT9 *>(std::calloc(static_cast<size_t>(count), sizeof(D3DLIGHT9)));
  // One allocation may have succeeded; the shutdown frees either, as free accepts null.
  if (!gDx9.lights || !gDx9.d3dLights) {
    D3dLightsShutdown();
    return -1;
  }
  // Must precede the loop: D3dLightReset refuses indices at or above numLights.
  gDx9.numLights = count;
  for (int i = 0; i < count; ++i)
    D3dLightReset(i);
  return 0;
}

// Can be repeated, or called before any init. The zero count makes later index checks fail instead
// of reaching freed memory.
int D3dLightsShutdown() {
  std::free(gDx9.lights);
  std::free(gDx9.d3dLights);
  gDx9.lights = nullptr;
  gDx9.d3dLights = nullptr;
  gDx9.numLights = 0;
  return 0;
}

// Tests only the table's bounds, not inUse, so a slot nobody has taken can still be described. The
// second message also covers an index equal to numLights.
int D3dLightCheckIndex(int index, const char *callerName) {
  if (index >= 0 && index < gDx9.numLights && gDx9.lights)
    return 0;
  if (index < 0)
    SlLog(SLLOG_GFX, "%s(%i): light < 0!\n", callerName, index);
  else
    SlLog(SLLOG_GFX, "%s(%i): light > numLights!\n", callerName, index);
  return -1;
}

// Only looks: the slot stays free until D3dLightCreate marks it.
int D3dLightFindFree() {
  for (int i = 0; i < gDx9.numLights; ++i)
    if (!gDx9.lights[i].inUse)
      return i;
  return -1;
}

int D3dLightCreate() {
  int index = D3dLightFindFree();
  if (index < 0)
    return -1;
  // The reset comes first because it clears the whole entry, inUse included. Enabling comes last,
  // so the device receives the defaults and not what the slot's former owner left.
  D3dLightReset(index);
  gDx9.lights[index].inUse = 1;
  D3dLightEnable(index, 1);
  return index;
}

HRESULT D3dLightFree(int index) {
  if (D3dLightCheckIndex(index, "D3dLightFree"))
    return D3DERR_INVALIDCALL;
  // The slot becomes free even when the device call fails; the caller still gets that result. The
  // description stays until the next create resets it.
  HRESULT hr = D3dLightEnable(index, 0);
  gDx9.lights[index].inUse = 0;
  return hr;
}

// Fills both records without sending them; D3dLightApply or D3dLightEnable does that. inUse and
// enabled return to 0 with the rest.
void D3dLightReset(int index) {
  if (D3dLightCheckIndex(index, "D3dLightReset"))
    return;
  DX9LIGHT &l = D3dLight(index);
  l = DX9LIGHT{};
  l.type = 1;
  l.diffuse[0] = l.diffuse[1] = l.diffuse[2] = 1.0f;
  l.direction[2] = 1.0f;
  l.range = 10000.0f;
  l.falloff = 1.0f;
  l.attenuationMode = 1;
  l.attenuation0 = 1.0f;
  l.attenuation2 = 10.0f;
  // Cone angles in radians; they matter only once the type is set to spot.
  l.theta = 0.5f;
  l.phi = 0.6f;
  D3DLIGHT9 &d = D3dRecord(index);
  d = D3DLIGHT9{};
  d.Type = D3DLIGHT_POINT;
  d.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
  d.Specular = {0.0f, 0.0f, 0.0f, 1.0f};
  d.Ambient = {0.0f, 0.0f, 0.0f, 1.0f};
  d.Direction = {0.0f, 0.0f, 1.0f};
  d.Range = l.range;
  d.Falloff = l.falloff;
  d.Attenuation0 = l.attenuation0;
  d.Attenuation1 = l.attenuation1;
  d.Attenuation2 = l.attenuation2;
  d.Theta = l.theta;
  d.Phi = l.phi;
}

HRESULT D3dLightApply(int index) {
  if (D3dLightCheckIndex(index, "D3dLightApply") || !gDx9.device)
    return D3DERR_INVALIDCALL;
  // SetLight takes the complete record, so a change to one field resends all of them. It does not
  // switch the light on.
  return gDx9.device->SetLight(static_cast<uint32_t>(index), &D3dRecord(index));
}

HRESULT D3dLightEnable(int index, int flag) {
  if (D3dLightCheckIndex(index, "D3dLightEnable"))
    return D3DERR_INVALIDCALL;
  // Stored before the device is tested, so a light enabled without a device is switched on by the
  // next D3dRestoreLights.
  gDx9.lights[index].enabled = flag;
  // The record goes ahead of LightEnable: Direct3D gives a slot that was never set a default
  // directional light when it is enabled.
  D3dLightApply(index);
  if (!gDx9.device)
    return D3DERR_INVALIDCALL;
  return gDx9.device->LightEnable(static_cast<uint32_t>(index), flag);
}

void D3dLightSetType(int index, int type) {
  if (D3dLightCheckIndex(index, "D3dLightSetType"))
    return;
  D3dLight(index).type = type;
  // The table keeps the raw number, which D3dLightsShade compares with 3; only the device record
  // is mapped.
  D3dRecord(index).Type = type == 2 ? D3DLIGHT_SPOT : type == 3 ? D3DLIGHT_DIRECTIONAL : D3DLIGHT_POINT;
  D3dLightApply(index);
}

void D3dLightSetRange(int index, float range) {
  if (D3dLightCheckIndex(index, "D3dLightSetRange"))
    return;
  D3dLight(index).range = range;
  D3dRecord(index).Range = range;
  // The quadratic term depends on the range, so it is derived again before the single send.
  D3dSetAttenuation(index);
  D3dLightApply(index);
}

void D3dLightSetAttenuationMode(int index, int mode) {
  if (D3dLightCheckIndex(index, "D3dLightSetAttenuationMode"))
    return;
  D3dLight(index).attenuationMode = mode;
  D3dSetAttenuation(index);
  D3dLightApply(index);
}

void D3dLightSetPosition(int index, float x, float y, float z) {
  D3dLightSet3(index, "D3dLightSetPosition", &DX9LIGHT::position, &D3DLIGHT9::Position, x, y, z);
}

void D3dLightSetPositionV(int index, const VECTOR3 *position) {
  D3dLightSetPosition(index, position->x, position->y, position->z);
}

void D3dLightSetDirection(int index, float x, float y, float z) {
  D3dLightSet3(index, "D3dLightSetDirection", &DX9LIGHT::direction, &D3DLIGHT9::Direction, x, y, z);
}

void D3dLightSetDirectionV(int index, const VECTOR3 *direction) {
  D3dLightSetDirection(index, direction->x, direction->y, direction->z);
}

void D3dLightSetDiffuse(int index, float r, float g, float b) {
  D3dLightSet3(index, "D3dLightSetDiffuse", &DX9LIGHT::diffuse, &D3DLIGHT9::Diffuse, r, g, b);
}

void D3dLightSetSpecular(int index, float r, float g, float b) {
  D3dLightSet3(index, "D3dLightSetSpecular", &DX9LIGHT::specular, &D3DLIGHT9::Specular, r, g, b);
}

void D3dLightSetCone(int index, float angle) {
  if (D3dLightCheckIndex(index, "D3dLightSetCone"))
    return;
  // Direct3D lights fully inside theta and fades out towards phi: angle 0.4 gives 0.4 and 0.6. Phi
  // may not exceed pi, which limits the angle to about 2.09.
  DX9LIGHT &l = D3dLight(index);
  l.theta = angle;
  l.phi = 1.5f * angle;
  l.falloff = 1.0f;
  D3DLIGHT9 &d = D3dRecord(index);
  d.Theta = l.theta;
  d.Phi = l.phi;
  d.Falloff = l.falloff;
  D3dLightApply(index);
}

void D3dRestoreLights() {
  for (int i = 0; i < gDx9.numLights; ++i)
    if (gDx9.lights[i].enabled) {
      // A device reset loses its lights while the table stays in memory. Disabled entries need no
      // call, as a reset device starts with its lights off.
      D3dLightApply(i);
      D3dLightEnable(i, 1);
    }
}

void D3dLightsShade(float *out, const VECTOR3 *, const VECTOR3 *normal) {
  for (int c = 0; c < 3; ++c)
    out[c] = gDx9.cache.ambientF[c];
  for (int i = 0; i < gDx9.numLights; ++i) {
    const DX9LIGHT &l = gDx9.lights[i];
    if (!l.inUse || l.type != 3)
      continue;
    VECTOR3 direction(l.direction[0], l.direction[1], l.direction[2]);
    // The direction runs from the light to the surface, hence the minus: normal (0, 1, 0) under
    // direction (0, -1, 0) gives d = 1, the full diffuse colour. Neither vector is normalised
    // here, so both should have unit length.
    float d = -Vec3Dot(normal, &direction);
    if (d >= 0.0f)
      for (int c = 0; c < 3; ++c)
        out[c] += d * l.diffuse[c];
  }
  // Capped once after the sum, so the order of the lights does not matter: ambient 0.3 plus 0.9
  // ends at 1.
  for (int c = 0; c < 3; ++c)
    if (out[c] > 1.0f)
      out[c] = 1.0f;
}
