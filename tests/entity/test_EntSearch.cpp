// Searches by name, class and place, with their caps.
#include <gtest/gtest.h>

#include <string>

#include "EntTestKit.h"

namespace {

// Builds one small tree before each test and runs the name, class and radius searches over it,
// mostly from the root. The tests read results by position, so they rely on creation order: p0 to
// p4 are made under the group one after another, and placed keeps each pointer at its index.
// Searches that fill an array are also checked for leaving the slots past their limit alone.
class EntSearch : public EntTreeTest {
protected:
  // root: game, five placed entities p0..p4 at x = 0, 10, 20, 30, 40 under
  // a null group, and a null entity inside p2.
  void SetUp() override {
    EntTreeTest::SetUp();
    Make("Game", root);
    group = EntCreate("EntNull", root);
    group->SetName("Group");
    for (int i = 0; i < 5; ++i) {
      ENTTESTPLACED *p = static_cast<ENTTESTPLACED *>(
          Make(("p" + std::to_string(i)).c_str(), group, "TestPlaced"));
      p->pos = VECTOR3(10.0f * i, 0, 0);
      placed[i] = p;
    }
    EntCreate("EntNull", placed[2])->SetName("inner");
  }
  ENTBASE *group = nullptr;
  ENTTESTPLACED *placed[5] = {};
};

TEST_F(EntSearch, FindNameIsExactAndRefusesEmptyNames) {
  EXPECT_EQ(root->FindName("Game"), root->GetChild());
  EXPECT_EQ(root->FindName("game"), nullptr);
  EXPECT_EQ(root->FindName(""), nullptr);
  EXPECT_EQ(root->FindName("Root"), root) << "the entity itself first";
  EXPECT_EQ(group->FindName("Game"), nullptr) << "only the subtree";
  EXPECT_EQ(root->FindName("inner")->GetParent(), placed[2]);
}

TEST_F(EntSearch, FindClassIsExactWhileCollectorsIgnoreCase) {
  EXPECT_EQ(root->FindClass("TestPlaced"), placed[0]);
  EXPECT_EQ(root->FindClass("testplaced"), nullptr);
  EXPECT_EQ(root->FindNumClass("entnull", 100), 3);
  EXPECT_EQ(root->FindNumClass("TESTPLACED", 3), 3) << "stops at the limit";
}

TEST_F(EntSearch, CollectorsWriteNoMoreThanMax) {
  ENTBASE *out[4] = {nullptr, nullptr, nullptr, nullptr};
  ENTBASE *const sentinel = root;
  // The root is no TestPlaced entity, so a slot that still holds it afterwards was not written.
  out[2] = out[3] = sentinel;
  EXPECT_EQ(root->CollectClass("TestPlaced", out, 2), 2);
  EXPECT_EQ(out[0], placed[0]);
  EXPECT_EQ(out[1], placed[1]);
  EXPECT_EQ(out[2], sentinel);
  EXPECT_EQ(root->CollectClass("TestPlaced", out, 0), 0);
  EXPECT_EQ(out[2], sentinel);
  // The prefix fits p0 to p4, but the limit of 3 keeps p0, p1 and p2; slot 2 is now overwritten
  // while slot 3 still holds the sentinel.
  EXPECT_EQ(root->CollectNamePrefix("p", out, 3), 3);
  EXPECT_EQ(out[2], placed[2]);
  EXPECT_EQ(out[3], sentinel);
}

TEST_F(EntSearch, RadiusSearchesMeasureFromThePoint) {
  ENTBASE *out[5] = {};
  VECTOR3 point(20, 0, 0);
  // From x = 20 the five distances are 20, 10, 0, 10 and 20, so radius 10 takes p1, p2 and p3.
  EXPECT_EQ(root->CollectInRadius(out, 5, 10.0f, &point), 3) << "distance 10 is inside";
  EXPECT_EQ(out[0], placed[1]);
  EXPECT_EQ(out[2], placed[3]);
  EXPECT_EQ(root->CollectClassInRadius("testplaced", out, 5, 25.0f, &point), 5);
  EXPECT_EQ(root->CollectClassInRadius("EntNull", out, 5, 1000.0f, &point), 0)
      << "entities without a position never match";
}

TEST_F(EntSearch, PrintTreeIndentsByDepth) {
  gEntTestDebug.clear();
  // The argument is the starting depth: p2 at depth 1 gets one bar before its branch, and inner,
  // one level deeper, gets two.
  placed[2]->PrintTree(1);
  EXPECT_EQ(gEntTestDebug, "|  +--p2\n|  |  +--inner\n");
}

}  // namespace
