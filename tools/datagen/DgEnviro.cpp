#include "tools/datagen/DgEnviro.h"

#include <cmath>
#include <string>

#include "Src/Image.h"
#include "tools/datagen/DgDds.h"
#include "tools/datagen/DgFile.h"
#include "tools/datagen/DgImage.h"

namespace {

const int kSide = 64;
const uint32_t kCaps2CubeAllFaces = 0x200 | 0xFC00;  // cube map with all six faces

// The sky seen along direction (x, y, z), y up.
DGTEXEL Sky(float x, float y, float z) {
  const float length = std::sqrt(x * x + y * y + z * z);
  x /= length, y /= length, z /= length;
  if (y < 0) {
    const float t = DgSmooth(0.0f, -0.4f, y);
    return DGTEXEL{0.35f - 0.22f * t, 0.24f - 0.16f * t, 0.12f - 0.08f * t, 1};
  }
  const float up = DgSmooth(0.0f, 0.8f, y);
  DGTEXEL c{0.98f - 0.6f * up, 0.62f - 0.2f * up, 0.32f + 0.35f * up, 1};
  // The sun low in the +Z quarter.
  const float sun = x * 0.0f + y * 0.26f + z * 0.966f;
  const float glow = DgSmooth(0.85f, 1.0f, sun);
  c.r = std::fmin(1.0f, c.r + 0.4f * glow);
  c.g = std::fmin(1.0f, c.g + 0.35f * glow);
  c.b = std::fmin(1.0f, c.b + 0.2f * glow);
  return c;
}

// (u, v) across a face (-1..1, v down) to the direction it shows.
template <int Face>
DGTEXEL FaceTexel(float u, float v) {
  switch (Face) {
  case 0: return Sky(1, -v, -u);
  case 1: return Sky(-1, -v, u);
  case 2: return Sky(u, 1, v);
  case 3: return Sky(u, -1, -v);
  case 4: return Sky(u, -v, 1);
  default: return Sky(-u, -v, -1);
  }
}

void PutWord(std::vector<uint8_t> &out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

std::vector<uint8_t> DgEnviroMake() {
  const DGTEXELFN faces[6] = {FaceTexel<0>, FaceTexel<1>, FaceTexel<2>, FaceTexel<3>, FaceTexel<4>, FaceTexel<5>};
  std::vector<uint8_t> file;
  for (int f = 0; f < 6; ++f) {
    IMAGE *image = DgImageMake(kSide, kSide, faces[f]);
    if (!image)
      return {};
    const std::vector<uint8_t> face = DgDdsMake(image, 0);
    ImgFree(image);
    const size_t header = 128;
    if (face.size() <= header)
      return {};
    // The first face brings the header; every face its levels.
    file.insert(file.end(), face.begin() + (f == 0 ? 0 : header), face.end());
  }
  PutWord(file, 112, kCaps2CubeAllFaces);
  return file;
}

int DgEnviroWriteAll(const char *outFolder) {
  const std::vector<uint8_t> file = DgEnviroMake();
  const std::string path = std::string(outFolder) + "/Maps/Common/Enviro.dds";
  if (file.empty()) {
    fprintf(stderr, "datagen: no memory for %s\n", path.c_str());
    return -1;
  }
  return DgFileWrite(path.c_str(), file.data(), file.size());
}
