/*
 * Turns an A8R8G8B8 image into the bytes of a DDS file and writes them. The header words go to
 * fixed offsets first; then a tightly packed working copy of the pixels is appended level by level
 * and halved after each. With cutout, the opaque share is measured once on level 0 and a
 * thresholded copy of each level is stored, while the working copy keeps its smooth alpha. An
 * empty vector stands for failure, which the writers turn into -1.
 */
#include "tools/datagen/DgDds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Src/Image.h"
#include "tools/datagen/DgFile.h"

namespace {

constexpr uint32_t kHeaderBytes = 128;
constexpr uint32_t kDescSize = 124;
constexpr uint32_t kCaps = 0x1, kHeight = 0x2, kWidth = 0x4, kPitch = 0x8, kPixelFormat = 0x1000,
                   kMipCount = 0x20000;
constexpr uint32_t kAlphaPixels = 0x1, kRgb = 0x40;
constexpr uint32_t kCapsTexture = 0x1000, kCapsComplex = 0x8, kCapsMipMap = 0x400000;

// Stores the value lowest byte first, whatever the host's byte order; out must already reach at +
// 4 bytes.
void DgPutWord(std::vector<uint8_t> &out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Counts the halvings of the longer side: 64 x 16 gives 7 levels (64, 32, 16, 8, 4, 2, 1), the
// shorter side staying at 1 once it gets there.
int DgFullChain(uint32_t width, uint32_t height) {
  int levels = 1;
  for (uint32_t side = width > height ? width : height; side > 1; side /= 2)
    ++levels;
  return levels;
}

// Each destination pixel is the rounded mean of the 2 x 2 (or 2 x 1) source
// pixels it covers, channel by channel.
std::vector<uint8_t> DgHalve(const std::vector<uint8_t> &src, uint32_t w, uint32_t h, uint32_t *outW,
                             uint32_t *outH) {
  // A side of 1 stays 1 and is sampled once instead of twice. An odd side rounds down: 5 becomes
  // 2, and the fifth column or row adds nothing.
  uint32_t dw = w > 1 ? w / 2 : 1, dh = h > 1 ? h / 2 : 1;
  uint32_t sx = w > 1 ? 2 : 1, sy = h > 1 ? 2 : 1;
  std::vector<uint8_t> dst(static_cast<size_t>(dw) * dh * 4);
  for (uint32_t y = 0; y < dh; ++y)
    for (uint32_t x = 0; x < dw; ++x)
      for (uint32_t c = 0; c < 4; ++c) {
        uint32_t sum = 0;
        for (uint32_t j = 0; j < sy; ++j)
          for (uint32_t i = 0; i < sx; ++i)
            sum += src[((static_cast<size_t>(y) * sy + j) * w + x * sx + i) * 4 + c];
        uint32_t n = sx * sy;
        dst[(static_cast<size_t>(y) * dw + x) * 4 + c] = static_cast<uint8_t>((sum + n / 2) / n);
      }
  *outW = dw;
  *outH = dh;
  return dst;
}

// Share of texels whose alpha is at least half.
double DgOpaqueShare(const std::vector<uint8_t> &level) {
  size_t opaque = 0, n = level.size() / 4;
  for (size_t i = 0; i < n; ++i)
    opaque += level[i * 4 + 3] >= 128;
  return n ? static_cast<double>(opaque) / n : 0;
}

// The level with alpha 255 on the share of texels of the highest alpha,
// 0 elsewhere; among texels of equal alpha a hash of the position chooses,
// so that a half-covered area becomes an even scatter.
std::vector<uint8_t> DgCutout(std::vector<uint8_t> level, double share) {
  const size_t n = level.size() / 4;
  std::vector<uint32_t> order(n);
  for (size_t i = 0; i < n; ++i)
    order[i] = static_cast<uint32_t>(i);
  auto scatter = [](uint32_t i) { return i * 2654435761u; };
  // The multiplier in scatter is odd, so no two positions hash alike: the order has no ties and
  // the result does not depend on how std::sort would place them.
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const uint8_t alphaA = level[a * 4 + 3], alphaB = level[b * 4 + 3];
    return alphaA != alphaB ? alphaA > alphaB : scatter(a) < scatter(b);
  });
  // Rounds to the nearest count: a share of 0.3 on a 2 x 2 level gives 1.7, cut to 1 texel. Texels
  // of alpha 0 stay clear even within that count.
  const size_t wanted = static_cast<size_t>(share * n + 0.5);
  for (size_t k = 0; k < n; ++k)
    level[order[k] * 4 + 3] = k < wanted && level[order[k] * 4 + 3] ? 255 : 0;
  return level;
}

}  // namespace

std::vector<uint8_t> DgDdsMake(const IMAGE *image, int levels, bool cutout) {
  std::vector<uint8_t> out;
  if (!image || image->type != IMGFMT_A8R8G8B8 || image->width <= 0 || image->height <= 0)
    return out;
  uint32_t width = static_cast<uint32_t>(image->width), height = static_cast<uint32_t>(image->height);
  int chain = DgFullChain(width, height);
  if (levels <= 0 || levels > chain)
    levels = chain;
  out.assign(kHeaderBytes, 0);
  std::memcpy(out.data(), "DDS ", 4);
  DgPutWord(out, 4, kDescSize);
  DgPutWord(out, 8, kCaps | kHeight | kWidth | kPitch | kPixelFormat | (levels > 1 ? kMipCount : 0));
  DgPutWord(out, 12, height);
  DgPutWord(out, 16, width);
  DgPutWord(out, 20, width * 4);
  DgPutWord(out, 28, static_cast<uint32_t>(levels));
  DgPutWord(out, 76, 32);
  DgPutWord(out, 80, kRgb | kAlphaPixels);
  DgPutWord(out, 88, 32);
  DgPutWord(out, 92, 0x00FF0000);
  DgPutWord(out, 96, 0x0000FF00);
  DgPutWord(out, 100, 0x000000FF);
  DgPutWord(out, 104, 0xFF000000);
  DgPutWord(out, 108, kCapsTexture | (levels > 1 ? kCapsComplex | kCapsMipMap : 0));

  std::vector<uint8_t> level(static_cast<size_t>(width) * height * 4);
  // Copied row by row because the image's pitch may exceed width * 4, while the file's rows have
  // no padding.
  for (uint32_t y = 0; y < height; ++y)
    std::memcpy(&level[static_cast<size_t>(y) * width * 4], image->pixels + static_cast<size_t>(y) * image->pitch,
                static_cast<size_t>(width) * 4);
  const double share = DgOpaqueShare(level);
  for (int i = 0; i < levels; ++i) {
    // Only the stored copy is thresholded. Halving goes on from level, so smaller levels still
    // rank their texels by averaged coverage rather than by earlier cuts.
    const std::vector<uint8_t> stored = cutout ? DgCutout(level, share) : level;
    out.insert(out.end(), stored.begin(), stored.end());
    if (i + 1 < levels)
      level = DgHalve(level, width, height, &width, &height);
  }
  return out;
}

int DgDdsWrite(const char *path, const IMAGE *image, int levels, bool cutout) {
  std::vector<uint8_t> bytes = DgDdsMake(image, levels, cutout);
  if (bytes.empty())
    return -1;
  return DgFileWrite(path, bytes.data(), bytes.size());
}

// Takes over the image: it is freed whether or not the write succeeds, so the caller must not use
// it afterwards.
int DgDdsWriteFree(const char *path, IMAGE *image, bool cutout) {
  const int result = image ? DgDdsWrite(path, image, 0, cutout) : -1;
  if (!image)
    fprintf(stderr, "datagen: no memory for %s\n", path);
  ImgFree(image);
  return result;
}
