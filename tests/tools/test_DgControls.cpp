// The generated check-box texture as the menus' check boxes cut it: eight
// cells of 32 x 32 texels from row 0 (frame 0,0-31,31, each state one cell
// lower), each one whole panel with a clear edge, so no cell shows a piece
// of its neighbour; the checked looks (4-7) carry a tick the others lack.
#include <gtest/gtest.h>

#include "Src/Image.h"
#include "tools/datagen/DgControls.h"
#include "tools/datagen/DgMenus.h"

namespace {

constexpr int kCell = 32;

int Alpha(const IMAGE *image, int x, int y) { return image->pixels[y * image->pitch + x * 4 + 3]; }
int Red(const IMAGE *image, int x, int y) { return image->pixels[y * image->pitch + x * 4 + 2]; }
int Blue(const IMAGE *image, int x, int y) { return image->pixels[y * image->pitch + x * 4]; }

}  // namespace

TEST(DgControls, CheckBoxCellsFillTheFramesTheMenusCut) {
  IMAGE *image = DgMakeCheckBox();
  ASSERT_NE(image, nullptr);
  ASSERT_GE(image->height, 8 * kCell);
  for (int cell = 0; cell < 8; ++cell) {
    const int top = cell * kCell;
    for (int x = 0; x < kCell; ++x) {
      EXPECT_EQ(Alpha(image, x, top), 0) << "cell " << cell << " top edge at " << x;
      EXPECT_EQ(Alpha(image, x, top + kCell - 1), 0) << "cell " << cell << " bottom edge at " << x;
    }
    for (int y = 4; y < kCell - 4; ++y)
      EXPECT_EQ(Alpha(image, kCell / 2, top + y), 255) << "cell " << cell << " row " << y;
  }
  int ticked = 0;
  for (int y = 4; y < kCell - 4; ++y)
    for (int x = 4; x < kCell - 4; ++x)
      ticked += Red(image, x, 4 * kCell + y) != Red(image, x, y);
  EXPECT_GT(ticked, 20) << "no tick in the checked look";
  ImgFree(image);
}

// The accept button's cells (224,0)-(309,79) as the menus cut them: the
// focused row is gold, plainly unlike the pale normal and pressed rows.
TEST(DgControls, TheFocusedNavigationButtonIsGold) {
  IMAGE *image = DgMakeNavigationButtons();
  ASSERT_NE(image, nullptr);
  const int x = 224 + 12, y = 40, rowHeight = 79;
  ASSERT_EQ(Alpha(image, x, y + rowHeight), 255);
  EXPECT_GT(Red(image, x, y + rowHeight), 200) << "focused: bright";
  EXPECT_LT(Blue(image, x, y + rowHeight), 110) << "focused: gold, not grey";
  for (int row : {0, 2})
    EXPECT_GT(Blue(image, x, y + row * rowHeight), 150) << "row " << row << " stays pale";
  ImgFree(image);
}

// The accept button's sprite as the menus cut it, (224,0)-(312,79) in four
// rows, reaches three columns past its own cells: nothing of the select
// button beside its lower rows may show there (a disabled Accept had a line
// down its right side).
TEST(DgControls, TheAcceptSpriteShowsNothingOfItsNeighbour) {
  IMAGE *image = DgMakeNavigationButtons();
  ASSERT_NE(image, nullptr);
  int shown = 0;
  for (int y = 0; y < 4 * 79; ++y)
    for (int x = 309; x < 312; ++x)
      shown += Alpha(image, x, y) > 0;
  EXPECT_EQ(shown, 0);
  ImgFree(image);
}

// The four-player frame's column divider, which the multiplayer results'
// table stands in (854 x 480 menu units, texel for unit, the middle at
// 427, 240): it reaches down past the table's last line, the lower
// players' totals (their top 110 below the middle, a line of the menu font
// 22 high), and stops before the OK button in the middle under the table
// (its top about 145 below the middle).
TEST(DgControls, TheResultsTableDividerReachesTheTablesBottom) {
  IMAGE *image = DgMakeDialogFrame("Tmb1DialogFrame4PlayerJoin");
  ASSERT_NE(image, nullptr);
  const int middleX = 427, middleY = 240, rowDivider = middleY - 27;
  int end = rowDivider + 6;
  while (end + 1 < image->height && Alpha(image, middleX, end + 1) > 0)
    ++end;
  EXPECT_GE(end - middleY, 110 + 22) << "the divider stops short of the table's bottom";
  EXPECT_LT(end - middleY, 145) << "the divider runs into the OK button";
  ImgFree(image);
}
