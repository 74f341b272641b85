// Drawing steps the world entities share: the blended, unlit states of the
// sky passes, the far depth the sky layers draw at, the tint taken from a
// colour or from the current ambient light, and a matrix scaled along its
// own axes. Window thread only.
#pragma once

#include <cstdint>

#include "Src/MathMat4.h"

// Alpha test off, no culling, solid fill, lighting and specular off,
// blending by source alpha, texture factor = shader colour slot 0.
void WorldSetBlendStates();
// The sky layers draw after the opaque world at the far end of the depth
// range (viewport depth 1..1), tested LESSEQUAL and never written: they
// cover only the pixels nothing nearer was drawn on, later layers over
// earlier ones. Call after the pass's BeginPass; it returns the viewport's
// depth range for WorldEndSkyDepth to give back.
struct WORLDDEPTHRANGE {
  float minZ, maxZ;
};
WORLDDEPTHRANGE WorldBeginSkyDepth();
void WorldEndSkyDepth(const WORLDDEPTHRANGE &kept);
// Shader colour slot 0 = argb, or, without fullAmbient, the ambient light
// the environment last set (alpha 1).
void WorldSetTint(bool fullAmbient, uint32_t argb);
// Scales the first three columns of m by scale's x, y and z.
void WorldScaleAxes(MATRIX4 *m, const VECTOR3 *scale);
