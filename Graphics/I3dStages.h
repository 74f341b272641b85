// Texture-stage setups that shader passes repeat, each a few stage or
// sampler wrappers of the state cache (always sent, recorded): one stage's
// colour or alpha operation with its two arguments, a stage switched off
// (colour and alpha), pass-through coordinates, wrapped sampling with one
// filter for minification and magnification. Window thread only.
#pragma once

#include <cstdint>

void I3dSetColorStage(int stage, uint32_t op, uint32_t arg1, uint32_t arg2);
void I3dSetAlphaStage(int stage, uint32_t op, uint32_t arg1, uint32_t arg2);
// Colour and alpha the same operation of the same arguments.
void I3dSetStageOp(int stage, uint32_t op, uint32_t arg1, uint32_t arg2);
void I3dDisableStage(int stage);
// Coordinate set 0, no texture transform.
void I3dSetStagePlainCoords(int stage);
// Address U and V wrap; min and mag filter = filter.
void I3dSetStageWrapSampling(int stage, uint32_t filter);
