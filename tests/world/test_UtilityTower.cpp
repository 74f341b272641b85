// Utility towers: a wire per attachment node both towers of a span carry,
// spans rebuilt from either end, towers naming each other, a removed tower
// taking its spans with it, and the wires' fade with depth.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Graphics/I3dMesh.h"
#include "Graphics/Mdl3TestModel.h"
#include "PlacedTestKit.h"
#include "world/UtilityTower.h"

namespace {

class TowerTest : public PlacedTest {
protected:
  // A pylon model with a mast and attachment nodes at the given numbers,
  // node i at height 10 + i and x offset i.
  void WritePylon(const char *name, const std::vector<int> &attach) {
    Mdl3TestModel b;
    int root = b.AddNode("Mast", -1);
    b.AddSquareFacingMinusZ(root, 1, 0);
    b.Node(root).boundMin.Set(-1, 0, -1);
    b.Node(root).boundMax.Set(1, 12, 1);
    for (int i : attach) {
      char node[24];
      std::snprintf(node, sizeof node, "Attach%02d", i);
      int n = b.AddNode(node, root, 0);
      b.Node(n).matrix.m[3][0] = float(i);
      b.Node(n).matrix.m[3][1] = 10 + float(i);
      b.Node(n).flags |= MDL3_NODETRANSFORM;
    }
    ASSERT_EQ(Mdl3Write(b.Finish(), data.File(std::string(name) + ".md3").c_str()), 0);
  }
  ENTUTILITYTOWER *Tower(const char *name, const char *model, float x, const char *next) {
    auto *t = Make<ENTUTILITYTOWER>("UtilityTower");
    t->SetName(name);
    std::snprintf(t->modelFile, sizeof t->modelFile, "%s", model);
    std::snprintf(t->nextEntName, sizeof t->nextEntName, "%s", next);
    t->position.Set(x, 0, 0);
    return t;
  }
};

TEST_F(TowerTest, AWireForEveryNodeBothTowersCarry) {
  WritePylon("Full", {0, 1, 2, 3});
  WritePylon("Gapped", {0, 1, 3, 7});
  WritePylon("Bare", {});
  const struct {
    const char *first, *second;
    int wires;
  } cases[] = {{"Full", "Gapped", 3}, {"Gapped", "Gapped", 4}, {"Full", "Bare", 0}};
  for (const auto &c : cases) {
    ENTUTILITYTOWER *a = Tower("A", c.first, 0, "B");
    ENTUTILITYTOWER *b = Tower("B", c.second, 40, "");
    b->Start();
    a->Start();
    EXPECT_EQ(a->WireCount(), c.wires) << c.first << " to " << c.second;
    EXPECT_EQ(a->wires != nullptr, c.wires > 0);
    if (a->wires) {
      EXPECT_EQ(a->wires->numVertices, 4 * c.wires);
      EXPECT_EQ(a->wires->numTriangles, 2 * c.wires);
    }
    EXPECT_EQ(b->WireCount(), 0) << "the last tower of a line";
    a->Destroy();
    b->Destroy();
  }
}

TEST_F(TowerTest, WiresRunBetweenMatchingNodesInWorldSpace) {
  WritePylon("Pair", {3});
  ENTUTILITYTOWER *a = Tower("A", "Pair", 0, "B");
  ENTUTILITYTOWER *b = Tower("B", "Pair", 40, "");
  b->Start();
  a->Start();
  VECTOR3 p;
  ASSERT_TRUE(b->AttachPoint(3, &p));
  EXPECT_FLOAT_EQ(p.x, 43);
  EXPECT_FLOAT_EQ(p.y, 13);
  EXPECT_FALSE(b->AttachPoint(4, &p));
}

TEST_F(TowerTest, SpansFollowEitherEndAndGoWithARemovedTower) {
  WritePylon("Pylon", {0, 1});
  ENTUTILITYTOWER *a = Tower("A", "Pylon", 0, "B");
  ENTUTILITYTOWER *b = Tower("B", "Pylon", 40, "A");
  a->Start();  // B has no model yet
  EXPECT_EQ(a->WireCount(), 0);
  b->Start();  // its Refresh rebuilds the span from A too
  EXPECT_EQ(a->WireCount(), 2);
  EXPECT_EQ(b->WireCount(), 2);
  EXPECT_EQ(a->next, b);
  EXPECT_EQ(a->previous, b);
  EXPECT_EQ(b->previous, a);
  b->Destroy();
  EXPECT_EQ(a->next, nullptr);
  EXPECT_EQ(a->previous, nullptr);
  EXPECT_EQ(a->WireCount(), 0);
  a->Refresh();
  EXPECT_EQ(a->WireCount(), 0);
}

TEST_F(TowerTest, WiresFadeOutBetweenFiftyAndOneHundredFifty) {
  ENTUTILITYTOWER *t = Tower("T", "", 0, "");
  t->wireColor = 0xFF405060;
  const struct {
    float depth;
    uint32_t argb;
  } cases[] = {{-20, 0xFF405060}, {49, 0xFF405060}, {50, 0xFF405060}, {100, 0x7F405060}, {149.9f, 0x00405060}};
  for (const auto &c : cases)
    EXPECT_EQ(t->WireColorAt(c.depth), c.argb) << c.depth;
}

}  // namespace
