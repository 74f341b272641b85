// Drawing steps the world entities share: the blended, unlit states of the
// sky passes, the tint taken from a colour or from the current ambient
// light, and a matrix scaled along its own axes. Window thread only.
#pragma once

#include <cstdint>

#include "Src/MathMat4.h"

// Alpha test off, no culling, solid fill, lighting and specular off,
// blending by source alpha, texture factor = shader colour slot 0.
void WorldSetBlendStates();
// Shader colour slot 0 = argb, or, without fullAmbient, the ambient light
// the environment last set (alpha 1).
void WorldSetTint(bool fullAmbient, uint32_t argb);
// Scales the first three columns of m by scale's x, y and z.
void WorldScaleAxes(MATRIX4 *m, const VECTOR3 *scale);
