/*
 * Fans each texture-stage setup out into the single-state setters of I3dState, which drop a stage
 * outside 0-7, so no function here checks the stage or keeps state of its own.
 */
#include "Graphics/I3dStages.h"

#include "Graphics/I3dState.h"

void I3dSetColorStage(int stage, uint32_t op, uint32_t arg1, uint32_t arg2) {
  I3dSetColorOp(stage, op);
  I3dSetColorArg1(stage, arg1);
  I3dSetColorArg2(stage, arg2);
}

void I3dSetAlphaStage(int stage, uint32_t op, uint32_t arg1, uint32_t arg2) {
  I3dSetAlphaOp(stage, op);
  I3dSetAlphaArg1(stage, arg1);
  I3dSetAlphaArg2(stage, arg2);
}

void I3dSetStageOp(int stage, uint32_t op, uint32_t arg1, uint32_t arg2) {
  I3dSetColorStage(stage, op, arg1, arg2);
  I3dSetAlphaStage(stage, op, arg1, arg2);
}

// Colour and alpha operations are separate device states, so both have to be switched off.
void I3dDisableStage(int stage) {
  I3dSetColorOp(stage, D3DTOP_DISABLE);
  I3dSetAlphaOp(stage, D3DTOP_DISABLE);
}

void I3dSetStagePlainCoords(int stage) {
  I3dSetTexCoordIndex(stage, 0);
  I3dSetTextureTransformFlags(stage, D3DTTFF_DISABLE);
}

void I3dSetStageWrapSampling(int stage, uint32_t filter) {
  I3dSetAddressU(stage, D3DTADDRESS_WRAP);
  I3dSetAddressV(stage, D3DTADDRESS_WRAP);
  I3dSetMinFilter(stage, filter);
  I3dSetMagFilter(stage, filter);
}
