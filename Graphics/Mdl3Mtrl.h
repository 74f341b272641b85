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

MDL3STAGESET Mdl3MtrlStageSet(const MDL3MTRL *material, int environmentTexture);

// A = alpha x 255, R, G, B = component x 127 + 128, each truncated.
uint32_t Mdl3VecToArgb(const VECTOR3 *v, float alpha);
