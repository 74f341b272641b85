/*
 * Checks boxes, rays, segments, spheres, planes and polygons against each other with small cases
 * whose answers can be worked out by hand. Much of it uses unitBox, from (0,0,0) to (1,1,1), first
 * directly and then through a matrix that places the box in the world. One test compares
 * Box3Transform with the eight corners transformed singly, over random boxes. The result codes
 * differ between functions: a miss is 0 in many of them but -1 in RayHitsPlane and
 * Box3HitRayTransformed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "Src/MathBox3.h"
#include "Src/MathBox3Hit.h"
#include "Src/MathHitPlane.h"
#include "Src/MathHitSphere.h"
#include "Src/MathMat4Inverse.h"
#include "Src/SlLog.h"
#include "support/LogRestore.h"

namespace {

// Takes the lower corner first and doesn't sort, so swapped coordinates would give an inverted
// box.
BOX3 MakeBox(float x0, float y0, float z0, float x1, float y1, float z1) {
  BOX3 box;
  Vec3Set(&box.min, x0, y0, z0);
  Vec3Set(&box.max, x1, y1, z1);
  return box;
}

const BOX3 unitBox = MakeBox(0, 0, 0, 1, 1, 1);

// The first box shares just the corner (1,1,1) and still counts. The second misses by 0.001 on x,
// and the third fits on x and y but ends at z = -1, so one separate axis is enough to rule out
// overlap. Swapping the arguments must not change the answer.
TEST(MathBox3, OverlapCountsTouchingFaces) {
  struct Case {
    BOX3 other;
    int overlaps;
  } cases[] = {
      {MakeBox(1, 1, 1, 2, 2, 2), 1},
      {MakeBox(1.001f, 0, 0, 2, 2, 2), 0},
      {MakeBox(0.5f, 0.5f, -3, 0.6f, 0.6f, -1), 0},
      {MakeBox(-1, -1, -1, 2, 2, 2), 1},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Box3Overlaps(&unitBox, &c.other), c.overlaps);
    EXPECT_EQ(Box3Overlaps(&c.other, &unitBox), c.overlaps);
  }
}

TEST(MathBox3, ContainmentIncludesTheBounds) {
  VECTOR3 corner(1, 1, 1), outside(1, 1.5f, 1);
  EXPECT_EQ(Box3ContainsPoint(&unitBox, &corner), 1);
  EXPECT_EQ(Box3ContainsPoint(&unitBox, &outside), 0);
  // The XZ form ignores height, so y = 1.5 above a top of 1 is accepted here though the full test
  // refuses it.
  EXPECT_EQ(Box3ContainsPointXZ(&unitBox, &outside), 1);
  // Inner touches unitBox on its x and z faces, which still counts as being contained.
  BOX3 inner = MakeBox(0, 0.2f, 0, 1, 0.8f, 1);
  EXPECT_EQ(Box3ContainsBox(&unitBox, &inner), 1);
  EXPECT_EQ(Box3ContainsBox(&inner, &unitBox), 0);
  VECTOR3 centre(0.5f, 0.5f, 0.5f), size(1, 1, 1);
  EXPECT_EQ(PointInCentredBox(&corner, &centre, &size), 1);
  EXPECT_EQ(PointInCentredBox(&outside, &centre, &size), 0);
}

TEST(MathBox3, AddPointGrowsABoxStartedFromAPoint) {
  BOX3 box;
  VECTOR3 origin(0, 0, 0), p(-1, 2, 0);
  // Box3FromPoint returns the box, so the calls can be chained. It starts with min = max = origin,
  // and p then pulls min.x down to -1 and max.y up to 2.
  Box3AddPoint(Box3FromPoint(&box, &origin), &p);
  EXPECT_EQ(box.min.x, -1.0f);
  EXPECT_EQ(box.min.y, 0.0f);
  EXPECT_EQ(box.max.x, 0.0f);
  EXPECT_EQ(box.max.y, 2.0f);
  VECTOR3 centre(5, 0, 0);
  // The sphere spans x 4 to 6 and y -1 to 1, so max.x and min.y move while max.y keeps its larger
  // 2.
  Box3AddSphere(&box, &centre, 1);
  EXPECT_EQ(box.max.x, 6.0f);
  EXPECT_EQ(box.min.y, -1.0f);
  EXPECT_EQ(box.max.y, 2.0f);
  EXPECT_EQ(Box3IsValid(&box), 1);
}

TEST(MathBox3, RayAndSegmentRecordsConstructInPlaceOrFromBraces) {
  // Raw bytes with the alignment of RAY3: Ray3Construct has to build the record right there and
  // return the same address.
  alignas(RAY3) unsigned char storage[sizeof(RAY3)];
  RAY3 *ray = Ray3Construct(reinterpret_cast<RAY3 *>(storage));
  EXPECT_EQ(static_cast<void *>(ray), static_cast<void *>(storage));
  VECTOR3 origin(1, 2, 3), direction(0, 0, 1);
  EXPECT_EQ(Ray3Set(ray, &origin, &direction), ray);
  EXPECT_EQ(ray->origin.y, 2.0f);
  RAY3 braced = {{1, 2, 3}, {0, 0, 1}};
  SEG3 seg = {{0, 0, 0}, {4, 5, 6}};
  EXPECT_EQ(braced.direction.z, 1.0f);
  EXPECT_EQ(seg.end.x, 4.0f);
}

// A hit needs one range of t that lies in the slabs of all three axes and within 0 to tMax. "Too
// short" enters at t = 2, past its limit of 1.5. "Diagonal miss" is within x for t 1 to 2 but
// within y for t 4 to 6, so the ranges never meet. In the parallel cases a direction component is
// 0, and the origin alone decides for that axis.
TEST(MathBox3, RaySlabTest) {
  struct Case {
    const char *name;
    VECTOR3 origin, direction;
    float tMax;
    int hit;
  } cases[] = {
      {"origin inside", {0.5f, 0.5f, 0.5f}, {1, 0, 0}, 1000000, 1},
      {"towards", {-2, 0.5f, 0.5f}, {1, 0, 0}, 1000000, 1},
      {"away", {-2, 0.5f, 0.5f}, {-1, 0, 0}, 1000000, 0},
      {"too short", {-2, 0.5f, 0.5f}, {1, 0, 0}, 1.5f, 0},
      {"parallel, outside the slab", {2, 0.5f, -3}, {0, 0, 1}, 1000000, 0},
      {"parallel, inside the slab", {0.5f, 0.5f, -3}, {0, 0, 1}, 1000000, 1},
      {"diagonal miss", {-1, 3, 0.5f}, {1, -0.5f, 0}, 1000000, 0},
  };
  for (const Case &c : cases) {
    RAY3 ray;
    Ray3Set(&ray, &c.origin, &c.direction);
    EXPECT_EQ(Box3HitRay(&unitBox, &ray, 0, c.tMax), c.hit) << c.name;
  }
}

// The first two segments lie on the same line; the second stops at x = -0.2, short of the face at
// 0, so treating it as an endless ray would wrongly report a hit. The zero-length one lies at the
// middle of the box and still gives 0.
TEST(MathBox3, SegmentTestsUseTheSegmentLength) {
  struct Case {
    VECTOR3 start, end;
    int hit;
  } cases[] = {
      {{-1, 0.5f, 0.5f}, {0.2f, 0.5f, 0.5f}, 1},
      {{-1, 0.5f, 0.5f}, {-0.2f, 0.5f, 0.5f}, 0},
      {{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, 0}, // zero length hits nothing
  };
  for (const Case &c : cases) {
    SEG3 seg;
    Seg3Set(&seg, &c.start, &c.end);
    EXPECT_EQ(Box3HitSegment(&unitBox, &seg), c.hit);
  }
}

TEST(MathBox3, TransformOfA45DegreeTurn) {
  BOX3 box, out;
  // The cube reaches 1 to each side of the origin, so after an eighth of a turn its corners stand
  // at the square root of 2 on x and z, while y stays at 1.
  Box3SetCube(&box, 1);
  MATRIX4 m;
  Mat4RotateY(Mat4Identity(&m), 0.785398f);
  Box3Transform(&box, &m, &out);
  EXPECT_NEAR(out.max.x, std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(out.min.z, -std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(out.max.y, 1.0f, 1e-6f);
  Box3TransformInPlace(&box, &m);
  EXPECT_EQ(box.max.x, out.max.x);
  EXPECT_EQ(box.min.z, out.min.z);
}

TEST(MathBox3, TransformedBoxHoldsItsEightTransformedCorners) {
  // The fixed seed makes a failing case number repeatable.
  std::mt19937 rng(4242);
  std::uniform_real_distribution<float> any(-10.0f, 10.0f), angle(-3.0f, 3.0f), scale(0.1f, 4.0f);
  for (int i = 0; i < 200; i++) {
    float x0 = any(rng), y0 = any(rng), z0 = any(rng);
    BOX3 box = MakeBox(x0, y0, z0, x0 + scale(rng), y0 + scale(rng), z0 + scale(rng)), out;
    MATRIX4 m;
    Mat4Identity(&m);
    m.m[0][0] = scale(rng);
    m.m[2][2] = scale(rng);
    Mat4RotateZ(&m, angle(rng));
    Mat4RotateY(&m, angle(rng));
    // Translation is written after the rotations, so row 3 holds just these values.
    m.m[3][0] = any(rng);
    m.m[3][1] = any(rng);
    Box3Transform(&box, &m, &out);
    for (int corner = 0; corner < 8; corner++) {
      // Bits 0, 1 and 2 of corner choose max over min for x, y and z: corner 5 is max x, min y,
      // max z.
      VECTOR3 p(corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                corner & 4 ? box.max.z : box.min.z);
      Mat4TransformPoint(&p, &m, &p);
      // The box is widened by 1e-4 because the corner and the box are rounded along different
      // paths. This checks that no corner falls outside, not that the box is as tight as it can
      // be.
      BOX3 slack = out;
      VECTOR3 eps(1e-4f, 1e-4f, 1e-4f);
      Vec3Sub(&slack.min, &eps, &slack.min);
      Vec3Add(&slack.max, &eps, &slack.max);
      EXPECT_EQ(Box3ContainsPoint(&slack, &p), 1) << "case " << i << " corner " << corner;
    }
  }
}

TEST(MathBox3, SegmentAgainstABoxInAScaledObjectsSpace) {
  // The object is the unit box scaled by 4 and moved to x = 10.
  MATRIX4 m;
  Mat4Identity(&m);
  m.m[0][0] = m.m[1][1] = m.m[2][2] = 4;
  m.m[3][0] = 10;
  SEG3 through, past;
  // In the world the box covers x 10 to 14 and y and z 0 to 4. The line at x = 12 passes through
  // it, the one at x = 9 runs beside it.
  VECTOR3 a(12, 2, -5), b(12, 2, 5), c(9, 2, -5), d(9, 2, 5);
  Seg3Set(&through, &a, &b);
  Seg3Set(&past, &c, &d);
  EXPECT_EQ(Box3HitSegmentTransformed(&through, nullptr, &unitBox, &m, nullptr), 1);
  EXPECT_EQ(Box3HitSegmentTransformed(&past, nullptr, &unitBox, &m, nullptr), 0);
  // The second argument is a bounding box tested as well: a segment that misses it gives 0 even
  // though it would hit the inner box. A null there leaves that test out.
  BOX3 farAway = MakeBox(100, 100, 100, 101, 101, 101);
  EXPECT_EQ(Box3HitSegmentTransformed(&through, &farAway, &unitBox, &m, nullptr), 0);
  EXPECT_EQ(Box3HitSegmentTransformed(&through, nullptr, nullptr, &m, nullptr), 0);

  TmbLogRestore logRestore;
  SlLogSetOutputs(0); // the inverse logs its failure
  MATRIX4 singular = m;
  // A zero y scale leaves the matrix without an inverse, so the segment can't be taken into the
  // object's space and the answer is 0.
  singular.m[1][1] = 0;
  EXPECT_EQ(Box3HitSegmentTransformed(&through, nullptr, &unitBox, &singular, nullptr), 0);

  RAY3 ray;
  VECTOR3 origin(10.5f, 0.5f, -5), direction(0, 0, 1);
  Ray3Set(&ray, &origin, &direction);
  MATRIX4 moved;
  Mat4Identity(&moved);
  moved.m[3][0] = 10;
  // The ray form has other result codes: 0 for this ray, which runs through the box at x 10 to 11,
  // and -1 once it points away.
  EXPECT_EQ(Box3HitRayTransformed(&ray, nullptr, &unitBox, &moved, nullptr), 0);
  ray.direction.z = -1;
  EXPECT_EQ(Box3HitRayTransformed(&ray, nullptr, &unitBox, &moved, nullptr), -1);
}

TEST(MathBox3, SegmentAgainstACentredBox) {
  // h holds half sizes, so the box runs from -1 to 1 on each axis and the segment enters at x =
  // -1.
  VECTOR3 h(1, 1, 1), out;
  VECTOR3 a(-3, 0, 0), b(3, 0, 0), c(-3, 2, 0), d(3, 2, 0), e(2, 0, 0), f(3, 0, 0);
  EXPECT_EQ(SegHitsCentredBoxPoint(&a, &b, nullptr, &h, &out), 1);
  EXPECT_NEAR(out.x, -1.0f, 1e-3f);
  EXPECT_EQ(SegHitsCentredBox(&c, &d, nullptr, &h), 0); // parallel, outside
  EXPECT_EQ(SegHitsCentredBox(&e, &f, nullptr, &h), 0); // both beyond one face
}

TEST(MathBox3, SphereTests) {
  VECTOR3 origin(0, 0, 0), two(2, 0, 0), nearly(1.99f, 0, 0);
  // The distance 2 equals the sum of the radii and isn't a hit, unlike touching boxes.
  // SphereHoldsPoint does include its surface.
  EXPECT_EQ(SphereHitsSphere(&origin, 1, &two, 1), 0);
  EXPECT_EQ(SphereHitsSphere(&origin, 1, &nearly, 1), 1);
  EXPECT_EQ(SphereHoldsPoint(&origin, &two, 2), 1);
  EXPECT_EQ(SphereHoldsPoint(&origin, &nearly, 1.98f), 0);
}

// The nearest point of the segment decides, not the endless line. A sphere at 12 with radius 1
// starts at x = 11, past the end at 10; one at 10.5 starts at 9.5 and is hit. On the other side,
// -5 reaches only to -4, while -0.5 reaches 0.5 and covers the start.
TEST(MathBox3, SegmentMeetsASphereOnlyWhereTheyOverlap) {
  const VECTOR3 start(0, 0, 0), end(10, 0, 0);
  struct Case {
    const char *name;
    VECTOR3 centre;
    float r;
    int hit;
  } cases[] = {
      {"start inside", {0.5f, 0, 0}, 1, 1},
      {"in the middle", {5, 0.5f, 0}, 1, 1},
      {"beyond the end", {12, 0, 0}, 1, 0},
      {"touching the end", {10.5f, 0, 0}, 1, 1},
      {"beside the line", {5, 2, 0}, 1, 0},
      {"wholly behind the start", {-5, 0, 0}, 1, 0},
      {"behind, reaching over the start", {-0.5f, 0, 0}, 1, 1},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(SphereHitsSegment(&start, &end, &c.centre, c.r), c.hit) << c.name;
    // Both forms must agree on hit or miss; the point itself is checked further down, where the
    // entry is at 5 - 1 = 4.
    VECTOR3 point(99, 99, 99);
    EXPECT_EQ(SphereHitsSegmentPoint(&start, &end, &c.centre, c.r, &point), c.hit) << c.name;
  }
  VECTOR3 centre(5, 0, 0), point;
  SphereHitsSegmentPoint(&start, &end, &centre, 1, &point);
  EXPECT_NEAR(point.x, 4.0f, 0.05f); // the direction is normalised the fast way

  // Ellipsoid with semi-axes (4, 1, 1) at the origin: entered at x = -4.
  VECTOR3 radii(4, 1, 1), a(-10, 0, 0), b(10, 0, 0), above(0, 3, 0), above2(1, 3, 0);
  EXPECT_EQ(EllipsoidHitsSegmentPoint(&a, &b, nullptr, &radii, &point), 1);
  EXPECT_NEAR(point.x, -4.0f, 0.02f);
  // This segment runs at y = 3, above the semi-axis of 1 on y.
  EXPECT_EQ(EllipsoidHitsSegment(&above, &above2, nullptr, &radii), 0);
}

TEST(MathBox3, RayAndSegmentAgainstPlanesAndPolygons) {
  // Floor y = 0, normal up.
  VECTOR3 up(0, 1, 0), origin(1, 5, 2), down(0, -1, 0), out;
  EXPECT_EQ(RayHitsPlane(&origin, &down, &up, 0, &out), 1);
  EXPECT_NEAR(out.y, 0.0f, 1e-6f);
  // Pointing away from the plane gives -1, not 0.
  EXPECT_EQ(RayHitsPlane(&origin, &up, &up, 0, &out), -1);

  // Square from (0,0,0) to (2,0,2) on the floor: plane n.p + 0 = 0.
  const VECTOR3 square[] = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}};
  // The polygon is read through this index list, and the 4 passed below is its corner count.
  const int indices[] = {0, 1, 2, 3};
  // A hit needs a start in front of the plane, an end that reaches it and a crossing point inside
  // the outline. The last case crosses at (0.1, 1.9), close to the corner (0, 2) but still inside.
  struct Case {
    VECTOR3 start, end;
    int hit;
  } cases[] = {
      {{1, 1, 1}, {1, -1, 1}, 1},   // through the middle
      {{3, 1, 1}, {3, -1, 1}, 0},   // beside it
      {{1, -1, 1}, {1, 1, 1}, 0},   // from behind
      {{1, 3, 1}, {1, 1, 1}, 0},    // ends above the plane
      {{0.1f, 1, 1.9f}, {0.1f, -1, 1.9f}, 1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(SegHitsPolygon(&c.start, &c.end, square, indices, &up, 0, 4, &out), c.hit)
        << c.start.x << "," << c.start.y << "," << c.start.z;
}

} // namespace
