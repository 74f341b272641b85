// Camera-facing billboards: four corner offsets of a square of half size 1,
// derived from the view's right (R, first column) and up (U, second column)
// axes on every view change, and a billboard drawn through the shared
// dynamic vertex buffer. Window thread only.
#pragma once

#include "Src/MathVec3.h"

enum { I3DBB_BOTTOMLEFT, I3DBB_TOPLEFT, I3DBB_TOPRIGHT, I3DBB_BOTTOMRIGHT };

// -R - U, U - R, R + U, R - U from the current view matrix.
void I3dUpdateBillboardAxes();
// A triangle fan from bottom left to bottom right with normal (1, 1, 1);
// v = 0 at the top. 0, or -1 when nothing could be drawn.
int I3dDrawBillboard(const VECTOR3 *centre, float halfSize);
