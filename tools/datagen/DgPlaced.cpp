#include "tools/datagen/DgPlaced.h"

#include <string>

#include "tools/datagen/DgModel.h"

namespace {

// A spent brass cartridge case: an eight-sided tube 0.06 long with a rim.
int DgWriteShell(const std::string &path) {
  DgModel m;
  const float brass[4] = {0.78f, 0.6f, 0.24f, 1};
  int root = m.AddNode("Shell", -1, MDL3_VISIBLE);
  m.SetMaterial(root, m.AddMaterial("Brass", brass));
  m.AddTube(root, 0.006f, -0.03f, 0.03f, 8);
  int rim = m.AddNode("Rim", root, MDL3_VISIBLE);
  m.SetMaterial(rim, 0);
  m.AddBox(rim, VECTOR3(-0.007f, -0.032f, -0.007f), VECTOR3(0.007f, -0.028f, 0.007f));
  return m.Write(path);
}

}  // namespace

int DgPlacedWriteAll(const char *outFolder) {
  const std::string out(outFolder);
  return DgWriteShell(out + "/Models/Weapons/Shell.md3");
}
