/*
 * Paints a species' hide tile texel by texel. The kind's stem seeds a generator, which first
 * places the pattern's seed points and then gives each texel its grain, while DgPattern picks
 * between the two colours. All draws come from one sequence, so adding, dropping or reordering one
 * changes the texels that follow.
 */
#include "tools/datagen/DgAnimalHide.h"

#include <cmath>
#include <cstdint>

#include "Src/Image.h"

namespace {

const int N = DG_HIDE_SIZE;

// A small fixed generator, so the texels never depend on the C library.
struct DGRAND {
  uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly, so the result is at least 0 and strictly below 1.
    return static_cast<float>(state >> 8) / 16777216.0f;
  }
};

// Distance between texels on the wrapping tile.
float DgWrapDistance(float ax, float ay, float bx, float by) {
  float dx = std::fabs(ax - bx), dy = std::fabs(ay - by);
  // Takes the shorter way round: columns 2 and 60 are 58 apart directly but 6 across the edge.
  dx = dx > N / 2 ? N - dx : dx;
  dy = dy > N / 2 ? N - dy : dy;
  return std::sqrt(dx * dx + dy * dy);
}

// 0: the main colour, 1: the second colour.
float DgPattern(const DGANIMALKIND &kind, const float (*seeds)[2], int seedCount, int x, int y) {
  switch (kind.hide) {
  case DGHIDE_STRIPES: {
    float wave = 0.06f * std::sin(y * 6.2831853f / N);
    // A period of 16 texels fits the tile four times and the wave completes one turn over its
    // height, so opposite edges join.
    float band = x / 16.0f + wave;
    return band - std::floor(band) < 0.4f ? 1.0f : 0.0f;
  }
  case DGHIDE_SPOTS:
    for (int i = 0; i < seedCount; ++i)
      if (DgWrapDistance(x + 0.5f, y + 0.5f, seeds[i][0], seeds[i][1]) < 4.5f)
        return 1.0f;
    return 0.0f;
  case DGHIDE_PATCHES: {
    float nearest = 1e9f, second = 1e9f;
    for (int i = 0; i < seedCount; ++i) {
      float d = DgWrapDistance(x + 0.5f, y + 0.5f, seeds[i][0], seeds[i][1]);
      if (d < nearest) {
        second = nearest;
        nearest = d;
      } else if (d < second) {
        second = d;
      }
    }
    // Nearly equal distances to the two closest seeds mark the line between two cells: 10 and 11.5
    // give the second colour, 10 and 14 the main one.
    return second - nearest < 2.5f ? 1.0f : 0.0f;
  }
  default:
    return 0.0f;
  }
}

}  // namespace

IMAGE *DgAnimalMakeHide(const DGANIMALKIND &kind) {
  IMAGE *image = ImgCreate(N, N, IMGFMT_A8R8G8B8);
  if (!image)
    return nullptr;
  DGRAND rand = {0};
  for (const char *c = kind.stem; *c; ++c)
    rand.state = rand.state * 31u + static_cast<uint8_t>(*c);
  float seeds[9][2];
  const int seedCount = kind.hide == DGHIDE_PATCHES ? 6 : 9;
  for (int i = 0; i < seedCount; ++i) {
    seeds[i][0] = rand.Next() * N;
    seeds[i][1] = rand.Next() * N;
  }
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      const float mix = DgPattern(kind, seeds, seedCount, x, y);
      const float grain = 0.92f + 0.16f * rand.Next();
      uint8_t *p = image->pixels + static_cast<size_t>(y) * image->pitch + static_cast<size_t>(x) * 4;
      for (int channel = 0; channel < 3; ++channel) {
        // Grain reaches almost 1.08, so a channel of 238 can pass 255 and has to be capped before
        // the cast.
        float value = (kind.colour[channel] * (1 - mix) + kind.second[channel] * mix) * grain;
        p[2 - channel] = static_cast<uint8_t>(value > 255 ? 255 : value);  // bytes blue, green, red
      }
      p[3] = 255;
    }
  return image;
}
