/*
 * Sets shared render state through the I3d calls, taking the current viewport and ambient light
 * from gDx9. The sky depth functions work as a pair: the caller holds the replaced depth range
 * between them.
 */
#include "world/WorldDraw.h"

#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dState.h"
#include "Src/I3dViewport.h"

void WorldSetBlendStates() {
  I3dSetAlphaTestEnable(0);
  I3dSetCullMode(D3DCULL_NONE);
  I3dSetFillMode(D3DFILL_SOLID);
  I3dSetLighting(0);
  I3dSetSpecularEnable(0);
  I3dSetAlphaBlendEnable(1);
  I3dSetSrcBlend(D3DBLEND_SRCALPHA);
  I3dSetDestBlend(D3DBLEND_INVSRCALPHA);
  I3dSetTextureFactor(I3dGetShaderColorArgb(0));
}

// The viewport's rectangle with the depth range minZ..maxZ.
static void WorldSetDepthRange(float minZ, float maxZ) {
  I3dSetViewport(gDx9.viewportX, gDx9.viewportY, gDx9.viewportWidth, gDx9.viewportHeight, minZ, maxZ);
}

WORLDDEPTHRANGE WorldBeginSkyDepth() {
  // Copied before the next call replaces the range.
  WORLDDEPTHRANGE kept{gDx9.viewportMinZ, gDx9.viewportMaxZ};
  WorldSetDepthRange(1, 1);
  I3dSetZEnable(1);
  I3dSetZFunc(D3DCMP_LESSEQUAL);
  I3dSetZWriteEnable(0);
  return kept;
}

// Gives back the depth range only; the Z test and Z write settings stay as WorldBeginSkyDepth left
// them.
void WorldEndSkyDepth(const WORLDDEPTHRANGE &kept) { WorldSetDepthRange(kept.minZ, kept.maxZ); }

void WorldSetTint(bool fullAmbient, uint32_t argb) {
  if (fullAmbient) {
    I3dSetShaderColorArgb(0, argb);
  } else {
    const float *ambient = gDx9.cache.ambientF;
    I3dSetShaderColorF(0, 1, ambient[0], ambient[1], ambient[2]);
  }
}

void WorldScaleAxes(MATRIX4 *m, const VECTOR3 *scale) {
  const float axes[3] = {scale->x, scale->y, scale->z};
  // Row 3 and column 3 are left alone: a scale of (2, 1, 1) doubles just m[0][0], m[1][0] and
  // m[2][0].
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      m->m[row][col] *= axes[col];
}
