// Ray and segment hits on the terrain. A ray is first clipped to the grid's
// box (heights minHeight..maxHeight, 0..cellsX, 0..cellsZ in grid units), then
// the cells under its x-z projection are walked one column (or row) at a time
// along its major axis. Only hits at or ahead of the origin count. Results:
// 1 hit (hitOut in world units), 0 none, -1 or -2 when the entry cell lies
// outside the grid on z or on x. The walks never leave the grid.
#pragma once

#include "Graphics/Terrain.h"

// origin in world units; the direction needs no particular length.
int TerRayIntersect(const TERRAIN *terrain, const VECTOR3 *origin, const VECTOR3 *direction,
                    VECTOR3 *hitOut);
// As the ray from start towards end; hits past end do not count.
int TerSegmentIntersect(const TERRAIN *terrain, const VECTOR3 *start, const VECTOR3 *end,
                        VECTOR3 *hitOut);
// Hit of the ray o + t d (grid units, t >= 0) on the upward faces of cell (i, j); 1 or 0.
int TerCellHitRay(const TERRAIN *terrain, int i, int j, const VECTOR3 *o, const VECTOR3 *d,
                  VECTOR3 *hitOut);
