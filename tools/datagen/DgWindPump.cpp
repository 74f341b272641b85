/*
 * Builds the wind pump as a tree of nodes in memory, then writes its water texture and the model
 * that names it. The root carries the mast and tail, while rotor and trough are child nodes with
 * their own materials, so each can be moved or retextured apart from the rest.
 */
#include "tools/datagen/DgWindPump.h"

#include <cmath>
#include <string>

#include "tools/datagen/DgImage.h"
#include "tools/datagen/DgModel.h"
#include "tools/datagen/DgNoise.h"

namespace {

// One noise value drives all three channels from different bases, so ripples change brightness and
// the tint stays bluish: n = 0 gives 0.2, 0.32, 0.38 and n = 1 gives 0.5, 0.62, 0.68.
DGTEXEL DgPumpWater(float u, float v) {
  const float n = DgFbm((u + 1) * 2, (v + 1) * 2, 0x9a7e5u, 3, 4);
  return {0.2f + 0.3f * n, 0.32f + 0.3f * n, 0.38f + 0.3f * n, 1};
}

}  // namespace

int DgWindPumpWriteAll(const char *outFolder) {
  const std::string out = std::string(outFolder) + "/Models/Props/";
  DgModel m;
  const float steel[4] = {0.5f, 0.5f, 0.52f, 1}, blade[4] = {0.78f, 0.76f, 0.7f, 1},
              wood[4] = {0.4f, 0.3f, 0.2f, 1}, water[4] = {1, 1, 1, 1};
  const float h = 9, w = 0.5f, bar = 0.08f;
  int root = m.AddNode("WindPump", -1);
  m.SetMaterial(root, m.AddMaterial("Steel", steel));
  for (float x : {-w, w})
    for (float z : {-w, w})
      m.AddBox(root, VECTOR3(x - bar, 0, z - bar), VECTOR3(x + bar, h, z + bar));
  // Plates sit at 1.5, 4 and 6.5; the next step reaches 9, which is not below h, so the top stays
  // open.
  for (float y = 1.5f; y < h; y += 2.5f)
    m.AddBox(root, VECTOR3(-w, y, -w), VECTOR3(w, y + bar, w));
  m.AddBox(root, VECTOR3(-0.1f, h - 0.2f, -1.8f), VECTOR3(0.1f, h + 0.2f, 0.4f));  // tail boom
  m.AddCard(root, VECTOR3(0, h - 0.6f, -2.6f), VECTOR3(0, h + 0.8f, -2.6f), VECTOR3(0, h + 0.5f, -1.6f),
            VECTOR3(0, h - 0.3f, -1.6f));
  int rotor = m.AddNode("Rotor", root);
  // The blades are built around the node's own origin, so turning the node spins them about the
  // hub.
  m.PlaceNode(rotor, 0, h, 0.5f);
  m.SetMaterial(rotor, m.AddMaterial("Blade", blade));
  for (int k = 0; k < 8; ++k) {
    const float a = 0.7853982f * float(k), c = std::cos(a), s = std::sin(a);
    const float r0 = 0.25f, r1 = 1.7f, half = 0.16f;
    // Maps a distance along the blade and an offset across it into the rotor's xy plane: at(1.7,
    // 0.16) is (1.7, 0.16) for blade 0 and about (-0.16, 1.7) for blade 2.
    auto at = [&](float r, float side) { return VECTOR3(c * r - s * side, s * r + c * side, 0); };
    m.AddCard(rotor, at(r0, -half), at(r1, -half), at(r1, half), at(r0, half));
  }
  int trough = m.AddNode("Trough", root);
  m.SetMaterial(trough, m.AddMaterial("Wood", wood));
  m.AddBox(trough, VECTOR3(1.0f, 0, -0.5f), VECTOR3(3.4f, 0.15f, 0.5f));
  for (float z : {-0.5f, 0.42f})
    m.AddBox(trough, VECTOR3(1.0f, 0, z), VECTOR3(3.4f, 0.6f, z + 0.08f));
  int surface = m.AddNode("Surface", trough);
  m.SetMaterial(surface, m.AddMaterial("Water", water, "PumpWater.dds"));
  // Lies 0.1 below the rims and spans the gap between the inner wall faces at -0.42 and 0.42.
  m.AddQuad(surface, VECTOR3(1.05f, 0.5f, -0.42f), VECTOR3(1.05f, 0.5f, 0.42f), VECTOR3(3.35f, 0.5f, 0.42f),
            VECTOR3(3.35f, 0.5f, -0.42f));
  if (DgImageWrite(out + "PumpWater.dds", DgImageMake(32, 32, DgPumpWater)) != 0)
    return -1;
  return m.Write(out + "WindPump.md3");
}
