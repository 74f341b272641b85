/*
 * Takes a CWINDOW object from creation through messages to destruction on a registered test class,
 * using the message ids it recorded as evidence. The class has to be registered before Create can
 * give a window. The recorder passes each message on to the default procedure, so both the order
 * of messages and their default effect can be checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Src/CWindow.h"
#include "platform/window/PlatWindow.h"

// A window object that records its messages and leaves them to the default.
class RecordingWindow : public CWINDOW {
public:
  SLLRESULT WindowProc(SLWINDOW w, uint32_t message, SLWPARAM wParam, SLLPARAM lParam) override {
    seen.push_back(message);
    return SlDefWindowProc(w, message, wParam, lParam);
  }
  std::vector<uint32_t> seen;
};

TEST(CWindow, ObjectReceivesMessagesFromCreateOn) {
  ASSERT_EQ(SlRegisterWindowClass("TmbWindowTest"), 0);
  RecordingWindow object;
  SLWINDOW w = object.Create(0, "TmbWindowTest", "title", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                             320, 200, nullptr, nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(object.GetWindow(), w);
  // WM_NCCREATE comes before the object is known: default handling only.
  EXPECT_EQ(object.seen, (std::vector<uint32_t>{WM_CREATE}));
  EXPECT_NE(object.SetText("Tembrook"), 0);
  // The requested 320 x 200 is the client size exactly; the whole window may add a frame, so its
  // width is only bounded from below.
  EXPECT_EQ(object.GetClientWidth(), 320);
  EXPECT_GE(object.GetWidth(), 320);
  SLRECT rect;
  object.GetClientRect(&rect);
  EXPECT_EQ(rect.bottom, 200);
  object.Show(SW_SHOW);
  PlatWindowDestroy(w);
  EXPECT_EQ(object.seen, (std::vector<uint32_t>{WM_CREATE, WM_SETTEXT, WM_DESTROY}));
  PlatWindowUnregisterClass("TmbWindowTest");
}

TEST(CWindow, UnregisteredClassGivesNoWindow) {
  RecordingWindow object;
  EXPECT_EQ(object.Create(0, "NoSuchClass", "t", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr), nullptr);
  EXPECT_TRUE(object.seen.empty());
}

TEST(CWindow, DesktopSizeComesFromTheVideoDriver) {
  int width = -1, height = -1;
  // Both start at -1, so an output left unwritten fails too.
  SlGetDesktopSize(&width, &height);
  EXPECT_GT(width, 0);
  EXPECT_GT(height, 0);
}
