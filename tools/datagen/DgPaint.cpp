/*
 * Shapes are filled by testing the centre of each texel in a bounding box and setting those
 * inside, with hard edges and no blending, so a later shape covers an earlier one. They write
 * through DgPaintTexel to DgTexel, which turns canvas positions into memory and drops those
 * outside. The canvas must lie within its image, since only the canvas bounds are checked.
 * DgPaintBleed belongs after the last shape, because it averages what has been painted.
 */
#include "tools/datagen/DgPaint.h"

#include <algorithm>
#include <cmath>

#include "Src/Image.h"

DgRgb DgRgbMix(DgRgb a, DgRgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

static uint8_t DgByte(float v) { return static_cast<uint8_t>(std::lround(std::min(255.0f, std::max(0.0f, v)))); }

static uint8_t *DgTexel(const DgCanvas &c, int x, int y) {
  // The remainder of a negative number is negative or 0, hence the second step: at width 128, x =
  // -1 gives -1 + 128 = 127.
  if (c.wrapX)
    x = ((x % c.width) + c.width) % c.width;
  if (x < 0 || y < 0 || x >= c.width || y >= c.height)
    return nullptr;
  return c.image->pixels + static_cast<size_t>(c.y0 + y) * c.image->pitch + static_cast<size_t>(c.x0 + x) * 4;
}

void DgPaintTexel(const DgCanvas &c, int x, int y, DgRgb colour) {
  if (uint8_t *p = DgTexel(c, x, y)) {
    p[0] = DgByte(colour.b);
    p[1] = DgByte(colour.g);
    p[2] = DgByte(colour.r);
    p[3] = 255;
  }
}

void DgPaintStroke(const DgCanvas &c, float x0, float y0, float x1, float y1, float w0, float w1, DgRgb c0, DgRgb c1) {
  const float reach = std::max(w0, w1) / 2 + 1;
  const int left = static_cast<int>(std::floor(std::min(x0, x1) - reach));
  const int right = static_cast<int>(std::ceil(std::max(x0, x1) + reach));
  const int top = static_cast<int>(std::floor(std::min(y0, y1) - reach));
  const int bottom = static_cast<int>(std::ceil(std::max(y0, y1) + reach));
  // The lower limit keeps a stroke of no length from dividing by zero; t is then 0 and the stroke
  // becomes a disc of width w0.
  const float dx = x1 - x0, dy = y1 - y0, length2 = std::max(dx * dx + dy * dy, 1e-6f);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      const float px = x + 0.5f - x0, py = y + 0.5f - y0;
      // Clamping t to the ends gives the stroke round caps.
      const float t = std::min(1.0f, std::max(0.0f, (px * dx + py * dy) / length2));
      const float ex = px - t * dx, ey = py - t * dy;
      const float width = w0 + (w1 - w0) * t;
      if (ex * ex + ey * ey <= width * width / 4)
        DgPaintTexel(c, x, y, DgRgbMix(c0, c1, t));
    }
}

void DgPaintEllipse(const DgCanvas &c, float cx, float cy, float rx, float ry, float angle, DgRgb colour) {
  const float reach = std::max(rx, ry) + 1;
  const float cs = std::cos(angle), sn = std::sin(angle);
  for (int y = static_cast<int>(std::floor(cy - reach)); y <= static_cast<int>(std::ceil(cy + reach)); ++y)
    for (int x = static_cast<int>(std::floor(cx - reach)); x <= static_cast<int>(std::ceil(cx + reach)); ++x) {
      const float px = x + 0.5f - cx, py = y + 0.5f - cy;
      // The offset is turned back by angle into the ellipse's own axes and divided by its radii,
      // so neither may be 0.
      const float u = (px * cs + py * sn) / rx, v = (-px * sn + py * cs) / ry;
      if (u * u + v * v <= 1)
        DgPaintTexel(c, x, y, colour);
    }
}

void DgPaintBlade(const DgCanvas &c, DgRng &rng, float x, float groundY, float tipX, float tipY, float width,
                  DgRgb base, DgRgb tip) {
  const float midX = (x + tipX) / 2 + rng.Range(-6, 6), midY = (groundY + tipY) / 2;
  const DgRgb mid = DgRgbMix(base, tip, 0.5f);
  DgPaintStroke(c, x, groundY, midX, midY, width, width * 0.6f, base, mid);
  DgPaintStroke(c, midX, midY, tipX, tipY, width * 0.6f, 0.6f, mid, tip);
}

void DgPaintBleed(const DgCanvas &c) {
  double sum[3] = {0, 0, 0};
  int count = 0;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const uint8_t *p = DgTexel(c, x, y);
      if (p[3]) {
        for (int k = 0; k < 3; ++k)
          sum[k] += p[k];
        ++count;
      }
    }
  if (!count)
    return;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      uint8_t *p = DgTexel(c, x, y);
      // Alpha stays 0, so the texel remains transparent and a second bleed finds the same mean.
      if (!p[3])
        for (int k = 0; k < 3; ++k)
          p[k] = static_cast<uint8_t>(sum[k] / count);
    }
}

// A state of 0 stays 0 for good, so the seed must be nonzero.
uint32_t DgRng::Next() {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

// A float holds 24 bits exactly, so the largest result is 16777215 / 16777216 and cannot round up
// to 1.
float DgRng::Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }

float DgRng::Range(float a, float b) { return a + (b - a) * Unit(); }
