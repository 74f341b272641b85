/*
 * Turns post and panel positions into vertices and indices, collected in a growing list of chunks.
 * AddPost and AddPanel each ask Room once for their whole vertex count before writing, which keeps
 * a piece within one chunk and its indices relative to that chunk. Random values are drawn while
 * building, so two builds of the same shape can differ.
 */
#include "world/FenceBuild.h"

#include <cmath>

#include "Src/SlSys.h"

namespace {
const float kTwoPi = 6.2831853f;
const float kQuarterTurn = 0.785398f;  // every post's base rotation
}  // namespace

int FenceClampSides(int postPoly) {
  return postPoly < FENCE_MIN_SIDES ? FENCE_MIN_SIDES : postPoly > FENCE_MAX_SIDES ? FENCE_MAX_SIDES : postPoly;
}

int FenceSegmentPositions(float length, float postDistance) {
  // Written as negations so that a NaN also ends in 1.
  if (!(postDistance > 0) || !(length >= 0))
    return 1;
  // The 1.5 is one for the start and a half for rounding to the nearest number of gaps: length 10
  // at distance 4 gives 4 positions, length 9 gives 3.75, so 3. The limit is tested before the
  // cast, since converting a double too large for int is undefined.
  const double f = double(length) / postDistance + 1.5;
  return f >= FENCE_MAX_POSITIONS ? FENCE_MAX_POSITIONS : int(f);
}

float FenceJitter(float range) { return range != 0 ? SlRandFloatRange(-range, range) : 0; }

FENCEBUILDER::FENCEBUILDER(const FENCESHAPE &s, int most) : shape(s), maxVertices(most) {
  // AddPost's ring arrays hold FENCE_MAX_SIDES entries; this clamp keeps its loops inside them.
  shape.postPoly = FenceClampSides(shape.postPoly);
}

// The reference is good until the next call, as adding a chunk may move the others.
FENCECHUNK &FENCEBUILDER::Room(int vertices) {
  if (chunks.empty() || int(chunks.back().vertices.size()) + vertices > maxVertices)
    chunks.emplace_back();
  return chunks.back();
}

void FENCEBUILDER::Triangle(FENCECHUNK &c, const FENCEVERTEX &a, const FENCEVERTEX &b, const FENCEVERTEX &d) {
  for (const FENCEVERTEX *v : {&a, &b, &d}) {
    c.indices.push_back(uint16_t(c.vertices.size()));
    c.vertices.push_back(*v);
  }
}

void FENCEBUILDER::AddPost(const VECTOR3 &k) {
  const int p = shape.postPoly;
  FENCECHUNK &c = Room(FencePostVertices(p));
  const float u0 = 0.25f * float(SlRand(4));
  const float a0 = shape.postRotation + kQuarterTurn + FenceJitter(shape.randPostRotation);
  // One offset serves the whole top ring, so the post leans without changing its cross-section.
  const float tx = FenceJitter(shape.randPostTilt), ty = shape.postHeight + FenceJitter(shape.randPostTilt),
              tz = FenceJitter(shape.randPostTilt);
  VECTOR3 bottom[FENCE_MAX_SIDES], top[FENCE_MAX_SIDES];
  float sn[FENCE_MAX_SIDES], cs[FENCE_MAX_SIDES];
  for (int i = 0; i < p; ++i) {
    const float a = kTwoPi * float(i) / float(p) + a0;
    bottom[i].Set(k.x + std::sin(a) * shape.postRadius, k.y, k.z + std::cos(a) * shape.postRadius);
    top[i].Set(bottom[i].x + tx, bottom[i].y + ty, bottom[i].z + tz);
    sn[i] = std::sin(kTwoPi * float(i) / float(p));
    cs[i] = std::cos(kTwoPi * float(i) / float(p));
  }
  // The cap: a fan over the top ring, mapped onto a circle in the look's column.
  auto cap = [&](int i) {
    const float u = i == 0 ? u0 + 0.125f : u0 + 0.125f + 0.125f * sn[i];
    const float v = i == 0 ? 0.25f : 0.25f + 0.125f * cs[i];
    return FENCEVERTEX{top[i], VECTOR3(0, 1, 0), u, v};
  };
  // The fan gives p - 2 triangles and the sides below 2p. For p = 4 that is 10 triangles with 30
  // vertices, the number asked of Room; a change here must be matched in FencePostVertices.
  for (int w = 2; w < p; ++w)
    Triangle(c, cap(0), cap(w - 1), cap(w));
  for (int i = 0; i < p; ++i) {
    // The corner index wraps to 0 on the last side, but uj uses i + 1, so the texture runs on to
    // the column's right edge instead of back to its left.
    const int j = (i + 1) % p;
    const VECTOR3 ni(sn[i], 0, cs[i]), nj(sn[j], 0, cs[j]);
    const float ui = u0 + 0.25f * float(i) / float(p), uj = u0 + 0.25f * float(i + 1) / float(p);
    const FENCEVERTEX bi{bottom[i], ni, ui, 0.5f}, bj{bottom[j], nj, uj, 0.5f};
    const FENCEVERTEX ti{top[i], ni, ui, 0}, tj{top[j], nj, uj, 0};
    Triangle(c, bi, tj, ti);
    Triangle(c, bi, bj, tj);
  }
}

void FENCEBUILDER::AddPanel(const VECTOR3 &p, const VECTOR3 &q) {
  FENCECHUNK &c = Room(4);
  const float pBottom = p.y + shape.yOffset + FenceJitter(shape.randFenceOffset);
  const float qBottom = q.y + shape.yOffset + FenceJitter(shape.randFenceOffset);
  const float rise = shape.postHeight * shape.yScale;
  // The top is measured from the bottom after its jitter, so a raised panel end lifts both its
  // corners.
  const float pTop = rise + pBottom + shape.yOffset + FenceJitter(shape.randFenceOffset);
  const float qTop = rise + qBottom + shape.yOffset + FenceJitter(shape.randFenceOffset);
  const uint16_t first = uint16_t(c.vertices.size());
  const VECTOR3 up(0, 1, 0);
  c.vertices.push_back({VECTOR3(p.x, pTop, p.z), up, 0, 0.52f});
  c.vertices.push_back({VECTOR3(p.x, pBottom, p.z), up, 0, 0.99f});
  c.vertices.push_back({VECTOR3(q.x, qBottom, q.z), up, shape.textureScale, 0.99f});
  c.vertices.push_back({VECTOR3(q.x, qTop, q.z), up, shape.textureScale, 0.52f});
  // The second order reverses the winding over the same four vertices, so each side of the panel
  // has front-facing triangles. With 30 vertices already in the chunk, first is 30 and the panel
  // uses 30 to 33.
  const uint16_t quads[2][4] = {{0, 1, 2, 3}, {0, 3, 2, 1}};
  for (const auto &quad : quads) {
    for (int t : {0, 1, 2})
      c.indices.push_back(uint16_t(first + quad[t]));
    for (int t : {0, 2, 3})
      c.indices.push_back(uint16_t(first + quad[t]));
  }
}
