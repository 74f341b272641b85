// The plain drawing path of static models: the model placed by a matrix,
// culled by its draw distance (times the LOD scale, capped at the far
// clip) and its box against the frustum, faded out before its draw
// distance, then its node tree with per-node distance windows, node box
// tests and the fixed-function material states. Window thread only.
#pragma once

#include "Graphics/Mdl3.h"

void Mdl3EnableDraw(int on);      // off: Mdl3Draw draws nothing
void Mdl3SetNodeCulling(int on);  // each drawn node's box against the frustum

// Developer overlays: after each model every node's box in green; after
// each node its triangles again as a white wireframe.
void Mdl3ShowBounds(int on);
void Mdl3ShowOutlines(int on);
void Mdl3Draw(const MDL3 *model, const MATRIX4 *matrix);
// Each node's bounding sphere as the kernel's unit sphere (Z write off,
// white at a quarter alpha); nothing before D3dPrimitivesInit.
void Mdl3DrawSpheres(const MDL3 *model, const MATRIX4 *matrix);
// A VISIBLE node's triangles with its material, placed by matrix, from the
// buffers bound now (Mdl3Bind).
void Mdl3DrawNodeOnly(const MDL3NODE *node, const MATRIX4 *matrix);
// Forgets the last material and binds the model's buffers.
void Mdl3Bind(const MDL3 *model);
// False when a and b lie further apart than the root's maxDist.
bool Mdl3InRange(const MDL3 *model, const VECTOR3 *a, const VECTOR3 *b);
