/*
 * Draws a static model by walking its node tree, with optional outlines, boxes and spheres for
 * inspection. Mdl3Draw checks the model as a whole first, by switch, distance and root box, then
 * binds the buffers once and lets the walk apply a material and draw each node. The overlays
 * change texture stages behind the material code, so they make it forget its current material
 * afterwards.
 */
#include "Graphics/Mdl3Draw.h"

#include "Graphics/D3dPrimitives.h"
#include "Graphics/I3dDraw.h"
#include "Graphics/I3dQuads.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dStages.h"
#include "Graphics/I3dState.h"
#include "Graphics/Mdl3Lod.h"
#include "Graphics/Mdl3MtrlStates.h"
#include "Graphics/Mdl3Node.h"
#include "Src/Dx9KernelView.h"

namespace {

int g_mdl3DrawOn = 1;
int g_mdl3NodeCulling = 1;
int g_mdl3ShowBounds = 0;
int g_mdl3ShowOutlines = 0;
uint32_t g_mdl3OutlineColour = 0xFFFFFFFFu;

// The translation sits in the fourth row of the matrix, so this measures to the object's origin,
// not to its box.
float Mdl3EyeDistanceSq(const MATRIX4 *matrix) {
  VECTOR3 at(matrix->m[3][0], matrix->m[3][1], matrix->m[3][2]);
  return Vec3DistanceSq(&at, &gDx9.eyePosition);
}

void Mdl3DrawTriangles(const MDL3NODE *node) {
  // The vertex range is inclusive, hence the + 1: indices 10 to 14 are 5 vertices.
  I3dDrawIndexedPrimitive(D3DPT_TRIANGLELIST, node->numTris, node->firstIdx, 0, node->minVertIdx,
                          node->maxVertIdx - node->minVertIdx + 1);
}

// Stage 0 shows the texture factor alone.
void Mdl3FactorStages(uint32_t factor) {
  I3dSetColorStage(0, D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_CURRENT);
  I3dSetAlphaStage(0, D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_CURRENT);
  I3dDisableStage(1);
  I3dSetTextureFactor(factor);
}

void Mdl3DrawOutline(const MDL3NODE *node) {
  Mdl3FactorStages(g_mdl3OutlineColour);
  I3dSetFillMode(D3DFILL_WIREFRAME);
  Mdl3DrawTriangles(node);
  // The stages now show the outline colour, so the material applied before no longer describes the
  // device state.
  Mdl3MtrlForgetCurrent();
  I3dSetFillMode(D3DFILL_SOLID);
}

// Leaving the distance window drops the whole subtree, whereas a hidden flag or a culled box skips
// only this node's triangles and the children are still visited.
void Mdl3DrawNode(const MDL3NODE *node, const MATRIX4 *parent) {
  MATRIX4 world;
  Mdl3NodeWorldMatrix(node, parent, &world);
  if (!Mdl3NodeInDistanceWindow(node, Mdl3EyeDistanceSq(&world)))
    return;
  if ((node->flags & MDL3_VISIBLE) && node->numTris > 0) {
    // Set before the visibility test, because the box is passed in node space with no matrix of
    // its own.
    I3dSetWorldTransform(&world);
    if (!g_mdl3NodeCulling || D3dBoxVisible(&node->boundMin, &node->boundMax, nullptr)) {
      Mdl3MtrlApply(node->material);
      Mdl3DrawTriangles(node);
    }
    if (g_mdl3ShowOutlines)
      Mdl3DrawOutline(node);
  }
  for (const MDL3NODE *child = node->firstChild; child; child = child->nextSibling)
    Mdl3DrawNode(child, &world);
}

// The overlays apply every node's matrix, whatever NODETRANSFORM says.
template <typename Visit> void Mdl3OverlayWalk(const MDL3NODE *node, const MATRIX4 *parent, Visit &visit) {
  MATRIX4 world;
  Mat4Multiply(&node->matrix, parent, &world);
  if ((node->flags & MDL3_EXTRAMATRIX) && node->extraMatrix) {
    MATRIX4 local;
    // The extra matrix acts before the node matrix, and the product is handed down, so it moves
    // the children too.
    Mat4Multiply(node->extraMatrix, &node->matrix, &local);
    Mat4Multiply(&local, parent, &world);
  }
  visit(node, &world);
  for (const MDL3NODE *child = node->firstChild; child; child = child->nextSibling)
    Mdl3OverlayWalk(child, &world, visit);
}

void Mdl3DrawBounds(const MDL3 *model, const MATRIX4 *matrix) {
  I3dSetLighting(0);
  I3dSetZFunc(D3DCMP_LESSEQUAL);
  I3dSetCullMode(D3DCULL_NONE);
  // Alpha from the factor too: the shared buffer's vertex alpha is not
  // written, and the material's alpha test would drop the lines.
  Mdl3FactorStages(0xFF00FF00u);
  // A named variable is needed because the walk takes its visitor by non-const reference.
  auto box = [](const MDL3NODE *node, const MATRIX4 *world) {
    I3dSetWorldTransform(world);
    if (D3dBoxVisible(&node->boundMin, &node->boundMax, nullptr))
      I3dDrawBoxOutline(&node->boundMin, &node->boundMax);
  };
  Mdl3OverlayWalk(&model->nodes[0], matrix, box);
  Mdl3MtrlForgetCurrent();
}

}  // namespace

void Mdl3EnableDraw(int on) { g_mdl3DrawOn = on; }

void Mdl3SetNodeCulling(int on) { g_mdl3NodeCulling = on; }

void Mdl3ShowBounds(int on) { g_mdl3ShowBounds = on; }

void Mdl3ShowOutlines(int on) { g_mdl3ShowOutlines = on; }

void Mdl3Draw(const MDL3 *model, const MATRIX4 *matrix) {
  if (!g_mdl3DrawOn || !model->vertexBuffer)
    return;
  I3dSetWorldTransform(matrix);
  float fade;
  if (!Mdl3ModelFade(model, Mdl3EyeDistanceSq(matrix), D3dGetFarClip(), &fade))
    return;
  // Has to precede the node walk, where the materials are applied; a model beyond its range has
  // already returned.
  Mdl3SetFade(fade);
  const MDL3NODE *root = &model->nodes[0];
  if (!D3dBoxVisible(&root->boundMin, &root->boundMax, nullptr))
    return;
  Mdl3Bind(model);
  Mdl3DrawNode(root, matrix);
  if (g_mdl3ShowBounds)
    Mdl3DrawBounds(model, matrix);
}

void Mdl3DrawSpheres(const MDL3 *model, const MATRIX4 *matrix) {
  if (!model || !D3dPrimitivesReady())
    return;
  // With depth writes off, a sphere drawn early does not hide those behind it.
  I3dSetZWriteEnable(0);
  Mdl3FactorStages(0x40FFFFFFu);
  auto sphere = [](const MDL3NODE *node, const MATRIX4 *world) {
    if (node->numTris <= 0)
      return;
    MATRIX4 local, placed;
    // The sphere is scaled and moved to its centre in node space first, and only then placed by
    // the node's world matrix.
    Mat4ScaleTranslate(&local, node->sphereRadius, &node->sphereCentre);
    I3dSetWorldTransform(Mat4Multiply(&local, world, &placed));
    D3dDrawSphere();
  };
  Mdl3OverlayWalk(&model->nodes[0], matrix, sphere);
  Mdl3MtrlForgetCurrent();
}

// Binds no buffers itself, so Mdl3Bind for the owning model must come first. The matrix is used as
// the complete world matrix: the node's own matrix, distance window and culling play no part.
void Mdl3DrawNodeOnly(const MDL3NODE *node, const MATRIX4 *matrix) {
  if (!node || !(node->flags & MDL3_VISIBLE) || node->numTris <= 0)
    return;
  I3dSetWorldTransform(matrix);
  Mdl3MtrlApply(node->material);
  Mdl3DrawTriangles(node);
}

void Mdl3Bind(const MDL3 *model) {
  Mdl3MtrlForgetCurrent();
  I3dBindBuffers(model->vertexBuffer, model->indexBuffer);
}

bool Mdl3InRange(const MDL3 *model, const VECTOR3 *a, const VECTOR3 *b) {
  float maxDist = model->nodes[0].maxDist;
  // Comparing squares avoids a square root, and the limit itself is in range: with maxDist 30, a
  // distance of 25 gives 625 <= 900.
  return Vec3DistanceSq(a, b) <= maxDist * maxDist;
}
