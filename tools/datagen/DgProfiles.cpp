#include "tools/datagen/DgProfiles.h"

#include <cmath>
#include <string>

#include "tools/datagen/DgImage.h"

namespace {

// Coverage of a shape at signed distance d (negative inside), a texel wide.
float Cover(float d) { return 1 - DgSmooth(-0.75f, 0.75f, d); }

DGTEXEL Mix(DGTEXEL a, DGTEXEL b, float t) {
  return DGTEXEL{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Signed distance to an axis-aligned ellipse, scaled to texels near its edge.
float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
  return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1) * std::fmin(rx, ry);
}

// 128 x 256: the hunter, head and shoulders, in a wide-brimmed hat.
DGTEXEL PortraitTexel(float u, float v) {
  const float x = (u + 1) * 64, y = (v + 1) * 128;
  const DGTEXEL skyTop{0.16f, 0.12f, 0.20f, 1}, skyLow{0.85f, 0.52f, 0.24f, 1};
  DGTEXEL texel = Mix(skyTop, skyLow, DgSmooth(0, 256, y));
  const float shoulders = Ellipse(x, y, 64, 250, 62, 70);
  const float neck = std::fmax(std::fabs(x - 64) - 12, std::fabs(y - 160) - 20);
  const float head = Ellipse(x, y, 64, 128, 24, 30);
  const float brim = Ellipse(x, y, 64, 104, 46, 7);
  const float crown = std::fmax(std::fabs(x - 64) - 22, std::fabs(y - 88) - 16);
  const DGTEXEL coat{0.30f, 0.26f, 0.14f, 1}, skin{0.62f, 0.44f, 0.30f, 1}, hat{0.42f, 0.33f, 0.18f, 1};
  texel = Mix(texel, coat, Cover(shoulders));
  texel = Mix(texel, skin, Cover(std::fmin(neck, head)));
  texel = Mix(texel, hat, Cover(std::fmin(brim, crown)));
  const float band = std::fmax(std::fabs(x - 64) - 22, std::fabs(y - 98) - 3);
  return Mix(texel, DGTEXEL{0.12f, 0.08f, 0.05f, 1}, Cover(band));
}

}  // namespace

int DgProfilesWriteAll(const char *outFolder) {
  const std::string out(outFolder);
  return DgImageWrite(out + "/Menu/TMB1ProfileImage1.dds", DgImageMake(128, 256, PortraitTexel));
}
