/*
 * Samples shading functions into 32-bit images and passes them to the DDS writer, which frees
 * them. A failed allocation travels on as a null image and comes back from the write as -1.
 */
#include "tools/datagen/DgImage.h"

#include "Src/Image.h"
#include "tools/datagen/DgDds.h"

namespace {

uint8_t DgImageByte(float v) {
  v = v < 0 ? 0 : (v > 1 ? 1 : v);
  return static_cast<uint8_t>(v * 255 + 0.5f);
}

}  // namespace

IMAGE *DgImageMake(int width, int height, DGTEXELFN shade) {
  IMAGE *image = ImgCreate(width, height, IMGFMT_A8R8G8B8);
  if (!image)
    return nullptr;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Sampled at texel centres, so u never reaches -1 or 1: with width 64 it runs from -0.984 to
      // 0.984.
      float u = (x + 0.5f) / width * 2 - 1, v = (y + 0.5f) / height * 2 - 1;
      DGTEXEL t = shade(u, v);
      uint8_t *p = image->pixels + static_cast<size_t>(y) * image->pitch + static_cast<size_t>(x) * 4;
      p[0] = DgImageByte(t.b);
      p[1] = DgImageByte(t.g);
      p[2] = DgImageByte(t.r);
      p[3] = DgImageByte(t.a);
    }
  return image;
}

int DgImageWrite(const std::string &path, IMAGE *image) { return DgDdsWriteFree(path.c_str(), image, false); }

int DgImageWriteList(const std::string &folder, const DGTEXTUREFILE *list, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (DgImageWrite(folder + "/" + list[i].file, DgImageMake(list[i].width, list[i].height, list[i].shade)) != 0)
      return -1;
  return 0;
}

// Needs a != b. A falling ramp works because both differences change sign: (40, 25, 30) gives x =
// 0.667 and the result 0.741.
float DgSmooth(float a, float b, float t) {
  float x = (t - a) / (b - a);
  x = x < 0 ? 0 : (x > 1 ? 1 : x);
  return x * x * (3 - 2 * x);
}
