/*
 * Hashes integer lattice points to fixed values and blends the four around a position; DgFbm sums
 * several such layers. Wrapping happens at the lattice, so opposite edges of a tile read the same
 * points.
 */
#include "tools/datagen/DgNoise.h"

#include <cmath>

namespace {

uint32_t DgHash(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B9u ^ static_cast<uint32_t>(x) * 0x85EBCA6Bu ^ static_cast<uint32_t>(y) * 0xC2B2AE35u;
  // Multiplication carries changes only to higher bits; the shifts bring them back down.
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

float DgLattice(int32_t x, int32_t y, uint32_t seed, int period) {
  if (period > 0) {
    // The second step handles negatives: with period 4, -1 gives -1, then 3.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
  }
  // The 24 bits kept fit a float exactly, so both 0 and 1 can occur.
  return static_cast<float>(DgHash(x, y, seed) >> 8) / 16777215.0f;
}

float DgSmooth(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

float DgNoise(float x, float y, uint32_t seed, int period) {
  // Floor, not truncation: -0.25 belongs to cell -1 at 0.75.
  float fx = std::floor(x), fy = std::floor(y);
  int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
  float tx = DgSmooth(x - fx), ty = DgSmooth(y - fy);
  float a = DgLattice(ix, iy, seed, period), b = DgLattice(ix + 1, iy, seed, period);
  float c = DgLattice(ix, iy + 1, seed, period), d = DgLattice(ix + 1, iy + 1, seed, period);
  float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

float DgFbm(float x, float y, uint32_t seed, int octaves, int period) {
  float sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += DgNoise(x, y, seed + static_cast<uint32_t>(i) * 101u, period) * weight;
    total += weight;
    weight *= 0.5f;
    x *= 2;
    y *= 2;
    // Doubles with the coordinates to keep the tile size; 0 stays 0.
    period *= 2;
  }
  return total > 0 ? sum / total : 0;
}
