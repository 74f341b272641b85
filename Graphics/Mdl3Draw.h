// The plain drawing path of static models: the model placed by a matrix,
// culled by its draw distance (times the LOD scale, capped at the far
// clip) and its box against the frustum, faded out before its draw
// distance, then its node tree with per-node distance windows, node box
// tests and the fixed-function material states. Window thread only.
#pragma once

#include "Graphics/Mdl3.h"

void Mdl3EnableDraw(int on);      // off: Mdl3Draw draws nothing
void Mdl3SetNodeCulling(int on);  // each drawn node's box against the frustum

void Mdl3Draw(const MDL3 *model, const MATRIX4 *matrix);
