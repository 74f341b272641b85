/*
 * Derives bounding spheres, boxes, draw distances and smooth normals from a model's CPU vertex and
 * index arrays and stores them in its nodes and vertices. For exporter data the passes run in a
 * fixed order: flags, spheres, node boxes, then the root box. Spheres and node boxes both write
 * sphereRadius, so the later pass decides it, and the root box grows from what the node pass left
 * in the root.
 */
#include "Graphics/Mdl3Bounds.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Src/MathBox3.h"

namespace {

// k counts triangle corners, not vertices, so a shared vertex comes up once for each corner that
// names it. There is no range check here: k must stay below the node's index count, except that k
// = 0 only needs firstIdx inside the index array.
const VECTOR3 &Mdl3NodeVertex(const MDL3 *model, const MDL3NODE *node, int k) {
  return model->verts[model->indices[node->firstIdx + k]].position;
}

int Mdl3NodeIndexCount(const MDL3NODE *node) { return node->numTris > 0 ? 3 * node->numTris : 0; }

// Lengths are measured from the node's origin, not from the box centre: corners (-1, -2, -2) and
// (2, 3, 6) give 3 and 7, so the result is 7.
float Mdl3LongerCorner(const VECTOR3 &a, const VECTOR3 &b) {
  return std::max(Vec3Length(&a), Vec3Length(&b));
}

// Works in two passes: a first sphere spans the most distant pair of axis extremes, then each
// vertex still outside enlarges it just enough. The result depends on vertex order and need not be
// the smallest sphere.
void Mdl3ComputeSphere(const MDL3 *model, MDL3NODE *node) {
  int n = Mdl3NodeIndexCount(node);
  if (n == 0) {
    Vec3Zero(&node->sphereCentre);
    node->sphereRadius = 0;
    return;
  }
  // Extreme vertices along each axis: [axis][0] smallest, [axis][1] largest.
  const VECTOR3 *extreme[3][2];
  // All six extremes start at corner 0, so the scan can begin at 1 and a node whose corners
  // coincide ends with radius 0.
  for (int a = 0; a < 3; a++)
    extreme[a][0] = extreme[a][1] = &Mdl3NodeVertex(model, node, 0);
  for (int k = 1; k < n; k++) {
    const VECTOR3 *p = &Mdl3NodeVertex(model, node, k);
    const float value[3] = {p->x, p->y, p->z};
    for (int a = 0; a < 3; a++) {
      const float low[3] = {extreme[a][0]->x, extreme[a][0]->y, extreme[a][0]->z};
      const float high[3] = {extreme[a][1]->x, extreme[a][1]->y, extreme[a][1]->z};
      if (value[a] < low[a])
        extreme[a][0] = p;
      if (value[a] > high[a])
        extreme[a][1] = p;
    }
  }
  float span[3];
  // The full squared distance between the two extreme points is compared, not just their
  // difference along the axis.
  for (int a = 0; a < 3; a++)
    span[a] = Vec3DistanceSq(extreme[a][0], extreme[a][1]);
  int axis = span[0] >= span[1] ? 0 : 1;
  if (span[2] > span[0] && span[2] > span[1])
    axis = 2;
  VECTOR3 centre;
  Vec3Lerp(extreme[axis][0], extreme[axis][1], 0.5f, &centre);
  float radius = Vec3Distance(&centre, extreme[axis][1]);
  for (int k = 0; k < n; k++) {
    const VECTOR3 *p = &Mdl3NodeVertex(model, node, k);
    float d = Vec3Distance(&centre, p);
    if (d <= radius)
      continue;
    // The new sphere touches the point and the far side of the old one. With centre 0, radius 2
    // and a point at x = 6, d is 6 and grown is 4; the centre becomes (0 * 4 + 6 * 2) / 6 = 2,
    // covering -2 to 6. The division is sound because d exceeds a radius that is at least 0.
    float grown = (radius + d) * 0.5f;
    VECTOR3 a, b;
    centre.Scaled(&a, grown);
    p->Scaled(&b, d - grown);
    Vec3Add(&a, &b, &centre);
    Vec3DivScalar(&centre, d);
    radius = grown;
  }
  node->sphereCentre = centre;
  node->sphereRadius = radius;
}

void Mdl3ComputeNodeBox(const MDL3 *model, MDL3NODE *node) {
  BOX3 box;
  VECTOR3 origin(0, 0, 0);
  if (node->firstIdx < model->numIndices)
    Box3FromPoint(&box, &Mdl3NodeVertex(model, node, 0));
  else
    Box3FromPoint(&box, &origin);  // no triangles, nothing to seed from
  int n = Mdl3NodeIndexCount(node);
  for (int k = 1; k < n; k++)
    Box3AddPoint(&box, &Mdl3NodeVertex(model, node, k));
  node->boundMin = box.min;
  node->boundMax = box.max;
  node->sphereRadius = Mdl3LongerCorner(box.min, box.max);
}

// Node matrices multiply from the left, so a vertex passes through its own node first and the root
// last. Flags and extraMatrix are not consulted. The recursion is as deep as the tree, which is
// why the loader's depth limit matters.
void Mdl3WidenByNode(const MDL3 *model, const MDL3NODE *node, const MATRIX4 *parent, BOX3 *box) {
  MATRIX4 world;
  Mat4Multiply(&node->matrix, parent, &world);
  int n = Mdl3NodeIndexCount(node);
  for (int k = 0; k < n; k++) {
    VECTOR3 p;
    Mat4TransformPoint(&Mdl3NodeVertex(model, node, k), &world, &p);
    Box3AddPoint(box, &p);
  }
  for (const MDL3NODE *child = node->firstChild; child; child = child->nextSibling)
    Mdl3WidenByNode(model, child, &world, box);
}

}  // namespace

void Mdl3CompleteExporterData(MDL3 *model) {
  for (int i = 0; i < model->numNodes; i++) {
    MDL3NODE *node = &model->nodes[i];
    node->flags |= MDL3_VISIBLE | MDL3_COLLISION;
    if (Mat4IsIdentity(&node->matrix))
      node->flags &= ~uint32_t(MDL3_NODETRANSFORM);
    else
      node->flags |= MDL3_NODETRANSFORM;
    if (node->numTris <= 0)
      node->flags &= ~uint32_t(MDL3_VISIBLE);
  }
  Mdl3ComputeSpheres(model);
  Mdl3ComputeNodeBoxes(model);
  Mdl3ComputeRootBox(model);
}

void Mdl3ComputeSpheres(MDL3 *model) {
  for (int i = 0; i < model->numNodes; i++)
    Mdl3ComputeSphere(model, &model->nodes[i]);
}

void Mdl3ComputeNodeBoxes(MDL3 *model) {
  for (int i = 0; i < model->numNodes; i++)
    Mdl3ComputeNodeBox(model, &model->nodes[i]);
}

// The box starts from the root's present bounds and can only grow, so the node boxes must be
// computed first. The root's own matrix is applied too, as the walk starts with an identity
// parent.
void Mdl3ComputeRootBox(MDL3 *model) {
  MDL3NODE *root = &model->nodes[0];
  BOX3 box = {root->boundMin, root->boundMax};
  MATRIX4 identity;
  Mdl3WidenByNode(model, root, Mat4Identity(&identity), &box);
  root->boundMin = box.min;
  root->boundMax = box.max;
}

// Needs the root box in place: a diagonal of 10 gives maxDist 200 and fadeRange 20.
void Mdl3SetDefaultRootDistances(MDL3 *model) {
  MDL3NODE *root = &model->nodes[0];
  float diagonal = Vec3Distance(&root->boundMin, &root->boundMax);
  Mdl3SetRootDistances(model, 20 * diagonal, 2 * diagonal);
}

void Mdl3SetRootDistances(MDL3 *model, float maxDist, float fadeRange) {
  model->nodes[0].maxDist = maxDist;
  model->nodes[0].fadeRange = fadeRange;
}

// Takes positions as stored, without node matrices, and includes vertices no triangle uses.
// Without vertices the root keeps its old box.
void Mdl3BoxFromVertices(MDL3 *model) {
  if (model->numVerts <= 0 || !model->verts)
    return;
  BOX3 box;
  Box3FromPoint(&box, &model->verts[0].position);
  for (int i = 1; i < model->numVerts; i++)
    Box3AddPoint(&box, &model->verts[i].position);
  MDL3NODE *root = &model->nodes[0];
  root->boundMin = box.min;
  root->boundMax = box.max;
  root->sphereRadius = Mdl3LongerCorner(box.min, box.max);
}

int Mdl3ComputeNormals(MDL3 *model) {
  if (!Mdl3HasArrays(model))
    return -1;
  int numFaces = model->numIndices / 3;
  VECTOR3 *sum = new (std::nothrow) VECTOR3[size_t(model->numVerts) + 1];
  int *uses = new (std::nothrow) int[size_t(model->numVerts) + 1]();
  if (!sum || !uses) {
    delete[] sum;
    delete[] uses;
    return -1;
  }
  for (int i = 0; i < model->numVerts; i++)
    Vec3Zero(&sum[i]);
  for (int f = 0; f < numFaces; f++) {
    const uint16_t *corner = &model->indices[3 * f];
    const VECTOR3 &p0 = model->verts[corner[0]].position;
    VECTOR3 e1, e2, normal;
    Vec3Sub(&model->verts[corner[1]].position, &p0, &e1);
    Vec3Sub(&model->verts[corner[2]].position, &p0, &e2);
    // Normalizing before summing gives large and small triangles the same weight.
    Vec3Normalize(Vec3Cross(&e1, &e2, &normal));
    for (int k = 0; k < 3; k++) {
      Vec3AddTo(&sum[corner[k]], &normal);
      uses[corner[k]]++;
    }
  }
  for (int i = 0; i < model->numVerts; i++) {
    VECTOR3 *normal = &model->verts[i].normal;
    // Catching unused vertices here also keeps the division below away from zero.
    if (uses[i] == 0) {
      Vec3Set(normal, 0, 1, 0);
      continue;
    }
    *normal = sum[i];
    Vec3NormalizeFast(Vec3DivScalar(normal, float(uses[i])));
  }
  delete[] sum;
  delete[] uses;
  return 0;
}
