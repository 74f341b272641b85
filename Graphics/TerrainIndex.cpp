#include "Graphics/TerrainIndex.h"

int TerIbTriangles(int kind, int n) {
  if (kind == TER_IB_FULL) return 2 * n * n;
  if (kind == TER_IB_INTERIOR) return 2 * (n - 2) * (n - 2);
  if (kind < TER_IB_STITCHED) return 2 * n - 2;
  return (n / 2) * 3 - 2;
}

namespace {

struct TerIbWriter {
  int n;
  uint16_t *out;
  int count = 0;

  void Vertex(int x, int z) { out[count++] = (uint16_t)(z * (n + 1) + x); }
  // Two triangles of cell (x, z) on the checkerboard diagonals.
  void Cell(int x, int z) {
    if ((x + z) & 1) {
      Vertex(x, z + 1), Vertex(x + 1, z), Vertex(x, z);
      Vertex(x, z + 1), Vertex(x + 1, z + 1), Vertex(x + 1, z);
    } else {
      Vertex(x, z), Vertex(x, z + 1), Vertex(x + 1, z + 1);
      Vertex(x, z), Vertex(x + 1, z + 1), Vertex(x + 1, z);
    }
  }
  // A strip point in side coordinates: a along the side, b = n on the border,
  // n - 1 one row in. The z = n side is the model; the others are it turned
  // (never mirrored, so the winding stays).
  void Side(int side, int a, int b) {
    switch (side) {
      case TER_SIDE_ZMAX: Vertex(a, b); break;
      case TER_SIDE_XMAX: Vertex(b, n - a); break;
      case TER_SIDE_ZMIN: Vertex(n - a, n - b); break;
      default: Vertex(n - b, a); break;
    }
  }
  void Triangle(int side, int a0, int b0, int a1, int b1, int a2, int b2) {
    Side(side, a0, b0), Side(side, a1, b1), Side(side, a2, b2);
  }
  void Strip(int side, bool stitched) {
    int r = n - 1, pairs = n / 2;
    for (int k = 0; k < pairs; k++) {
      int c = 2 * k;
      if (k > 0) Triangle(side, c, r, c, n, c + 1, r);
      if (stitched) {
        Triangle(side, c + 1, r, c, n, c + 2, n);
      } else {
        Triangle(side, c + 1, r, c, n, c + 1, n);
        Triangle(side, c + 1, r, c + 1, n, c + 2, n);
      }
      if (k < pairs - 1) Triangle(side, c + 1, r, c + 2, n, c + 2, r);
    }
  }
};

}  // namespace

int TerIbFill(int kind, int n, uint16_t *out) {
  TerIbWriter writer{n, out};
  if (kind == TER_IB_FULL || kind == TER_IB_INTERIOR) {
    int ring = kind == TER_IB_FULL ? 0 : 1;
    for (int z = ring; z < n - ring; z++)
      for (int x = ring; x < n - ring; x++) writer.Cell(x, z);
  } else if (kind < TER_IB_STITCHED) {
    writer.Strip(kind - TER_IB_PLAIN, false);
  } else {
    writer.Strip(kind - TER_IB_STITCHED, true);
  }
  return writer.count;
}

int TerIbStripIndices(int n) { return 2 * (n + 1) * n + 2 * (n - 1); }

int TerIbStripFill(int n, uint16_t *out) {
  TerIbWriter writer{n, out};
  for (int z = 0; z < n; z++) {
    if (z > 0) writer.Vertex(n, z), writer.Vertex(0, z);  // the join: two empty triangles
    for (int x = 0; x <= n; x++) writer.Vertex(x, z), writer.Vertex(x, z + 1);
  }
  return writer.count;
}
