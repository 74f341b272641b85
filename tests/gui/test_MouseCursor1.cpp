// The mouse pointer: clamping, the normalised position, the shape cells and
// hot spots, hiding (until the mouse first moves, too), and that every
// pointer passes every event on.
#include "GuiTestKit.h"
#include "gui/MouseCursor1.h"

namespace {

class MouseCursorTest : public GuiTest {
protected:
  // The game's pointer setting on a 1024 x 768 back buffer.
  ENTMOUSECURSOR1 *Pointer() {
    Texture("Tmb1Cursors", 128, 1024);
    gDx9.screenWidth = 1024;
    gDx9.screenHeight = 768;
    auto *p = static_cast<ENTMOUSECURSOR1 *>(EntCreate("MouseCursor1", menu));
    EXPECT_NE(p, nullptr);
    p->SetTexture("Menu\\Tmb1Cursors.dds")->SetCellRect(0, 75, 75, 150)->SetShapeCount(10);
    p->SetBounds(0, 0, 1020, 764);
    p->SetHotSpot(1, 24, 24);
    p->SetHotSpot(0, 37, 37);
    EXPECT_EQ(p->SetHotSpot(12, 5, 5), 12);
    MouseCursorSetShape(1);
    p->Start();
    return p;
  }
};

TEST_F(MouseCursorTest, ClampsAndNormalises) {
  ENTMOUSECURSOR1 *p = Pointer();
  ENTMOUSECURSOR1 *twin = static_cast<ENTMOUSECURSOR1 *>(EntCreate("MouseCursor1", menu));
  twin->SetBounds(0, 0, 1020, 764);
  struct Case {
    float x, y, clampedX, clampedY, nx, ny;
  } cases[] = {{-50, -10, 0, 0, -1, 1},
               {2000, 900, 1020, 764, 2 * 1020 / 1024.0f - 1, 1 - 2 * 764 / 768.0f},
               {512, 384, 512, 384, 0, 0}};
  for (const Case &c : cases) {
    EXPECT_EQ(PostPointer(c.x, c.y), 1) << "passed on";
    EXPECT_FLOAT_EQ(p->x, c.clampedX);
    EXPECT_FLOAT_EQ(p->y, c.clampedY);
    EXPECT_FLOAT_EQ(twin->x, c.clampedX) << "every pointer follows";
    float nx, ny;
    MouseCursorGetNormalized(&nx, &ny);
    EXPECT_FLOAT_EQ(nx, c.nx);
    EXPECT_FLOAT_EQ(ny, c.ny);
  }
  EXPECT_NEAR(cases[1].nx, 0.992f, 1e-3);
}

TEST_F(MouseCursorTest, ShapeOneDrawsItsCellAroundTheHotSpot) {
  ENTMOUSECURSOR1 *p = Pointer();
  PostPointer(200, 100);
  record->draws.clear();
  p->Draw();
  ASSERT_EQ(record->draws.size(), 1u);
  const COLOR4F uv = LastUv(), rect = LastRect();
  EXPECT_FLOAT_EQ(uv.g, 151.5f / 1024) << "texels 151 to 226";
  EXPECT_FLOAT_EQ(uv.a, 226.5f / 1024);
  EXPECT_FLOAT_EQ(uv.r, 0.5f / 128);
  EXPECT_FLOAT_EQ(uv.b, 75.5f / 128);
  EXPECT_FLOAT_EQ(rect.r, 200 - 24);
  EXPECT_FLOAT_EQ(rect.g, 100 - 24);
  EXPECT_FLOAT_EQ(rect.b, 200 + 51);
  EXPECT_FLOAT_EQ(rect.a, 100 + 51);

  MouseCursorSetShape(0);
  p->Draw();
  EXPECT_FLOAT_EQ(LastRect().r, 200 - 37) << "each shape its own hot spot";
}

// Until the mouse first moves the pointer has no place of its own: a
// keyboard player would see it cut in the top left corner.
TEST_F(MouseCursorTest, NothingShowsUntilTheMouseFirstMoves) {
  ENTMOUSECURSOR1 *p = Pointer();
  record->draws.clear();
  p->Draw();
  EXPECT_TRUE(record->draws.empty());
  PostPointer(0, 0);
  p->Draw();
  EXPECT_EQ(record->draws.size(), 1u) << "the top left corner, once the mouse is there";
}

TEST_F(MouseCursorTest, HiddenByShapeOrFlag) {
  ENTMOUSECURSOR1 *p = Pointer();
  struct Case {
    int shape;
    bool hidden;
    size_t draws;
  } cases[] = {{10, false, 0}, {-1, false, 0}, {2, true, 0}, {2, false, 1}};
  for (const Case &c : cases) {
    MouseCursorSetShape(c.shape);
    MouseCursorHidden = c.hidden;
    PostPointer(300, 300);
    record->draws.clear();
    p->Draw();
    EXPECT_EQ(record->draws.size(), c.draws) << c.shape << " " << c.hidden;
    EXPECT_FLOAT_EQ(MouseCursorLastX, 300) << "the position follows while hidden";
  }

  // Started while the requested shape is beyond the texture's shapes.
  MouseCursorSetShape(11);
  p->Start();
  EXPECT_EQ(p->currentShape, -1);
  record->draws.clear();
  p->Draw();
  EXPECT_TRUE(record->draws.empty());
}

}  // namespace
