// Camera path nodes: links (siblings of their own class only, or by name),
// the Catmull-Rom segment length, "Calculate transTime", the target point
// and the view through a node, and the developer overlay of a chain.
#include <gtest/gtest.h>

#include <cmath>

#include "Graphics/D3dPrimitives.h"
#include "Src/GfxLogCapture.h"
#include "Src/MathMat4View.h"
#include "Src/MathPick.h"
#include "WorldTestKit.h"
#include "world/CamView.h"
#include "world/EntCameraWaypoint.h"
#include "world/EntCameraWpt2.h"

namespace {

// Helpers for building chains of nodes; Node and Line differ in who calls Start, which matters
// because links are resolved there.
class CameraWaypoints : public WorldTest {
protected:
  // A started node at pos under parent.
  ENTCAMERAWAYPOINT *Node(const char *name, VECTOR3 pos, ENTBASE *parent) {
    // Start is left to the caller, so that the siblings a node should link to can be made first.
    auto *node = MakeAs<ENTCAMERAWAYPOINT>("CameraWaypoint", name, parent);
    node->SetVector3("pos", pos.x, pos.y, pos.z);
    return node;
  }
  // count nodes along +x at spacing under a parent of their own, started.
  ENTBASE *Line(int count, float spacing, ENTCAMERAWAYPOINT **out) {
    ENTBASE *parent = Make("EntNull", "Chain");
    // Two passes: the whole chain exists before its first node starts, so node 0 can already find
    // the last one as its previous node.
    for (int i = 0; i < count; ++i)
      out[i] = Node(("W" + std::to_string(i)).c_str(), VECTOR3(spacing * i, 3, 0), parent);
    for (int i = 0; i < count; ++i)
      out[i]->Start();
    return parent;
  }
};

TEST_F(CameraWaypoints, SiblingsLinkInACircleSkippingOtherClasses) {
  ENTBASE *parent = Make("EntNull", "Chain");
  ENTCAMERAWAYPOINT *a = Node("A", VECTOR3(0, 0, 0), parent);
  Make("WaypointGeneric", "NotANode", parent);
  ENTCAMERAWAYPOINT *b = Node("B", VECTOR3(10, 0, 0), parent);
  ENTCAMERAWAYPOINT *c = Node("C", VECTOR3(20, 0, 0), parent);
  Make("EntNull", "Last", parent);
  // Started after the last sibling is made, so that the links see the complete list.
  for (ENTCAMERAWAYPOINT *node : {a, b, c})
    node->Start();
  EXPECT_EQ(a->GetNext(), b) << "the generic waypoint between them is skipped";
  EXPECT_EQ(b->GetPrev(), a);
  EXPECT_EQ(c->GetNext(), a) << "the last wraps to the first, past the trailing entity";
  EXPECT_EQ(a->GetPrev(), c);

  // Under a parent of its own it has no sibling of its class, so the circle closes on itself and
  // its segment has length 0.
  ENTCAMERAWAYPOINT *lone = Node("Lone", VECTOR3(5, 5, 5), Make("EntNull", "Own"));
  lone->Start();
  EXPECT_EQ(lone->GetNext(), lone);
  EXPECT_EQ(lone->GetPrev(), lone);
  EXPECT_FLOAT_EQ(lone->GetSegmentLength(), 0);

  // The link isn't moved on to c: a still refers to b, and GetNext answers null for it.
  b->Destroy();
  EXPECT_EQ(a->GetNext(), nullptr) << "a destroyed node is never handed out";
}

TEST_F(CameraWaypoints, NamedLinksTakeOnlyNodesOfTheClass) {
  ENTCAMERAWAYPOINT *a = Node("A", VECTOR3(0, 0, 0), nullptr);
  ENTCAMERAWAYPOINT *b = Node("B", VECTOR3(0, 0, 9), nullptr);
  Make("WaypointGeneric", "Door");
  struct Case {
    const char *next, *prev;
    ENTBASE *wantNext, *wantPrev;
    const char *log;
  } cases[] = {
      {"B", "B", b, b, nullptr},
      {"Door", "", nullptr, nullptr, "next node Door is not a camera waypoint of its class"},
      {"Nowhere", "B", nullptr, b, "next node Nowhere is not found"},
  };
  for (const Case &c : cases) {
    // A new capture for each case, so a message from one row can't satisfy or spoil the next.
    GfxLogCapture log;
    // With automatic links off, next and prev are looked up by name. A name that is refused or
    // missing leaves its link null and logs a message, while an empty name gives null silently, as
    // prev does in the "Door" row.
    a->SetBool("autoLink", false);
    a->SetString("next", c.next);
    a->SetString("prev", c.prev);
    a->Start();
    EXPECT_EQ(a->GetNext(), c.wantNext) << c.next;
    EXPECT_EQ(a->GetPrev(), c.wantPrev) << c.prev;
    if (c.log)
      EXPECT_TRUE(log.Saw(c.log)) << log.Text();
    else
      EXPECT_EQ(log.Text(), "");
  }
  // These links are less strict than next and prev: link 0 accepts the generic waypoint "Door",
  // which next refused above, and a node may link to itself. Indices with no name set give null.
  a->SetString("linkName.2", "A");
  a->SetString("linkName.0", "Door");
  a->Start();
  EXPECT_EQ(a->GetLink(2), a) << "a station whose select link is itself";
  EXPECT_EQ(a->GetLink(0), root->FindName("Door"));
  EXPECT_EQ(a->GetLink(1), nullptr);
  EXPECT_EQ(a->GetLink(6), nullptr);
}

// On a straight chain the curve is the line itself, so its length is the
// chord; "Calculate transTime" divides its 100-chord length by the speed.
TEST_F(CameraWaypoints, SegmentLengthAndTravelTime) {
  ENTCAMERAWAYPOINT *w[4];
  Line(4, 25, w);
  // The chain is closed, so w[1] is the segment to measure: it runs to w[2], and its outer
  // neighbours w[0] and w[3] lie on the same line at equal spacing. A segment next to the wrap
  // would have a neighbour from the far end and needn't measure 25.
  EXPECT_NEAR(w[1]->GetSegmentLength(), 25, 1e-3f);
  // With a single chord the measured length is the straight distance between the two nodes.
  EXPECT_NEAR(w[1]->MeasureSegment(1), 25, 1e-5f);

  // A length of 25 at speed 5 gives a travel time of 5.
  w[1]->speed = 5;
  EXPECT_EQ(w[1]->Command("Calculate transTime"), 0);
  EXPECT_NEAR(w[1]->transTime, 5, 1e-3f);
  EXPECT_TRUE(w[1]->IsModified());
  // A speed of 0 can't be divided by, so the call returns -1 and the old travel time stays.
  w[2]->speed = 0;
  w[2]->transTime = 7;
  EXPECT_EQ(w[2]->CalculateTransTime(), -1);
  EXPECT_FLOAT_EQ(w[2]->transTime, 7);
}

TEST_F(CameraWaypoints, WorldFileValuesAndTheTargetPoint) {
  // The sections leave values out on purpose: First has no targetDist and Second no transTime, so
  // the checks for 20 and 10 see the table's defaults. First's zero travel time is written out to
  // show that it is replaced.
  LoadWorld(
      "[Entities]\nPath EntNull\nFirst CameraWaypoint Path\nSecond CameraWaypoint Path\n"
      "[First]\npos.x=1.0\npos.y=2.0\npos.z=3.0\npitch=0.5\ntransTime=0.0\n"
      "[Second]\nyaw=1.5707963\ntargetDist=4.0\n");
  auto *first = static_cast<ENTCAMERAWAYPOINT *>(root->FindName("First"));
  auto *second = static_cast<ENTCAMERAWAYPOINT *>(root->FindName("Second"));
  ASSERT_TRUE(first && second);
  EXPECT_FLOAT_EQ(first->transTime, 1.0f) << "a zero travel time becomes 1";
  EXPECT_FLOAT_EQ(second->transTime, 10.0f) << "the table's default, not Init's 4";
  EXPECT_FLOAT_EQ(first->targetDist, 20.0f);
  EXPECT_NEAR(first->GetTargetPoint().x, 1, 1e-5f);
  // A positive pitch looks down: 20 * sin(0.5) is about 9.59, which puts the target at y = -7.59,
  // and 20 * cos(0.5) is about 17.55, which puts it at z = 20.55.
  EXPECT_NEAR(first->GetTargetPoint().y, 2 - 20 * std::sin(0.5f), 1e-4f);
  EXPECT_NEAR(first->GetTargetPoint().z, 3 + 20 * std::cos(0.5f), 1e-4f);
  EXPECT_NEAR(second->GetTargetPoint().x, 4, 1e-5f) << "yaw a quarter turn looks along +x";
  EXPECT_EQ(first->GetNext(), second);

  // This node never goes through a file, so it keeps 40 and 4 where a loaded node gets 20 and 10.
  auto *made = MakeAs<ENTCAMERAWAYPOINT>("CameraWaypoint", "Made");
  EXPECT_FLOAT_EQ(made->targetDist, 40) << "made in code: Init's values";
  EXPECT_FLOAT_EQ(made->transTime, 4);

  // No second Start is needed: the setter itself moves the target from +x round to +z, still 4
  // away.
  second->SetYaw(0);
  EXPECT_NEAR(second->GetTargetPoint().z, 4, 1e-5f) << "turning refreshes the target point";
}

TEST_F(CameraWaypoints, ANodeIsACameraLookingAtItsTarget) {
  ENTCAMERAWAYPOINT *node = Node("Eye", VECTOR3(0, 10, 0), nullptr);
  node->SetFloat("pitch", 0.3f);
  node->SetFloat("fov", 0.9f);
  node->Start();
  EntView view;
  EXPECT_EQ(node->GetCameraView(&view), 1);
  MATRIX4 expected;
  // The expected view is built from the node's own position and target point, so this checks that
  // the two agree, not where the target lies.
  CamLookAtView(&expected, &node->position, &node->GetTargetPoint());
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      EXPECT_NEAR(view.view.m[i][j], expected.m[i][j], 1e-6f);
  EXPECT_FLOAT_EQ(view.fov, 0.9f);
  EXPECT_FLOAT_EQ(view.eye.y, 10);
  EXPECT_EQ(view.perspective, 1);
  // GetCameraView has a side effect: it also stores the view that picking reads. The entry
  // compared here depends on the eye's height of 10, so a view left at identity would not match.
  EXPECT_FLOAT_EQ(PickGetView()->m[3][1], expected.m[3][1]) << "handed to picking";

  // The light node has no fov set here, so the value checked below is its class default, about 60
  // degrees in radians.
  auto *light = MakeAs<ENTCAMERAWPT2>("CameraWpt2", "Light");
  light->Start();
  EXPECT_EQ(light->GetCameraView(&view), 1);
  EXPECT_EQ(view.perspective, 1);
  EXPECT_FLOAT_EQ(view.fov, 1.0471799f);
}

TEST_F(CameraWaypoints, OverlayShowsTheChainAndItsCurve) {
  // The overlay draws with the shared primitives, so they are set up first and shut down at the
  // end of the test.
  ASSERT_EQ(D3dPrimitivesInit(), 0);
  ENTCAMERAWAYPOINT *w[4];
  Line(4, 10, w);
  // Drops whatever was recorded during setup, so the counts below cover the overlay alone.
  record->draws.clear();
  w[0]->DrawDev();
  int arrows = 0, spheres = 0, ribbons = 0;
  // The shapes are told apart by primitive count alone: 3 for an arrow, 224 for a sphere and 10
  // for a ribbon. Changing how finely one of them is built means changing its number here. Four
  // nodes give 4 * 2 = 8 arrows, and four ribbons include the one from the last node back to the
  // first.
  for (const Dx9Draw &draw : record->draws) {
    arrows += draw.primCount == 3;
    spheres += draw.primCount == 224;
    ribbons += draw.primCount == 10;
  }
  EXPECT_EQ(arrows, 8) << "two crossed arrows per node";
  EXPECT_EQ(spheres, 4);
  EXPECT_EQ(ribbons, 4) << "every segment of the closed chain";

  // Light nodes: the first one reached draws all its siblings once.
  ENTBASE *parent = Make("EntNull", "Lights");
  for (int i = 0; i < 3; ++i) {
    ENTBASE *node = Make("CameraWpt2", "L", parent);
    node->SetVector3("pos", 5.0f * i, 0, 0);
    node->Start();
  }
  record->draws.clear();
  // One call on the first child must produce the ribbons of all three lights. They have 20
  // primitives each, so they can't be mistaken for the 10 of a camera path.
  parent->GetChild()->DrawDev();
  ribbons = 0;
  for (const Dx9Draw &draw : record->draws)
    ribbons += draw.primCount == 20;
  EXPECT_EQ(ribbons, 3);

  // The flags belong to the class, not to one node, so they are put back before the check; left as
  // they are, they would hide the overlay in later tests too.
  ENTCAMERAWAYPOINT::statics.classFlags = ECF_DEFAULT & ~ECF_DRAWDEV;
  record->draws.clear();
  w[0]->DrawDev();
  ENTCAMERAWAYPOINT::statics.classFlags = ECF_DEFAULT;
  EXPECT_TRUE(record->draws.empty());
  D3dPrimitivesShutdown();
}

}  // namespace
