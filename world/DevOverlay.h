// Developer overlays of paths and camera nodes: unlit, translucent, in one
// colour (the texture factor), drawn over the scene without touching depth.
// Each helper draws from the shared dynamic vertex buffer and does nothing
// without it.
#pragma once

#include <cstdint>

#include "Src/MathMat4.h"
#include "Src/MathVec3.h"

class SHADER1;

// For a class procedure: finds "ColorUnlit" into *slot at ECM_DECLARE (once)
// and releases it at ECM_RELEASE; other kinds change nothing.
void DevOverlayHoldShader(SHADER1 **slot, int kind);

// Overlay states with shader's first pass (null: states only), world at
// identity; then DevOverlayColor before each part.
void DevOverlayBegin(SHADER1 *shader);
void DevOverlayEnd(SHADER1 *shader);
void DevOverlayColor(uint32_t argb);

// A vertical ribbon along points: triangle k (1 .. count - 1) joins point k,
// point k - 1 and point k - 1 raised by height. One triangle list.
void DevDrawRibbon(const VECTOR3 *points, int count, float height);
// Two crossed arrows (the second turned a quarter about its axis), 2 x 2 x
// length, from the camera matrix's position along its z row.
void DevDrawArrows(const MATRIX4 *camera, float length);
// The unit sphere at point.
void DevDrawSphereAt(const VECTOR3 &point);

enum { DEV_RIBBON_MAX_SEGMENTS = 32 };
// The same along the straight line from a to b cut into segments triangles
// (at most DEV_RIBBON_MAX_SEGMENTS).
void DevDrawLineRibbon(const VECTOR3 &a, const VECTOR3 &b, int segments, float height);
