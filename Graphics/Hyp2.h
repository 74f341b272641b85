// Module state of the skinned models: the name every Cal3D core model gets,
// the shared dynamic vertex buffer the skinned path writes into (a model
// with more vertices than it holds is drawn in its rest pose) and the axis
// matrix that turns Cal3D's model space into the engine's.
#pragma once

#include "Src/MathMat4.h"

class I3DVERTEXBUFFER;

// 0. Sets the core-model name "Generic" and the capacity, creates the
// buffer and builds the axis matrix.
int Hyp2Init(int maxVertices);
// 0, or -1 when not initialised. Frees the buffer; the capacity becomes 0.
int Hyp2Shutdown();
// Around device resets: the buffer is in the default pool.
void Hyp2CreateBuffers();
void Hyp2FreeBuffers();
// Null when there is none (no device, or freed for a reset).
I3DVERTEXBUFFER *Hyp2GetSharedBuffer();

int Hyp2GetMaxVertices();
const char *Hyp2GetCoreModelName();
// Identity turned -pi/2 about x, then pi about y, with x negated in every
// row; users multiply it into their world matrices.
const MATRIX4 *Hyp2GetAxisMatrix();
