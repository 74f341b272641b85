// Paths on the ground: the waypoint path's named waypoints (and the paths it
// refuses), the visualiser's markers and pulse, the generic waypoint and the
// Clear entity (on a real GL target).
#include <gtest/gtest.h>

#include <cmath>

#include "Graphics/D3dPrimitives.h"
#include "Graphics/GlScreen.h"
#include "Graphics/I3dMesh.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dState.h"
#include "Graphics/Shader1.h"
#include "Src/GfxLogCapture.h"
#include "WorldTestKit.h"
#include "entity/EntClass.h"
#include "entity/EntTree.h"
#include "entity/EntTypical.h"
#include "world/EntClear.h"
#include "world/EntPathVis.h"
#include "world/EntWaypointGeneric.h"
#include "world/EntWptPath.h"
#include "world/WorldClasses.h"

namespace {

class Paths : public WorldTest {
protected:
  // Names go into wpt0, wpt1 and so on in list order. An empty name still uses up its slot number,
  // which is how the tests below leave a hole in a path. Start comes last, once every slot has its
  // name.
  ENTWPTPATH *MakePath(std::initializer_list<const char *> names) {
    auto *path = MakeAs<ENTWPTPATH>("WptPath", "Path");
    int slot = 0;
    for (const char *name : names)
      path->SetString(("wpt" + std::to_string(slot++)).c_str(), name);
    path->Start();
    return path;
  }
};

TEST_F(Paths, WaypointsResolveInSlotOrder) {
  ENTBASE *a = MakePoint("A", VECTOR3(0, 0, 0));
  ENTBASE *b = MakePoint("B", VECTOR3(5, 0, 0));
  ENTBASE *c = MakePoint("C", VECTOR3(5, 0, 5));
  ENTWPTPATH *path = MakePath({"B", "A", "C"});
  EXPECT_EQ(path->GetCount(), 3);
  EXPECT_EQ(path->GetWaypoint(0), b);
  EXPECT_EQ(path->GetWaypoint(1), a);
  EXPECT_EQ(path->GetWaypoint(2), c);
  // Indices on both sides of the three filled slots must give null, so a caller that walks one
  // step too far gets no stray pointer.
  for (int index : {-1, 3, 9, 10})
    EXPECT_EQ(path->GetWaypoint(index), nullptr) << index;

  c->Destroy();
  EXPECT_EQ(path->GetWaypoint(2), nullptr) << "a destroyed waypoint is never handed out";
}

// Slots must be filled from wpt0 without a gap, else the count would not
// cover the indices callers walk.
TEST_F(Paths, PathsWithAGapAreRefused) {
  MakePoint("A", VECTOR3(0, 0, 0));
  MakePoint("B", VECTOR3(5, 0, 0));
  // A null log means the path must load silently. A name that finds nothing counts as a hole:
  // "Nowhere" in slot 1 with B after it refuses the whole path (count 0), while the same name in
  // the last slot only shortens the path to 2.
  struct Case {
    std::initializer_list<const char *> names;
    int count;
    const char *log;
  } cases[] = {
      {{"A", "", "B"}, 0, "wpt1 has no waypoint before wpt2; the path is refused"},
      {{"A", "Nowhere", "B"}, 0, "no waypoint named Nowhere"},
      {{"", "A"}, 0, "wpt0 has no waypoint before wpt1"},
      {{"A", "B", "Nowhere"}, 2, "no waypoint named Nowhere"},
      {{"A", "B", ""}, 2, nullptr},
  };
  for (const Case &c : cases) {
    // Made before the path so that it catches what Start logs, and made anew for each case so that
    // an earlier message cannot satisfy a later check.
    GfxLogCapture log;
    ENTWPTPATH *path = MakePath(c.names);
    EXPECT_EQ(path->GetCount(), c.count) << log.Text();
    // For a refused path this starts at slot 0, so even a waypoint that was found, such as A, must
    // not be handed out.
    for (int i = c.count; i < WPTPATH_SLOTS; ++i)
      EXPECT_EQ(path->GetWaypoint(i), nullptr) << i;
    if (c.log)
      EXPECT_TRUE(log.Saw(c.log)) << log.Text();
    else
      EXPECT_EQ(log.Text(), "");
    path->Destroy();
  }
}

TEST_F(Paths, SnapPutsWaypointsOneAboveTheGround) {
  MakeSlopedGround();
  ENTBASE *high = MakePoint("High", VECTOR3(8, 50, 1));
  ENTBASE *low = MakePoint("Low", VECTOR3(-4, -9, 0));
  auto *path = MakeAs<ENTWPTPATH>("WptPath", "Path");
  path->SetString("wpt0", "High");
  path->SetString("wpt1", "Low");
  path->Start();
  EXPECT_FLOAT_EQ(high->GetPos()->y, 50) << "no snapping unless asked";
  path->SetBool("snapToTerrain", true);
  path->Start();
  // The ground rises half a unit per unit of x: at x = 8 it is 4 high, giving 5, and at x = -4 it
  // is -2, giving -1. High starts above the ground and Low beneath it, so snapping has to work in
  // both directions.
  EXPECT_FLOAT_EQ(high->GetPos()->y, 5);
  EXPECT_FLOAT_EQ(low->GetPos()->y, -1);
  EXPECT_FLOAT_EQ(high->GetPos()->x, 8);
}

TEST_F(Paths, OverlayDrawsTheWaypointsAndTheLinesBetweenThem) {
  ASSERT_EQ(D3dPrimitivesInit(), 0);
  MakePoint("A", VECTOR3(0, 0, 0));
  MakePoint("B", VECTOR3(10, 0, 0));
  MakePoint("C", VECTOR3(10, 0, 10));
  ENTWPTPATH *path = MakePath({"A", "B", "C"});
  record->draws.clear();
  path->Draw();
  EXPECT_TRUE(record->draws.empty()) << "the main pass draws only with alwaysDrawDev";
  path->DrawDev();
  int spheres = 0, ribbons = 0;
  for (const Dx9Draw &draw : record->draws) {
    // The draws are told apart by triangle count alone: 224 for a waypoint's sphere, 10 for a
    // ribbon. Three waypoints on an open path have two lines between them.
    spheres += draw.primCount == 224;
    ribbons += draw.primCount == 10;
  }
  EXPECT_EQ(spheres, 3);
  EXPECT_EQ(ribbons, 2);
  // This is read as the ribbon from B to C, so the check depends on that ribbon being drawn last.
  const Dx9Draw &last = record->draws.back();
  DrawnVertex raised = Vertex(last, 2);
  EXPECT_FLOAT_EQ(raised.y, 2) << "a ribbon two units high";
  EXPECT_FLOAT_EQ(Vertex(last, 27).z, 10) << "ending on the last waypoint";
  D3dPrimitivesShutdown();
}

// The mean of the arrow template's eight corners lies this far behind its
// origin along the arrow.
const float kArrowMeanZ = (0.5f - 0.5f - 0.333f - 0.5f) / 4;

// Where marker number marker was placed, for markers pointing along
// direction: the mean of its corners moved back to the template's origin.
VECTOR3 MarkerPlace(I3DMESH *mesh, int marker, VECTOR3 direction) {
  // An ASSERT cannot be used here, since it returns without a value and this function returns a
  // vector.
  EXPECT_TRUE(mesh->vertexBuffer->LockAll());
  const uint8_t *data = mesh->vertexBuffer->GetData();
  VECTOR3 sum(0, 0, 0);
  for (int v = 0; v < 8; ++v) {
    VECTOR3 p;
    memcpy(&p, data + static_cast<size_t>(marker * 8 + v) * mesh->vertexBuffer->stride, sizeof(p));
    Vec3AddTo(&sum, &p);
  }
  mesh->vertexBuffer->Unlock();
  Vec3Scale(&sum, 1.0f / 8);
  Vec3Scale(&direction, -kArrowMeanZ);
  return *Vec3AddTo(&sum, &direction);
}

TEST_F(Paths, MarkersEverySpacingAlongTheChildren) {
  auto *vis = MakeAs<PATHVIS>("PathVis", "Vis");
  EXPECT_FLOAT_EQ(vis->mScale.x, 1) << "Init's marker size";
  EXPECT_FALSE(vis->TestFlag(EF_PICKUPABLE));
  MakePoint("P0", VECTOR3(0, 0, 0), vis);
  MakePoint("P1", VECTOR3(10, 0, 0), vis);
  MakePoint("P2", VECTOR3(10, 0, 20), vis);
  vis->SetFloat("spacing", 1);
  vis->SetBool("agl", false);
  vis->Start();
  // 10 / 1 on the first leg plus 20 / 1 on the second. No marker lies on the starting child, so
  // marker i of the first leg stands at (i + 1) * spacing and index 9 lands on P1.
  ASSERT_EQ(vis->GetMarkerCount(), 30);
  VECTOR3 tenth = MarkerPlace(vis->mesh, 9, VECTOR3(1, 0, 0));
  EXPECT_NEAR(tenth.x, 10, 1e-4f) << "the tenth marker lies on the second child";
  EXPECT_NEAR(tenth.z, 0, 1e-4f);

  vis->SetBool("autoComplete", true);
  vis->SetFloat("spacing", 2);
  // The new settings are laid out by starting again. The closing leg runs from (10, 0, 20) to the
  // origin, and its 11.18 spacings are cut down to 11 markers.
  vis->Command("Start");
  EXPECT_EQ(vis->GetMarkerCount(), 5 + 10 + 11) << "closed back to the first child (22.36 / 2)";

  struct Case {
    float spacing;
    int markers;
  } cases[] = {{10, 200}, {0, 8192}, {-3, 8192}};
  // Spacing 10 over 5000 units would call for 500 markers, but 200 are expected, 25 units apart,
  // with the last still on F1. Zero and negative spacings must end in a finite count, which is
  // then cut to 8192.
  for (const Case &c : cases) {
    GfxLogCapture log;
    auto *far = MakeAs<PATHVIS>("PathVis", "Far");
    MakePoint("F0", VECTOR3(0, 0, 0), far);
    MakePoint("F1", VECTOR3(0, 0, 5000), far);
    far->SetFloat("spacing", c.spacing);
    far->SetBool("agl", false);
    far->Start();
    EXPECT_EQ(far->GetMarkerCount(), c.markers) << c.spacing;
    // Compares two truths, so the warning must appear when the markers are cut and must be absent
    // when they are not.
    EXPECT_EQ(log.Saw("20001 markers, only the first 8192 are laid"), c.markers == 8192) << log.Text();
    if (c.spacing == 10) {
      EXPECT_NEAR(MarkerPlace(far->mesh, 199, VECTOR3(0, 0, 1)).z, 5000, 1e-2f) << "spread over the whole pair";
    }
    far->DestroyTree();
  }

  auto *lone = MakeAs<PATHVIS>("PathVis", "Lone");
  lone->Start();
  EXPECT_EQ(lone->GetMarkerCount(), 0);
  record->draws.clear();
  lone->Draw();
  EXPECT_TRUE(record->draws.empty());
}

TEST_F(Paths, MarkersStandOnTheGround) {
  MakeSlopedGround();
  auto *vis = MakeAs<PATHVIS>("PathVis", "Vis");
  // Both children float at 30, so the expected heights of 1, 2, 3 and 4 can only come from the
  // ground.
  MakePoint("P0", VECTOR3(0, 30, 0), vis);
  MakePoint("P1", VECTOR3(8, 30, 0), vis);
  vis->SetFloat("spacing", 2);
  vis->Start();
  ASSERT_EQ(vis->GetMarkerCount(), 4);
  for (int i = 0; i < 4; ++i) {
    VECTOR3 place = MarkerPlace(vis->mesh, i, VECTOR3(1, 0, 0));
    EXPECT_NEAR(place.x, 2.0f * (i + 1), 1e-4f) << i;
    EXPECT_NEAR(place.y, place.x / 2, 1e-4f) << i;
  }
}

TEST_F(Paths, ColourPulsesBetweenTheTwoColours) {
  auto *vis = MakeAs<PATHVIS>("PathVis", "Vis");
  vis->color1 = 0x00000000;
  vis->color2 = 0xFF80FF40;
  vis->pulseRate = 0.5f;
  struct Case {
    float clock;
    // At half a pulse per second a cycle takes 2 s: midpoint at 0, color2 at 0.5, color1 at 1.5,
    // midpoint again at 2. Halved channels drop their fraction, so 0xFF gives 0x7F.
    uint32_t argb;
  } cases[] = {{0, 0x7F407F20}, {0.5f, 0xFF80FF40}, {1.5f, 0x00000000}, {2, 0x7F407F20}};
  for (const Case &c : cases) {
    // Update advances the clock by its argument, so without this reset the times of the cases
    // would add up.
    vis->clock = 0;
    vis->Update(c.clock);
    EXPECT_EQ(vis->PulseColor(), c.argb) << c.clock;
  }
  vis->pulseRate = 0;
  vis->Update(0.25f);
  EXPECT_EQ(vis->PulseColor(), 0x7F407F20u) << "without a pulse the midpoint";

  MakePoint("P0", VECTOR3(0, 0, 0), vis);
  MakePoint("P1", VECTOR3(3, 0, 0), vis);
  vis->SetBool("agl", false);
  vis->yOffset = 1.5f;
  vis->Start();
  record->draws.clear();
  vis->Draw();
  ASSERT_EQ(record->draws.size(), 1u) << "one mesh, one draw";
  EXPECT_EQ(record->draws[0].primCount, 3u * 12);
  // The offset travels in the world matrix's y translation, not in the mesh's vertices.
  EXPECT_FLOAT_EQ(gDx9.world.m[3][1], 1.5f);
  EXPECT_EQ(record->Count(DX9CALL_SETRENDERSTATE, D3DRS_TEXTUREFACTOR, 0x7F407F20u), 1);
  vis->ClearFlag(EF_VISIBLE);
  record->draws.clear();
  vis->Draw();
  EXPECT_TRUE(record->draws.empty());
}

TEST_F(Paths, GenericWaypointBoxFollowsItsPosition) {
  ASSERT_EQ(D3dPrimitivesInit(), 0);
  ENTBASE *point = MakePoint("Door Enter", VECTOR3(4, 5, 6));
  EXPECT_EQ(root->FindName("Door Enter"), point);
  // The box holds the minimum x, y, z and then the maximum x, y, z, half a unit to each side of
  // the point: 4 - 0.5 = 3.5 and 6 + 0.5 = 6.5.
  float box[6];
  point->GetWorldBox(box);
  EXPECT_FLOAT_EQ(box[0], 3.5f);
  EXPECT_FLOAT_EQ(box[5], 6.5f);
  point->SetVector3("pos", -10, 0, 0);
  point->Refresh();
  point->GetWorldBox(box);
  EXPECT_FLOAT_EQ(box[0], -10.5f);
  EXPECT_FLOAT_EQ(box[3], -9.5f);

  record->draws.clear();
  point->Draw();
  EXPECT_TRUE(record->draws.empty()) << "seen only in the developer pass";
  // The flags are shared by the whole class, so they are put back right after the draw, lest later
  // tests inherit them.
  ENTWAYPOINTGENERIC::statics.classFlags = ECF_DEFAULT & ~ECF_DRAWDEV;  // no label and boxes
  point->DrawDev();
  ENTWAYPOINTGENERIC::statics.classFlags = ECF_DEFAULT;
  ASSERT_FALSE(record->draws.empty());
  EXPECT_EQ(record->draws[0].primCount, 224u);
  EXPECT_FLOAT_EQ(gDx9.world.m[3][0], -10) << "the sphere stands at the point";
  D3dPrimitivesShutdown();
}

// "Clear" on a real GL target: colour and depth both start fresh, and a
// class without the draw flag leaves the target alone.
TEST(ClearEntity, ClearsColourAndDepthOnTheTarget) {
  GlScreen screen(16);
  ASSERT_TRUE(screen.ready);
  ASSERT_EQ(EntClassRegistryStart(), 0);
  ASSERT_EQ(EntCreateClass(EcClear, nullptr, 0), 0);
  ENTBASE *clear = EntCreate("Clear", nullptr);
  ASSERT_NE(clear, nullptr);
  EXPECT_FLOAT_EQ(static_cast<ENTCLEAR *>(clear)->color[1], 1) << "white until set";
  clear->SetColor3("color", 1, 0, 0);

  I3dSetClearColor(0, 0, 1);
  // With depth 0 left in place the quad at 0.5 further down would fail its test, so its green
  // pixel proves that Clear reset the depth too.
  I3dSetClearDepth(0);
  I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
  ENTCLEAR::statics.classFlags = ECF_DEFAULT & ~ECF_DRAW;
  // Draw returns 1 whether or not it cleared, so only the pixel tells the two apart.
  EXPECT_EQ(clear->Draw(), 1);
  ENTCLEAR::statics.classFlags = ECF_DEFAULT;
  EXPECT_EQ(D3dReadBackBufferPixel(8, 8) & 0xFFFFFF, 0x0000FFu) << "left as it was";

  EXPECT_EQ(clear->Draw(), 1);
  EXPECT_EQ(D3dReadBackBufferPixel(8, 8) & 0xFFFFFF, 0xFF0000u);
  // A quad at depth 0.5 passes a less-or-equal test only against fresh depth.
  SHADER1 *unlit = SHADER1::Find("ColorUnlit");
  ASSERT_NE(unlit, nullptr);
  I3dSetShaderColorArgb(0, 0xFF00FF00);
  unlit->BeginPass(0);
  I3dDrawQuad(0, 0, 16, 16, 0.5f);
  unlit->EndPass(0);
  unlit->Release();
  EXPECT_EQ(D3dReadBackBufferPixel(8, 8) & 0xFFFFFF, 0x00FF00u);
  // The entity goes before the registry that holds its class is stopped.
  clear->DestroyTree();
  EntClassRegistryStop();
}

}  // namespace
