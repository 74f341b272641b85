#include "Graphics/Mdl3Lod.h"

#include <cmath>

namespace {

float g_mdl3LodScale = 1.0f;
float g_mdl3Brightness = 1.0f;
float g_mdl3Fade = 1.0f;
int g_mdl3EnvTexture = -1;

}  // namespace

void Mdl3SetLodScale(float scale) { g_mdl3LodScale = scale < 0.01f ? 0.01f : scale; }
float Mdl3GetLodScale() { return g_mdl3LodScale; }
void Mdl3SetBrightness(float value) { g_mdl3Brightness = value; }
float Mdl3GetBrightness() { return g_mdl3Brightness; }
void Mdl3SetFade(float value) { g_mdl3Fade = value; }
float Mdl3GetFade() { return g_mdl3Fade; }
void Mdl3SetEnvironmentTexture(int handle) { g_mdl3EnvTexture = handle; }
int Mdl3GetEnvironmentTexture() { return g_mdl3EnvTexture; }

bool Mdl3ModelFade(const MDL3 *model, float distSq, float farDist, float *fade) {
  const MDL3NODE *root = &model->nodes[0];
  float drawDist = root->maxDist * g_mdl3LodScale;
  if (drawDist > farDist)
    drawDist = farDist;
  if (distSq > drawDist * drawDist)
    return false;
  float range = root->fadeRange * g_mdl3LodScale;
  float dist = std::sqrt(distSq);
  *fade = dist > drawDist - range ? (drawDist - dist) / range : 1.0f;
  return true;
}

bool Mdl3NodeInDistanceWindow(const MDL3NODE *node, float distSq) {
  if (node->flags & MDL3_INFINITEVIS)
    return true;
  if (node->maxDist > 0 && distSq > node->maxDist * node->maxDist * g_mdl3LodScale)
    return false;
  return !(distSq < node->minDist * node->minDist * g_mdl3LodScale);
}
