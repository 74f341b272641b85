// The main window's messages: activation, quitting, resizing and the
// character and mouse-position events they post.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "AppTestKit.h"
#include "Src/Dx9Kernel.h"
#include "Src/SlEvent.h"
#include "app/GameApp.h"

namespace {

class WINDOWAPP : public GAMEAPP {
public:
  void Render() override { renders++; }
  int renders = 0;
};

class GameAppWindowTest : public AppDeviceTest {
protected:
  void SetUp() override {
    AppDeviceTest::SetUp();
    SlFlushEvents();
    app.active = true;
    app.running = true;
  }
  SLLRESULT Send(uint32_t message, SLWPARAM wParam = 0, SLLPARAM lParam = 0) {
    return app.WindowProc(nullptr, message, wParam, lParam);
  }
  WINDOWAPP app;
};

TEST_F(GameAppWindowTest, FocusChangesPauseAndResumeUnlessRunningWhileInactive) {
  Send(WM_ACTIVATE, WA_INACTIVE);
  EXPECT_FALSE(app.active);
  Send(WM_ACTIVATE, WA_ACTIVE);
  EXPECT_TRUE(app.active);
  app.runWhileInactive = 1;
  Send(WM_ACTIVATE, WA_INACTIVE);
  EXPECT_TRUE(app.active);
}

// The window's close and the program's end asked from outside (SIGTERM:
// the session's end) both quit.
TEST_F(GameAppWindowTest, ClosingAsksTheLoopToQuitAndSystemKeysAreSwallowed) {
  for (uint32_t message : {WM_CLOSE, WM_ENDSESSION}) {
    app.quitRequested = false;
    EXPECT_EQ(Send(message, message == WM_ENDSESSION), 0);
    EXPECT_TRUE(app.quitRequested) << message;
    EXPECT_TRUE(app.running);  // the loop ends the run, not the message
  }
  EXPECT_EQ(Send(WM_SYSKEYDOWN, VK_F1), 0);
  EXPECT_EQ(SlGetEventCount(), 0);
}

// A quit asked while the game is in the background (no frames run) ends
// the loop as well: a SIGTERM sent from a terminal that has the focus.
TEST_F(GameAppWindowTest, AQuitEndsTheLoopAlsoWhileInactive) {
  app.active = false;
  app.RequestQuit();
  std::atomic<bool> ended{false};
  std::thread loop([this, &ended] {
    app.MessageLoop();
    ended = true;
  });
  for (int waited = 0; !ended && waited < 600; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(ended) << "the loop waits for the window to be active again";
  if (!ended)
    app.active = true;  // a frame then takes the quit, and the test can go on
  loop.join();
  EXPECT_FALSE(app.running);
}

TEST_F(GameAppWindowTest, ResizingSizesTheBackBufferAndMinimisingKeepsIt) {
  Send(WM_SIZE, SIZE_RESTORED, SlMakeLong(320, 200));
  EXPECT_EQ(app.clientWidth, 320);
  EXPECT_EQ(app.clientHeight, 200);
  EXPECT_EQ(gDx9.screenWidth, 320);
  EXPECT_EQ(app.renders, 1);
  Send(WM_SIZE, SIZE_MINIMIZED, 0);
  EXPECT_FALSE(app.active);
  EXPECT_EQ(app.clientWidth, 320);
  EXPECT_EQ(gDx9.screenWidth, 320);
}

// Running while inactive ignores focus changes, so nothing but the restore
// itself can wake a minimised window.
TEST_F(GameAppWindowTest, RestoringAMinimisedWindowResumesAWindowThatRunsWhileInactive) {
  for (int runWhileInactive : {0, 1}) {
    app.runWhileInactive = runWhileInactive;
    app.active = true;
    Send(WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_FALSE(app.active);
    Send(WM_ACTIVATE, WA_ACTIVE);
    Send(WM_SIZE, SIZE_RESTORED, SlMakeLong(320, 200));
    EXPECT_TRUE(app.active) << runWhileInactive;
  }
}

TEST_F(GameAppWindowTest, AnUncoveredWindowIsDrawnAgainAlsoWhileInactive) {
  app.active = false;
  Send(WM_PAINT);
  EXPECT_EQ(app.renders, 1);
  app.running = false;
  Send(WM_PAINT);
  EXPECT_EQ(app.renders, 1) << "nothing to draw before the start has finished";
}

TEST_F(GameAppWindowTest, TheCursorHidesOverTheClientAreaUnlessForced) {
  struct Step {
    bool windowed, forced;
    SLLPARAM entered;
    SLLRESULT hit;
    bool hidden;
  } steps[] = {
      {true, false, 1, HTCLIENT, true},   {true, false, 1, HTCLIENT, true},
      {true, false, 0, HTNOWHERE, false}, {true, true, 1, HTCLIENT, true},
      {false, false, 0, HTCLIENT, true},  // full screen: always the client
  };
  for (const Step &s : steps) {
    app.windowed = s.windowed;
    app.cursorForced = s.forced;
    EXPECT_EQ(Send(WM_NCHITTEST, 0, s.entered), s.hit);
    EXPECT_EQ(app.cursorHiddenInClient, s.hidden);
  }
  app.ShowCursorOn();
  EXPECT_TRUE(app.cursorForced);
  app.ShowCursorOff();
  EXPECT_FALSE(app.cursorForced);
}

TEST_F(GameAppWindowTest, CharactersAndMousePositionsBecomeEvents) {
  app.SetMouseFactors(2.0f, 0.5f);
  Send(WM_CHAR, 'q');
  Send(WM_MOUSEMOVE, 0, SlMakeLong(10, 40));
  app.SetMouseCapture(true);
  Send(WM_MOUSEMOVE, 0, SlMakeLong(11, 41));  // captured: nothing posted
  SLEVENT event;
  ASSERT_EQ(SlGetEvent(&event), 0);
  EXPECT_EQ(event.type, SL_CHAR);
  EXPECT_EQ(event.data0, 'q');
  ASSERT_EQ(SlGetEvent(&event), 0);
  EXPECT_EQ(event.type, SL_MOUSEPOS);
  EXPECT_EQ(SlBitsFloat(event.data0), 20.0f);
  EXPECT_EQ(SlBitsFloat(event.data1), 20.0f);
  EXPECT_EQ(SlGetEvent(&event), -1);
  EXPECT_EQ(app.capturePosX, 10);
  EXPECT_EQ(app.capturePosY, 40);
}

}  // namespace
