// The lodge's armory as the shipped world places it: each gun stand shows
// as many guns as its rack sells, the weapons of the stand's shop category.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Graphics/Mdl3Load.h"
#include "Src/SlCfg.h"
#include "tools/DataFolder.h"

namespace {

// The shop sells every weapon of a category, enabled or not.
std::map<int, int> GunsByCategory() {
  std::map<int, int> guns;
  if (SlCfgOpen((DataBuildFolder() + "/WeaponData.ini").c_str()) < 0)
    return guns;
  int32_t count = 0, category = -1;
  if (SlCfgFindSection("Weapon") == 0)
    SlCfgGetInt(&count, "numWeapons", 0);
  char section[32];
  for (int i = 0; i < count; ++i) {
    snprintf(section, sizeof section, "Weapon%03d", i);
    if (SlCfgFindSection(section) == 0 && SlCfgGetInt(&category, "category", -1) == 0)
      guns[category]++;
  }
  SlCfgClose();
  return guns;
}

// The model file (".md3" added, as the stand loads it) of an entity of the
// lodge world; empty when the world has no such entity.
std::string StandModelFile(const char *stand) {
  std::string file;
  if (SlCfgOpen((DataBuildFolder() + "/Maps/HuntingLodge/HuntingLodge.ini").c_str()) < 0)
    return file;
  char value[SL_CFG_VALUE_MAX] = "";
  if (SlCfgFindSection(stand) == 0 && SlCfgGetString(value, "modelFile", "", sizeof value) == 1)
    file = std::string(value) + ".md3";
  SlCfgClose();
  std::replace(file.begin(), file.end(), '\\', '/');
  return file;
}

struct BOX {
  VECTOR3 lo, hi;
};

bool Touch(const BOX &a, const BOX &b) {
  const float e = 1e-4f;
  return a.lo.x <= b.hi.x + e && b.lo.x <= a.hi.x + e && a.lo.y <= b.hi.y + e && b.lo.y <= a.hi.y + e &&
         a.lo.z <= b.hi.z + e && b.lo.z <= a.hi.z + e;
}

// How many separate things a node draws: triangles whose boxes touch, or
// touch one that does, are one thing. -1 without the node.
int Pieces(const MDL3 *model, const char *nodeName) {
  const MDL3NODE *node = nullptr;
  for (int n = 0; n < model->numNodes; ++n)
    if (strcmp(model->nodes[n].name, nodeName) == 0)
      node = &model->nodes[n];
  if (!node)
    return -1;
  std::vector<BOX> tris;
  for (int t = 0; t < node->numTris; ++t) {
    const uint16_t *index = model->indices + node->firstIdx + 3 * t;
    BOX box = {model->verts[index[0]].position, model->verts[index[0]].position};
    for (int k = 1; k < 3; ++k) {
      const VECTOR3 &p = model->verts[index[k]].position;
      box.lo = VECTOR3(std::min(box.lo.x, p.x), std::min(box.lo.y, p.y), std::min(box.lo.z, p.z));
      box.hi = VECTOR3(std::max(box.hi.x, p.x), std::max(box.hi.y, p.y), std::max(box.hi.z, p.z));
    }
    tris.push_back(box);
  }
  std::vector<int> piece(tris.size(), -1);
  int pieces = 0;
  for (size_t seed = 0; seed < tris.size(); ++seed) {
    if (piece[seed] >= 0)
      continue;
    std::vector<size_t> reach = {seed};
    piece[seed] = pieces;
    while (!reach.empty()) {
      const size_t at = reach.back();
      reach.pop_back();
      for (size_t other = 0; other < tris.size(); ++other)
        if (piece[other] < 0 && Touch(tris[at], tris[other])) {
          piece[other] = pieces;
          reach.push_back(other);
        }
    }
    ++pieces;
  }
  return pieces;
}

}  // namespace

// The shotgun stand showed the rifles' rack of three for two shotguns.
TEST(DgLodge, EachStandShowsAsManyGunsAsItsRackSells) {
  const std::map<int, int> sold = GunsByCategory();
  ASSERT_FALSE(sold.empty());
  const struct {
    const char *stand;
    int category;
    const char *guns;  // the part of the stand's model the guns are
  } kStands[] = {{"StandRifles", 0, "Barrels"}, {"StandHandguns", 1, "Guns"}, {"StandShotguns", 2, "Barrels"}};
  for (const auto &s : kStands) {
    SCOPED_TRACE(s.stand);
    const std::string file = StandModelFile(s.stand);
    ASSERT_FALSE(file.empty());
    MDL3 *model = Mdl3Load((DataBuildFolder() + "/" + file).c_str(), 0);
    ASSERT_NE(model, nullptr) << file;
    ASSERT_TRUE(Mdl3HasArrays(model)) << file;
    const auto it = sold.find(s.category);
    EXPECT_EQ(Pieces(model, s.guns), it == sold.end() ? 0 : it->second) << file;
    Mdl3Free(model);
  }
}
