// The list box: filling, paging, selecting, clicks on lines, and a list box
// without a font.
#include "GuiTestKit.h"
#include "gui/Ctl3ListBox.h"

namespace {

// Fixture whose helper gives a box of whole 20-unit lines, so a page holds exactly the number of
// lines asked for, and checks that each setup step succeeds.
class Ctl3ListBoxTest : public GuiTest {
protected:
  // lines visible lines of the 20-unit test font, maxItems slots, count items.
  CTL3LISTBOX *List(int lines, int maxItems, int count) {
    auto *l = Make<CTL3LISTBOX>("ListBox", 2);
    l->SetFont("Fonts/Test");
    l->SetWidthF(100)->SetHeightF(20.0f * lines);
    EXPECT_EQ(l->SetCapacity(maxItems, 16), 0);
    for (int i = 0; i < count; ++i)
      EXPECT_EQ(l->AddItem("A"), 0);
    return l;
  }
};

TEST_F(Ctl3ListBoxTest, HoldsOneItemFewerThanItsSlots) {
  CTL3LISTBOX *l = List(5, 10, 9);
  EXPECT_EQ(l->AddItemW(u"A"), -1);
  EXPECT_EQ(l->count, 9);
  // The 100 units of height divided by 20-unit lines give 5, whatever the number of items.
  EXPECT_EQ(l->GetLinesPerPage(), 5);
  l->SetItem(2, "a long text that does not fit its slot");
  EXPECT_EQ(std::u16string(l->GetItem(2)).size(), 15u) << "cut to the slot";
}

TEST_F(Ctl3ListBoxTest, PagingAndSelection) {
  struct Case {
    int count, first, cursor;
    const char *op;
    int arg;
    int firstAfter, cursorAfter;
  } cases[] = {
      {3, 0, 0, "down", 0, 0, 0},   {3, 0, 0, "up", 0, 0, 0},     {3, 0, 0, "select", 2, 0, 2},
      {20, 15, 0, "down", 0, 15, 4}, {20, 12, 0, "down", 0, 15, 0}, {20, 3, 2, "up", 0, 0, 2},
      {20, 0, 2, "up", 0, 0, 0},    {20, 0, 0, "select", 7, 7, 0}, {20, 0, 0, "select", 27, 15, 12},
  };
  // With 3 items the page holds them all, so nothing scrolls and a selection just moves the
  // cursor. With 20 items the last page starts at 20 - 5 = 15: from 12 a page down would reach 17
  // and is held at 15, while from 15 it can only drop the cursor to the last line, 4.
  for (const Case &c : cases) {
    CTL3LISTBOX *l = List(5, 30, c.count);
    l->firstVisible = c.first;
    l->cursor = c.cursor;
    if (!strcmp(c.op, "down"))
      l->PageDown();
    else if (!strcmp(c.op, "up"))
      l->PageUp();
    else
      l->SetSelection(c.arg);
    EXPECT_EQ(l->firstVisible, c.firstAfter) << c.count << " " << c.op << " from " << c.first;
    EXPECT_EQ(l->cursor, c.cursorAfter) << c.count << " " << c.op << " from " << c.first;
    l->Destroy();
  }
}

TEST_F(Ctl3ListBoxTest, AClickMovesTheCursorToTheLineUnderIt) {
  CTL3LISTBOX *l = List(5, 10, 8);
  l->SetPosXYF(10, 100);
  l->Draw();  // lays out: lines 20 high from y 100
  struct Case {
    float y;
    int cursor;
  } cases[] = {{145, 2}, {190, 4}, {140, 4}, {105, 0}, {300, 0}};
  for (const Case &c : cases) {
    PostPointer(50, c.y);
    Post(SL_MOUSE0DOWN);
    EXPECT_EQ(l->cursor, c.cursor) << c.y << " (a line border hits neither line)";
  }
  EXPECT_TRUE(l->HasFocus());
  EXPECT_TRUE(Notes().size() == 1u) << "only the focus is posted";
  Ctl3SetFocus(nullptr);
}

TEST_F(Ctl3ListBoxTest, WithoutAFontNothingIsCounted) {
  auto *l = Make<CTL3LISTBOX>("ListBox", 2);
  // The height is real, so the zero lines per page below come from the missing font alone.
  l->SetHeightF(100);
  EXPECT_EQ(l->SetCapacity(10, 8), 0);
  EXPECT_EQ(l->Refresh(), -1);
  EXPECT_EQ(l->GetLinesPerPage(), 0);
  EXPECT_EQ(l->Draw(), 0);
  // Paging by a page of zero lines must leave the selection where it was.
  l->PageDown();
  EXPECT_EQ(l->GetSelection(), 0);
}

}  // namespace
