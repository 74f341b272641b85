/*
 * Picks the shader for a material by testing its contents and the scene in a fixed order, with one
 * switch for projected textures shared by all models.
 */
#include "Graphics/Mdl3ExShade.h"

namespace {

int g_mdl3ExProjected = 1;

}  // namespace

void Mdl3ExSetProjectedTextures(int on) { g_mdl3ExProjected = on; }

int Mdl3ExGetProjectedTextures() { return g_mdl3ExProjected; }

// Order decides. With both a specular and an emission map, an envHandle of 0 or more gives TEXENV;
// at -1 the emission map gets its turn, if emissive is on.
MDL3EXSHADE Mdl3ExChooseShader(const MDL3MTRL *material, const MDL3EXSCENE *scene) {
  if (!material)
    return MDL3EXSHADE_CLR;
  if (material->overrideShader)
    return MDL3EXSHADE_OVERRIDE;
  if (material->texMatrix)
    return MDL3EXSHADE_DIFTEXTRANS;
  if (!material->diffuseTexture)
    return MDL3EXSHADE_CLR;
  if (material->specularTexture && scene->envHandle >= 0)
    return MDL3EXSHADE_TEXENV;
  if (material->emissionTexture && scene->emissive)
    return MDL3EXSHADE_DIFEMI;
  if (g_mdl3ExProjected && scene->projectedPresent)
    return MDL3EXSHADE_DIFCLOUD;
  return MDL3EXSHADE_DIF;
}

const char *Mdl3ExShadeName(MDL3EXSHADE shade) {
  switch (shade) {
  case MDL3EXSHADE_OVERRIDE:
    return nullptr;
  case MDL3EXSHADE_DIFTEXTRANS:
    return "DifTexTrans";
  case MDL3EXSHADE_CLR:
    return "Clr";
  case MDL3EXSHADE_TEXENV:
    return "TexEnv";
  case MDL3EXSHADE_DIFEMI:
    return "DifEmi";
  case MDL3EXSHADE_DIFCLOUD:
    return "DifCloud";
  case MDL3EXSHADE_DIF:
    // Leaves the switch for the shared return below, which also serves values outside the enum.
    break;
  }
  return "Dif";
}
