/*
 * Decides which texture-stage set a material needs, packs vectors into colours for the bump stage,
 * and creates, resets and frees material records.
 */
#include "Graphics/Mdl3Mtrl.h"

#include "Src/SlSys.h"

MDL3STAGESET Mdl3MtrlStageSet(const MDL3MTRL *material, int environmentTexture) {
  // The order of the tests is the priority: an active reflection hides detail and bump maps, and
  // detail wins when both are loaded.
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
  // Components -1, 0 and 1 become 1, 128 and 255. The mask wraps instead of clamping (1.01 gives
  // 256, stored as 0), so pass a normalised vector.
  uint32_t r = uint32_t(int(v->x * 127 + 128)) & 0xFF;
  uint32_t g = uint32_t(int(v->y * 127 + 128)) & 0xFF;
  uint32_t b = uint32_t(int(v->z * 127 + 128)) & 0xFF;
  return a << 24 | r << 16 | g << 8 | b;
}

MDL3MTRL *Mdl3MtrlCreate() {
  auto *material = static_cast<MDL3MTRL *>(SlCalloc(sizeof(MDL3MTRL)));
  if (material)
    Mdl3MtrlInit(material);
  return material;
}

// Fields not assigned here, such as texMatrix, keep their contents, so a record from elsewhere
// must be zeroed first.
void Mdl3MtrlInit(MDL3MTRL *material) {
  for (int i = 0; i < 4; ++i)
    material->ambient[i] = material->diffuse[i] = material->specular[i] = material->emissive[i] = 1.0f;
  material->shininess = 1.0f;
  material->reflective = 0;
  material->diffuseMap[0] = material->bumpMap[0] = material->detailMap[0] = 0;
  material->diffuseTexture = material->bumpTexture = material->detailTexture = nullptr;
}

void Mdl3MtrlFree(MDL3MTRL *material) { SlFree(material); }
