// Height, surface and normal queries of the terrain. Cell (i, j) has the
// corners h00 = height(i, j), h10 = height(i + 1, j), h01 = height(i, j + 1),
// h11 = height(i + 1, j + 1) and is cut in two triangles:
//   even cell ((i + j) even): diagonal (i, j)-(i + 1, j + 1); triangle 0 where
//     fx <= fz (h00, h01, h11), triangle 1 where fx > fz (h00, h11, h10);
//   odd cell: diagonal (i + 1, j)-(i, j + 1); triangle 0 where fx + fz < 1
//     (h00, h10, h01), triangle 1 where fx + fz >= 1 (h10, h11, h01).
// Points outside the grid, and cells on or past the last index, read as the
// flat plane at height 0. Positions are world units unless stated.
#pragma once

#include <cstdint>

#include "Graphics/Terrain.h"

enum {
  TER_KIND_GROUND = 1,
  TER_KIND_WATER = 2,
  TER_REQ_POINT = 1,   // TERSURFACE.request bits, read by the caller
  TER_REQ_NORMAL = 2,
};

struct TERSURFACE {
  VECTOR3 point;
  float waterLevel;
  int32_t kind;  // TER_KIND_*
  VECTOR3 normal;
  int32_t request;
};

// The planes n.p + d = 0 (grid units) of the two triangles of cell (i, j);
// the flat plane (0, 1, 0), 0 for both outside the cells.
void TerCellPlanes(const TERRAIN *terrain, int i, int j, VECTOR3 *n0, VECTOR3 *n1, float *d0,
                   float *d1);
// TerCellPlanes in world units: the same two normals and the first plane's
// constant (both planes hold the corner the triangles share) times the scale.
void TerCellPlanesWorld(const TERRAIN *terrain, int i, int j, VECTOR3 *n0, VECTOR3 *n1, float *d);

float TerGetHeight(const TERRAIN *terrain, float x, float z);  // 0 outside
// The ground or, when the water lies above it, the water level; kindOut may be null.
float TerGetSurfaceHeight(const TERRAIN *terrain, float x, float z, int *kindOut);
void TerGetSurfacePoint(const TERRAIN *terrain, float x, float z, TERSURFACE *surface);
// Unit normal of the triangle under (x, z); the normal is left alone outside.
void TerGetSurfaceNormal(const TERRAIN *terrain, float x, float z, TERSURFACE *surface);
// Triangle 0 or 1 under the point with its cell, or -1 outside.
int TerTriangleAt(const TERRAIN *terrain, float x, float z, int *iOut, int *jOut);
// Drawn normal of vertex (x, z); (0, 1, 0) on the border.
VECTOR3 *TerVertexNormal(const TERRAIN *terrain, VECTOR3 *out, int x, int z);
