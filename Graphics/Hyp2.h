// Module state of the skinned models: the name every Cal3D core model gets,
// the vertex capacity of the skinned path (a model with more vertices is
// drawn in its rest pose) and the axis matrix that turns Cal3D's model space
// into the engine's.
#pragma once

#include "Src/MathMat4.h"

// 0. Sets the core-model name "Generic", the capacity and the axis matrix.
int Hyp2Init(int maxVertices);
// 0, or -1 when not initialised. The capacity becomes 0.
int Hyp2Shutdown();

int Hyp2GetMaxVertices();
const char *Hyp2GetCoreModelName();
// Identity turned -pi/2 about x, then pi about y, with x negated in every
// row; users multiply it into their world matrices.
const MATRIX4 *Hyp2GetAxisMatrix();
