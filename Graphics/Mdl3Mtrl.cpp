#include "Graphics/Mdl3Mtrl.h"

MDL3STAGESET Mdl3MtrlStageSet(const MDL3MTRL *material, int environmentTexture) {
  if (material->reflective && environmentTexture != -1)
    return material->diffuseTexture ? MDL3STAGES_REFLECT_TEXTURE : MDL3STAGES_REFLECT_PLAIN;
  if (!material->diffuseTexture)
    return MDL3STAGES_COLOUR;
  if (material->detailTexture)
    return MDL3STAGES_DETAIL;
  if (material->bumpTexture)
    return MDL3STAGES_BUMP;
  return MDL3STAGES_TEXTURE;
}

uint32_t Mdl3VecToArgb(const VECTOR3 *v, float alpha) {
  uint32_t a = uint32_t(int(alpha * 255)) & 0xFF;
  uint32_t r = uint32_t(int(v->x * 127 + 128)) & 0xFF;
  uint32_t g = uint32_t(int(v->y * 127 + 128)) & 0xFF;
  uint32_t b = uint32_t(int(v->z * 127 + 128)) & 0xFF;
  return a << 24 | r << 16 | g << 8 | b;
}
