// The modal system notice: it takes every input while it shows, each kind
// closes (Esc, Enter, a click, pad A, or its buttons) and gives pointer,
// capture and input back; once-rows show once, a full stack shows none;
// the error rows show their code.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "MenuTestKit.h"
#include "Src/SlInput.h"
#include "Src/SlPad.h"
#include "gui/Ctl3StaticTextBox.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuControllerWatch.h"
#include "menus/MenuRoot.h"
#include "menus/MenuStack.h"
#include "menus/MenuSystemError.h"
#include "platform/input/PlatInput.h"
#include "platform/input/PlatInputVirtual.h"

namespace {

// Each test starts with one TESTMENU open under the notice; its inputs counter shows whether an
// event got past the notice.
class SystemErrorTest : public MenuTest {
protected:
  void SetUp() override {
    MenuTest::SetUp();
    root = static_cast<ENTMENUROOT *>(menuRoot);
    below = Open<TESTMENU>("TestMenu");
    ASSERT_NE(below, nullptr);
  }
  void TearDown() override {
    // The once marks live in a global table that outlasts the menus, so a row used up by one test
    // would be refused in the next without this reset.
    for (SYSTEMNOTICE &row : gSystemNotices)
      row.shownOnce = false;
    MouseCursorHidden = false;
    SystemNoticeShowing = false;
    MenuTest::TearDown();
  }
  // The notice is gone and everything it took is back.
  void ExpectClosed() {
    EXPECT_EQ(menus->FindClass("MenuSystemError"), nullptr);
    EXPECT_EQ(root->GetCapture(), nullptr);
    EXPECT_FALSE(SystemNoticeShowing);
    EXPECT_FALSE(MouseCursorHidden);
    // The count is compared with its value just before the probe, since a test may already have
    // let input through. Key 30 closes no notice, so one still on top would swallow it and the
    // count would not move.
    const int before = below->inputs;
    PostAll(SL_KEYDOWN, 30);
    EXPECT_EQ(below->inputs, before + 1) << "input reaches the menus beneath again";
  }

  ENTMENUROOT *root = nullptr;
  TESTMENU *below = nullptr;
};

TEST_F(SystemErrorTest, EachPressClosesANoticeWithoutButtonsAndNothingReachesTheMenusBeneath) {
  struct Case {
    const char *what;
    int row, type, data0;
  } const cases[] = {
      {"Esc, kind 2", 16, SL_KEYDOWN, 1},         {"Enter, kind 2", 16, SL_KEYDOWN, 28},
      {"click, kind 17", 28, SL_MOUSE0DOWN, 0},   {"pad A, kind 2", 20, SL_MENUSELECT, 0},
      {"Enter, kind 1", 1, SL_KEYDOWN, 28},       {"pad A, kind 8", 6, SL_MENUSELECT, 0},
      {"Esc, kind 13", 22, SL_KEYDOWN, 1},        {"pad B, kind 12", 10, SL_MENUBACK, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Row 16 stands twice in the table, so once has to be false: with true the second Show of that
    // row would return null.
    MENUSYSTEMERROR *notice = MENUSYSTEMERROR::Show(below, c.row, 7, false);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(root->GetCapture(), notice);
    EXPECT_TRUE(SystemNoticeShowing);
    EXPECT_TRUE(MouseCursorHidden) << "no pointer without choice buttons";
    PostAll(SL_KEYDOWN, 30);
    PostAll(SL_MOUSE1DOWN);
    EXPECT_NE(menus->FindClass("MenuSystemError"), nullptr) << "other input leaves the notice up";
    EXPECT_EQ(below->inputs, 0);
    PostAll(c.type, c.data0);
    // The notice goes away while handling this press, yet the same press must not travel on to the
    // menu that is uncovered.
    EXPECT_EQ(below->inputs, 0) << "the closing press is the notice's";
    ExpectClosed();
    // The probe key in ExpectClosed has just raised the count to 1; left so, the next case would
    // fail its check for 0.
    below->inputs = 0;
  }
}

// The error rows show the code given with the notice, not a placeholder.
TEST_F(SystemErrorTest, TheErrorRowsShowTheirCode) {
  // The codes cover a positive, a negative, a zero and a long value; INT32_MIN gives the longest
  // text an int can have and has no positive counterpart to negate to.
  const struct {
    int row, code;
    const char16_t *line;
  } cases[] = {
      {1, 7, u"Error Code: 7"},         {2, -3, u"Error Code: -3"},
      {3, 0, u"Error Code: 0"},         {4, 123456, u"Error Code: 123456"},
      {5, INT32_MIN, u"Error Code: -2147483648"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.row);
    MENUSYSTEMERROR *notice = MENUSYSTEMERROR::Show(below, c.row, c.code, false);
    ASSERT_NE(notice, nullptr);
    auto *box = static_cast<CTL3STATICTEXTBOX *>(notice->FindName("Info"));
    ASSERT_NE(box, nullptr);
    std::u16string shown;
    // The lines are joined with breaks between them, so the code is found on whichever line it
    // stands, but not if it is split across two.
    for (int i = 0; i < box->GetLineCount(); ++i)
      shown += std::u16string(box->GetLine(i)) + u"\n";
    EXPECT_NE(shown.find(c.line), std::u16string::npos);
    EXPECT_EQ(shown.find(u'%'), std::u16string::npos);
    PostAll(SL_KEYDOWN, 1);
    ExpectClosed();
  }
}

TEST_F(SystemErrorTest, TheOverwriteQuestionShowsThePointerAndClosesByEitherButtonOrEsc) {
  // 4 and 5 are the ids of the two answer buttons; -1 is no button and selects the Esc branch
  // below.
  for (int action : {4, 5, -1}) {
    SCOPED_TRACE(action);
    MENUSYSTEMERROR *notice = MENUSYSTEMERROR::Show(below, 15, 0, false);
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(MouseCursorHidden);
    EXPECT_NE(notice->FindControl(4), nullptr);
    EXPECT_NE(notice->FindControl(5), nullptr);
    // Enter closes a plain notice but must not choose an answer here, and control 9 is neither of
    // the two buttons.
    PostAll(SL_KEYDOWN, 28);
    PostAll(SL_CONTROL, 9, CTL3N_ACTIVATED);
    ASSERT_NE(menus->FindClass("MenuSystemError"), nullptr) << "only its buttons or Esc answer the question";
    if (action < 0)
      PostAll(SL_KEYDOWN, 1);
    else
      PostAll(SL_CONTROL, action, CTL3N_ACTIVATED);
    ExpectClosed();
  }
}

TEST_F(SystemErrorTest, OnceRowsShowOnceAndOnlyOneNoticeShowsAtATime) {
  ASSERT_NE(MENUSYSTEMERROR::Show(below, 16, 0, true), nullptr);
  // The refused Show must not disturb the notice that is up, so the Esc after it still closes row
  // 16 and frees the capture.
  EXPECT_EQ(MENUSYSTEMERROR::Show(below, 27, 0, false), nullptr) << "a notice already shows";
  PostAll(SL_KEYDOWN, 1);
  EXPECT_EQ(MENUSYSTEMERROR::Show(below, 16, 0, true), nullptr) << "shown once per run";
  EXPECT_EQ(root->GetCapture(), nullptr);
  // The second round is the one that proves something: it would get null if showing row 27 without
  // once had marked it as shown.
  for (int round = 0; round < 2; ++round) {
    ASSERT_NE(MENUSYSTEMERROR::Show(below, 27, 0, false), nullptr) << "rows shown without once come back";
    PostAll(SL_KEYDOWN, 1);
  }
  // The count is one past the last row and -1 is before the first, so both ends of the table are
  // refused with null.
  EXPECT_EQ(MENUSYSTEMERROR::Show(below, SYSTEM_NOTICE_COUNT, 0, false), nullptr);
  EXPECT_EQ(MENUSYSTEMERROR::Show(below, -1, 0, false), nullptr);
  ExpectClosed();
}

TEST_F(SystemErrorTest, AFullStackShowsNothingAndLeavesNoCapture) {
  for (int i = 0; i < MENU_STACK_MAX; ++i)
    ASSERT_NE(MenuPush(menus, "TestMenu"), nullptr);
  // Show fails here for want of a stack place, and ExpectClosed then finds capture, pointer and
  // flag as after a normal close.
  EXPECT_EQ(MENUSYSTEMERROR::Show(below, 16, 0, false), nullptr);
  MenuStackClear();
  ExpectClosed();
}

TEST_F(SystemErrorTest, TheControllerWatchRaisesTheNoticeOfEachPadFault) {
  // A battery level of 0.2 raises the notice and 0.5 does not, while 0.0 counts as not reported. A
  // pulled extension (5, then 0) raises its notice even with enabled 0, whereas a lost pad with
  // enabled 0 raises none.
  struct Case {
    const char *what;
    int pad, enabled, wasConnected, connected;
    float battery;
    int lastExtension, extension, row;  // row -1: no notice
  } const cases[] = {
      {"connected, then gone", 2, 1, 1, 0, 0.0f, 0, 0, 29},
      {"never connected", 0, 1, 0, 0, 0.0f, 0, 0, -1},
      {"gone, not taking part", 1, 0, 1, 0, 0.0f, 0, 0, -1},
      {"low battery", 1, 1, 0, 1, 0.2f, 0, 0, 17},
      {"battery not reported", 1, 1, 0, 1, 0.0f, 0, 0, -1},
      {"battery fine", 0, 1, 0, 1, 0.5f, 0, 0, -1},
      {"extension pulled", 3, 0, 0, 1, 0.0f, 5, 0, 9},
      {"extension kept", 3, 0, 0, 1, 0.0f, 5, 5, -1},
      {"not taking part", 0, 0, 0, 0, 0.0f, 0, 0, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // The watch remembers pads between calls, so each case has to start without the connection
    // seen in the one before.
    MenuWatchControllersForget();
    SLPAD *pad = SlGetPad(c.pad);
    // SlGetPad gives a pointer to the shared pad state; the copy puts it back once the watch has
    // run.
    const SLPAD kept = *pad;
    // A loss is a change between two passes. For pad 2 this pass sees connected 1, the next sees
    // 0, and row 29 comes up.
    if (c.wasConnected) {
      pad->connected = 1;
      MenuWatchControllers(below);
    }
    pad->enabled = c.enabled;
    pad->connected = c.connected;
    pad->batteryLevel = c.battery;
    pad->lastExtension = c.lastExtension;
    pad->extension = c.extension;
    MenuWatchControllers(below);
    *pad = kept;
    EXPECT_EQ(SystemNoticeShowing, c.row >= 0);
    if (c.row >= 0) {
      EXPECT_EQ(MENUSYSTEMERROR::noticeIndex, c.row);
    }
    // Esc clears the notice for the next case, as a second one cannot show over it.
    PostAll(SL_KEYDOWN, 1);
  }
  MenuWatchControllersForget();
}

// A virtual controller read through the pad poll: plugged in and pulled out
// it raises the disconnection notice once; its battery level is unknown, so
// no low-battery notice; an enabled pad never connected raises nothing.
TEST_F(SystemErrorTest, TheWatchFollowsARealControllerComingAndGoing) {
  ASSERT_EQ(SlInputStart(0, 1), 0);
  const int kept[2] = {SlPadIsEnabled(0), SlPadIsEnabled(1)};
  SlPadSetEnabled(0, 1);
  SlPadSetEnabled(1, 1);
  MenuWatchControllersForget();
  // The watch comes last so that it looks at the pads as polled in this same frame; placed before
  // the poll it would notice a change one frame late.
  auto frame = [&]() {
    PlatInputPump();
    SlInputPoll();
    MenuWatchControllers(below);
  };
  frame();
  EXPECT_FALSE(SystemNoticeShowing) << "no pad was ever connected";
  const int pad = PlatVirtualPadAttach("Test Pad");
  ASSERT_GE(pad, 0);
  frame();
  EXPECT_TRUE(SlPadIsConnected(0));
  // Level 0.0 is below the 0.2 that raises the low battery notice, so this also shows that zero is
  // taken as unknown.
  EXPECT_EQ(SlGetPad(0)->batteryLevel, 0.0f) << "a virtual pad reports no level";
  EXPECT_FALSE(SystemNoticeShowing);
  PlatVirtualDetach(pad);
  frame();
  EXPECT_TRUE(SystemNoticeShowing);
  EXPECT_EQ(MENUSYSTEMERROR::noticeIndex, 27);
  PostAll(SL_KEYDOWN, 1);
  ExpectClosed();
  // The pad is still away in this frame, but it was already away in the last pass, so there is no
  // new change to report.
  frame();
  EXPECT_FALSE(SystemNoticeShowing) << "one notice per disconnection";
  SlInputStop();
  SlPadSetEnabled(0, kept[0]);
  SlPadSetEnabled(1, kept[1]);
  MenuWatchControllersForget();
}

}  // namespace
