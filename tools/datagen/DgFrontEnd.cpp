#include "tools/datagen/DgFrontEnd.h"

#include <cmath>
#include <string>

#include "tools/datagen/DgImage.h"

namespace {

float Smooth(float edge0, float edge1, float x) {
  const float t = std::fmin(1.0f, std::fmax(0.0f, (x - edge0) / (edge1 - edge0)));
  return t * t * (3 - 2 * t);
}

// Coverage of a shape at signed distance d (negative inside), a texel wide.
float Cover(float d) { return 1 - Smooth(-0.75f, 0.75f, d); }

float Segment(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float t = std::fmin(1.0f, std::fmax(0.0f, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)));
  return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

DGTEXEL Mix(DGTEXEL a, DGTEXEL b, float t) {
  return DGTEXEL{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A horn: a curve from the head sweeping out and up, thinning to its tip.
float Horn(float x, float y, float side) {
  float best = 1e9f;
  for (int i = 0; i < 16; ++i) {
    const float t0 = i / 16.0f, t1 = (i + 1) / 16.0f;
    const float ax = 256 + side * (30 + 60 * t0 + 40 * std::sin(3 * t0)), ay = 220 - 150 * t0;
    const float bx = 256 + side * (30 + 60 * t1 + 40 * std::sin(3 * t1)), by = 220 - 150 * t1;
    best = std::fmin(best, Segment(x, y, ax, ay, bx, by) - 14 * (1 - 0.8f * t0));
  }
  return best;
}

// 512 x 512: the antelope emblem in a gold ring on black.
DGTEXEL TitleCardTexel(float u, float v) {
  const float x = (u + 1) * 256, y = (v + 1) * 256;
  const DGTEXEL gold{0.95f, 0.74f, 0.24f, 1}, black{0, 0, 0, 1};
  const float ring = std::fabs(std::hypot(x - 256, y - 256) - 220) - 10;
  const float head = std::hypot((x - 256) / 60, (y - 290) / 110) - 1;
  const float shape = std::fmin(ring, std::fmin(head * 60, std::fmin(Horn(x, y, 1), Horn(x, y, -1))));
  return Mix(black, gold, Cover(shape));
}

// 1024 x 512: the menu backdrop over its 854 x 480 part.
DGTEXEL MainMenuTexel(float u, float v) {
  const float x = (u + 1) * 512, y = (v + 1) * 256;
  const float ridge = 300 + 18 * std::sin(x / 120) + 8 * std::sin(x / 31);
  const DGTEXEL earth{0.12f, 0.07f, 0.04f, 1};
  if (y > ridge)
    return Mix(earth, DGTEXEL{0.05f, 0.03f, 0.02f, 1}, Smooth(ridge, 480, y));
  // Animals walking the ridge: bodies, necks and legs as segments.
  for (int i = 0; i < 5; ++i) {
    const float bx = 470 + 62 * i, by = ridge - 26 + 4 * std::sin(static_cast<float>(i));
    const float body = Segment(x, y, bx - 16, by, bx + 16, by) - 9;
    const float neck = Segment(x, y, bx + 14, by - 4, bx + 26, by - 26) - 4;
    const float legs = std::fmin(Segment(x, y, bx - 12, by, bx - 12, ridge) - 2, Segment(x, y, bx + 12, by, bx + 12, ridge) - 2);
    if (std::fmin(body, std::fmin(neck, legs)) < 0)
      return earth;
  }
  const float t = y / ridge;
  DGTEXEL sky{0.35f + 0.6f * t, 0.18f + 0.5f * t, 0.25f + 0.1f * t, 1};
  const float glow = 1 - Smooth(30, 200, std::hypot(x - 300, y - 250));
  sky.r = std::fmin(1.0f, sky.r + 0.35f * glow);
  sky.g = std::fmin(1.0f, sky.g + 0.25f * glow);
  return std::hypot(x - 300, y - 250) < 46 ? DGTEXEL{1, 0.85f, 0.55f, 1} : sky;
}

// 256 x 256 icon sheet; the pad A button sits in the cell (48, 151)-(90, 192).
DGTEXEL ContextButtonTexel(float u, float v) {
  const float x = (u + 1) * 128, y = (v + 1) * 128;
  const float cx = 69, cy = 171.5f;
  const float disc = std::hypot(x - cx, y - cy) - 19;
  if (disc > 1)
    return DGTEXEL{0, 0, 0, 0};
  const float letter = std::fmin(std::fmin(Segment(x, y, cx - 8, cy + 10, cx, cy - 11), Segment(x, y, cx + 8, cy + 10, cx, cy - 11)),
                                 Segment(x, y, cx - 4.5f, cy + 2, cx + 4.5f, cy + 2)) - 2;
  const DGTEXEL green{0.2f, 0.7f, 0.25f, Cover(disc)};
  return Mix(green, DGTEXEL{1, 1, 1, green.a}, Cover(letter));
}

}  // namespace

int DgFrontEndWriteAll(const char *outFolder) {
  static const DGTEXTUREFILE kTextures[] = {{"Menu/TitleCards/Tmb1StudioCard.dds", 512, 512, TitleCardTexel},
                                             {"Menu/Tmb1MainMenu.dds", 1024, 512, MainMenuTexel},
                                             {"Qvr1ContextButtons.dds", 256, 256, ContextButtonTexel}};
  return DgImageWriteList(outFolder, kTextures);
}
