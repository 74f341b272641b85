#include "tools/datagen/DgTutorial.h"

#include <cmath>
#include <string>

#include "tools/datagen/DgImage.h"

namespace {

const float kWidth = 601, kHeight = 400;  // the slide inside its texture

// Coverage of a shape at signed distance d (negative inside), a texel wide.
float Cover(float d) { return 1 - DgSmooth(-0.75f, 0.75f, d); }

float Segment(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float t = std::fmin(1.0f, std::fmax(0.0f, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)));
  return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

float Box(float x, float y, float cx, float cy, float hx, float hy, float r) {
  const float qx = std::fabs(x - cx) - hx + r, qy = std::fabs(y - cy) - hy + r;
  return std::hypot(std::fmax(qx, 0.0f), std::fmax(qy, 0.0f)) + std::fmin(std::fmax(qx, qy), 0.0f) - r;
}

float Disc(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

float Ring(float x, float y, float cx, float cy, float r, float w) { return std::fabs(Disc(x, y, cx, cy, r)) - w; }

DGTEXEL Over(DGTEXEL under, DGTEXEL colour, float d) {
  const float t = Cover(d) * colour.a;
  return DGTEXEL{under.r + (colour.r - under.r) * t, under.g + (colour.g - under.g) * t,
                 under.b + (colour.b - under.b) * t, 1};
}

const DGTEXEL kGold{0.95f, 0.76f, 0.2f, 1}, kWhite{0.95f, 0.93f, 0.86f, 1}, kRed{0.85f, 0.2f, 0.12f, 1};
const DGTEXEL kAnimal{0.55f, 0.36f, 0.18f, 1}, kGrey{0.45f, 0.45f, 0.42f, 1};

// A four-legged animal standing on the ground at (cx, ground), size s.
float Animal(float x, float y, float cx, float ground, float s) {
  const float body = Segment(x, y, cx - 28 * s, ground - 40 * s, cx + 24 * s, ground - 42 * s) - 14 * s;
  const float neck = Segment(x, y, cx + 22 * s, ground - 46 * s, cx + 38 * s, ground - 78 * s) - 6 * s;
  const float head = Segment(x, y, cx + 38 * s, ground - 80 * s, cx + 52 * s, ground - 72 * s) - 6 * s;
  const float horn = Segment(x, y, cx + 36 * s, ground - 84 * s, cx + 30 * s, ground - 108 * s) - 2 * s;
  float legs = 1e9f;
  for (float lx : {-24.0f, -14.0f, 16.0f, 24.0f})
    legs = std::fmin(legs, Segment(x, y, cx + lx * s, ground - 34 * s, cx + lx * s, ground) - 3 * s);
  return std::fmin(std::fmin(body, neck), std::fmin(std::fmin(head, horn), legs));
}

// The mouse at (cx, cy) with its left (side -1) or right (side 1) button or
// its wheel (0) lit.
DGTEXEL Mouse(DGTEXEL c, float x, float y, float cx, float cy, int litSide) {
  c = Over(c, kGrey, Box(x, y, cx, cy, 40, 62, 34));
  const float split = Segment(x, y, cx, cy - 62, cx, cy - 12) - 1.5f;
  const float across = Segment(x, y, cx - 40, cy - 12, cx + 40, cy - 12) - 1.5f;
  if (litSide != 0) {
    const float lit = std::fmax(Box(x, y, cx, cy, 40, 62, 34), std::fmax(litSide * (cx - x), y - (cy - 12)));
    c = Over(c, kGold, lit);
  }
  c = Over(c, DGTEXEL{0.15f, 0.15f, 0.15f, 1}, std::fmin(split, across));
  if (litSide == 0)  // the wheel lit, a little larger
    return Over(c, kGold, Box(x, y, cx, cy - 40, 7, 14, 6));
  return Over(c, DGTEXEL{0.15f, 0.15f, 0.15f, 1}, Box(x, y, cx, cy - 40, 4, 10, 4));  // the wheel
}

// A crosshair centred at (cx, cy).
float Crosshair(float x, float y, float cx, float cy, float r) {
  const float ring = Ring(x, y, cx, cy, r, 1.5f);
  const float h = std::fmin(Segment(x, y, cx - r - 10, cy, cx - 6, cy), Segment(x, y, cx + 6, cy, cx + r + 10, cy));
  const float v = std::fmin(Segment(x, y, cx, cy - r - 10, cx, cy - 6), Segment(x, y, cx, cy + 6, cx, cy + r + 10));
  return std::fmin(ring, std::fmin(h, v) - 1.5f);
}

// An arrow from (ax, ay) to (bx, by).
float Arrow(float x, float y, float ax, float ay, float bx, float by) {
  const float len = std::hypot(bx - ax, by - ay), ux = (bx - ax) / len, uy = (by - ay) / len;
  const float shaft = Segment(x, y, ax, ay, bx, by) - 3;
  const float h1 = Segment(x, y, bx, by, bx - 16 * ux + 10 * uy, by - 16 * uy - 10 * ux) - 3;
  const float h2 = Segment(x, y, bx, by, bx - 16 * ux - 10 * uy, by - 16 * uy + 10 * ux) - 3;
  return std::fmin(shaft, std::fmin(h1, h2));
}

// The panel every slide stands on: savanna dusk above a ground line,
// framed in gold; outside the slide, transparent.
DGTEXEL Panel(float x, float y, float ground) {
  if (x >= kWidth || y >= kHeight)
    return DGTEXEL{0, 0, 0, 0};
  const float t = y / kHeight;
  DGTEXEL c = y < ground ? DGTEXEL{0.18f + 0.3f * t, 0.14f + 0.2f * t, 0.2f, 1} : DGTEXEL{0.2f, 0.14f, 0.07f, 1};
  return Over(c, kGold, -Box(x, y, kWidth / 2, kHeight / 2, kWidth / 2 - 3, kHeight / 2 - 3, 12));
}

// Aim with the mouse, left button shoots: animal in the crosshair.
DGTEXEL SlideShoot(float u, float v) {
  const float x = (u + 1) * 512, y = (v + 1) * 256;
  DGTEXEL c = Panel(x, y, 300);
  if (c.a == 0)
    return c;
  c = Over(c, kAnimal, Animal(x, y, 380, 300, 1.4f));
  c = Over(c, kRed, Crosshair(x, y, 385, 235, 34));
  c = Over(c, kWhite, Arrow(x, y, 170, 200, 300, 230));
  return Mouse(c, x, y, 110, 200, -1);
}

// The middle button (the wheel) held zooms through a scope.
DGTEXEL SlideZoom(float u, float v) {
  const float x = (u + 1) * 512, y = (v + 1) * 256;
  DGTEXEL c = Panel(x, y, 300);
  if (c.a == 0)
    return c;
  const float scope = Disc(x, y, 400, 200, 130);
  if (scope < 0) {
    c = Over(c, kAnimal, Animal(x, y, 390, 330, 2.6f));
    c = Over(c, DGTEXEL{0, 0, 0, 1}, std::fmin(Segment(x, y, 270, 200, 530, 200), Segment(x, y, 400, 70, 400, 330)) - 1);
  } else {
    c = Over(c, DGTEXEL{0.04f, 0.04f, 0.04f, 1}, 0);
  }
  c = Over(c, kGold, Ring(x, y, 400, 200, 130, 4));
  return Mouse(c, x, y, 120, 200, 0);
}

// Hunter vision: the world turns dim and the hidden animals glow.
DGTEXEL SlideVision(float u, float v) {
  const float x = (u + 1) * 512, y = (v + 1) * 256;
  DGTEXEL c = Panel(x, y, 280);
  if (c.a == 0)
    return c;
  c = Over(c, DGTEXEL{0.1f, 0.25f, 0.3f, 0.7f}, Box(x, y, kWidth / 2, kHeight / 2, kWidth / 2 - 8, kHeight / 2 - 8, 8));
  for (int i = 0; i < 3; ++i) {
    const float cx = 150 + 150 * i, d = Animal(x, y, cx, 280, 0.9f);
    c = Over(c, DGTEXEL{1, 0.9f, 0.3f, 0.35f}, d - 10);
    c = Over(c, DGTEXEL{1, 0.95f, 0.6f, 1}, d);
  }
  return Over(c, kGold, Ring(x, y, 300, 90, 36, 5));  // the eye
}

// A kill chain: each animal in a row adds a taller score bar.
DGTEXEL SlideChain(float u, float v) {
  const float x = (u + 1) * 512, y = (v + 1) * 256;
  DGTEXEL c = Panel(x, y, 330);
  if (c.a == 0)
    return c;
  for (int i = 0; i < 4; ++i) {
    const float cx = 110 + 130 * i, top = 210 - 45 * i;
    c = Over(c, kGold, Box(x, y, cx, (top + 240) / 2, 26, (240 - top) / 2, 4));
    c = Over(c, kAnimal, Animal(x, y, cx - 10, 330, 0.7f));
    if (i < 3)
      c = Over(c, kWhite, Arrow(x, y, cx + 40, 120 - 30 * i, cx + 90, 90 - 30 * i));
  }
  return c;
}

// The medals: bronze, silver and gold on their ribbons.
DGTEXEL SlideMedals(float u, float v) {
  const float x = (u + 1) * 512, y = (v + 1) * 256;
  DGTEXEL c = Panel(x, y, 400);
  if (c.a == 0)
    return c;
  const DGTEXEL metals[3] = {{0.7f, 0.42f, 0.2f, 1}, {0.78f, 0.8f, 0.82f, 1}, kGold};
  for (int i = 0; i < 3; ++i) {
    const float cx = 150 + 150 * i, cy = 230 - 20 * i;
    c = Over(c, kRed, std::fmin(Segment(x, y, cx - 20, 60, cx, cy - 40), Segment(x, y, cx + 20, 60, cx, cy - 40)) - 8);
    c = Over(c, metals[i], Disc(x, y, cx, cy, 52 + 6 * i));
    c = Over(c, DGTEXEL{1, 1, 1, 0.35f}, Ring(x, y, cx, cy, 38 + 5 * i, 2));
  }
  return c;
}

}  // namespace

int DgTutorialWriteAll(const char *outFolder) {
  const std::string out = std::string(outFolder) + "/Menu/Tutorial/";
  const struct {
    const char *name;
    DGTEXELFN shade;
  } kSlides[] = {{"Tmb1Tutorial00PC.dds", SlideShoot},
                 {"Tmb1Tutorial00APC.dds", SlideZoom},
                 {"Tmb1Tutorial01.dds", SlideVision},
                 {"Tmb1Tutorial02.dds", SlideChain},
                 {"Tmb1Tutorial03.dds", SlideMedals}};
  for (const auto &slide : kSlides)
    if (DgImageWrite(out + slide.name, DgImageMake(1024, 512, slide.shade)) != 0)
      return -1;
  return 0;
}
