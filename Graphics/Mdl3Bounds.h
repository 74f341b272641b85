// Derived data of static models: what the loader completes for exporter
// files (flags, bounding spheres, node boxes, the model box), the root's
// draw distances, vertex normals and the box of all vertices. Every function
// expects a model that passed the loader's checks (indices below numVerts,
// node ranges inside the index array, a tree at most MDL3_MAX_DEPTH deep).
#pragma once

#include "Graphics/Mdl3.h"

// VISIBLE | COLLISION on every node, NODETRANSFORM unless the matrix is
// exactly the identity, VISIBLE cleared without triangles; then spheres,
// node boxes and the model box.
void Mdl3CompleteExporterData(MDL3 *model);
// Per node over the vertices its triangles name, in node space.
void Mdl3ComputeSpheres(MDL3 *model);
// Also sets sphereRadius to the longer of boundMin and boundMax. A node
// without triangles gets a point box at the vertex its firstIdx names, or at
// the origin when firstIdx is at the end of the index array.
void Mdl3ComputeNodeBoxes(MDL3 *model);
// Widens the root's box by every node's vertices in model space.
void Mdl3ComputeRootBox(MDL3 *model);
// The root's maxDist = 20 x, fadeRange = 2 x the model box diagonal.
void Mdl3SetDefaultRootDistances(MDL3 *model);
void Mdl3SetRootDistances(MDL3 *model, float maxDist, float fadeRange);
// Root box = box of all vertex positions; sphereRadius as above.
void Mdl3BoxFromVertices(MDL3 *model);
// Smooth vertex normals from the triangles; (0, 1, 0) for unused vertices.
// 0, or -1 (nothing changed) when scratch memory is short.
int Mdl3ComputeNormals(MDL3 *model);
