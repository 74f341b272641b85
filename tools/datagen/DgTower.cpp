/*
 * Builds one model in memory: posts, brace rings and cross arms are boxes on a single root node,
 * and four child nodes without boxes mark the wire ends. Nothing is written until the final Write,
 * whose result is returned.
 */
#include "tools/datagen/DgTower.h"

#include <cstdio>
#include <string>

#include "tools/datagen/DgModel.h"

int DgTowerWriteAll(const char *outFolder) {
  DgModel m;
  const float steel[4] = {0.42f, 0.44f, 0.46f, 1};
  const float h = 16, arm = 3.2f, w = 0.6f, bar = 0.12f;
  int root = m.AddNode("Pylon", -1);
  m.SetMaterial(root, m.AddMaterial("Steel", steel));
  for (float x : {-w, w})  // four corner posts
    for (float z : {-w, w})
      m.AddBox(root, VECTOR3(x - bar, 0, z - bar), VECTOR3(x + bar, h, z + bar));
  // With h = 16 the rings start at y = 2, 5, 8, 11 and 14.
  for (float y = 2; y < h; y += 3) {  // rings of braces
    m.AddBox(root, VECTOR3(-w, y, -w - bar / 2), VECTOR3(w, y + bar, -w + bar / 2));
    m.AddBox(root, VECTOR3(-w, y, w - bar / 2), VECTOR3(w, y + bar, w + bar / 2));
    m.AddBox(root, VECTOR3(-w - bar / 2, y, -w), VECTOR3(-w + bar / 2, y + bar, w));
    m.AddBox(root, VECTOR3(w - bar / 2, y, -w), VECTOR3(w + bar / 2, y + bar, w));
  }
  const float arms[2] = {h - 0.4f, h - 3.4f};
  for (float y : arms)
    m.AddBox(root, VECTOR3(-arm, y, -0.2f), VECTOR3(arm, y + 0.3f, 0.2f));
  // Attachment nodes at the tips of both arms, hanging a little below them.
  int n = 0;
  for (float y : arms)
    for (float x : {-arm + 0.2f, arm - 0.2f}) {
      char name[24];
      // The upper arm comes first: 00 and 01 are its -x and +x tips, 02 and 03 those of the lower
      // arm.
      std::snprintf(name, sizeof name, "Attach%02d", n++);
      int node = m.AddNode(name, root, 0);
      m.PlaceNode(node, x, y - 0.6f, 0);
    }
  return m.Write(std::string(outFolder) + "/Models/Props/Pylon.md3");
}
