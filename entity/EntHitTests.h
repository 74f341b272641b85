// Hit tests that entity classes can build their collision and ray slots
// from: a sphere against a collision query, a box under a matrix and a model
// against a ray query, and the search for the deepest entity whose box holds
// a given box.
#pragma once

#include "Src/MathBox3.h"
#include "entity/EntNode.h"
#include "entity/EntQuery.h"

struct MDL3;

// Kinds of collision query a sphere answers (EntSphereHitTest).
enum {
  ENT_SPHERE_NEAR_END = 0,    // the segment end within 10 units of the centre
  ENT_SPHERE_HOLDS_START = 1,
  ENT_SPHERE_MEETS_SPHERE = 2,  // the querier's sphere: start and radius
  ENT_SPHERE_MEETS_SEGMENT = 6,
  ENT_SPHERE_MEETS_SEGMENT_LOGGED = 7,  // "HIT: %f" / "MISS: %f" on SLLOG_GFX
  ENT_SPHERE_NEVER = 9,
  // any other kind: the segment start within 10 units of the centre
};

// Stores entity as q's hit when the sphere meets the query by its kind; 0.
int EntSphereHitTest(ENTBASE *entity, const VECTOR3 *centre, float radius, EntCollisionQuery *q);
// The query's ray brought into the space of matrix (a rotation and a move)
// against the box min..max within 0..100000: 1 with the node's entity as
// the hit (distances not compared), else 0.
int EntRayHitNodeBox(EntNode *node, EntRayQuery *q, const VECTOR3 *min, const VECTOR3 *max,
                     const float matrix[16]);
// The ray (unit direction) against the world box within 0..100000, then,
// when the model carries its triangles, against those of its COLLISION
// nodes placed by matrix: 1 on a hit (outPoint the model's nearest point;
// untouched for a box-only hit), else 0.
int EntRayHitModel(const VECTOR3 *origin, const VECTOR3 *direction, const BOX3 *box, const MDL3 *model,
                   const MATRIX4 *matrix, VECTOR3 *outPoint);
// The deepest live node below node whose ECM_GETBOX box (min x, y, z, max
// x, y, z) holds box; the first in tree order among equals; null for none.
EntNode *EntFindBoxContainer(EntNode *node, const float box[6]);
