/*
 * Tests spheres, boxes and models against queries, and finds the deepest node whose box holds a
 * given one. The sphere and node-box tests record the entity in the query's hit field and leave it
 * alone on a miss. The ray tests begin with a box, and the model test goes on to triangles only
 * when the box is hit and the model has them.
 */
#include "entity/EntHitTests.h"

#include <cstring>

#include "Graphics/Mdl3.h"
#include "Graphics/Mdl3Collide.h"
#include "Src/MathBox3Hit.h"
#include "Src/MathHitSphere.h"
#include "Src/MathMat4Inverse.h"
#include "Src/SlLog.h"
#include "entity/EntBase.h"
#include "entity/EntTreeWalk.h"

namespace {

const float kEntRayFar = 100000.0f;
const float kEntNearSq = 100.0f;  // 10 units

bool SphereAnswers(const VECTOR3 *centre, float radius, const EntCollisionQuery *q) {
  switch (q->kind) {
  case ENT_SPHERE_HOLDS_START:
    return SphereHoldsPoint(centre, &q->start, radius) != 0;
  case ENT_SPHERE_MEETS_SPHERE:
    return SphereHitsSphere(centre, radius, &q->start, q->radius) != 0;
  case ENT_SPHERE_MEETS_SEGMENT:
    return SphereHitsSegment(&q->start, &q->end, centre, radius) != 0;
  case ENT_SPHERE_MEETS_SEGMENT_LOGGED: {
    bool hit = SphereHitsSegment(&q->start, &q->end, centre, radius) != 0;
    SlLog(SLLOG_GFX, hit ? "HIT: %f\n" : "MISS: %f\n", (double)Vec3Distance(&q->start, centre));
    return hit;
  }
  case ENT_SPHERE_NEVER:
    return false;
  case ENT_SPHERE_NEAR_END:
    return Vec3DistanceSq(centre, &q->end) < kEntNearSq;
  default:
    return Vec3DistanceSq(centre, &q->start) < kEntNearSq;
  }
}

// Both boxes hold their minimum in 0..2 and maximum in 3..5; touching faces count as held.
bool BoxHolds(const float *outer, const float *inner) {
  for (int axis = 0; axis < 3; axis++)
    if (inner[axis] < outer[axis] || inner[axis + 3] > outer[axis + 3])
      return false;
  return true;
}

bool HasTriangles(const MDL3 *model) {
  return model && model->numNodes > 0 && model->verts && model->indices && model->numIndices > 0;
}

}  // namespace

// The return value is 0 on a hit as well, so the caller has to look at q->hit.
int EntSphereHitTest(ENTBASE *entity, const VECTOR3 *centre, float radius, EntCollisionQuery *q) {
  if (SphereAnswers(centre, radius, q))
    q->hit = entity;
  return 0;
}

int EntRayHitNodeBox(EntNode *node, EntRayQuery *q, const VECTOR3 *min, const VECTOR3 *max,
                     const float matrix[16]) {
  MATRIX4 m, inverse;
  memcpy(&m, matrix, sizeof m);
  // Moving the ray into the box's space lets min and max stay axis-aligned there. The direction is
  // transformed as a vector, so the matrix's translation shifts the origin only.
  Mat4InvertRigid(&m, &inverse);
  VECTOR3 origin, direction;
  Mat4TransformPoint(&q->origin, &inverse, &origin);
  Mat4TransformVector(&q->direction, &inverse, &direction);
  if (!RayHitsBox(&origin, &direction, min, max, 0.0f, kEntRayFar))
    return 0;
  q->hit = EntNodeEntity(node);
  return 1;
}

int EntRayHitModel(const VECTOR3 *origin, const VECTOR3 *direction, const BOX3 *box, const MDL3 *model,
                   const MATRIX4 *matrix, VECTOR3 *outPoint) {
  if (!RayHitsBox(origin, direction, &box->min, &box->max, 0.0f, kEntRayFar))
    return 0;
  // Without triangles the box hit stands as the answer, and outPoint is not written.
  if (!HasTriangles(model))
    return 1;
  VECTOR3 end;
  // The triangle test takes a segment, so the ray is cut at the same distance as in the box test;
  // this holds for a unit direction.
  direction->Scaled(&end, kEntRayFar);
  end.Add(origin);
  VECTOR3 point;
  if (Mdl3CollideRay(model, &model->nodes[0], origin, &end, &point, matrix) == 0)
    return 0;
  *outPoint = point;
  return 1;
}

// The deepest holder below node, the first of its depth.
EntNode *EntFindBoxContainer(EntNode *node, const float box[6]) {
  EntNode *best = nullptr;
  int bestDepth = 0;
  ENTWALK walk;
  for (ENTBASE *e = EntWalkBegin(&walk, EntNodeEntity(node)); e; e = EntWalkNext(&walk, true)) {
    EntNode *at = walk.node;
    float atBox[6];
    // The strict comparison keeps the first holder of a depth: holders met at depths 2, 3 and 3
    // leave the first of depth 3. BoxHolds comes last because atBox has no values until the proc
    // has answered ECM_GETBOX.
    if (walk.depth > bestDepth && at->proc && at->proc(at, ECM_GETBOX, 0, atBox, 0) != 0 && BoxHolds(atBox, box)) {
      best = at;
      bestDepth = walk.depth;
    }
  }
  return best;
}
