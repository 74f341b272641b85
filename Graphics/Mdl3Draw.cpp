#include "Graphics/Mdl3Draw.h"

#include "Graphics/I3dDraw.h"
#include "Graphics/I3dScene.h"
#include "Graphics/Mdl3Lod.h"
#include "Graphics/Mdl3MtrlStates.h"
#include "Graphics/Mdl3Node.h"
#include "Src/Dx9KernelView.h"

namespace {

int g_mdl3DrawOn = 1;
int g_mdl3NodeCulling = 1;

float Mdl3EyeDistanceSq(const MATRIX4 *matrix) {
  VECTOR3 at(matrix->m[3][0], matrix->m[3][1], matrix->m[3][2]);
  return Vec3DistanceSq(&at, &gDx9.eyePosition);
}

void Mdl3DrawNode(const MDL3NODE *node, const MATRIX4 *parent) {
  MATRIX4 world;
  Mdl3NodeWorldMatrix(node, parent, &world);
  if (!Mdl3NodeInDistanceWindow(node, Mdl3EyeDistanceSq(&world)))
    return;
  if ((node->flags & MDL3_VISIBLE) && node->numTris > 0) {
    I3dSetWorldTransform(&world);
    if (!g_mdl3NodeCulling || D3dBoxVisible(&node->boundMin, &node->boundMax, nullptr)) {
      Mdl3MtrlApply(node->material);
      I3dDrawIndexedPrimitive(D3DPT_TRIANGLELIST, node->numTris, node->firstIdx, 0, node->minVertIdx,
                              node->maxVertIdx - node->minVertIdx + 1);
    }
  }
  for (const MDL3NODE *child = node->firstChild; child; child = child->nextSibling)
    Mdl3DrawNode(child, &world);
}

}  // namespace

void Mdl3EnableDraw(int on) { g_mdl3DrawOn = on; }

void Mdl3SetNodeCulling(int on) { g_mdl3NodeCulling = on; }

void Mdl3Draw(const MDL3 *model, const MATRIX4 *matrix) {
  if (!g_mdl3DrawOn || !model->vertexBuffer)
    return;
  I3dSetWorldTransform(matrix);
  float fade;
  if (!Mdl3ModelFade(model, Mdl3EyeDistanceSq(matrix), D3dGetFarClip(), &fade))
    return;
  Mdl3SetFade(fade);
  const MDL3NODE *root = &model->nodes[0];
  if (!D3dBoxVisible(&root->boundMin, &root->boundMax, nullptr))
    return;
  Mdl3MtrlForgetCurrent();
  I3dBindBuffers(model->vertexBuffer, model->indexBuffer);
  Mdl3DrawNode(root, matrix);
}
