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

// Distance to an ellipse about (cx, cy) with half axes (rx, ry), in units
// of the smaller axis (close enough for a silhouette's edge).
float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
  return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1) * std::fmin(rx, ry);
}

// A leg from hip to hoof with a joint between: thick at the top, thin at
// the hoof.
float Leg(float x, float y, float hipX, float hipY, float kneeX, float kneeY, float hoofX, float hoofY, float width) {
  return std::fmin(Segment(x, y, hipX, hipY, kneeX, kneeY) - width, Segment(x, y, kneeX, kneeY, hoofX, hoofY) - width * 0.55f);
}

// An antelope in profile facing right, hooves on the ground at (bx, ground),
// s units to the metre-ish: a deep chest and rounded rump, a slim neck, a
// head with muzzle, ears and swept-back horns, four jointed legs (the far
// pair a step apart from the near pair, as in a walk) and a tail.
float Antelope(float x, float y, float bx, float ground, float s, float step) {
  const float top = ground - 34 * s;  // withers height above the hooves
  const float trunk = Ellipse(x, y, bx, top + 7 * s, 19 * s, 8 * s);
  const float chest = Ellipse(x, y, bx + 11 * s, top + 8 * s, 9 * s, 9 * s);
  const float rump = Ellipse(x, y, bx - 13 * s, top + 6 * s, 8 * s, 8 * s);
  const float neck = Segment(x, y, bx + 14 * s, top + 3 * s, bx + 22 * s, top - 12 * s) - 3.6f * s;
  const float head = Ellipse(x, y, bx + 25 * s, top - 14 * s, 5 * s, 3.4f * s);
  const float muzzle = Segment(x, y, bx + 25 * s, top - 13 * s, bx + 31 * s, top - 10 * s) - 2 * s;
  const float ear = Segment(x, y, bx + 22 * s, top - 16 * s, bx + 19 * s, top - 20 * s) - 1.2f * s;
  const float horn = std::fmin(Segment(x, y, bx + 24 * s, top - 17 * s, bx + 20 * s, top - 27 * s),
                               Segment(x, y, bx + 20 * s, top - 27 * s, bx + 15 * s, top - 33 * s)) - 1.1f * s;
  const float tail = Segment(x, y, bx - 20 * s, top + 3 * s, bx - 23 * s, top + 13 * s) - 1.3f * s;
  const float a = 3 * s * step, b = -3 * s * step;
  const float legs = std::fmin(
      std::fmin(Leg(x, y, bx + 10 * s, top + 12 * s, bx + 11 * s + a, top + 22 * s, bx + 10 * s + 2 * a, ground, 2.4f * s),
                Leg(x, y, bx + 6 * s, top + 12 * s, bx + 6 * s + b, top + 22 * s, bx + 5 * s + 2 * b, ground, 2.2f * s)),
      std::fmin(Leg(x, y, bx - 13 * s, top + 11 * s, bx - 10 * s + b, top + 21 * s, bx - 13 * s + 2 * b, ground, 2.8f * s),
                Leg(x, y, bx - 17 * s, top + 11 * s, bx - 14 * s + a, top + 21 * s, bx - 17 * s + 2 * a, ground, 2.6f * s)));
  return std::fmin(std::fmin(std::fmin(trunk, chest), std::fmin(rump, neck)),
                   std::fmin(std::fmin(head, muzzle), std::fmin(std::fmin(ear, horn), std::fmin(tail, legs))));
}

// A giraffe in profile facing right: long jointed legs, a back sloping from
// the high shoulders to the rump, the long neck and a small head.
float Giraffe(float x, float y, float bx, float ground, float s, float step) {
  const float shoulder = Ellipse(x, y, bx + 8 * s, ground - 50 * s, 10 * s, 8 * s);
  const float rump = Ellipse(x, y, bx - 10 * s, ground - 45 * s, 8 * s, 7 * s);
  const float back = Segment(x, y, bx - 10 * s, ground - 46 * s, bx + 8 * s, ground - 50 * s) - 7 * s;
  const float neck = std::fmin(Segment(x, y, bx + 12 * s, ground - 54 * s, bx + 19 * s, ground - 72 * s) - 3.6f * s,
                               Segment(x, y, bx + 19 * s, ground - 72 * s, bx + 24 * s, ground - 88 * s) - 2.6f * s);
  const float head = std::fmin(Ellipse(x, y, bx + 28 * s, ground - 89 * s, 5.5f * s, 2.6f * s),
                               Segment(x, y, bx + 25 * s, ground - 92 * s, bx + 25 * s, ground - 96 * s) - 0.9f * s);
  const float tail = Segment(x, y, bx - 17 * s, ground - 47 * s, bx - 20 * s, ground - 32 * s) - 0.9f * s;
  const float a = 3 * s * step, b = -3 * s * step;
  const float legs = std::fmin(
      std::fmin(Leg(x, y, bx + 10 * s, ground - 44 * s, bx + 10 * s + a, ground - 22 * s, bx + 10 * s + 2 * a, ground, 2 * s),
                Leg(x, y, bx + 5 * s, ground - 44 * s, bx + 5 * s + b, ground - 22 * s, bx + 5 * s + 2 * b, ground, 1.9f * s)),
      std::fmin(Leg(x, y, bx - 9 * s, ground - 40 * s, bx - 6 * s + b, ground - 22 * s, bx - 9 * s + 2 * b, ground, 2.3f * s),
                Leg(x, y, bx - 13 * s, ground - 40 * s, bx - 10 * s + a, ground - 22 * s, bx - 13 * s + 2 * a, ground, 2.2f * s)));
  return std::fmin(std::fmin(std::fmin(shoulder, rump), std::fmin(back, neck)), std::fmin(std::fmin(head, tail), legs));
}

float Ridge(float x) { return 300 + 18 * std::sin(x / 120) + 8 * std::sin(x / 31); }

// The herd on the ridge: four antelope in step and a giraffe behind them.
float Herd(float x, float y) {
  float d = 1e9f;
  for (int i = 0; i < 4; ++i) {
    const float bx = 480 + 70 * i + 9 * std::sin(1.7f * i);
    d = std::fmin(d, Antelope(x, y, bx, Ridge(bx) + 1, 0.85f + 0.08f * (i % 2), i % 2 ? 1.0f : -0.6f));
  }
  return std::fmin(d, Giraffe(x, y, 800, Ridge(800) + 1, 0.95f, 0.7f));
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
DGTEXEL MainMenuTexel(float u, float v) { return DgFrontEndBackdrop((u + 1) * 512, (v + 1) * 256); }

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

DGTEXEL DgFrontEndBackdrop(float x, float y) {
  const float ridge = Ridge(x);
  const DGTEXEL earth{0.12f, 0.07f, 0.04f, 1};
  if (y > ridge)
    return Mix(earth, DGTEXEL{0.05f, 0.03f, 0.02f, 1}, Smooth(ridge, 480, y));
  const float t = y / ridge;
  DGTEXEL sky{0.35f + 0.6f * t, 0.18f + 0.5f * t, 0.25f + 0.1f * t, 1};
  const float glow = 1 - Smooth(30, 200, std::hypot(x - 300, y - 250));
  sky.r = std::fmin(1.0f, sky.r + 0.35f * glow);
  sky.g = std::fmin(1.0f, sky.g + 0.25f * glow);
  const DGTEXEL behind = std::hypot(x - 300, y - 250) < 46 ? DGTEXEL{1, 0.85f, 0.55f, 1} : sky;
  return Mix(behind, earth, Cover(Herd(x, y)));
}

int DgFrontEndWriteAll(const char *outFolder) {
  static const DGTEXTUREFILE kTextures[] = {{"Menu/TitleCards/Tmb1StudioCard.dds", 512, 512, TitleCardTexel},
                                             {"Menu/Tmb1MainMenu.dds", 1024, 512, MainMenuTexel},
                                             {"Qvr1ContextButtons.dds", 256, 256, ContextButtonTexel}};
  return DgImageWriteList(outFolder, kTextures);
}
