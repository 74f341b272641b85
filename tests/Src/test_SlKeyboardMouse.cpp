#include "InputTestSupport.h"

#include <functional>
#include <string>

#include "Src/SlKeyboard.h"
#include "Src/SlMouse.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "platform/window/PlatWindow.h"

namespace {

using KeyboardMouse = InputTest;
using Types = std::vector<int>;

std::string logged;
void CaptureLog(const char *text) { logged += text; }

TEST_F(KeyboardMouse, KeyTransitionsPostScanCodesAndKeepTheTable) {
  PlatVirtualKey(30, 1, 0);   // A
  PlatVirtualKey(200, 1, 0);  // up arrow (extended)
  std::vector<SLEVENT> down = Drain();
  ASSERT_EQ(down.size(), 2u);
  EXPECT_EQ(down[0].type, SL_KEYDOWN);
  EXPECT_EQ(down[0].data0, 30);
  EXPECT_EQ(down[1].data0, 200);
  EXPECT_EQ(SlKeyIsDown(30), 1);
  EXPECT_EQ(SlKeyIsDown(200), 1);

  PlatVirtualKey(30, 0, 0);
  std::vector<SLEVENT> up = Drain();
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].type, SL_KEYUP);
  EXPECT_EQ(up[0].data0, 30);
  EXPECT_EQ(SlKeyIsDown(30), 0);
  EXPECT_EQ(SlKeyIsDown(200), 1);
}

TEST_F(KeyboardMouse, AutoRepeatsAreDropped) {
  PlatVirtualKey(57, 1, 0);
  PlatVirtualKey(57, 1, 1);
  PlatVirtualKey(57, 1, 1);
  PlatVirtualKey(57, 0, 0);
  EXPECT_EQ(DrainTypes(), (Types{SL_KEYDOWN}));
  EXPECT_EQ(DrainTypes(), (Types{SL_KEYUP}));
}

// More key records than one read takes still all arrive, in order.
TEST_F(KeyboardMouse, ManyKeysInOneFrameAllArrive) {
  for (int code = 16; code < 26; code++)
    PlatVirtualKey(code, 1, 0);
  std::vector<SLEVENT> events = Drain();
  ASSERT_EQ(events.size(), 10u);
  for (int i = 0; i < 10; i++)
    EXPECT_EQ(events[i].data0, 16 + i);
}

TEST_F(KeyboardMouse, MaskBitZeroHoldsKeyEventsButTableStaysCurrent) {
  SlSetEventMask(0xFFFE);
  PlatVirtualKey(31, 1, 0);
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(SlKeyIsDown(31), 1);
  SlSetEventMask(0xFFFF);
  PlatVirtualKey(31, 0, 0);
  EXPECT_EQ(DrainTypes(), (Types{SL_KEYUP}));
  EXPECT_EQ(SlKeyIsDown(31), 0);
}

// Losing the window releases the keyboard; the key releases that come with
// it must still reach the table, or the key would stay down.
TEST_F(KeyboardMouse, KeyReleasedWhileDeactivatedStillArrives) {
  SetKeys({32}, 1);
  ASSERT_EQ(SlKeyIsDown(32), 1);
  SlKbdAcquire(0);
  PlatVirtualKey(32, 0, 0);
  EXPECT_TRUE(DrainTypes().empty());  // the reader finds it released and acquires it
  EXPECT_EQ(DrainTypes(), (Types{SL_KEYUP}));
  EXPECT_EQ(SlKeyIsDown(32), 0);
}

TEST_F(KeyboardMouse, MotionAndWheelAreSummedBetweenReads) {
  PlatVirtualMouseMove(3, 4);
  PlatVirtualMouseMove(5, -1);
  PlatVirtualMouseWheel(2);
  PlatVirtualMouseWheel(-1);
  std::vector<SLEVENT> events = Drain();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, SL_MOUSEMOVE);
  EXPECT_EQ(events[0].data0, 8);
  EXPECT_EQ(events[0].data1, 3);
  EXPECT_EQ(events[1].type, SL_MOUSEWHEEL);
  EXPECT_EQ(events[1].data0, 120);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(KeyboardMouse, ButtonsPostTheirChangesAfterMotion) {
  PlatVirtualMouseButton(0, 1);
  PlatVirtualMouseButton(3, 1);
  PlatVirtualMouseMove(1, 0);
  EXPECT_EQ(DrainTypes(), (Types{SL_MOUSEMOVE, SL_MOUSE0DOWN, SL_MOUSE3DOWN}));
  PlatVirtualMouseButton(0, 0);
  PlatVirtualMouseButton(1, 1);
  PlatVirtualMouseButton(2, 1);
  EXPECT_EQ(DrainTypes(), (Types{SL_MOUSE0UP, SL_MOUSE1DOWN, SL_MOUSE2DOWN}));
}

// A tap within one frame (a touchpad's tap, a tool's click) posts its press
// in that frame and its release in the next, whatever reads the frame makes.
TEST_F(KeyboardMouse, ATapWithinOneFramePostsItsPressThenItsRelease) {
  const struct {
    const char *what;
    std::function<void(int down)> push;
    int down, up;
  } cases[] = {
      {"right button", [](int down) { PlatVirtualMouseButton(1, down); }, SL_MOUSE1DOWN, SL_MOUSE1UP},
      {"Enter", [](int down) { PlatVirtualKey(28, down, 0); }, SL_KEYDOWN, SL_KEYUP},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    c.push(1);
    c.push(0);
    EXPECT_EQ(DrainTypes(), (Types{c.down}));
    EXPECT_EQ(DrainTypes(), (Types{c.up}));
    EXPECT_TRUE(Drain().empty());
  }
}

TEST_F(KeyboardMouse, MaskBitOneLeavesMotionInTheDevice) {
  SlSetEventMask(0xFFFD);
  PlatVirtualMouseMove(7, 7);
  EXPECT_TRUE(Drain().empty());
  SlSetEventMask(0xFFFF);
  PlatVirtualMouseMove(1, 0);
  std::vector<SLEVENT> events = Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].data0, 8);
  EXPECT_EQ(events[0].data1, 7);
}

TEST_F(KeyboardMouse, ReleasedMouseIgnoresMotionUntilAcquired) {
  SlMouseAcquire(0);
  PlatVirtualMouseMove(9, 9);
  EXPECT_TRUE(Drain().empty());
  SlMouseAcquire(1);
  PlatVirtualMouseMove(2, 1);
  std::vector<SLEVENT> events = Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].data0, 2);
  EXPECT_EQ(events[0].data1, 1);
}

TEST_F(KeyboardMouse, DeviceTroubleIsLogged) {
  SlLogSetOutputs(SLLOG_TODEBUGGER);
  SlSetDebugOutputHook(CaptureLog);
  struct Case {
    void (*provoke)();
    const char *line;
  } cases[] = {
      {[] {
         for (int i = 0; i < 40; i++)
           PlatVirtualKey(16, i % 2 == 0, 0);
       },
       "SlDiKbdAddEvents(): buffer overflow!\n"},
      {[] { SlKbdAcquire(0); }, "SlDiKbdAddEvents(): not acquired!\n"},
      {[] { SlMouseAcquire(0); }, "SlDiMouseAddEvents(): not acquired!\n"},
  };
  for (const Case &c : cases) {
    logged.clear();
    c.provoke();
    Drain();
    EXPECT_NE(logged.find(c.line), std::string::npos) << c.line;
  }
  SlSetDebugOutputHook(nullptr);
  SlLogSetOutputs(SLLOG_TOFILE);
}

// Grabbing and capturing change how the devices share the window, never
// whether they read: a refusal is logged and input goes on.
TEST_F(KeyboardMouse, GrabAndCaptureKeepTheDevicesReading) {
  SlLogSetOutputs(SLLOG_TODEBUGGER);
  SlSetDebugOutputHook(CaptureLog);
  logged.clear();
  EXPECT_EQ(SlDiKbdGrab(nullptr), -1);
  EXPECT_NE(logged.find("SlDiKbdGrab()::SetCooperativeLevel() FAILED!\n"), std::string::npos) << logged;
  PLATWINDOW *window = PlatWindowCreate("grab", 64, 64, PLATWINDOW_HIDDEN);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(SlDiKbdGrab(window), 0);
  PlatVirtualKey(30, 1, 0);
  EXPECT_EQ(DrainTypes(), Types({SL_KEYDOWN}));
  PlatVirtualKey(30, 0, 0);
  Drain();

  logged.clear();
  SlMouseCapture(1);  // no main window to hold the pointer
  EXPECT_NE(logged.find("SlMouseCapture():SetCooperativeLevel FAILED!\n"), std::string::npos) << logged;
  PlatVirtualMouseMove(3, 4);
  EXPECT_EQ(DrainTypes(), Types({SL_MOUSEMOVE}));
  SlInputStop();
  EXPECT_EQ(SlDiKbdGrab(window), -1);  // not started
  logged.clear();
  SlMouseCapture(0);
  EXPECT_TRUE(logged.empty()) << logged;
  SlInputStart(0, 1);
  PlatWindowDestroy(window);
  SlSetDebugOutputHook(nullptr);
  SlLogSetOutputs(SLLOG_TOFILE);
}

// The wait passes presses by and returns the first release; with none it
// gives up with SL_NONE instead of holding the thread.
TEST_F(KeyboardMouse, WaitForReleaseReturnsTheFirstRelease) {
  struct Case {
    const char *what;
    std::function<void()> input;
    int type, data0;
  } cases[] = {
      {"key", [] { PlatVirtualKey(30, 1, 0); PlatVirtualKey(31, 1, 0); PlatVirtualKey(31, 0, 0); }, SL_KEYUP, 31},
      // Buttons are read as states: the press must be seen before the release.
      {"right button", [this] { PlatVirtualMouseButton(1, 1); Drain(); PlatVirtualMouseButton(1, 0); }, SL_MOUSE1UP, 0},
      {"nothing released", [] { PlatVirtualKey(32, 1, 0); }, SL_NONE, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    c.input();
    const SLEVENT *e = SlWaitForRelease(50);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->type, c.type);
    EXPECT_EQ(e->data0, c.data0);
    SetKeys({30, 32}, 0);
  }
}

}  // namespace
