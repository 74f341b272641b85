// Records that entities fill for their callers: the camera view, and the
// collision and ray queries handed down the tree.
#pragma once

#include "Src/MathMat4.h"
#include "Src/MathVec3.h"

class ENTBASE;

struct EntView {
  float fov;  // radians
  MATRIX4 view;
  VECTOR3 eye;
  int perspective;  // 1 perspective, 0 orthographic
  float width;      // orthographic views only
  float height;
};

enum {
  ENT_QUERY_SEGMENT = 0,
  ENT_QUERY_BOX = 8,
};

struct EntCollisionQuery {
  ENTBASE *querier;  // never reported as a hit
  VECTOR3 start;
  VECTOR3 end;
  int kind;  // ENT_QUERY_SEGMENT or ENT_QUERY_BOX
  ENTBASE *hit;
  VECTOR3 normal;  // filled by GetContact where a class has one
  float distance;
  VECTOR3 boxMin;
  VECTOR3 boxMax;
  VECTOR3 contact;  // the hit point of an exact mesh test, world space
  float radius;     // the querier's sphere around start (EntSphereHitTest kind 2)
};

struct EntRayQuery {
  VECTOR3 origin;
  VECTOR3 direction;  // unit length
  ENTBASE *hit;       // null on entry
  float distance;     // in: the largest accepted; out: the nearest hit
};
