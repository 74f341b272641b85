// Model-wide drawing settings of static models (level-of-detail scale,
// brightness, fade, environment texture) and the distance rules every model
// drawing path shares: a model's draw distance with its fade-out, and a
// node's distance window. Window thread only.
#pragma once

#include "Graphics/Mdl3.h"

// Multiplies every draw distance; values below 0.01 become 0.01. Default 1.
void Mdl3SetLodScale(float scale);
float Mdl3GetLodScale();
// Multiplies the diffuse and ambient alpha when a material is sent. Default 1.
void Mdl3SetBrightness(float value);
float Mdl3GetBrightness();
// The fade of the model being drawn; drawing paths set it per model.
void Mdl3SetFade(float value);
float Mdl3GetFade();
// Kernel texture-table handle shown by reflective materials; -1 (the
// default) means none.
void Mdl3SetEnvironmentTexture(int handle);
int Mdl3GetEnvironmentTexture();

// A model at squared distance distSq from the eye: false when beyond its
// draw distance D = root maxDist x LOD scale (capped at farDist); else true
// with fade = (D - d) / (root fadeRange x LOD scale) inside the fade range,
// 1 before it.
bool Mdl3ModelFade(const MDL3 *model, float distSq, float farDist, float *fade);
// A node at squared distance distSq: false when INFINITEVIS is clear and
// either maxDist > 0 and distSq > maxDist^2 x LOD scale, or
// distSq < minDist^2 x LOD scale (the scale enters once, not squared).
bool Mdl3NodeInDistanceWindow(const MDL3NODE *node, float distSq);
