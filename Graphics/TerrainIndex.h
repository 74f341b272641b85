// Index tables of one terrain patch of n x n cells (n even, 4 <= n <= 32),
// shared by every patch of a level. Vertex (x, z) of the patch is
// z * (n + 1) + x. Every table is a triangle list wound like the full patch:
//  - full: every cell, two triangles on the checkerboard diagonals that the
//    height queries use;
//  - interior: the patch without its outer ring of cells;
//  - plain side strips: the ring cells of one side over all n + 1 border
//    vertices, 2n - 2 triangles;
//  - stitched side strips: the same ring over the even border vertices only,
//    (n / 2) * 3 - 2 triangles, so the border meets a neighbour of half the
//    resolution without cracks.
// Each side strip leaves out one triangle at either end, which the meeting
// side supplies, so interior + four strips (plain or stitched, in any mix)
// cover the patch exactly once.
#pragma once

#include <cstdint>

// Sides in the order of the neighbour slots and stitch-flag bits: z = n, z = 0, x = n, x = 0.
enum {
  TER_SIDE_ZMAX = 0,
  TER_SIDE_ZMIN = 1,
  TER_SIDE_XMAX = 2,
  TER_SIDE_XMIN = 3,
  TER_SIDES = 4,
};

// Kinds of index table per level: full, interior, four plain, four stitched.
enum {
  TER_IB_FULL = 0,
  TER_IB_INTERIOR = 1,
  TER_IB_PLAIN = 2,     // + side
  TER_IB_STITCHED = 6,  // + side
  TER_IB_KINDS = 10,
};

// Triangles of a table kind for n cells a side.
int TerIbTriangles(int kind, int n);
// Writes the kind's 3 x TerIbTriangles indices to out; returns the index count.
int TerIbFill(int kind, int n, uint16_t *out);

// The whole patch as one triangle strip, row by row (z outer), rows joined
// by two repeated indices: TerIbStripIndices(n) indices, 2n^2 triangles
// besides the empty ones of the joins, wound like the lists. A strip cannot
// turn its diagonals, so every cell is cut from (x + 1, z) to (x, z + 1): the
// odd cells' diagonal, not the checkerboard the height queries use.
int TerIbStripIndices(int n);
int TerIbStripFill(int n, uint16_t *out);  // returns the index count
