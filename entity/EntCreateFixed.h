// Creation under a node by the fixed class names of effects this program
// does not have ("BillboardAnim", "ModelExplode", "ModelExplode2",
// "FORCEWAVE", "FORCEMINE"): each gives the new node, or null while no class
// of that name is registered. The force classes get the parent node as the
// creation pointer.
#pragma once

#include "Src/MathVec3.h"
#include "entity/EntNode.h"

EntNode *EntCreateBillboardAnim(EntNode *node);
EntNode *EntCreateModelExplode(EntNode *node);
EntNode *EntCreateModelExplode2(EntNode *node);
EntNode *EntCreateForceWave(EntNode *node);
EntNode *EntCreateForceMine(EntNode *node);

// Places the world transform at point, turned to face the camera (the
// transposed rotation of the current view matrix).
void EntSetBillboardTransform(const void *ignored, const VECTOR3 *point);
