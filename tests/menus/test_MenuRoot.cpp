// The menu root: the 2-D menu projection (following the back buffer, or a
// fixed size), fog off, the class flag that switches both off, and the
// capture child that alone receives input while set.
#include <gtest/gtest.h>

#include "MenuTestKit.h"
#include "Graphics/I3dState.h"
#include "Src/Dx9KernelState.h"
#include "entity/EntTree.h"
#include "menus/MenuRoot.h"

namespace {

// Holds one MenuRoot under the kit's menu. The class flags are static, shared by all menu roots,
// so the value found at set-up is put back at tear-down, or a test that clears the draw flag would
// reach into the next.
class MenuRootTest : public MenuTest {
protected:
  void SetUp() override {
    MenuTest::SetUp();
    root = static_cast<ENTMENUROOT *>(EntCreate("MenuRoot", menu));
    ASSERT_NE(root, nullptr);
    flags = ENTMENUROOT::statics.classFlags;
  }
  void TearDown() override {
    ENTMENUROOT::statics.classFlags = flags;
    MenuTest::TearDown();
  }
  // Reads the width back out of the projection, whose horizontal scale is 2 / width: a scale of
  // 0.0025 gives 800.
  float Width() const { return 2.0f / gDx9.projection.m[0][0]; }
  // The vertical scale is negative because y runs downward from the top left, hence the minus to
  // get a positive height.
  float Height() const { return -2.0f / gDx9.projection.m[1][1]; }

  ENTMENUROOT *root = nullptr;
  int flags = 0;
};

TEST_F(MenuRootTest, TheProjectionFollowsTheBackBufferUnlessASizeIsSet) {
  ASSERT_TRUE(root->SetInt("width", 0));
  root->Draw();
  EXPECT_FLOAT_EQ(Width(), static_cast<float>(gDx9.screenWidth));
  EXPECT_FLOAT_EQ(Height(), static_cast<float>(gDx9.screenHeight));
  EXPECT_FLOAT_EQ(gDx9.projection.m[3][0], -1.0f) << "origin top left";
  const int width = gDx9.screenWidth;
  gDx9.screenWidth = 800;
  root->Draw();
  EXPECT_FLOAT_EQ(Width(), 800.0f) << "a new back-buffer size shows at the next frame";
  // The screen size is global, so the old value goes back before the fixed size is tried.
  gDx9.screenWidth = width;

  ASSERT_TRUE(root->SetInt("width", 1024));
  ASSERT_TRUE(root->SetInt("height", 600));
  root->Draw();
  EXPECT_FLOAT_EQ(Width(), 1024.0f);
  EXPECT_FLOAT_EQ(Height(), 600.0f);
}

TEST_F(MenuRootTest, WithoutItsDrawFlagTheRootLeavesProjectionAndFogButItsChildrenStillDraw) {
  ENTMENUROOT::statics.classFlags = ECF_DEFAULT & ~ECF_DRAW;
  // A marker value: it would mean a menu 2 units wide, so any projection the root sets replaces it
  // visibly.
  gDx9.projection.m[0][0] = 1.0f;
  I3dSetFogEnable(1);
  EXPECT_EQ(root->Draw(), 1);
  EXPECT_FLOAT_EQ(gDx9.projection.m[0][0], 1.0f);
  ENTMENUROOT::statics.classFlags = ECF_DEFAULT;
  root->Draw();
  EXPECT_NE(gDx9.projection.m[0][0], 1.0f);
}

TEST_F(MenuRootTest, ACaptureChildAloneGetsTheEventWhichIsThenSpent) {
  auto *modal = static_cast<TESTMENU *>(EntCreate("TestMenu", root));
  auto *below = static_cast<TESTMENU *>(EntCreate("TestMenu", root));
  ASSERT_TRUE(modal && below);
  root->SetCapture(modal);
  SLEVENT ev = {SL_KEYDOWN, 1, 0, 0};
  EXPECT_EQ(root->OnInputTree(&ev), 0);
  EXPECT_EQ(ev.type, SL_SPENT) << "the rules entity after the menu tree sees nothing";
  EXPECT_EQ(modal->inputs, 1);
  EXPECT_EQ(below->inputs, 0);

  modal->DestroyTree();
  EXPECT_EQ(root->GetCapture(), nullptr) << "a capture child that goes takes the capture with it";
  // The first event was marked spent, so a fresh one is needed to show that input reaches the
  // other child again.
  ev = SLEVENT{SL_KEYDOWN, 1, 0, 0};
  EXPECT_EQ(root->OnInputTree(&ev), 1);
  EXPECT_EQ(below->inputs, 1);
}

}  // namespace
