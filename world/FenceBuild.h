// The geometry of a fence, built on the CPU before it becomes meshes: posts
// (prisms of postPoly sides, every triangle with its own three vertices) and
// rail panels (four vertices, both faces), in world coordinates, with the
// fence's random jitter. Pieces go whole into chunks of at most maxVertices
// vertices, so that a long fence becomes several meshes each addressable by
// 16-bit indices.
#pragma once

#include <cstdint>
#include <vector>

#include "Src/MathVec3.h"

struct FENCESHAPE {
  float textureScale;  // u at the far end of a panel
  float postHeight, postRadius, postRotation;
  int32_t postPoly;  // sides, held to FENCE_MIN_SIDES..FENCE_MAX_SIDES
  float yOffset, yScale;
  float randPostRotation, randPostTilt, randPostOffset, randFenceOffset;
};

struct FENCEVERTEX {
  VECTOR3 pos, normal;
  float u, v;
};

struct FENCECHUNK {
  std::vector<FENCEVERTEX> vertices;
  std::vector<uint16_t> indices;  // three per triangle
};

enum {
  FENCE_MIN_SIDES = 2,
  FENCE_MAX_SIDES = 64,
  FENCE_MAX_VERTICES = 65535,
  FENCE_MAX_POSITIONS = 4096,  // per segment
};

int FenceClampSides(int postPoly);
inline int FencePostVertices(int sides) { return 9 * sides - 6; }
inline int FencePostTriangles(int sides) { return 3 * sides - 2; }
// Post positions of a segment counting its start: trunc(length / distance +
// 1.5), at least 1 and at most FENCE_MAX_POSITIONS; a distance that is not
// positive gives 1.
int FenceSegmentPositions(float length, float postDistance);
// Uniform in [-range, range); 0 (no draw) when range is 0.
float FenceJitter(float range);

class FENCEBUILDER {
public:
  explicit FENCEBUILDER(const FENCESHAPE &shape, int maxVertices = FENCE_MAX_VERTICES);
  void AddPost(const VECTOR3 &base);
  // Between bottom positions p and q, their y the ground.
  void AddPanel(const VECTOR3 &p, const VECTOR3 &q);

  std::vector<FENCECHUNK> chunks;

private:
  FENCECHUNK &Room(int vertices);  // the last chunk, or a new one when it is full
  void Triangle(FENCECHUNK &c, const FENCEVERTEX &a, const FENCEVERTEX &b, const FENCEVERTEX &d);

  FENCESHAPE shape;
  int maxVertices;
};
