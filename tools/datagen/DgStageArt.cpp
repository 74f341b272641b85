#include "tools/datagen/DgStageArt.h"

#include <cmath>
#include <string>

#include "Src/Image.h"
#include "tools/datagen/DgImage.h"
#include "tools/datagen/DgPaint.h"

namespace {

const float kPi = 3.14159265f;

DGTEXEL Mix(DGTEXEL a, DGTEXEL b, float t) {
  return DGTEXEL{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Coverage of a shape at signed distance d (negative inside), a texel wide.
float Cover(float d) { return 1 - DgSmooth(-0.75f, 0.75f, d); }

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255)); }

// Sets every texel of the rectangle (x0, y0, w, h) from shade(x, y) in
// texels of the rectangle; the rest of the image stays transparent.
template <class Shade>
IMAGE *Picture(int width, int height, int w, int h, const Shade &shade) {
  IMAGE *image = ImgCreate(width, height, IMGFMT_A8R8G8B8);
  if (!image)
    return nullptr;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const DGTEXEL t = x < w && y < h ? shade(x + 0.5f, y + 0.5f) : DGTEXEL{0, 0, 0, 0};
      uint8_t *p = image->pixels + static_cast<size_t>(y) * image->pitch + static_cast<size_t>(x) * 4;
      p[0] = Byte(t.b);
      p[1] = Byte(t.g);
      p[2] = Byte(t.r);
      p[3] = Byte(t.a);
    }
  return image;
}

// One tournament's landscape.
struct LAND {
  DGTEXEL skyTop, skyLow, ground, far;
  float hills;      // height of the far hills, share of the picture
  int feature;      // 0 acacias, 1 water and reeds, 2 peaks, 3 dunes, 4 cliffs
};

const LAND kLands[5] = {
    {{0.35f, 0.55f, 0.85f, 1}, {0.95f, 0.85f, 0.6f, 1}, {0.72f, 0.6f, 0.3f, 1}, {0.5f, 0.5f, 0.45f, 1}, 0.08f, 0},
    {{0.3f, 0.5f, 0.8f, 1}, {0.8f, 0.88f, 0.9f, 1}, {0.3f, 0.5f, 0.25f, 1}, {0.35f, 0.5f, 0.4f, 1}, 0.05f, 1},
    {{0.4f, 0.55f, 0.75f, 1}, {0.85f, 0.88f, 0.92f, 1}, {0.28f, 0.45f, 0.22f, 1}, {0.4f, 0.45f, 0.55f, 1}, 0.3f, 2},
    {{0.45f, 0.6f, 0.9f, 1}, {1.0f, 0.92f, 0.75f, 1}, {0.9f, 0.7f, 0.45f, 1}, {0.85f, 0.6f, 0.4f, 1}, 0.1f, 3},
    {{0.55f, 0.45f, 0.6f, 1}, {1.0f, 0.7f, 0.45f, 1}, {0.55f, 0.35f, 0.2f, 1}, {0.45f, 0.28f, 0.2f, 1}, 0.22f, 4},
};

// The landscape in a w x h frame at (x, y); seed varies the hills, sun and
// trees within the tournament's look.
DGTEXEL Landscape(const LAND &land, int seed, float x, float y, float w, float h) {
  const float phase = 1.3f * seed, sunX = w * (0.2f + 0.09f * (seed % 7)), sunY = h * (0.22f + 0.03f * (seed % 3));
  const float horizon = h * 0.62f;
  float farLine = horizon - h * land.hills * (0.6f + 0.4f * std::sin(x / w * 2 * kPi * 1.5f + phase));
  if (land.feature == 2)  // peaks
    farLine = horizon - h * land.hills * std::fabs(std::sin(x / w * kPi * 2.5f + phase));
  if (land.feature == 4)  // the rift's wall: a flat top falling in steps
    farLine = horizon - h * land.hills * (x / w < 0.55f + 0.05f * std::sin(phase) ? 1.0f : 0.25f);
  if (y > horizon) {
    const float t = (y - horizon) / (h - horizon);
    DGTEXEL ground = Mix(land.ground, Mix(land.ground, DGTEXEL{0, 0, 0, 1}, 0.35f), t);
    if (land.feature == 1) {  // a river bend across the plain
      const float river = std::fabs(y - horizon - (h - horizon) * (0.5f + 0.3f * std::sin(x / w * 2 * kPi + phase)));
      if (river < 6 + 10 * t)
        ground = Mix(DGTEXEL{0.35f, 0.55f, 0.7f, 1}, land.skyLow, 0.25f);
    }
    if (land.feature == 3)  // dune ripples
      ground = Mix(ground, DGTEXEL{1, 0.85f, 0.6f, 1}, 0.25f * (0.5f + 0.5f * std::sin(y * 0.4f + x * 0.05f + phase)));
    return ground;
  }
  if (y > farLine)
    return Mix(land.far, land.skyLow, 0.25f * (horizon - y) / (horizon - farLine + 1));
  // Trees or reeds standing over the horizon.
  if (land.feature == 0 || land.feature == 1) {
    for (int i = 0; i < 4; ++i) {
      const float tx = w * (0.12f + 0.23f * i + 0.05f * std::sin(phase + i)), top = horizon - h * (0.12f + 0.03f * (i % 2));
      const float trunk = std::fabs(x - tx) - 1.5f, crown = std::hypot((x - tx) / 22, (y - top) / 5) - 1;
      if ((trunk < 0 && y > top) || crown < 0)
        return DGTEXEL{0.15f, 0.12f, 0.08f, 1};
    }
  }
  const float t = y / horizon;
  DGTEXEL sky = Mix(land.skyTop, land.skyLow, t);
  const float sun = std::hypot(x - sunX, y - sunY);
  return sun < 14 ? DGTEXEL{1, 0.95f, 0.75f, 1} : Mix(sky, DGTEXEL{1, 0.95f, 0.8f, 1}, 0.4f * (1 - DgSmooth(14, 60, sun)));
}

// A dark border two texels wide inside a w x h frame.
DGTEXEL Framed(DGTEXEL inside, float x, float y, float w, float h) {
  const float edge = std::fmin(std::fmin(x, w - x), std::fmin(y, h - y));
  return edge < 2 ? DGTEXEL{0.1f, 0.08f, 0.05f, 1} : inside;
}

IMAGE *MakePreview(int tournament, int stage) {
  const LAND &land = kLands[tournament];
  return Picture(512, 256, 350, 200, [&](float x, float y) {
    return Framed(Landscape(land, tournament * 7 + stage + 1, x, y, 350, 200), x, y, 350, 200);
  });
}

// A sepia plain under a question mark.
IMAGE *MakeDefaultPreview() {
  return Picture(512, 256, 350, 200, [](float x, float y) {
    const DGTEXEL base = Mix(DGTEXEL{0.55f, 0.45f, 0.3f, 1}, DGTEXEL{0.3f, 0.22f, 0.12f, 1}, y / 200);
    const float arc = std::fabs(std::hypot(x - 175, y - 80) - 28) - 7;
    const bool upper = y < 80 || x > 175;
    const float stem = std::fmax(std::fabs(x - 175) - 7, std::fabs(y - 120) - 12);
    const float dot = std::hypot(x - 175, y - 152) - 8;
    const float mark = std::fmin(upper ? arc : 1e9f, std::fmin(stem, dot));
    return Framed(Mix(base, DGTEXEL{0.95f, 0.88f, 0.7f, 1}, Cover(mark)), x, y, 350, 200);
  });
}

// The tournament's landscape in a rounded frame.
IMAGE *MakeTournamentIcon(int tournament) {
  const LAND &land = kLands[tournament];
  return Picture(256, 128, 256, 128, [&](float x, float y) {
    const float dx = std::fmax(std::fabs(x - 128) - 112, 0.0f), dy = std::fmax(std::fabs(y - 64) - 48, 0.0f);
    const float box = std::hypot(dx, dy) - 14;
    DGTEXEL t = Landscape(land, tournament * 7, x, y, 256, 128);
    if (box > -4)
      t = DGTEXEL{0.82f, 0.66f, 0.2f, 1};
    t.a = Cover(box);
    return t;
  });
}

// Rows of 64 texels: bronze, silver, gold discs with a star, a padlock, an
// empty ring; the rows below stay clear.
IMAGE *MakeMedals() {
  const DGTEXEL metals[3] = {{0.8f, 0.5f, 0.2f, 1}, {0.86f, 0.86f, 0.9f, 1}, {0.98f, 0.78f, 0.24f, 1}};
  return Picture(64, 512, 64, 320, [&](float x, float y) {
    const int row = static_cast<int>(y / 64);
    const float cx = 32, cy = row * 64 + 32.0f, r = std::hypot(x - cx, y - cy);
    if (row < 3) {
      const float angle = std::atan2(y - cy, x - cx) + kPi / 2;
      const float star = r - (9 + 5 * std::cos(5 * angle));
      const float shade = star < 0 ? 1.0f : r > 23 ? 0.65f : 0.85f;
      const DGTEXEL m = metals[row];
      return DGTEXEL{m.r * shade, m.g * shade, m.b * shade, Cover(r - 27)};
    }
    if (row == 3) {
      const float body = std::fmax(std::fabs(x - cx) - 15, std::fabs(y - cy - 8) - 12);
      const float shackle = std::fabs(std::hypot(x - cx, y - cy + 6) - 10) - 3;
      const float shape = std::fmin(body, y < cy - 4 ? shackle : 1e9f);
      return DGTEXEL{0.55f, 0.55f, 0.58f, Cover(shape)};
    }
    return DGTEXEL{0.5f, 0.45f, 0.35f, 0.8f * Cover(std::fabs(r - 24) - 2)};
  });
}

}  // namespace

int DgStageArtWriteAll(const char *outFolder) {
  const std::string out = std::string(outFolder) + "/";
  if (DgImageWrite(out + "Menu/Tmb1MenuMedals.dds", MakeMedals()) != 0 ||
      DgImageWrite(out + "Menu/Tmb1PreviewDefault.dds", MakeDefaultPreview()) != 0)
    return -1;
  for (int t = 0; t < 5; ++t) {
    if (DgImageWrite(out + "Menu/TMB1Tournament" + std::to_string(t + 1) + "Icon.dds", MakeTournamentIcon(t)) != 0)
      return -1;
    for (int s = 0; s < 7; ++s) {
      const std::string stage = std::to_string(t + 1) + "-" + std::to_string(s + 1);
      if (DgImageWrite(out + "Maps/Stage" + stage + "/preview.dds", MakePreview(t, s)) != 0)
        return -1;
    }
  }
  return 0;
}
