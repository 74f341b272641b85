// The developer overlay: its page cycle on the toggle event, the jump and
// exit controls, the lines of its pages, and its place after "Menus" in
// the input walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuTestKit.h"
#include "entity/ScriptMgr.h"
#include "menus/MenuDebug.h"
#include "menus/MenuStack.h"

namespace {

class MenuDebugTest : public MenuTest {
protected:
  // The base comes first, since the overlay is created under the menu it sets up.
  void SetUp() override {
    MenuTest::SetUp();
    overlay = static_cast<MENUDEBUG *>(EntCreate("MenuDebug", menu));
    ASSERT_NE(overlay, nullptr);
  }
  void TearDown() override {
    MenuTest::TearDown();
    ScriptMgrDestroy();
  }
  // PageLines hands each line to a callback along with a user pointer, here the vector. The push
  // copies the text, so a line stays valid whatever becomes of the buffer it came in.
  static std::vector<std::string> Lines(int page) {
    std::vector<std::string> out;
    MENUDEBUG::PageLines(
        page, [](void *user, const char *text) { static_cast<std::vector<std::string> *>(user)->push_back(text); },
        &out);
    return out;
  }

  MENUDEBUG *overlay = nullptr;
};

TEST_F(MenuDebugTest, SixTogglesRunThroughThePagesBackToOff) {
  // The toggle counts up from off: pages 1 to 5, then 0, which is off again and draws nothing.
  std::vector<int> pages;
  for (int i = 0; i < 6; ++i) {
    PostAll(GFN_DEBUGDISPTOGGLE);
    pages.push_back(overlay->page);
  }
  EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 4, 5, 0}));
  record->draws.clear();
  EXPECT_EQ(overlay->Draw(), 2);
  EXPECT_TRUE(record->draws.empty());
}

TEST_F(MenuDebugTest, ControlsJumpToPagesSwitchTheOverlayOffOrDestroyIt) {
  const struct {
    int id, page;
  } jumps[] = {{5000, 2}, {5001, 3}, {5002, 4}};
  for (const auto &j : jumps) {
    PostAll(SL_CONTROL, j.id, CTL3N_ACTIVATED);
    EXPECT_EQ(overlay->page, j.page) << j.id;
  }
  PostAll(SL_CONTROL, 5003, CTL3N_ACTIVATED);
  // Control 5003 switches the entity itself off, not its page, so page keeps the 4 of the last
  // jump and the toggle no longer moves it.
  EXPECT_FALSE(overlay->IsActive());
  EXPECT_EQ(overlay->Draw(), 2);
  PostAll(GFN_DEBUGDISPTOGGLE);
  EXPECT_EQ(overlay->page, 4) << "off for good";
  // The inactive overlay missed the toggle, so it is made active again before the next control is
  // sent to it.
  overlay->Activate();
  EXPECT_EQ(PostAll(SL_CONTROL, 5004, CTL3N_ACTIVATED), 0);
  // Control 5004 destroys the overlay, so the pointer is stale from here on and the check goes
  // through the parent.
  EXPECT_EQ(menu->FindClass("MenuDebug"), nullptr);
}

TEST_F(MenuDebugTest, AMenuThatEndsTheWalkKeepsTheToggleFromTheOverlay) {
  // "Menus" comes before the overlay among the root's children.
  menus->AppendTo(menu);
  overlay->AppendTo(menu);
  auto *m = static_cast<TESTMENU *>(EntCreate("TestMenu", menus));
  ASSERT_NE(m, nullptr);
  SlAddEvent(GFN_DEBUGDISPTOGGLE, 0, 0);
  SLEVENT ev;
  SlGetEvent(&ev);
  EXPECT_EQ(menu->OnInputTree(&ev), 1);
  EXPECT_EQ(overlay->page, 1);
}

TEST_F(MenuDebugTest, PageLinesListTheStackAndTheScripts) {
  std::vector<std::string> lines = Lines(1);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "SYSTEM VARIABLES");
  EXPECT_EQ(lines[2].substr(0, 3), "O  ") << "pad 0 is not connected";
  // Three characters of prefix, then 24 columns of four: 99 in all.
  EXPECT_EQ(lines[2].size(), 3u + 24 * 4);
  EXPECT_EQ(lines.back(), "MENU STACK:");
  MENU3BASE *a = MenuPush(menus, "TestMenu");
  MenuPush(menus, "TestMenu");
  ASSERT_NE(a, nullptr);
  lines = Lines(1);
  // The stack is listed last, one line per menu from the bottom up, so two pushes turn 7 lines
  // into 9. The lower menu is inactive while the other covers it.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[7], "menu 00: active:0  [TestMenu] ");
  EXPECT_EQ(lines[8], "menu 01: active:1  [TestMenu] ");
  EXPECT_EQ(Lines(4), (std::vector<std::string>{"LUA SCRIPTS"}));
  EXPECT_EQ(Lines(5), (std::vector<std::string>{"PHYSICS"}));
  EXPECT_TRUE(Lines(0).empty());
}

}  // namespace
