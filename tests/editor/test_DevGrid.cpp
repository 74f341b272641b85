// The property grid's rows: one per property (vectors and colours one per
// component, in their order), pointing into the entity; edits reach it.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "EditorTestKit.h"
#include "Src/Image.h"
#include "Src/SlDataFolder.h"
#include "editor/DevDialogParams.h"
#include "entity/VarDb2.h"
#include "platform/dialog/PlatPanes.h"

namespace {

class DevGridTest : public EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    // The grid is given its entity here, so each test starts with the rows of Lamp already built.
    e = MakeTest("Lamp");
    grid.SetEntity(e);
  }
  void TearDown() override {
    // The rows hold pointers into the entity, so the grid lets go of it before the world is torn
    // down.
    grid.SetEntity(nullptr);
    EditorTest::TearDown();
  }
  // Returns the first row with that label. A missing label records a failure and gives null but
  // does not stop the test, so a caller that goes on to use the row needs a label that exists.
  DEVROW *Row(const char *label) {
    for (int i = 0; i < grid.GetRowCount(); ++i)
      if (strcmp(grid.GetRow(i)->label, label) == 0)
        return grid.GetRow(i);
    ADD_FAILURE() << "no row " << label;
    return nullptr;
  }

  ENTEDTEST *e = nullptr;
  DEVDIALOGPARAMS grid;
};

TEST_F(DevGridTest, RowsFollowTheTableWithComponentsInOrder) {
  const char *p = reinterpret_cast<const char *>(e);
  // Turns a field's address into its distance in bytes from the start of the entity, so a row's
  // value pointer can be compared as a plain number.
  auto at = [&](const void *field) { return (int)(static_cast<const char *>(field) - p); };
  const uint8_t *argb = reinterpret_cast<const uint8_t *>(&e->argb);
  struct Expect {
    const char *label;
    int kind;
    int offset;  // -1: no value
  };
  // Row order and memory order differ for the colours with alpha. glow is stored r, g, b, a but
  // its rows start with a, at index 3. argb is one 32-bit word whose lowest byte comes first in
  // memory, so its rows a, r, g, b point at bytes 3, 2, 1, 0.
  const std::vector<Expect> expected = {
      {"pos.x", DEVROW_FLOAT, at(&e->position.x)}, {"pos.y", DEVROW_FLOAT, at(&e->position.y)},
      {"pos.z", DEVROW_FLOAT, at(&e->position.z)}, {"Settings", DEVROW_GROUP, -1},
      {"count", DEVROW_INT, at(&e->count)},        {"speed", DEVROW_FLOAT, at(&e->speed)},
      {"heading", DEVROW_FLOAT, at(&e->heading)},  {"label", DEVROW_STRING, at(e->label)},
      {"enabled", DEVROW_BOOL, at(&e->enabled)},   {"Poke", DEVROW_COMMAND, -1},
      {"offset.x", DEVROW_FLOAT, at(&e->offset.x)}, {"offset.y", DEVROW_FLOAT, at(&e->offset.y)},
      {"offset.z", DEVROW_FLOAT, at(&e->offset.z)}, {"tint.r", DEVROW_FLOAT, at(&e->tint[0])},
      {"tint.g", DEVROW_FLOAT, at(&e->tint[1])},   {"tint.b", DEVROW_FLOAT, at(&e->tint[2])},
      {"glow.a", DEVROW_FLOAT, at(&e->glow[3])},   {"glow.r", DEVROW_FLOAT, at(&e->glow[0])},
      {"glow.g", DEVROW_FLOAT, at(&e->glow[1])},   {"glow.b", DEVROW_FLOAT, at(&e->glow[2])},
      {"argb.a", DEVROW_UBYTE, at(argb + 3)},      {"argb.r", DEVROW_UBYTE, at(argb + 2)},
      {"argb.g", DEVROW_UBYTE, at(argb + 1)},      {"argb.b", DEVROW_UBYTE, at(argb + 0)},
      {"wide", DEVROW_LABEL, -1},                  {"link", DEVROW_LABEL, -1},
  };
  // This has to stop the test on a mismatch, because the loop below indexes expected by the grid's
  // row count.
  ASSERT_EQ(grid.GetRowCount(), (int)expected.size());
  EXPECT_STREQ(grid.GetTitle(), "Lamp (EdTest)");
  for (int i = 0; i < grid.GetRowCount(); ++i) {
    const DEVROW *row = grid.GetRow(i);
    SCOPED_TRACE(expected[i].label);
    EXPECT_STREQ(row->label, expected[i].label);
    EXPECT_EQ(row->kind, expected[i].kind);
    EXPECT_EQ(row->value ? at(row->value) : -1, expected[i].offset);
  }
  EXPECT_EQ(Row("argb.r")->maximum, 255);
  EXPECT_EQ(Row("count")->step, 5);
}

TEST_F(DevGridTest, TheSameEntityKeepsItsRowsAndNullClearsThem) {
  DEVROW *first = grid.GetRow(0);
  grid.SetEntity(e);
  EXPECT_EQ(grid.GetRow(0), first);
  grid.SetEntity(nullptr);
  EXPECT_EQ(grid.GetRowCount(), 0);
}

TEST_F(DevGridTest, EditsReachTheEntityAndMarkItModified) {
  DevRowTextChanged(Row("count"), "99999999999");  // beyond an int: the largest
  EXPECT_EQ(e->count, INT_MAX);
  DevRowTextChanged(Row("count"), "-99999999999");
  EXPECT_EQ(e->count, INT_MIN);
  DevRowTextChanged(Row("count"), "12");
  EXPECT_EQ(e->count, 12);
  EXPECT_TRUE(e->IsModified());
  EXPECT_GT(e->refreshes, 0);
  DevRowTextChanged(Row("speed"), "2.50000");
  EXPECT_FLOAT_EQ(e->speed, 2.5f);
  // Typing leaves the text as typed; leaving the field writes it anew from the value, so 2.50000
  // becomes 2.5.
  DevRowEditLeft(Row("speed"));
  EXPECT_STREQ(Row("speed")->text, "2.5");
  // Text that is no number is taken as 0 and does not keep the old 2.5.
  DevRowTextChanged(Row("speed"), "fast");
  EXPECT_FLOAT_EQ(e->speed, 0);
  // label has 16 bytes, so 15 characters and the terminator fit: the text is cut just after the
  // space that follows "longer".
  DevRowTextChanged(Row("label"), "a label longer than its field");
  EXPECT_STREQ(e->label, "a label longer ");
  DevRowSetBool(Row("enabled"), 1);
  EXPECT_EQ(e->enabled, 1);
  DevRowRunCommand(Row("Poke"));
  EXPECT_EQ(e->commands, 1);
  // r is byte 2 of the word, so 200 lands 16 bits up. The whole word can be compared because the
  // other three bytes are still 0.
  DevRowTextChanged(Row("argb.r"), "200");
  EXPECT_EQ(e->argb, 200u << 16);
}

// A command run from the grid may write the data folder ("Compile" writes
// the grass positions); the same command asked of the entity by anyone else,
// as a script's Entity.Command asks it, writes nothing there.
TEST_F(DevGridTest, OnlyTheGridsCommandsWriteTheDataFolder) {
  // A white map of 2 by 2 pixels gives the compile four records of 20 bytes, 80 bytes in all,
  // which cannot be mistaken for the short text put in the file beforehand.
  IMAGE *map = ImgCreate(2, 2, IMGFMT_L8);
  ASSERT_NE(map, nullptr);
  ImgFill(map, 255);
  ASSERT_EQ(ImgWriteTga(map, dir.File("A.tga").c_str(), nullptr), 0);
  ImgFree(map);
  const std::string fol = dir.File("Meadow.fol");
  ASSERT_TRUE(TmbWriteFile(fol, "compiled before"));
  ENTBASE *grass = Make("GrassPatch", "Meadow");
  ASSERT_NE(grass, nullptr);
  ASSERT_TRUE(grass->GetVarDb()->SetString(grass, "a.grassMapFile", "A.tga"));
  grid.SetEntity(grass);
  SlDataSetFolder(dir.Path().c_str());
  grass->GetVarDb()->Command(grass, "Compile");
  // The file is read between the two commands, so what the direct command left is known before the
  // grid's command replaces it.
  const std::string asked = TmbReadFile(fol);
  DevRowRunCommand(Row("Compile"));
  // The data folder is a global setting, so it is cleared before the checks.
  SlDataSetFolder(nullptr);
  EXPECT_EQ(asked, "compiled before");
  EXPECT_EQ(TmbReadFile(fol).size(), 4 * 20u) << "four records, one a pixel";
}

// One scroll bar action: start is typed into the row, then code is sent. position matters to the
// thumb cases; the others pass 0.
struct ScrollCase {
  const char *name;
  const char *row;
  double start;
  int code;
  int position;
  double expected;
};

// GoogleTest finds this by argument lookup and prints the case's name where it would otherwise
// dump the struct's bytes.
void PrintTo(const ScrollCase &c, std::ostream *os) { *os << c.name; }

class DevGridScrollTest : public DevGridTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(DevGridScrollTest, StepsPagesAndThumb) {
  const ScrollCase &c = GetParam();
  DEVROW *row = Row(c.row);
  // The start value goes in as text with six decimals, such as 10.000000, which integer and byte
  // rows must read as 10.
  DevRowTextChanged(row, std::to_string(c.start).c_str());
  EXPECT_EQ(DevRowScroll(row, c.code, c.position), 1);
  // The value pointer is untyped, so the row's kind decides how it is read. The last branch is for
  // the byte rows of argb.
  double value = row->kind == DEVROW_FLOAT ? *static_cast<float *>(row->value)
                 : row->kind == DEVROW_INT ? *static_cast<int *>(row->value)
                                           : *static_cast<uint8_t *>(row->value);
  EXPECT_NEAR(value, c.expected, 1e-5);
}

// The page moves expected here equal a tenth of the range: 50 / 10 = 5 for count, 10 / 10 = 1 for
// speed and 255 / 10 = 25 for a byte, so 100 goes to 75. An integer thumb position is the value
// itself, while a float one is a share of 1024: 512 / 1024 * 10 = 5. Arrow steps are not held to
// the range, so 50 goes to 55 and 0 to -0.5, and a byte at 255 wraps to 0.
const ScrollCase kScrolls[] = {
    {"IntLineRight", "count", 10, PLATPANE_SB_LINERIGHT, 0, 15},
    {"IntLineLeft", "count", 10, PLATPANE_SB_LINELEFT, 0, 5},
    {"IntPageRight", "count", 10, PLATPANE_SB_PAGERIGHT, 0, 15},
    {"IntThumb", "count", 10, PLATPANE_SB_THUMBTRACK, 33, 33},
    {"IntStepsPastTheMaximum", "count", 50, PLATPANE_SB_LINERIGHT, 0, 55},
    {"FloatPageRight", "speed", 1, PLATPANE_SB_PAGERIGHT, 0, 2},
    {"FloatThumb", "speed", 1, PLATPANE_SB_THUMBTRACK, 512, 5},
    {"FloatStepsBelowTheMinimum", "speed", 0, PLATPANE_SB_LINELEFT, 0, -0.5},
    {"ByteWraps", "argb.b", 255, PLATPANE_SB_LINERIGHT, 0, 0},
    {"BytePageLeft", "argb.b", 100, PLATPANE_SB_PAGELEFT, 0, 75},
};
INSTANTIATE_TEST_SUITE_P(Codes, DevGridScrollTest, ::testing::ValuesIn(kScrolls),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DevGridTest, FloatScrollBarPositionsAndAZeroWidthRange) {
  DEVROW *speed = Row("speed");
  int minimum, maximum, position;
  // A float's position is its share of the range on a scale of 1024: 5 of 10 gives 512. Unlike the
  // value, the position is held to the bar, so 20 gives 1024 and -3 gives 0.
  for (auto c : {std::pair<float, int>{5, 512}, {20, 1024}, {-3, 0}}) {
    e->speed = c.first;
    DevRowScrollRange(speed, &minimum, &maximum, &position);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 1024);
    EXPECT_EQ(position, c.second) << c.first;
  }
  // With no width there is nothing to divide by: the position must be 0, and a thumb at 700 must
  // leave the value at 3.
  speed->minimum = speed->maximum = 3;
  e->speed = 3;
  DevRowScrollRange(speed, &minimum, &maximum, &position);
  EXPECT_EQ(position, 0);
  DevRowScroll(speed, PLATPANE_SB_THUMBTRACK, 700);
  EXPECT_FLOAT_EQ(e->speed, 3);
}

TEST_F(DevGridTest, ATableLongerThanTheGridShowsItsFirst200Rows) {
  VARDB2 big;
  std::vector<std::string> keys;
  // The keys are all made before the first c_str is taken, so the growing vector cannot move a
  // string whose pointer was handed to the table.
  for (int i = 0; i < 70; ++i)
    keys.push_back("v" + std::to_string(i));
  for (const std::string &key : keys)
    big.AddVector3(key.c_str(), VAR2_OFFSET(ENTEDTEST, offset), VF_DEFAULT);
  ENTEDTEST *wide = MakeTest("Wide");
  // The entity borrows a table that lives on this test's stack, so its own is kept to be put back
  // at the end.
  VARDB2 *own = wide->varDb;
  wide->varDb = &big;
  grid.SetEntity(wide);
  EXPECT_EQ(grid.GetRowCount(), DEV_GRID_ROWS_MAX);
  // 70 vectors would make 210 rows. The last one shown has index 199 = 66 * 3 + 1, which is the y
  // of v66.
  EXPECT_STREQ(grid.GetRow(DEV_GRID_ROWS_MAX - 1)->label, "v66.y");
  EXPECT_EQ(grid.GetContentHeight(), DEV_GRID_ROWS_MAX * DEV_ROW_PITCH + 2);
  // The grid drops the entity while big is still in place, and the entity gets its own table back
  // before big is destroyed.
  grid.SetEntity(nullptr);
  wide->varDb = own;
}

}  // namespace
