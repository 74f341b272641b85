#include "tools/datagen/DgPlants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "Graphics/Terrain.h"
#include "Graphics/TerrainQuery.h"
#include "Src/Image.h"
#include "Src/SlFile.h"
#include "Src/SlSys.h"
#include "tools/datagen/DgDds.h"
#include "tools/datagen/DgImage.h"
#include "tools/datagen/DgFile.h"
#include "tools/datagen/DgModel.h"
#include "tools/datagen/DgNoise.h"
#include "tools/datagen/DgPaint.h"
#include "tools/datagen/DgTerrain.h"
#include "world/VegMap.h"

namespace {

constexpr int kCell = 128;
constexpr float kPi = 3.14159265f;
constexpr uint32_t kSeed = 28;

// Cells of the atlas beyond the twelve plant pictures.
enum { CELL_LEAVES = 12, CELL_DARK_LEAVES = 13 };

// How far each type's model reaches from its stem and how tall it stands,
// at scale 1 (the widest of its quads, domes and discs).
const DGPLANTREACH kReach[FOL_TYPES] = {
    {0.6f, 0.9f},  {0.45f, 1.8f}, {0.7f, 0.9f},  {0.4f, 0.7f},  {0.85f, 1.3f}, {0.8f, 1.4f},
    {1.35f, 1.7f}, {0.6f, 0.8f},  {1.1f, 3.2f},  {0.85f, 1.5f}, {2.1f, 2.9f},  {3.75f, 6.0f},
};

const DGPLANTRANGES kRanges[FOL_TYPES] = {
    {0.7f, 1.3f, -0.1f, 0.1f},  {0.8f, 1.3f, -0.05f, 0.05f}, {0.7f, 1.2f, -0.1f, 0.1f}, {0.7f, 1.2f, -0.1f, 0.1f},
    {0.7f, 1.4f, -0.05f, 0.05f}, {0.7f, 1.4f, -0.08f, 0.08f}, {0.7f, 1.3f, -0.04f, 0.04f}, {0.7f, 1.3f, -0.05f, 0.05f},
    {0.7f, 1.3f, -0.03f, 0.03f}, {0.8f, 1.3f, -0.1f, 0.1f},  {0.7f, 1.3f, -0.03f, 0.03f}, {0.8f, 1.3f, -0.02f, 0.02f},
};

DgCanvas DgCell(IMAGE *atlas, int cell) {
  return DgCanvas{atlas, (cell % 4) * kCell, (cell / 4) * kCell, kCell, kCell, false};
}

void DgPaintGrassClump(const DgCanvas &c, DgRng &rng, int blades, float topMin, float topMax, DgRgb base, DgRgb tip) {
  for (int i = 0; i < blades; ++i) {
    const float x = 64 + rng.Range(-18, 18);
    const float lean = rng.Range(-42, 42);
    DgPaintBlade(c, rng, x, kCell, x + lean, rng.Range(topMin, topMax), rng.Range(2.5f, 4), base,
            DgRgbMix(tip, base, rng.Range(0, 0.3f)));
  }
}

void DgPaintReeds(const DgCanvas &c, DgRng &rng) {
  for (int i = 0; i < 14; ++i) {
    const float x = 18 + i * 6.8f + rng.Range(-2, 2), top = rng.Range(8, 34), tipX = x + rng.Range(-5, 5);
    DgPaintStroke(c, x, kCell, tipX, top, 2.4f, 1.4f, {96, 118, 62}, {150, 152, 96});
    DgPaintEllipse(c, tipX, top + 6, 2.6f, 9, 0, {112, 80, 52});
  }
}

void DgPaintFern(const DgCanvas &c, DgRng &rng) {
  for (int i = 0; i < 8; ++i) {
    const float angle = -kPi * (0.1f + 0.8f * (i + rng.Range(0, 1)) / 8);
    const float length = rng.Range(48, 60);
    float x = 64, y = 124;
    for (int s = 0; s < 10; ++s) {
      const float bend = angle + (angle < -kPi / 2 ? -1 : 1) * 0.05f * s;
      const float nx = x + std::cos(bend) * length / 10, ny = y + std::sin(bend) * length / 10;
      DgPaintStroke(c, x, y, nx, ny, 2.2f, 1.8f, {58, 96, 40}, {70, 112, 48});
      const float leaf = 7.5f - 0.6f * s;
      DgPaintEllipse(c, nx, ny, leaf, 2, bend + kPi / 2, {66, 118, 50});
      x = nx;
      y = ny;
    }
  }
}

void DgPaintFlowers(const DgCanvas &c, DgRng &rng) {
  for (int i = 0; i < 12; ++i) {
    const float x = 20 + rng.Range(0, 88), top = rng.Range(30, 75), tipX = x + rng.Range(-8, 8);
    DgPaintStroke(c, x, kCell, tipX, top, 2, 1.4f, {70, 104, 50}, {84, 120, 58});
    DgPaintEllipse(c, (x + tipX) / 2 + 4, (kCell + top) / 2, 6, 2, 0.5f, {74, 112, 54});
    const DgRgb petal = rng.Unit() < 0.5f ? DgRgb{236, 228, 210} : DgRgb{236, 196, 60};
    for (int p = 0; p < 5; ++p) {
      const float a = p * 2 * kPi / 5;
      DgPaintEllipse(c, tipX + std::cos(a) * 4, top + std::sin(a) * 4, 4, 2.2f, a, petal);
    }
    DgPaintEllipse(c, tipX, top, 2, 2, 0, {200, 120, 40});
  }
}

// A mass of small leaves inside an ellipse, darker below.
void DgPaintLeafMass(const DgCanvas &c, DgRng &rng, float cx, float cy, float rx, float ry, int leaves, DgRgb light,
                     DgRgb dark) {
  for (int i = 0; i < leaves; ++i) {
    const float a = rng.Range(0, 2 * kPi), r = std::sqrt(rng.Unit());
    const float x = cx + std::cos(a) * r * rx, y = cy + std::sin(a) * r * ry;
    const float shade = (y - (cy - ry)) / (2 * ry);
    DgPaintEllipse(c, x, y, rng.Range(3.5f, 6), rng.Range(2, 3.2f), rng.Range(0, kPi),
                   DgRgbMix(DgRgbMix(light, dark, shade), {rng.Range(0, 60), rng.Range(0, 60), 0}, 0.15f));
  }
}

void DgPaintTwigs(const DgCanvas &c, DgRng &rng, float x, float y, float angle, float length, float width, int depth) {
  const float nx = x + std::cos(angle) * length, ny = y + std::sin(angle) * length;
  DgPaintStroke(c, x, y, nx, ny, width, width * 0.7f, {104, 88, 70}, {128, 110, 88});
  if (depth == 0) {
    DgPaintEllipse(c, nx, ny, 3, 1.6f, angle, {120, 124, 70});
    return;
  }
  for (float side : {-1.0f, 1.0f})
    DgPaintTwigs(c, rng, nx, ny, angle + side * rng.Range(0.3f, 0.75f), length * rng.Range(0.6f, 0.8f), width * 0.7f,
                 depth - 1);
}

void DgPaintAloeLeaf(const DgCanvas &c, DgRng &rng) {
  DgPaintStroke(c, 64, kCell, 64, 6, 34, 1, {84, 122, 104}, {128, 156, 120});
  for (int i = 0; i < 18; ++i) {
    const float y = rng.Range(30, 118), half = 15 * (y - 6) / 122;
    DgPaintEllipse(c, 64 + rng.Range(-half, half) * 0.7f, y, 1.6f, 1, 0, {190, 206, 182});
  }
}

void DgPaintSapling(const DgCanvas &c, DgRng &rng) {
  DgPaintStroke(c, 64, kCell, 63, 46, 7, 3, {92, 72, 54}, {104, 84, 62});
  DgPaintStroke(c, 63, 70, 44, 48, 2.5f, 1.5f, {92, 72, 54}, {104, 84, 62});
  DgPaintStroke(c, 63, 62, 84, 42, 2.5f, 1.5f, {92, 72, 54}, {104, 84, 62});
  DgPaintLeafMass(c, rng, 64, 38, 36, 30, 170, {112, 150, 64}, {58, 92, 40});
}

void DgPaintAcacia(const DgCanvas &c, DgRng &rng) {
  DgPaintStroke(c, 64, kCell, 60, 74, 8, 5, {86, 70, 58}, {96, 78, 62});
  DgPaintStroke(c, 60, 76, 34, 36, 4.5f, 2, {86, 70, 58}, {100, 82, 64});
  DgPaintStroke(c, 61, 76, 92, 34, 4.5f, 2, {86, 70, 58}, {100, 82, 64});
  DgPaintStroke(c, 60, 60, 64, 30, 3, 1.5f, {86, 70, 58}, {100, 82, 64});
  DgPaintLeafMass(c, rng, 64, 28, 60, 15, 260, {122, 138, 62}, {70, 92, 40});
}

void DgPaintCell(IMAGE *atlas, int cell, DgRng &rng) {
  const DgCanvas c = DgCell(atlas, cell);
  switch (cell) {
  case 0: DgPaintGrassClump(c, rng, 36, 24, 70, {64, 92, 38}, {174, 170, 92}); break;
  case 1: DgPaintReeds(c, rng); break;
  case 2: DgPaintFern(c, rng); break;
  case 3: DgPaintFlowers(c, rng); break;
  case 4: DgPaintLeafMass(c, rng, 64, 74, 54, 50, 260, {108, 146, 62}, {52, 84, 36}); break;
  case 5:
    for (float lean : {-0.35f, 0.0f, 0.35f})
      DgPaintTwigs(c, rng, 64, kCell, -kPi / 2 + lean, 26, 5, 5);
    break;
  case 6:
    DgPaintTwigs(c, rng, 64, kCell, -kPi / 2, 22, 5, 3);
    DgPaintLeafMass(c, rng, 64, 82, 60, 40, 300, {76, 104, 50}, {36, 58, 30});
    break;
  case 7: DgPaintAloeLeaf(c, rng); break;
  case 8: DgPaintSapling(c, rng); break;
  case 9: DgPaintGrassClump(c, rng, 64, 4, 40, {110, 112, 58}, {206, 184, 112}); break;
  case 10: DgPaintLeafMass(c, rng, 64, 70, 60, 56, 380, {116, 152, 70}, {56, 90, 40}); break;
  case 11: DgPaintAcacia(c, rng); break;
  case CELL_LEAVES: DgPaintLeafMass(c, rng, 64, 64, 90, 90, 900, {112, 150, 64}, {62, 98, 44}); break;
  case CELL_DARK_LEAVES: DgPaintLeafMass(c, rng, 64, 64, 90, 90, 900, {78, 108, 52}, {38, 62, 32}); break;
  default: break;
  }
  DgPaintBleed(c);
}

// Models

// A picture quad keeps a stack of trapezoids round its cell's opaque texels,
// from the ground up: a fan of blades or a crown on a trunk shows through a
// few narrow bands instead of their whole box. Texels of the cell: x across
// from the left, y down from the top.
struct DgCardBand {
  float top, bottom;                          // rows, top < bottom
  float topLeft, topRight, bottomLeft, bottomRight;  // columns at those rows
};

constexpr int kCardBands = 3;  // at most

// Per row, the columns [lo, hi) of the cell's opaque texels grown by a few
// texels every way, so that the smaller mip levels' coarser texels stay
// inside; lo >= hi for a row with none.
struct DgCardRows {
  int lo[kCell], hi[kCell];
};

DgCardRows DgOpaqueRows(const IMAGE *atlas, int cell) {
  constexpr int kMargin = 2;
  DgCardRows rows;
  for (int y = 0; y < kCell; ++y) {
    rows.lo[y] = kCell;
    rows.hi[y] = 0;
  }
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      const uint8_t *texel = atlas->pixels + static_cast<size_t>((cell / 4) * kCell + y) * atlas->pitch +
                             static_cast<size_t>((cell % 4) * kCell + x) * 4;
      if (!texel[3])
        continue;
      for (int r = std::max(y - kMargin, 0); r <= std::min(y + kMargin, kCell - 1); ++r) {
        rows.lo[r] = std::min(rows.lo[r], std::max(x - kMargin, 0));
        rows.hi[r] = std::max(rows.hi[r], std::min(x + 1 + kMargin, kCell));
      }
    }
  return rows;
}

// The straight edge from row top to row bottom that keeps every opaque
// column of those rows on its inner side (right of it for the left edge,
// side -1; left of it for the right edge, side 1) and stays in the cell,
// leaving the least outside the opaque texels; its columns at both ends.
void DgCardEdge(const DgCardRows &rows, int top, int bottom, int side, float *atTop, float *atBottom) {
  float best = -1e9f;
  for (int step = -32; step <= 32; ++step) {
    const float slope = step / 16.0f;  // columns per row, outward going down when side * slope > 0
    float offset = side < 0 ? 1e9f : -1e9f;  // the edge's column at row top
    for (int y = top; y < bottom; ++y) {
      if (rows.lo[y] >= rows.hi[y])
        continue;
      for (int edgeRow : {y, y + 1}) {  // the texels' top and bottom sides
        const float column = static_cast<float>(side < 0 ? rows.lo[y] : rows.hi[y]) - slope * (edgeRow - top);
        offset = side < 0 ? std::min(offset, column) : std::max(offset, column);
      }
    }
    const float end = offset + slope * (bottom - top);
    if (std::min(offset, end) < 0 || std::max(offset, end) > kCell)
      continue;
    const float inward = -side * (offset + end);  // larger keeps less
    if (inward > best) {
      best = inward;
      *atTop = offset;
      *atBottom = end;
    }
  }
}

// The cell's picture cut into count bands of rows (those without opaque
// texels left out), each a trapezoid round its texels.
std::vector<DgCardBand> DgCardBandsOf(const DgCardRows &rows, int first, int count) {
  std::vector<DgCardBand> bands;
  for (int k = 0; k < count; ++k) {
    // The band's share of rows, cut to those that show something, so that
    // its edges hold every end row's texels between them and cannot cross.
    int top = first + (kCell - first) * k / count, bottom = first + (kCell - first) * (k + 1) / count;
    while (top < bottom && rows.lo[top] >= rows.hi[top])
      ++top;
    while (bottom > top && rows.lo[bottom - 1] >= rows.hi[bottom - 1])
      --bottom;
    if (top == bottom)
      continue;
    DgCardBand band = {static_cast<float>(top), static_cast<float>(bottom), 0, 0, 0, 0};
    DgCardEdge(rows, top, bottom, -1, &band.topLeft, &band.bottomLeft);
    DgCardEdge(rows, top, bottom, 1, &band.topRight, &band.bottomRight);
    bands.push_back(band);
  }
  return bands;
}

float DgCardArea(const std::vector<DgCardBand> &bands) {
  float area = 0;
  for (const DgCardBand &b : bands)
    area += (b.bottom - b.top) * (b.topRight - b.topLeft + b.bottomRight - b.bottomLeft) / 2;
  return area;
}

// The bands of a cell's picture: the whole cell without an atlas or without
// opaque texels. The rasterizer shades whole 4 x 4 pixel blocks along every
// triangle's edges, so a further band must save a fifth of the one
// trapezoid's area to pay for its edges.
std::vector<DgCardBand> DgCardBands(const IMAGE *atlas, int cell) {
  const float side = kCell;
  int first = kCell;
  DgCardRows rows{};
  if (atlas) {
    rows = DgOpaqueRows(atlas, cell);
    first = 0;
    while (first < kCell && rows.lo[first] >= rows.hi[first])
      ++first;
  }
  if (first == kCell)
    return {DgCardBand{0, side, 0, side, 0, side}};
  std::vector<DgCardBand> best = DgCardBandsOf(rows, first, 1);
  const float whole = DgCardArea(best);
  for (int count = 2, bestCount = 1; count <= kCardBands; ++count) {
    std::vector<DgCardBand> bands = DgCardBandsOf(rows, first, count);
    if (DgCardArea(bands) < DgCardArea(best) - 0.2f * whole * static_cast<float>(count - bestCount)) {
      best = bands;
      bestCount = count;
    }
  }
  return best;
}

VECTOR3 DgLerp(const VECTOR3 &a, const VECTOR3 &b, float t) {
  VECTOR3 out;
  Vec3Lerp(&a, &b, t, &out);
  return out;
}

// A plant: one node of triangles in the atlas's one material; the atlas
// (may be null) trims picture quads to their opaque texels.
struct DgPlantModel {
  DgModel model;
  int node;
  const IMAGE *atlas;

  explicit DgPlantModel(const IMAGE *pictures) : atlas(pictures) {
    static const float kWhite[4] = {1, 1, 1, 1};
    node = model.AddNode("Root", -1, MDL3_VISIBLE);
    model.SetMaterial(node, model.AddMaterial("Plants", kWhite, "Plants.dds"));
  }
  // Texture rectangle of an atlas cell, half a texel in.
  static void Cell(int cell, float *u0, float *v0, float *u1, float *v1) {
    const float inset = 0.5f / DG_PLANT_ATLAS, side = 0.25f;
    *u0 = (cell % 4) * side + inset;
    *u1 = (cell % 4 + 1) * side - inset;
    *v0 = (cell / 4) * side + inset;
    *v1 = (cell / 4 + 1) * side - inset;
  }
  void Triangle(const VECTOR3 &a, const VECTOR3 &b, const VECTOR3 &c, const float (&uv)[3][2]) {
    model.AddTriangle(node, a, b, c, uv);
  }
  // Corners in order: bottom left, bottom right, top right, top left.
  void Quad(const VECTOR3 *p, float u0, float v0, float u1, float v1) {
    Triangle(p[0], p[1], p[2], {{u0, v1}, {u1, v1}, {u1, v0}});
    Triangle(p[0], p[2], p[3], {{u0, v1}, {u1, v0}, {u0, v0}});
  }
  // A quad showing a whole cell's picture (corners as Quad's), cut to the
  // picture's opaque bands: the same picture in the same place, with fewer
  // transparent pixels to draw.
  void PictureQuad(const VECTOR3 *p, int cell) {
    float u0, v0, u1, v1;
    Cell(cell, &u0, &v0, &u1, &v1);
    const float side = kCell;
    // Column x, row y of the cell on the quad and in the atlas.
    auto corner = [&](float x, float y, VECTOR3 *at, float *uv) {
      const float across = x / side, up = 1 - y / side;
      *at = DgLerp(DgLerp(p[0], p[1], across), DgLerp(p[3], p[2], across), up);
      uv[0] = u0 + (u1 - u0) * across;
      uv[1] = v1 - (v1 - v0) * up;
    };
    for (const DgCardBand &b : DgCardBands(atlas, cell)) {
      VECTOR3 at[4];
      float uv[4][2];
      corner(b.bottomLeft, b.bottom, &at[0], uv[0]);
      corner(b.bottomRight, b.bottom, &at[1], uv[1]);
      corner(b.topRight, b.top, &at[2], uv[2]);
      corner(b.topLeft, b.top, &at[3], uv[3]);
      Triangle(at[0], at[1], at[2], {{uv[0][0], uv[0][1]}, {uv[1][0], uv[1][1]}, {uv[2][0], uv[2][1]}});
      Triangle(at[0], at[2], at[3], {{uv[0][0], uv[0][1]}, {uv[2][0], uv[2][1]}, {uv[3][0], uv[3][1]}});
    }
  }
  // n upright quads crossing at the origin, turned by pi / n each.
  void Cross(int n, float width, float height, int cell) {
    for (int k = 0; k < n; ++k) {
      const float a = k * kPi / n, dx = std::cos(a) * width / 2, dz = std::sin(a) * width / 2;
      const VECTOR3 p[4] = {{-dx, 0, -dz}, {dx, 0, dz}, {dx, height, dz}, {-dx, height, -dz}};
      PictureQuad(p, cell);
    }
  }
  // A low dome of leaves: a ring of quads from a narrow base to the widest
  // ring, closed by a fan to the top; the cell wraps once around.
  void Dome(float width, float height, int segments, int cell) {
    float u0, v0, u1, v1;
    Cell(cell, &u0, &v0, &u1, &v1);
    const float r = width / 2, vMid = (v0 + v1) / 2;
    const VECTOR3 top(0, height, 0);
    for (int k = 0; k < segments; ++k) {
      const float a0 = 2 * kPi * k / segments, a1 = 2 * kPi * (k + 1) / segments;
      const float ua = u0 + (u1 - u0) * k / segments, ub = u0 + (u1 - u0) * (k + 1) / segments;
      const VECTOR3 side[4] = {{0.6f * r * std::cos(a0), 0, 0.6f * r * std::sin(a0)},
                               {0.6f * r * std::cos(a1), 0, 0.6f * r * std::sin(a1)},
                               {r * std::cos(a1), 0.45f * height, r * std::sin(a1)},
                               {r * std::cos(a0), 0.45f * height, r * std::sin(a0)}};
      Quad(side, ua, vMid, ub, v1);
      Triangle(side[3], side[2], top, {{ua, vMid}, {ub, vMid}, {(ua + ub) / 2, v0}});
    }
  }
  // A flat leafy disc at height y (a canopy seen from below and above).
  void Disc(float y, float radius, int segments, int cell) {
    float u0, v0, u1, v1;
    Cell(cell, &u0, &v0, &u1, &v1);
    auto rim = [&](int k, VECTOR3 *p, float *uv) {
      const float a = 2 * kPi * k / segments, cs = std::cos(a), sn = std::sin(a);
      p->Set(radius * cs, y + 0.3f * std::sin(3 * a), radius * sn);
      uv[0] = u0 + (u1 - u0) * (0.5f + 0.5f * cs);
      uv[1] = v0 + (v1 - v0) * (0.5f + 0.5f * sn);
    };
    const VECTOR3 centre(0, y, 0);
    for (int k = 0; k < segments; ++k) {
      VECTOR3 p, q;
      float uv[3][2] = {{(u0 + u1) / 2, (v0 + v1) / 2}};
      rim(k, &p, uv[1]);
      rim(k + 1, &q, uv[2]);
      Triangle(centre, p, q, uv);
    }
  }
  // Leaves from the centre outward and up, each a quad along its leaf.
  void Rosette(int leaves, float radius, float height, int cell) {
    for (int k = 0; k < leaves; ++k) {
      const float a = 2 * kPi * k / leaves, cs = std::cos(a), sn = std::sin(a);
      const float r = radius * (k % 2 ? 0.75f : 1), h = height * (k % 2 ? 0.8f : 1), half = 0.14f;
      const VECTOR3 p[4] = {{-sn * half, 0, cs * half},
                            {sn * half, 0, -cs * half},
                            {r * cs + sn * half, h, r * sn - cs * half},
                            {r * cs - sn * half, h, r * sn + cs * half}};
      PictureQuad(p, cell);
    }
  }
};

// Chance per map texel of each type at (x, z) in world units, height h.
float DgPlantChance(int type, float x, float z, float h) {
  const float r = std::hypot(x - 256, z - 256);
  const float plain = DgSmooth(175, 140, r);
  if (plain == 0)
    return 0;
  const float drift = DgFbm(x / 40, z / 40, kSeed + type, 3, 0);
  const float patches = DgSmooth(0.45f, 0.7f, drift);
  const float low = DgSmooth(12, 8, h);
  static const float kBase[FOL_TYPES] = {0.06f, 0.0f,  0.006f, 0.015f, 0.01f,  0.012f,
                                         0.006f, 0.005f, 0.003f, 0.045f, 0.004f, 0.0015f};
  if (type == 1)
    return 0.08f * low * patches * plain * DgRailClearance(type, x, z);
  // Grasses and flowers are too small to see from afar: only near the
  // camera's ring, where they are worth their triangles.
  const bool small = type == 0 || type == 3 || type == 9;
  const float view = small ? DgSmooth(90, 50, DgRailDistance(x, z)) : 1;
  return kBase[type] * (0.3f + patches) * plain * view * DgRailClearance(type, x, z);
}

// The swaying near plants: grass clumps, reeds and tall grass along the
// camera's ring, kept off the rail itself.
float DgNearChance(int type, float x, float z) {
  if (type != 0 && type != 1 && type != 9)
    return 0;
  const float band = DgSmooth(40, 25, DgRailDistance(x, z)) * DgRailClearance(type, x, z);
  return (type == 1 ? 0.01f : 0.03f) * band * DgSmooth(0.4f, 0.6f, DgFbm(x / 16, z / 16, kSeed + 40 + type, 2, 0));
}

// The game's own writers open files in existing folders only.
int DgMakeFolders(const std::string &path) {
  char buffer[SL_MAX_PATH];
  snprintf(buffer, sizeof buffer, "%s", path.c_str());
  SlCreateFileFolders(buffer);
  return 0;
}

}  // namespace

const DGPLANTRANGES *DgPlantRanges(int type) { return &kRanges[type]; }
const DGPLANTREACH *DgPlantReach(int type) { return &kReach[type]; }

float DgRailClearance(int type, float x, float z) {
  const float scale = kRanges[type].scaleMax;
  const float corridor = kReach[type].height * scale > DG_TALL_PLANT ? DG_RAIL_CORRIDOR_TALL : DG_RAIL_CORRIDOR;
  // The rail's spline strays up to 0.6 from the ring; a plant stands
  // within half a map texel's diagonal of its texel.
  const float gap = DgRailDistance(x, z) - kReach[type].radius * scale - 0.6f - 1.5f;
  return DgSmooth(corridor, corridor + 3, gap);
}

float DgRailDistance(float x, float z) { return std::fabs(std::hypot(x - 256, z - 256) - 72); }

IMAGE *DgMakePlantAtlas() {
  IMAGE *atlas = ImgCreate(DG_PLANT_ATLAS, DG_PLANT_ATLAS, IMGFMT_A8R8G8B8);
  if (!atlas)
    return nullptr;
  ImgFill(atlas, 0);
  for (int cell = 0; cell < 16; ++cell) {
    DgRng rng = {kSeed * 977u + static_cast<uint32_t>(cell) * 7919u + 1};
    DgPaintCell(atlas, cell, rng);
  }
  return atlas;
}

std::vector<uint8_t> DgMakePlantModel(int type, const IMAGE *atlas) {
  DgPlantModel m(atlas);
  switch (type) {
  case 0: m.Cross(3, 1.2f, 0.9f, 0); break;
  case 1: m.Cross(2, 0.9f, 1.8f, 1); break;
  case 2: m.Cross(3, 1.4f, 0.9f, 2); break;
  case 3: m.Cross(2, 0.8f, 0.7f, 3); break;
  case 4:
    m.Dome(1.5f, 1.1f, 6, CELL_LEAVES);
    m.Cross(2, 1.7f, 1.3f, 4);
    break;
  case 5: m.Cross(3, 1.6f, 1.4f, 5); break;
  case 6:
    m.Dome(2.4f, 1.3f, 7, CELL_DARK_LEAVES);
    m.Cross(2, 2.7f, 1.7f, 6);
    break;
  case 7: m.Rosette(9, 0.6f, 0.8f, 7); break;
  case 8: m.Cross(2, 2.2f, 3.2f, 8); break;
  case 9: m.Cross(4, 1.7f, 1.5f, 9); break;
  case 10:
    m.Dome(3.8f, 2.4f, 8, CELL_LEAVES);
    m.Cross(3, 4.2f, 2.9f, 10);
    break;
  default:
    m.Cross(2, 7.5f, 6.0f, 11);
    m.Disc(4.9f, 3.3f, 8, CELL_LEAVES);
    break;
  }
  return m.model.Image();
}

TERRAIN *DgMakeStartGround() {
  const std::vector<float> heights = DgTerrainHeights(DG_TERRAIN_CELLS, DG_TERRAIN_SEED);
  TERRAIN *ground = TerCreate(DG_TERRAIN_CELLS, DG_TERRAIN_CELLS, 32);
  if (ground)
    std::memcpy(ground->heights, heights.data(), heights.size() * sizeof(float));
  return ground;
}

IMAGE *DgMakeChanceMap(uint32_t seed, int type, bool nearCamera, const TERRAIN *ground, const DGPLANTCHANCE &chance) {
  IMAGE *map = ImgCreate(DG_PLANT_MAP, DG_PLANT_MAP, IMGFMT_L8);
  if (!map)
    return nullptr;
  ImgFill(map, 0);
  DgRng rng = {seed * 131u + static_cast<uint32_t>(type) * 17u + (nearCamera ? 5u : 1u)};
  int set = 0;
  for (int row = 0; row < DG_PLANT_MAP; ++row)
    for (int column = 0; column < DG_PLANT_MAP; ++column) {
      const float x = static_cast<float>(column * DG_PLANT_MAP_SCALE), z = static_cast<float>(row * DG_PLANT_MAP_SCALE);
      if (rng.Unit() < chance(type, x, z, TerGetHeight(ground, x, z))) {
        map->pixels[static_cast<size_t>(DG_PLANT_MAP - 1 - row) * map->pitch + column] = 255;
        ++set;
      }
    }
  if (set == 0) {
    ImgFree(map);
    return nullptr;
  }
  return map;
}

// The start world's chance: the plain's plants, or the swaying ones by the rail.
static DGPLANTCHANCE DgStartChance(bool nearCamera) {
  if (nearCamera)
    return [](int type, float x, float z, float) { return DgNearChance(type, x, z); };
  return DgPlantChance;
}

std::vector<FOLPLANT> DgPlacePlants(IMAGE *const *maps, const TERRAIN *ground) {
  std::vector<FOLPLANT> plants;
  for (int type = 0; type < FOL_TYPES; ++type) {
    if (!maps[type])
      continue;
    const DGPLANTRANGES &r = kRanges[type];
    VegMapVisit(maps[type], [&](int column, int row) {
      const float x = static_cast<float>(column * DG_PLANT_MAP_SCALE), z = static_cast<float>(row * DG_PLANT_MAP_SCALE);
      FolPlantsAdd(&plants, FolPlantDraw(type, x, TerGetHeight(ground, x, z), z, r.scaleMin, r.scaleMax, r.pitchMin,
                                         r.pitchMax));
    });
  }
  return plants;
}

int DgWritePlantSet(const std::string &folder, const std::string &name, uint32_t seed, bool nearCamera,
                    const TERRAIN *ground, const DGPLANTCHANCE &chance) {
  IMAGE *maps[FOL_TYPES] = {};
  int result = 0;
  for (int type = 0; type < FOL_TYPES && result == 0; ++type) {
    maps[type] = DgMakeChanceMap(seed, type, nearCamera, ground, chance);
    char file[64];
    snprintf(file, sizeof file, "%s%02i.tga", nearCamera ? "Near" : "Plants", type);
    const std::string path = folder + file;
    if (maps[type] && (DgMakeFolders(path) != 0 || ImgWriteTga(maps[type], path.c_str(), nullptr) != 0)) {
      fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
      result = -1;
    }
  }
  SlRandSetState(seed + (nearCamera ? 1 : 0));
  const std::vector<FOLPLANT> plants = result == 0 ? DgPlacePlants(maps, ground) : std::vector<FOLPLANT>();
  for (IMAGE *map : maps)
    ImgFree(map);
  if (result != 0)
    return -1;
  const std::string data = folder + name + (nearCamera ? "Near.foliage" : ".foliage");
  if (FolPlantsWrite(data.c_str(), plants.data(), static_cast<int>(plants.size())) != 0) {
    fprintf(stderr, "datagen: cannot write %s\n", data.c_str());
    return -1;
  }
  return 0;
}

int DgPlantsWriteAll(const char *outFolder) {
  const std::string out(outFolder);
  IMAGE *atlas = DgMakePlantAtlas();
  for (int type = 0; type < FOL_TYPES; ++type) {
    char name[64];
    snprintf(name, sizeof name, "/Foliage/Plant%02i.md3", type);
    const std::vector<uint8_t> image = DgMakePlantModel(type, atlas);
    if (DgFileWrite((out + name).c_str(), image.data(), image.size()) != 0) {
      ImgFree(atlas);
      return -1;
    }
  }
  if (DgDdsWriteFree((out + "/Foliage/Plants.dds").c_str(), atlas, true) != 0)
    return -1;
  TERRAIN *ground = DgMakeStartGround();
  if (!ground) {
    fprintf(stderr, "datagen: no memory for the start world's ground\n");
    return -1;
  }
  const std::string folder = out + "/Maps/Start/";
  int result = 0;
  for (bool nearCamera : {false, true})
    if (result == 0)
      result = DgWritePlantSet(folder, "Start", kSeed, nearCamera, ground, DgStartChance(nearCamera));
  TerFree(ground);
  return result;
}
