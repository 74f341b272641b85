// The articulated model: parts bound by name at Start, turns about the
// chosen axis, angles and texture offsets that grow without wrapping, and a
// shared model left unturned after each draw.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "Graphics/Mdl3.h"
#include "Graphics/Mdl3TestModel.h"
#include "PlacedTestKit.h"
#include "world/ArticuModel.h"

namespace {

// Each test gets a freshly written model: a "Base" square with a smaller "Fan" square as its
// child, the part that is turned and carries the "Water" material.
class ArticuTest : public PlacedTest {
protected:
  void SetUp() override {
    PlacedTest::SetUp();
    Mdl3TestModel b;
    int root = b.AddNode("Base", -1);
    b.AddSquareFacingMinusZ(root, 1, 0);
    b.Node(root).boundMin.Set(-1, -1, -1);
    b.Node(root).boundMax.Set(1, 1, 1);
    int fan = b.AddNode("Fan", root);
    b.AddSquareFacingMinusZ(fan, 0.5f, -0.1f);
    b.Node(fan).materialId = b.AddMaterial("Water");
    ASSERT_EQ(Mdl3Write(b.Finish(), data.File("Mill.md3").c_str()), 0);
  }
  // Makes a model entity with one node name and one material name in slot 0 and starts it. The
  // names must be in place before Start, which binds them; an empty name leaves its slot unbound.
  ARTICUMODEL *Mill(const char *node, const char *material) {
    auto *m = Make<ARTICUMODEL>("ArticuModel");
    std::snprintf(m->modelFile, sizeof m->modelFile, "Mill");
    std::snprintf(m->nodes[0].name, sizeof m->nodes[0].name, "%s", node);
    std::snprintf(m->materials[0].name, sizeof m->materials[0].name, "%s", material);
    m->Start();
    return m;
  }
};

TEST_F(ArticuTest, PartsBindByNameNodesExactlyMaterialsInAnyCase) {
  ARTICUMODEL *bound = Mill("Fan", "WATER");
  EXPECT_NE(bound->nodes[0].node, nullptr);
  EXPECT_NE(bound->materials[0].material, nullptr);
  EXPECT_EQ(bound->nodes[1].node, nullptr) << "no name, no part";
  // "fan" differs from "Fan" in case alone and is not found, whereas "WATER" above did match
  // "Water".
  ARTICUMODEL *loose = Mill("fan", "Lava");
  EXPECT_EQ(loose->nodes[0].node, nullptr);
  EXPECT_EQ(loose->materials[0].material, nullptr);
  loose->Draw();  // draws still, nothing turned
}

TEST_F(ArticuTest, TurnsAboutXYOrAnyOtherAxisZ) {
  // The rows give the direction of a positive turn: about x it takes +y to +z, about y it takes +z
  // to +x, and about z it takes +x to +y. Axes 2, 3 and -1 expect the same result.
  const struct {
    int axis;
    VECTOR3 from, to;  // a quarter turn takes from to to
  } cases[] = {{0, {0, 1, 0}, {0, 0, 1}}, {1, {0, 0, 1}, {1, 0, 0}}, {2, {1, 0, 0}, {0, 1, 0}},
               {3, {1, 0, 0}, {0, 1, 0}}, {-1, {1, 0, 0}, {0, 1, 0}}};
  for (const auto &c : cases) {
    MATRIX4 turn;
    VECTOR3 out;
    Mat4TransformPoint(&c.from, ArticuModelTurn(c.axis, 1.5707963f, &turn), &out);
    EXPECT_NEAR(out.x, c.to.x, 1e-5f) << c.axis;
    EXPECT_NEAR(out.y, c.to.y, 1e-5f) << c.axis;
    EXPECT_NEAR(out.z, c.to.z, 1e-5f) << c.axis;
  }
}

TEST_F(ArticuTest, AnglesAndOffsetsGrowWithoutWrapping) {
  ARTICUMODEL *m = Mill("Fan", "Water");
  m->nodes[0].rate = 2;
  m->nodes[3].rate = 1;  // a slot without a name turns all the same
  m->materials[0].uRate = 0.5f;
  m->materials[0].vRate = -0.25f;
  // 40 steps of 0.25 add up to 10, so rate 2 reaches 20, more than three full turns (18.85), and a
  // wrapped angle would fail. The offsets go the same way: 0.5 * 10 = 5 and -0.25 * 10 = -2.5.
  for (int i = 0; i < 40; ++i)
    m->Update(0.25f);
  EXPECT_FLOAT_EQ(m->nodes[0].angle, 20);
  EXPECT_FLOAT_EQ(m->nodes[3].angle, 10);
  EXPECT_FLOAT_EQ(m->materials[0].uOffset, 5);
  EXPECT_FLOAT_EQ(m->materials[0].vOffset, -2.5f);
  m->Draw();
  // Draw puts the slot's offsets in the third row of its texture matrix, u first and then v.
  EXPECT_FLOAT_EQ(ArticuModelTexMatrix(0)->m[2][0], 5);
  EXPECT_FLOAT_EQ(ArticuModelTexMatrix(0)->m[2][1], -2.5f);
  // The material still points at the slot's matrix after Draw, unlike a node, whose matrix pointer
  // is taken off again.
  EXPECT_EQ(m->materials[0].material->texMatrix, ArticuModelTexMatrix(0));
}

// Both entities hold the same node, so a turn that one left on it would show up when the other
// draws.
TEST_F(ArticuTest, ASharedModelIsLeftUnturnedAfterEachDraw) {
  ARTICUMODEL *a = Mill("Fan", "");
  ARTICUMODEL *b = Mill("Fan", "");
  ASSERT_EQ(a->nodes[0].node, b->nodes[0].node) << "one shared model";
  a->nodes[0].rate = 1;
  // Brings the angle to 1, so the draw has a real turn to apply and take back.
  a->Update(1);
  a->Draw();
  EXPECT_EQ(a->nodes[0].node->extraMatrix, nullptr);
  EXPECT_EQ(a->nodes[0].node->flags & MDL3_EXTRAMATRIX, 0u);
  EXPECT_FLOAT_EQ(b->nodes[0].angle, 0);
}

}  // namespace
