/*
 * Passes the kernel's transforms on to the scene layer; the projection goes with
 * gDx9.projectionWord, after its change counter is raised.
 */
#include "Graphics/D3dKernelMatrices.h"

#include "Graphics/I3dScene.h"
#include "Src/Dx9KernelState.h"

void D3dSetWorldMatrix(const MATRIX4 *matrix) { I3dSetWorldTransform(matrix); }

void D3dSetViewMatrix(const MATRIX4 *matrix) { I3dSetViewTransform(matrix); }

void D3dSetProjectionMatrix(const MATRIX4 *matrix) {
  ++gDx9.projectionChanges;
  I3dSetProjectionTransform(matrix, gDx9.projectionWord);
}
