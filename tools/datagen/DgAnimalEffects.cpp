/*
 * Makes small effect assets by calculation and writes them to disk: two static models built from
 * flat cards, and a puff texture computed texel by texel. Each model is one visible node with one
 * material. DgAnimalEffectsWriteAll runs the writers in turn and stops at the first failure,
 * leaving the files already written in place.
 */
#include "tools/datagen/DgAnimalEffects.h"

#include <cmath>

#include "Src/Image.h"
#include "tools/datagen/DgDds.h"
#include "tools/datagen/DgModel.h"
#include "tools/datagen/DgVec.h"

namespace {

// Soft, uneven puff: white, its alpha fading from the middle.
IMAGE *DgMakePuff() {
  const int n = 64;
  IMAGE *image = ImgCreate(n, n, IMGFMT_A8R8G8B8);
  if (!image)
    return nullptr;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      float angle = std::atan2(dy, dx);
      // The whole-number factors 5 and 9 let the rim meet itself where atan2 jumps from pi to -pi.
      // It stays between 0.62 and 0.98, while border texels lie at least 0.984 from the middle, so
      // alpha is 0 along the tile's edge.
      float rim = 0.8f + 0.12f * std::sin(5 * angle) + 0.06f * std::sin(9 * angle + 1);
      float r = std::sqrt(dx * dx + dy * dy) / rim;
      float alpha = r >= 1 ? 0 : (1 - r * r) * (1 - r * r);
      uint8_t *p = image->pixels + static_cast<size_t>(y) * image->pitch + static_cast<size_t>(x) * 4;
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(alpha * 255);
    }
  return image;
}

}  // namespace

int DgWriteFeather(const std::string &path) {
  DgModel m;
  const float white[4] = {0.92f, 0.9f, 0.86f, 1};
  int root = m.AddNode("Feather", -1, MDL3_VISIBLE);
  m.SetMaterial(root, m.AddMaterial("Feather", white));
  m.AddCard(root, VECTOR3(0, 0.01f, -0.06f), VECTOR3(-0.02f, 0, 0), VECTOR3(0, 0.01f, 0.06f), VECTOR3(0.02f, 0, 0));
  return m.Write(path);
}

int DgWriteFur(const std::string &path) {
  DgModel m;
  const float brown[4] = {0.55f, 0.42f, 0.28f, 1};
  int root = m.AddNode("Fur", -1, MDL3_VISIBLE);
  m.SetMaterial(root, m.AddMaterial("Fur", brown));
  for (int i = 0; i < 3; ++i) {
    // Blades stand 60 degrees apart; a fourth at 180 would repeat the first. Each narrows from
    // 0.04 wide at the foot to 0.02 at the top.
    float a = i * 3.14159265f / 3;
    VECTOR3 side(0.02f * std::cos(a), 0, 0.02f * std::sin(a));
    m.AddCard(root, DgScale(side, -1), DgAdd(DgScale(side, -0.5f), VECTOR3(0, 0.08f, 0)),
              DgAdd(DgScale(side, 0.5f), VECTOR3(0, 0.08f, 0)), side);
  }
  return m.Write(path);
}

int DgAnimalEffectsWriteAll(const char *outFolder) {
  const std::string out = std::string(outFolder) + "/Models/Effects/";
  if (DgWriteFeather(out + "Feather.md3") != 0 || DgWriteFur(out + "Fur.md3") != 0)
    return -1;
  IMAGE *puff = DgMakePuff();
  int written = puff ? DgDdsWrite((out + "SmokeTrail2.dds").c_str(), puff, 0) : -1;
  ImgFree(puff);
  return written;
}
