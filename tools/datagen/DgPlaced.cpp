/*
 * Small models are built in memory from boxes, tubes, cards and triangles, then written under
 * outFolder. In each writer a node takes its material before its shapes, and parts of another
 * colour get child nodes of their own. DgPlacedWriteAll runs these writers first and then the
 * generators of the other headers. It stops at the first failure, leaving the files already
 * written in place.
 */
#include "tools/datagen/DgPlaced.h"

#include <cmath>
#include <string>

#include "tools/datagen/DgDoor.h"
#include "tools/datagen/DgFence.h"
#include "tools/datagen/DgModel.h"
#include "tools/datagen/DgTower.h"
#include "tools/datagen/DgWindPump.h"
#include "tools/datagen/DgWater.h"

namespace {

// A spent brass cartridge case: an eight-sided tube 0.06 long with a rim.
int DgWriteShell(const std::string &path) {
  DgModel m;
  const float brass[4] = {0.78f, 0.6f, 0.24f, 1};
  int root = m.AddNode("Shell", -1, MDL3_VISIBLE);
  m.SetMaterial(root, m.AddMaterial("Brass", brass));
  m.AddTube(root, 0.006f, -0.03f, 0.03f, 8);
  int rim = m.AddNode("Rim", root, MDL3_VISIBLE);
  // Index 0 is the brass added above, so that must stay the first material of the model.
  m.SetMaterial(rim, 0);
  m.AddBox(rim, VECTOR3(-0.007f, -0.032f, -0.007f), VECTOR3(0.007f, -0.028f, 0.007f));
  return m.Write(path);
}

// A ring of nine stones round two crossed logs over glowing embers; the
// smoke rises from its origin, at ground level.
int DgWriteCampFire(const std::string &path) {
  DgModel m;
  const float stone[4] = {0.3f, 0.28f, 0.26f, 1}, wood[4] = {0.26f, 0.17f, 0.1f, 1},
              ember[4] = {0.95f, 0.38f, 0.08f, 1};
  int root = m.AddNode("CampFire", -1);
  m.SetMaterial(root, m.AddMaterial("Stone", stone));
  for (int i = 0; i < 9; ++i) {
    const float a = 6.2831853f * float(i) / 9, x = 0.75f * std::cos(a), z = 0.75f * std::sin(a);
    // The remainders vary the stones without a random stream: stone 4 stands at 160 degrees, is
    // 0.32 wide (r = 0.16) and 0.2 high.
    const float r = 0.13f + 0.03f * float(i % 3);
    m.AddBox(root, VECTOR3(x - r, 0, z - r), VECTOR3(x + r, 0.2f + 0.04f * float(i % 2), z + r));
  }
  int logs = m.AddNode("Logs", root);
  m.SetMaterial(logs, m.AddMaterial("Wood", wood));
  m.AddBox(logs, VECTOR3(-0.55f, 0.05f, -0.08f), VECTOR3(0.55f, 0.2f, 0.08f));
  // The upper log starts at 0.2, where the lower one ends, so the two touch without cutting into
  // each other.
  m.AddBox(logs, VECTOR3(-0.08f, 0.2f, -0.55f), VECTOR3(0.08f, 0.35f, 0.55f));
  int embers = m.AddNode("Embers", root, MDL3_VISIBLE);
  m.SetMaterial(embers, m.AddMaterial("Embers", ember));
  m.AddBox(embers, VECTOR3(-0.35f, 0, -0.35f), VECTOR3(0.35f, 0.07f, 0.35f));
  return m.Write(path);
}

// A canvas ridge tent, 2.4 long (along z), 2 wide and 1.6 high, open ends
// closed by flaps; its floor at the origin.
int DgWriteTent(const std::string &path) {
  DgModel m;
  const float canvas[4] = {0.46f, 0.4f, 0.27f, 1}, flap[4] = {0.38f, 0.32f, 0.21f, 1};
  int root = m.AddNode("Tent", -1);
  m.SetMaterial(root, m.AddMaterial("Canvas", canvas));
  const VECTOR3 ridgeBack(0, 1.6f, -1.2f), ridgeFront(0, 1.6f, 1.2f);
  m.AddCard(root, VECTOR3(-1, 0, -1.2f), ridgeBack, ridgeFront, VECTOR3(-1, 0, 1.2f));
  // This slope runs from front to back where the other runs from back to front, so both wind the
  // same way seen from outside; mirroring x alone would turn one inside out.
  m.AddCard(root, VECTOR3(1, 0, 1.2f), ridgeFront, ridgeBack, VECTOR3(1, 0, -1.2f));
  int flaps = m.AddNode("Flaps", root);
  m.SetMaterial(flaps, m.AddMaterial("Flap", flap));
  for (float z : {1.2f, -1.2f}) {
    const VECTOR3 left(-1, 0, z), top(0, 1.6f, z), right(1, 0, z);
    m.AddTri(flaps, left, top, right);
    // The same triangle in the opposite order gives the flap a face on its other side, to be seen
    // from within and without.
    m.AddTri(flaps, right, top, left);
  }
  return m.Write(path);
}

}  // namespace

int DgPlacedWriteAll(const char *outFolder) {
  // The folder is put before paths that start with a slash, so it needs none at its end; it must
  // not be null.
  const std::string out(outFolder);
  if (DgWriteShell(out + "/Models/Weapons/Shell.md3") != 0 ||
      DgWriteCampFire(out + "/Models/Props/CampFire.md3") != 0 ||
      DgWriteTent(out + "/Models/Props/Tent.md3") != 0)
    return -1;
  if (DgWaterWriteAll(outFolder) != 0 || DgFenceWriteAll(outFolder) != 0)
    return -1;
  if (DgDoorWriteAll(outFolder) != 0 || DgTowerWriteAll(outFolder) != 0)
    return -1;
  return DgWindPumpWriteAll(outFolder);
}
