#include "tools/datagen/DgFence.h"

#include <string>

#include "tools/datagen/DgImage.h"
#include "tools/datagen/DgNoise.h"

namespace {

// Grey-brown wood with streaks along the grain (along x when across is v).
DGTEXEL DgWood(float along, float across, float tone) {
  const float grain = DgFbm(along * 2, across * 40, 0x3f3c1u, 3, 0);
  const float g = 0.75f + 0.35f * grain;
  return {(0.42f + 0.1f * tone) * g, (0.33f + 0.06f * tone) * g, (0.24f + 0.02f * tone) * g, 1};
}

DGTEXEL DgFenceTexel(float u, float v) {
  const float x = (u + 1) * 0.5f, y = (v + 1) * 0.5f;  // 0..1, y downward
  if (y < 0.5f) {
    const int look = int(x * 4) & 3;  // four posts, from pale to dark
    return DgWood(y * 4, x * 4 + float(look), 1 - 0.3f * float(look));
  }
  const float r = (y - 0.52f) / 0.47f;  // 0 at the panel's top, 1 at the ground
  const bool bar = (r > 0.06f && r < 0.26f) || (r > 0.46f && r < 0.66f);
  if (!bar)
    return {0.3f, 0.25f, 0.2f, 0};
  return DgWood(x, y, 0.6f);
}

}  // namespace

int DgFenceWriteAll(const char *outFolder) {
  return DgImageWrite(std::string(outFolder) + "/Textures/FenceRail.dds", DgImageMake(128, 128, DgFenceTexel));
}
