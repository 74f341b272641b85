// Segment queries against the triangles of a static model: the nearest hit
// among the COLLISION nodes of a subtree, the model placed by a matrix. Each
// node is tested in its own space (so scaled nodes work) and candidates are
// compared by their distance along the world segment. Back faces (corners
// counter-clockwise as seen from the segment's start) are never hit. Needs
// the model's CPU vertex and index arrays. Re-entrant.
#pragma once

#include "Graphics/Mdl3.h"
#include "Src/MathBox3.h"

// Moller-Trumbore with back faces culled: 1 on a hit with t (in multiples of
// dir) and the barycentric u, w of corners 1 and 2; else 0.
int RayTriangleIntersect(const VECTOR3 *origin, const VECTOR3 *dir, const VECTOR3 *corner0,
                         const VECTOR3 *corner1, const VECTOR3 *corner2, float *t, float *u, float *w);

// The number of nodes that brought the best hit nearer, each node's world
// matrix being [extra x] node matrix x parent (NODETRANSFORM is not
// consulted). On a hit outPoint is the nearest point, in world space; hits
// beyond 100,000 units are ignored. A node with a singular matrix is skipped.
int Mdl3CollideRay(const MDL3 *model, const MDL3NODE *node, const VECTOR3 *start, const VECTOR3 *end,
                   VECTOR3 *outPoint, const MATRIX4 *matrix);
// The node of the nearest hit of this thread's last query; null when it hit
// nothing.
const MDL3NODE *Mdl3GetLastHitNode();
// The same behind a test of the root box: the ray from its origin along its
// (unit) direction for 100,000 units, or the segment as given.
int Mdl3CollideRayBoxed(const MDL3 *model, const MDL3NODE *node, const RAY3 *ray, VECTOR3 *outPoint,
                        const MATRIX4 *matrix);
int Mdl3CollideSegmentBoxed(const MDL3 *model, const MDL3NODE *node, const VECTOR3 *start,
                            const VECTOR3 *end, VECTOR3 *outPoint, const MATRIX4 *matrix);
