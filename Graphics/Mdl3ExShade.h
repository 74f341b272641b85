// The shader a static-model material is drawn with, chosen from what the
// material holds and what the scene offers (first match): its own override
// shader; "DifTexTrans" with a texture matrix; "Clr" without a diffuse
// texture (or without a material); "TexEnv" with a specular map while an
// environment cube map is set; "DifEmi" with an emission map while the
// model's emissive switch is on; "DifCloud" while projected textures are on
// and one is projected; else "Dif".
#pragma once

#include "Graphics/Mdl3.h"

enum MDL3EXSHADE {
  MDL3EXSHADE_OVERRIDE,
  MDL3EXSHADE_DIFTEXTRANS,
  MDL3EXSHADE_CLR,
  MDL3EXSHADE_TEXENV,
  MDL3EXSHADE_DIFEMI,
  MDL3EXSHADE_DIFCLOUD,
  MDL3EXSHADE_DIF,
};

struct MDL3EXSCENE {
  int envHandle;         // reflection cube map, -1 none
  int emissive;          // the model's emissive switch
  int projectedPresent;  // a cloud or caustics texture is projected
};

// Module switch (default on) that lets materials use the projected texture.
void Mdl3ExSetProjectedTextures(int on);
int Mdl3ExGetProjectedTextures();

MDL3EXSHADE Mdl3ExChooseShader(const MDL3MTRL *material, const MDL3EXSCENE *scene);
// The built-in shader's name; null for the override.
const char *Mdl3ExShadeName(MDL3EXSHADE shade);
