// The project pane's rules without its window: the class-flag boxes, the
// drag-mode tabs and the auto-view boxes.
#include <gtest/gtest.h>

#include <string>

#include "EditorTestKit.h"
#include "editor/DevDialogProject.h"
#include "world/BirdFlock.h"
#include "world/EntCameraWaypoint.h"
#include "world/EntGrassMesh.h"
#include "world/EntTerrain2.h"
#include "world/EntWaterPlane1.h"
#include "world/ParticleSpray.h"
#include "world/StaticObject.h"

namespace {

// One row of the box table: the control id, the statics whose classFlags it reads and the single
// bit it stands for.
struct FlagBoxCase {
  const char *name;
  int id;
  ENTCLASSSTATICS *statics;
  int bit;
  bool changes;  // false: the box only shows the bit
};

// gtest finds this overload by argument lookup and prints a failing row by its name; it must stay
// in the namespace of FlagBoxCase.
void PrintTo(const FlagBoxCase &c, std::ostream *os) { *os << c.name; }

class DevProjectFlagTest : public EditorTest, public ::testing::WithParamInterface<FlagBoxCase> {};

TEST_P(DevProjectFlagTest, TheBoxShowsAndTogglesItsClassBit) {
  const FlagBoxCase &c = GetParam();
  DEVDIALOGPROJECT pane(editor.get());
  // classFlags is static and outlives the test, so the value is kept here and put back at the end;
  // the next rows start from it.
  const int kept = c.statics->classFlags;
  // Starts at -1, which is neither answer, so a call that returns 0 without writing the state
  // fails the comparison.
  int checked = -1;
  ASSERT_EQ(pane.GetClassFlagBox(c.id, &checked), 0);
  EXPECT_EQ(checked, (kept & c.bit) ? 1 : 0);
  // A box that only shows its bit returns 1 too: the result says the id is listed, not that a flag
  // changed.
  EXPECT_EQ(pane.ClickClassFlagBox(c.id), 1);
  // Compares the whole word, not just the bit, so a click that disturbs a neighbouring flag fails
  // as well.
  EXPECT_EQ(c.statics->classFlags, c.changes ? kept ^ c.bit : kept);
  ASSERT_EQ(pane.GetClassFlagBox(c.id, &checked), 0);
  EXPECT_EQ(checked, (c.statics->classFlags & c.bit) ? 1 : 0);
  c.statics->classFlags = kept;
}

const FlagBoxCase kFlagBoxes[] = {
    {"TerrainDraw", 1070, &ENTTERRAIN2::statics, ECF_DRAW, true},
    {"TerrainSelect", 1124, &ENTTERRAIN2::statics, ECF_SELECTABLE, true},
    {"WaterDev", 1120, &ENTWATERPLANE1::statics, ECF_DRAWDEV, true},
    {"StaticModelsSelect", 1126, &STATICOBJECT::statics, ECF_SELECTABLE, true},
    {"CameraWptsDrawShownOnly", 1132, &ENTCAMERAWAYPOINT::statics, ECF_DRAW, false},
    {"CameraWptsSelectShownOnly", 1134, &ENTCAMERAWAYPOINT::statics, ECF_SELECTABLE, false},
    {"GrassMeshDraw", 1135, &ENTGRASSMESH::statics, ECF_DRAW, true},
    {"ParticleSprayMove", 1143, &PARTICLESPRAY::statics, ECF_MOVE, true},
    {"ParticleSprayDev", 1144, &PARTICLESPRAY::statics, ECF_DRAWDEV, true},
    {"BirdFlockSelect", 1161, &BIRDFLOCK::statics, ECF_SELECTABLE, true},
};
// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Boxes, DevProjectFlagTest, ::testing::ValuesIn(kFlagBoxes),
                         [](const auto &info) { return std::string(info.param.name); });

using DevProjectTest = EditorTest;

TEST_F(DevProjectTest, BoxesNotListedAndOtherPagesAreLeftAlone) {
  DEVDIALOGPROJECT pane(editor.get());
  int checked = 0;
  // 1133 lies between the listed 1132 and 1134. An unlisted id gives -1 when read but 0 when
  // clicked.
  EXPECT_EQ(pane.GetClassFlagBox(1133, &checked), -1);
  EXPECT_EQ(pane.ClickClassFlagBox(1133), 0);
  pane.ShowPage(DEVPAGE_PARAMS);
  EXPECT_EQ(pane.OnCommand(1124), 0);  // a Settings box, but that page is not shown
}

TEST_F(DevProjectTest, AutoViewBoxes) {
  DEVDIALOGPROJECT pane(editor.get());
  EXPECT_EQ(pane.GetAutoView(), AUTOVIEW_NONE);
  pane.OnCommand(DEVID_AUTO_ORBIT);
  EXPECT_EQ(pane.GetAutoView(), AUTOVIEW_ORBIT);
  pane.OnCommand(DEVID_AUTO_ORBIT);  // unticking keeps the orbit mode
  EXPECT_EQ(pane.GetAutoView(), AUTOVIEW_ORBIT);
  // Observe takes over straight from orbit. Unlike orbit, its second click goes back to
  // AUTOVIEW_NONE.
  pane.OnCommand(DEVID_AUTO_OBSERVE);
  EXPECT_EQ(pane.GetAutoView(), AUTOVIEW_OBSERVE);
  pane.OnCommand(DEVID_AUTO_OBSERVE);
  EXPECT_EQ(pane.GetAutoView(), AUTOVIEW_NONE);
}

TEST_F(DevProjectTest, TheTreeListsNameAndClassInWalkOrder) {
  ENTBASE *a = MakeTest("A");
  MakeTest("A1", a);
  MakeTest("B");
  DEVDIALOGPROJECT pane(editor.get());
  ASSERT_EQ(pane.GetItemCount(), 4);
  const char *expected[] = {"Root (EntNull)", "A (EdTest)", "A1 (EdTest)", "B (EdTest)"};
  for (int i = 0; i < 4; ++i)
    EXPECT_STREQ(pane.GetItem(i)->text, expected[i]);
  // Links are item indexes: A at 1 has a subtree that ends at A1, index 2, which leaves B at 3
  // outside it.
  EXPECT_EQ(pane.GetItem(1)->lastDescendant, 2);
  EXPECT_EQ(pane.GetItem(2)->parent, 1);
}

}  // namespace
