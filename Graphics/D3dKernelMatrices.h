// The device kernel's own transform setters: the same work as the drawing
// layer's (they live here, above the kernel, to keep the libraries acyclic).
#pragma once

#include "Src/MathMat4.h"

void D3dSetWorldMatrix(const MATRIX4 *matrix);
void D3dSetViewMatrix(const MATRIX4 *matrix);
// Also counts the change (gDx9.projectionChanges).
void D3dSetProjectionMatrix(const MATRIX4 *matrix);
