#include "tools/datagen/DgMedals.h"

#include <cmath>
#include <string>

#include "tools/datagen/DgModel.h"

namespace {

VECTOR3 V(float x, float y, float z) { return VECTOR3{x, y, z}; }

// A five-pointed star of radius r, a little proud of the face at z.
void DgStar(DgModel &m, int node, float r, float z) {
  const float side = z < 0 ? -1.0f : 1.0f;
  for (int i = 0; i < 5; ++i) {
    const float a = 6.2831853f * i / 5, b = a + 3.1415927f / 5, c = a - 3.1415927f / 5;
    const VECTOR3 tip = V(r * std::sin(a), r * std::cos(a), z), left = V(0.4f * r * std::sin(c), 0.4f * r * std::cos(c), z),
                  right = V(0.4f * r * std::sin(b), 0.4f * r * std::cos(b), z), centre = V(0, 0, z);
    // Clockwise as seen from the face's side.
    if (side < 0) {
      m.AddTri(node, centre, left, tip);
      m.AddTri(node, centre, tip, right);
    } else {
      m.AddTri(node, centre, tip, left);
      m.AddTri(node, centre, right, tip);
    }
  }
}

int DgWriteMedal(const std::string &path, const char *name, const float *metal) {
  DgModel m;
  const int root = m.AddNode(name, -1, MDL3_VISIBLE);
  m.SetMaterial(root, m.AddMaterial(name, metal));
  m.AddCylinderZ(root, 0, 0, 0.14f, -0.012f, 0.012f, 32);
  const int star = m.AddNode("Star", root, MDL3_VISIBLE);
  const float bright[4] = {std::fmin(1.0f, metal[0] * 1.2f), std::fmin(1.0f, metal[1] * 1.2f),
                           std::fmin(1.0f, metal[2] * 1.2f), 1};
  m.SetMaterial(star, m.AddMaterial("Star", bright));
  DgStar(m, star, 0.09f, -0.014f);
  DgStar(m, star, 0.09f, 0.014f);
  const int ribbon = m.AddNode("Ribbon", root, MDL3_VISIBLE);
  const float blue[4] = {0.1f, 0.2f, 0.55f, 1};
  m.SetMaterial(ribbon, m.AddMaterial("Ribbon", blue));
  m.AddBox(ribbon, V(-0.045f, 0.13f, -0.006f), V(0.045f, 0.3f, 0.006f));
  return m.Write(path);
}

}  // namespace

int DgMedalsWriteAll(const char *outFolder) {
  const std::string folder = std::string(outFolder) + "/Models/Props/Treasure/";
  const float gold[4] = {1.0f, 0.78f, 0.22f, 1}, silver[4] = {0.84f, 0.86f, 0.9f, 1},
              bronze[4] = {0.74f, 0.45f, 0.2f, 1};
  return DgWriteMedal(folder + "MedalGold.MD3", "MedalGold", gold) != 0 ||
                 DgWriteMedal(folder + "MedalSilver.MD3", "MedalSilver", silver) != 0 ||
                 DgWriteMedal(folder + "MedalBronze.MD3", "MedalBronze", bronze) != 0
             ? -1
             : 0;
}
