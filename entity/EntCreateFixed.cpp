/*
 * Creates effect nodes by fixed class names, and sets a world transform that faces the camera at a
 * given point.
 */
#include "entity/EntCreateFixed.h"

#include "Graphics/I3dScene.h"
#include "Src/Dx9KernelView.h"
#include "entity/EntTree.h"

EntNode *EntCreateBillboardAnim(EntNode *node) { return EntNodeNew("BillboardAnim", node, 0, nullptr, 0); }
EntNode *EntCreateModelExplode(EntNode *node) { return EntNodeNew("ModelExplode", node, 0, nullptr, 0); }
EntNode *EntCreateModelExplode2(EntNode *node) { return EntNodeNew("ModelExplode2", node, 0, nullptr, 0); }
EntNode *EntCreateForceWave(EntNode *node) { return EntNodeNew("FORCEWAVE", node, 0, node, 0); }
EntNode *EntCreateForceMine(EntNode *node) { return EntNodeNew("FORCEMINE", node, 0, node, 0); }

void EntSetBillboardTransform(const void *, const VECTOR3 *point) {
  MATRIX4 view, world;
  D3dGetViewMatrix(&view);
  Mat4Identity(&world);
  // Swapping r and c transposes the view's rotation, which for a pure rotation is its inverse, so
  // the object's axes line up with the camera's. Only the 3x3 part is copied: the view's
  // translation stays out.
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 3; c++)
      world.m[r][c] = view.m[c][r];
  world.m[3][0] = point->x;
  world.m[3][1] = point->y;
  world.m[3][2] = point->z;
  I3dSetWorldTransform(&world);
}
