// Materials of static models: which fixed-function texture-stage set a
// material stands for, and the colour packing of the bump (dot-product)
// stage. Reflection applies to reflective materials only while an
// environment texture is set (Mdl3SetEnvironmentTexture, not -1).
#pragma once

#include <cstdint>

#include "Graphics/Mdl3.h"

enum MDL3STAGESET {
  MDL3STAGES_REFLECT_PLAIN,    // reflective, no diffuse texture
  MDL3STAGES_REFLECT_TEXTURE,  // reflective with a diffuse texture
  MDL3STAGES_DETAIL,           // diffuse texture with a signed detail map
  MDL3STAGES_BUMP,             // diffuse texture under a dot-product bump map
  MDL3STAGES_TEXTURE,          // diffuse texture only
  MDL3STAGES_COLOUR,           // no diffuse texture: the material colour
};

// A zeroed material with Mdl3MtrlInit's defaults; null without memory.
MDL3MTRL *Mdl3MtrlCreate();
// Colours (1, 1, 1, 1), shininess 1, not reflective, no maps or textures.
void Mdl3MtrlInit(MDL3MTRL *material);
void Mdl3MtrlFree(MDL3MTRL *material);  // the textures are the caller's
MDL3STAGESET Mdl3MtrlStageSet(const MDL3MTRL *material, int environmentTexture);

// A = alpha x 255, R, G, B = component x 127 + 128, each truncated.
uint32_t Mdl3VecToArgb(const VECTOR3 *v, float alpha);
