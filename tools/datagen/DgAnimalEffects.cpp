#include "tools/datagen/DgAnimalEffects.h"

#include <cmath>
#include <cstring>
#include <string>

#include "Graphics/Mdl3.h"
#include "Graphics/Mdl3Bounds.h"
#include "Graphics/Mdl3Write.h"
#include "Src/Image.h"
#include "tools/datagen/DgDds.h"
#include "tools/datagen/DgFile.h"
#include "tools/datagen/DgVec.h"

namespace {

// One root node of double-sided triangles in one plain material.
struct DGFLATMODEL {
  std::vector<MDL3VERTEX> verts;
  std::vector<uint16_t> indices;

  void Triangle(const VECTOR3 &a, const VECTOR3 &b, const VECTOR3 &c) {
    VECTOR3 normal = DgUnit(DgCross(DgSub(b, a), DgSub(c, a)));
    for (const VECTOR3 *p : {&a, &b, &c}) {
      MDL3VERTEX v;
      memset(&v, 0, sizeof v);
      v.position = *p;
      v.normal = normal;
      indices.push_back(static_cast<uint16_t>(verts.size()));
      verts.push_back(v);
    }
  }
  void Quad(const VECTOR3 &a, const VECTOR3 &b, const VECTOR3 &c, const VECTOR3 &d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  std::vector<uint8_t> Image(const char *material, const float *diffuse) {
    MDL3MTRL m;
    memset(&m, 0, sizeof m);
    snprintf(m.name, sizeof m.name, "%s", material);
    for (int i = 0; i < 4; ++i) {
      m.diffuse[i] = diffuse[i];
      m.ambient[i] = diffuse[i] * 0.6f;
    }
    m.ambient[3] = 1;
    m.doubleSided = 1;
    MDL3NODE root;
    memset(&root, 0, sizeof root);
    snprintf(root.name, sizeof root.name, "%s", material);
    Mat4Identity(&root.matrix);
    root.flags = MDL3_VISIBLE;
    root.materialId = 0;
    root.numTris = static_cast<int32_t>(indices.size() / 3);
    root.maxVertIdx = static_cast<int32_t>(verts.size()) - 1;
    MDL3 model;
    memset(&model, 0, sizeof model);
    model.numNodes = 1;
    model.nodes = &root;
    model.numMaterials = 1;
    model.materials = &m;
    model.numVerts = static_cast<int32_t>(verts.size());
    model.verts = verts.data();
    model.numIndices = static_cast<int32_t>(indices.size());
    model.indices = indices.data();
    Mdl3ComputeSpheres(&model);
    Mdl3ComputeNodeBoxes(&model);
    Mdl3ComputeRootBox(&model);
    Mdl3SetDefaultRootDistances(&model);
    return Mdl3WriteImage(&model);
  }
};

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
      float rim = 0.8f + 0.12f * std::sin(5 * angle) + 0.06f * std::sin(9 * angle + 1);
      float r = std::sqrt(dx * dx + dy * dy) / rim;
      float alpha = r >= 1 ? 0 : (1 - r * r) * (1 - r * r);
      uint8_t *p = image->pixels + static_cast<size_t>(y) * image->pitch + static_cast<size_t>(x) * 4;
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(alpha * 255);
    }
  return image;
}

int DgWriteImage(const std::string &path, const std::vector<uint8_t> &bytes) {
  return bytes.empty() ? -1 : DgFileWrite(path.c_str(), bytes.data(), bytes.size());
}

}  // namespace

std::vector<uint8_t> DgMakeFeatherModel() {
  // A vane 0.12 long about the origin, slightly bent along its quill.
  DGFLATMODEL m;
  const VECTOR3 tip(0, 0.01f, 0.06f), left(-0.02f, 0, 0.0f), right(0.02f, 0, 0.0f), root(0, 0.01f, -0.06f);
  m.Quad(root, left, tip, right);
  const float white[4] = {0.92f, 0.9f, 0.86f, 1};
  return m.Image("Feather", white);
}

std::vector<uint8_t> DgMakeFurModel() {
  // Three blades 0.08 long crossed about the vertical.
  DGFLATMODEL m;
  for (int i = 0; i < 3; ++i) {
    float a = i * 3.14159265f / 3;
    VECTOR3 side(0.02f * std::cos(a), 0, 0.02f * std::sin(a));
    m.Quad(DgScale(side, -1), DgAdd(DgScale(side, -0.5f), VECTOR3(0, 0.08f, 0)),
           DgAdd(DgScale(side, 0.5f), VECTOR3(0, 0.08f, 0)), side);
  }
  const float brown[4] = {0.55f, 0.42f, 0.28f, 1};
  return m.Image("Fur", brown);
}

int DgAnimalEffectsWriteAll(const char *outFolder) {
  const std::string out = std::string(outFolder) + "/Models/Effects/";
  if (DgWriteImage(out + "Feather.md3", DgMakeFeatherModel()) != 0 ||
      DgWriteImage(out + "Fur.md3", DgMakeFurModel()) != 0)
    return -1;
  IMAGE *puff = DgMakePuff();
  int written = puff ? DgDdsWrite((out + "SmokeTrail2.dds").c_str(), puff, 0) : -1;
  ImgFree(puff);
  return written;
}
