// Texture-stage sets of static-model materials and the bump colour packing.
#include <gtest/gtest.h>

#include <cstring>

#include "Graphics/Mdl3Mtrl.h"

namespace {

// Feeds hand-made materials and an environment index to the choice of stage set, then checks how a
// vector and an alpha pack into one ARGB value. Textures are stood for by a made-up address with
// no object behind it, so these pointers may be compared with null but never followed.
I3DTEXTURE2 *Present() { return reinterpret_cast<I3DTEXTURE2 *>(uintptr_t(0x1000)); }

// Environment -1 means none, while 0 is already a usable one, so a reflective material falls back
// to the ordinary choice only at -1. Without a diffuse texture, detail and bump count for nothing.
TEST(Mdl3Mtrl, StageSetFollowsReflectionThenTheMaps) {
  struct {
    const char *what;
    int reflective;
    bool diffuse, detail, bump;
    int env;
    MDL3STAGESET expect;
  } cases[] = {
      {"reflective with detail", 1, true, true, false, 0, MDL3STAGES_REFLECT_TEXTURE},
      {"reflective plain", 1, false, false, false, 3, MDL3STAGES_REFLECT_PLAIN},
      {"reflective without environment", 1, true, true, false, -1, MDL3STAGES_DETAIL},
      {"reflective without anything", 1, false, false, false, -1, MDL3STAGES_COLOUR},
      {"detail before bump", 0, true, true, true, 0, MDL3STAGES_DETAIL},
      {"bump", 0, true, false, true, 0, MDL3STAGES_BUMP},
      {"texture", 0, true, false, false, 0, MDL3STAGES_TEXTURE},
      {"maps without diffuse", 0, false, true, true, 0, MDL3STAGES_COLOUR},
  };
  for (auto c : cases) {
    MDL3MTRL m;
    memset(&m, 0, sizeof m);
    m.reflective = c.reflective;
    m.diffuseTexture = c.diffuse ? Present() : nullptr;
    m.detailTexture = c.detail ? Present() : nullptr;
    m.bumpTexture = c.bump ? Present() : nullptr;
    EXPECT_EQ(Mdl3MtrlStageSet(&m, c.env), c.expect) << c.what;
  }
}

// Components run from 1 to 255 around 128, so (1, -1, 0) gives FF, 01, 80 in red, green, blue.
// Alpha is cut, not rounded: 0.5 * 255 = 127.5 becomes 7F.
TEST(Mdl3Mtrl, VectorPacksIntoTheTextureFactor) {
  struct {
    VECTOR3 v;
    float alpha;
    uint32_t expect;
  } cases[] = {
      {{0, 0, 0}, 1, 0xFF808080u},
      {{1, -1, 0}, 1, 0xFFFF0180u},
      {{0, 0, -1}, 0.5f, 0x7F808001u},
  };
  for (auto c : cases)
    EXPECT_EQ(Mdl3VecToArgb(&c.v, c.alpha), c.expect) << std::hex << c.expect;
}

}  // namespace
