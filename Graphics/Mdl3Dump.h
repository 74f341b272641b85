// Developer dumps of a static model to the engine log (SLLOG_INFO): record
// sizes and counts, the node tree, the vertices and the triangles.
#pragma once

#include "Graphics/Mdl3.h"

void Mdl3DumpInfo(const MDL3 *model);
void Mdl3DumpTree(const MDL3 *model);
void Mdl3DumpVertices(const MDL3 *model);  // nothing without CPU vertices
void Mdl3DumpIndices(const MDL3 *model);   // nothing without CPU indices
