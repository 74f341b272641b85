/*
 * Answers height, surface and normal queries from the height grid. TerLocate turns a world point
 * into a cell and fractions, TerTriangleOf picks the triangle, and TerCellPlanes supplies the
 * planes of both; the height and surface normal queries chain these steps. The triangle numbering
 * must stay the same in TerTriangleOf and TerCellPlanes, or points are read from the wrong plane.
 * TerVertexNormal stands apart and works from neighbouring heights alone.
 */
#include "Graphics/TerrainQuery.h"

static bool TerCellIsOdd(int i, int j) { return ((i + j) & 1) != 0; }

void TerCellPlanes(const TERRAIN *terrain, int i, int j, VECTOR3 *n0, VECTOR3 *n1, float *d0,
                   float *d1) {
  if (i < 0 || j < 0 || i >= terrain->cellsX || j >= terrain->cellsZ) {
    Vec3Set(n0, 0.0f, 1.0f, 0.0f);
    Vec3Set(n1, 0.0f, 1.0f, 0.0f);
    *d0 = *d1 = 0.0f;
    return;
  }
  float h00 = TerHeightAt(terrain, i, j), h10 = TerHeightAt(terrain, i + 1, j);
  float h01 = TerHeightAt(terrain, i, j + 1), h11 = TerHeightAt(terrain, i + 1, j + 1);
  VECTOR3 shared;  // a corner both triangles hold
  if (TerCellIsOdd(i, j)) {
    // The x and z parts are height drops along two cell edges of the triangle. In cell (1, 0), h00
    // = 1, h10 = 3 and h01 = 1 give (-2, 1, 0), and the shared corner (2, 3, 0) gives d = 1 before
    // normalizing.
    Vec3Set(n0, h00 - h10, 1.0f, h00 - h01);
    Vec3Set(n1, h01 - h11, 1.0f, h10 - h11);
    Vec3Set(&shared, (float)(i + 1), h10, (float)j);
  } else {
    Vec3Set(n0, h01 - h11, 1.0f, h00 - h01);
    Vec3Set(n1, h00 - h10, 1.0f, h10 - h11);
    Vec3Set(&shared, (float)i, h00, (float)j);
  }
  // Has to come before the constants, which must be measured with the final length of the normals.
  Vec3NormalizeFast(n0);
  Vec3NormalizeFast(n1);
  *d0 = -Vec3Dot(n0, &shared);
  *d1 = -Vec3Dot(n1, &shared);
}

// A uniform scale keeps the normals; the plane constant grows with the corners.
void TerCellPlanesWorld(const TERRAIN *terrain, int i, int j, VECTOR3 *n0, VECTOR3 *n1, float *d) {
  float d1;
  TerCellPlanes(terrain, i, j, n0, n1, d, &d1);
  *d *= terrain->scale.x;
}

// Cell under a world point and the fractions inside it; false before the grid
// or more than one cell past its last vertex (compared as floats, so huge or
// NaN positions never reach an integer conversion).
static bool TerLocate(const TERRAIN *terrain, float x, float z, int *i, int *j, float *fx,
                      float *fz) {
  // Tested before the conversion below, which truncates towards zero and would put -0.5 into cell
  // 0.
  if (x < 0.0f || z < 0.0f) return false;
  float gx = x * terrain->invScale.x, gz = z * terrain->invScale.z;
  if (!(gx < terrain->vertsX + 1.0f) || !(gz < terrain->vertsZ + 1.0f)) return false;
  *i = (int)gx;
  *j = (int)gz;
  *fx = gx - (float)*i;
  *fz = gz - (float)*j;
  return true;
}

static int TerTriangleOf(int i, int j, float fx, float fz) {
  // Points on the diagonal go to triangle 1 in odd cells and 0 in even ones; both planes agree
  // there.
  if (TerCellIsOdd(i, j)) return fx < 1.0f - fz ? 0 : 1;
  return fx > fz ? 1 : 0;
}

float TerGetHeight(const TERRAIN *terrain, float x, float z) {
  int i, j;
  float fx, fz;
  if (!TerLocate(terrain, x, z, &i, &j, &fx, &fz)) return 0.0f;
  VECTOR3 n[2];
  float d[2];
  TerCellPlanes(terrain, i, j, &n[0], &n[1], &d[0], &d[1]);
  int t = TerTriangleOf(i, j, fx, fz);
  // The plane solved for y in world units; dividing by n.y cancels the normal's length. With scale
  // 2, x = 3 and z = 0 in the cell (1, 0) example give 6 - 2 = 4, twice the grid height 2 halfway
  // between 1 and 3.
  return -(x * n[t].x + z * n[t].z + d[t] * terrain->scale.x) / n[t].y;
}

float TerGetSurfaceHeight(const TERRAIN *terrain, float x, float z, int *kindOut) {
  float h = TerGetHeight(terrain, x, z);
  bool water = terrain->waterLevel > h;
  if (kindOut) *kindOut = water ? TER_KIND_WATER : TER_KIND_GROUND;
  return water ? terrain->waterLevel : h;
}

// Unlike TerGetSurfaceHeight, the point keeps the ground height even when kind says water.
void TerGetSurfacePoint(const TERRAIN *terrain, float x, float z, TERSURFACE *surface) {
  float h = TerGetHeight(terrain, x, z);
  Vec3Set(&surface->point, x, h, z);
  surface->waterLevel = terrain->waterLevel;
  surface->kind = terrain->waterLevel > h ? TER_KIND_WATER : TER_KIND_GROUND;
}

int TerTriangleAt(const TERRAIN *terrain, float x, float z, int *iOut, int *jOut) {
  int i, j;
  float fx, fz;
  if (!TerLocate(terrain, x, z, &i, &j, &fx, &fz)) return -1;
  *iOut = i;
  *jOut = j;
  return TerTriangleOf(i, j, fx, fz);
}

void TerGetSurfaceNormal(const TERRAIN *terrain, float x, float z, TERSURFACE *surface) {
  int i, j;
  int t = TerTriangleAt(terrain, x, z, &i, &j);
  if (t < 0) return;
  VECTOR3 n[2];
  float d[2];
  TerCellPlanes(terrain, i, j, &n[0], &n[1], &d[0], &d[1]);
  surface->normal = n[t];
  Vec3NormalizeFast(&surface->normal);
}

VECTOR3 *TerVertexNormal(const TERRAIN *terrain, VECTOR3 *out, int x, int z) {
  // A border vertex lacks at least one of the four neighbours read below.
  if (x <= 0 || z <= 0 || x >= terrain->vertsX - 1 || z >= terrain->vertsZ - 1)
    return Vec3Set(out, 0.0f, 1.0f, 0.0f);
  float hz0 = TerHeightAt(terrain, x, z - 1), hz1 = TerHeightAt(terrain, x, z + 1);
  float hx0 = TerHeightAt(terrain, x - 1, z), hx1 = TerHeightAt(terrain, x + 1, z);
  // The gradient turned by 45 degrees over a constant 0.5: the lighting the data was made for.
  Vec3Set(out, (hz0 - hz1) - (hx1 - hx0), 0.5f, (hx1 - hx0) + (hz0 - hz1));
  return Vec3NormalizeFast(out);
}
