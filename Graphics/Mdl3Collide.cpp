/*
 * Finds where a world segment first meets a model's collision triangles. The boxed entry points
 * reject by the root box, then the tree walk builds each node's world matrix and tests its
 * triangles in node space. One query record travels through the walk and carries the best distance
 * from node to node, while the node last hit is kept per thread for reading afterwards.
 */
#include "Graphics/Mdl3Collide.h"

#include "Src/MathBox3Hit.h"
#include "Src/MathMat4Inverse.h"

namespace {

const float kMdl3CollideFar = 100000.0f;

struct Mdl3Query {
  const MDL3 *model;
  VECTOR3 start, end;
  float worldLength;
  float best;  // world distance from start of the nearest hit so far
  int hits;
  VECTOR3 *outPoint;
  const MDL3NODE *lastHit;
};

// Per thread, so queries on the model-loading worker keep their own.
thread_local const MDL3NODE *g_mdl3LastHitNode;

void Mdl3CollideNode(Mdl3Query *q, const MDL3NODE *node, const MATRIX4 *world) {
  MATRIX4 inverse;
  if (Mat4Inverse(world, &inverse) != 0)
    return;
  VECTOR3 start, end, dir;
  Mat4TransformPoint(&q->start, &inverse, &start);
  Mat4TransformPoint(&q->end, &inverse, &end);
  Vec3Sub(&end, &start, &dir);
  float length = Vec3Length(&dir);
  // Written as a negated comparison so that a NaN length is rejected along with zero.
  if (!(length > 0))
    return;
  Vec3DivScalar(&dir, length);
  // Along an affine map distances on one line keep their ratios, so a local
  // t converts to the world distance t / length x worldLength.
  float bestLocal = -1;
  const uint16_t *index = &q->model->indices[node->firstIdx];
  for (int i = 0; i < node->numTris; i++, index += 3) {
    const MDL3VERTEX *v = q->model->verts;
    float t, u, w;
    if (!RayTriangleIntersect(&start, &dir, &v[index[0]].position, &v[index[1]].position,
                              &v[index[2]].position, &t, &u, &w))
      continue;
    if (!(t > 0 && t < length))
      continue;
    // If a node is scaled by 2, a world segment of 10 is 5 long locally, and a hit at t = 2
    // becomes 2 / 5 * 10 = 4 world units.
    float worldDist = t / length * q->worldLength;
    // The limit is shared by all nodes, and at equal distance the earlier triangle stays.
    if (worldDist < q->best) {
      q->best = worldDist;
      bestLocal = t;
    }
  }
  if (bestLocal < 0)
    return;
  // Counted once per node however many of its triangles improved the result, so the total depends
  // on visiting order.
  q->hits++;
  q->lastHit = node;
  VECTOR3 local;
  dir.Scaled(&local, bestLocal);
  Vec3AddTo(&local, &start);
  Mat4TransformPoint(&local, world, q->outPoint);
}

void Mdl3CollideWalk(Mdl3Query *q, const MDL3NODE *node, const MATRIX4 *parent) {
  MATRIX4 world;
  Mat4Multiply(&node->matrix, parent, &world);
  if ((node->flags & MDL3_EXTRAMATRIX) && node->extraMatrix) {
    MATRIX4 withExtra;
    Mat4Multiply(node->extraMatrix, &world, &withExtra);
    world = withExtra;
  }
  // Only the node's own triangles depend on the flag; its children are visited either way.
  if (node->numTris > 0 && (node->flags & MDL3_COLLISION))
    Mdl3CollideNode(q, node, &world);
  for (const MDL3NODE *child = node->firstChild; child; child = child->nextSibling)
    Mdl3CollideWalk(q, child, &world);
}

// The root box is in model space, so the segment is brought back through the placing matrix alone.
// A matrix without an inverse counts as a miss.
bool Mdl3RootBoxHit(const MDL3 *model, const MATRIX4 *matrix, const VECTOR3 *start, const VECTOR3 *end) {
  MATRIX4 inverse;
  if (Mat4Inverse(matrix, &inverse) != 0)
    return false;
  SEG3 local;
  Mat4TransformPoint(start, &inverse, &local.start);
  Mat4TransformPoint(end, &inverse, &local.end);
  BOX3 box = {model->nodes[0].boundMin, model->nodes[0].boundMax};
  return Box3HitSegment(&box, &local) != 0;
}

}  // namespace

int RayTriangleIntersect(const VECTOR3 *origin, const VECTOR3 *dir, const VECTOR3 *corner0,
                         const VECTOR3 *corner1, const VECTOR3 *corner2, float *t, float *u, float *w) {
  VECTOR3 edge1, edge2, p, s, q;
  Vec3Sub(corner1, corner0, &edge1);
  Vec3Sub(corner2, corner0, &edge2);
  Vec3Cross(dir, &edge2, &p);
  float det = Vec3Dot(&edge1, &p);
  // A negative determinant means a back face and one near zero a ray almost parallel to the
  // triangle, so a single comparison drops both.
  if (det < 0.00001f)
    return 0;
  Vec3Sub(origin, corner0, &s);
  float uu = Vec3Dot(&s, &p);
  if (uu < 0 || uu > det)
    return 0;
  Vec3Cross(&s, &edge1, &q);
  float ww = Vec3Dot(dir, &q);
  if (ww < 0 || uu + ww > det)
    return 0;
  // The tests above compare against det, which puts off the division until a hit is certain. For
  // corners (0,0,0), (2,0,0), (0,2,0), origin (0.5,0.5,3) and direction (0,0,-1), det is 4, uu and
  // ww are 1, and t = 12 / 4 = 3. A triangle behind the origin yields a negative t, which the
  // caller must filter.
  float inv = 1.0f / det;
  *t = Vec3Dot(&edge2, &q) * inv;
  *u = uu * inv;
  *w = ww * inv;
  return 1;
}

int Mdl3CollideRay(const MDL3 *model, const MDL3NODE *node, const VECTOR3 *start, const VECTOR3 *end,
                   VECTOR3 *outPoint, const MATRIX4 *matrix) {
  Mdl3Query q;
  q.model = model;
  q.start = *start;
  q.end = *end;
  q.worldLength = Vec3Distance(start, end);
  q.best = kMdl3CollideFar;
  q.hits = 0;
  q.outPoint = outPoint;
  q.lastHit = nullptr;
  // Cleared before the early return, so an empty query does not leave the previous node behind. In
  // that case outPoint is not written either.
  g_mdl3LastHitNode = nullptr;
  if (!(q.worldLength > 0) || !model->verts || !model->indices)
    return 0;
  Mdl3CollideWalk(&q, node, matrix);
  g_mdl3LastHitNode = q.lastHit;
  return q.hits;
}

int Mdl3CollideRayBoxed(const MDL3 *model, const MDL3NODE *node, const RAY3 *ray, VECTOR3 *outPoint,
                        const MATRIX4 *matrix) {
  VECTOR3 end;
  ray->direction.Scaled(&end, kMdl3CollideFar);
  Vec3AddTo(&end, &ray->origin);
  // Needed here as well, since a box miss returns before Mdl3CollideRay can clear it.
  g_mdl3LastHitNode = nullptr;
  if (!Mdl3RootBoxHit(model, matrix, &ray->origin, &end))
    return 0;
  return Mdl3CollideRay(model, node, &ray->origin, &end, outPoint, matrix);
}

int Mdl3CollideSegmentBoxed(const MDL3 *model, const MDL3NODE *node, const VECTOR3 *start,
                            const VECTOR3 *end, VECTOR3 *outPoint, const MATRIX4 *matrix) {
  g_mdl3LastHitNode = nullptr;
  if (!Mdl3RootBoxHit(model, matrix, start, end))
    return 0;
  return Mdl3CollideRay(model, node, start, end, outPoint, matrix);
}

// The pointer refers into the model's node array and is only usable while that model exists.
const MDL3NODE *Mdl3GetLastHitNode() { return g_mdl3LastHitNode; }
