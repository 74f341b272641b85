#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "platform/window/PlatWindowSdl.h"

struct Message {
  uint32_t message;
  SLWPARAM wParam;
  SLLPARAM lParam;
};
static std::vector<Message> gSeen;

static SLLRESULT RecordingProc(PLATWINDOW *window, uint32_t message, SLWPARAM wParam, SLLPARAM lParam) {
  gSeen.push_back({message, wParam, lParam});
  return PlatWindowDefProc(window, message, wParam, lParam);
}

class PlatWindowPump : public ::testing::Test {
protected:
  void SetUp() override {
    gSeen.clear();
    ASSERT_EQ(PlatWindowRegisterClass("TmbTest", RecordingProc), 0);
    window = PlatWindowCreateEx("TmbTest", "pump", CW_USEDEFAULT, CW_USEDEFAULT, 200, 100, PLATWINDOW_HIDDEN, this);
    ASSERT_NE(window, nullptr);
    PlatWindowPumpMessages(0);  // whatever SDL sends about a new window
    gSeen.clear();
  }
  void TearDown() override {
    PlatWindowDestroy(window);
    PlatWindowUnregisterClass("TmbTest");
  }
  Uint32 Id() { return SDL_GetWindowID(PlatWindowSdl(window)); }
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
  // Another window of the class, its first messages taken.
  PLATWINDOW *Another() {
    PLATWINDOW *other = PlatWindowCreateEx("TmbTest", "other", 0, 0, 32, 32, PLATWINDOW_HIDDEN, nullptr);
    PlatWindowPumpMessages(0);
    gSeen.clear();
    return other;
  }
  void PushClose(PLATWINDOW *closed) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(PlatWindowSdl(closed));
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(e);
  }
  PLATWINDOW *window = nullptr;
};

TEST(PlatWindowClass, CreateSendsCreationMessagesWithTheParameter) {
  static void *param = nullptr;
  static std::vector<uint32_t> order;
  auto proc = [](PLATWINDOW *w, uint32_t m, SLWPARAM wp, SLLPARAM lp) -> SLLRESULT {
    order.push_back(m);
    if (m == WM_CREATE)
      param = ((PLATCREATEINFO *)lp)->createParam;
    return PlatWindowDefProc(w, m, wp, lp);
  };
  ASSERT_EQ(PlatWindowRegisterClass("TmbOrder", proc), 0);
  EXPECT_EQ(PlatWindowRegisterClass("TMBORDER", proc), -1);
  int token;
  PLATWINDOW *w = PlatWindowCreateEx("tmborder", "t", 0, 0, 64, 64, PLATWINDOW_HIDDEN, &token);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(param, &token);
  PlatWindowDestroy(w);
  EXPECT_EQ(order, (std::vector<uint32_t>{WM_NCCREATE, WM_CREATE, WM_DESTROY}));
  EXPECT_EQ(PlatWindowCreateEx("NoSuchClass", "t", 0, 0, 64, 64, PLATWINDOW_HIDDEN, nullptr), nullptr);
  PlatWindowUnregisterClass("TmbOrder");
}

TEST(PlatWindowClass, CreateRefusedByTheProcedureGivesNull) {
  auto proc = [](PLATWINDOW *w, uint32_t m, SLWPARAM wp, SLLPARAM lp) -> SLLRESULT {
    return m == WM_CREATE ? -1 : PlatWindowDefProc(w, m, wp, lp);
  };
  ASSERT_EQ(PlatWindowRegisterClass("TmbRefuse", proc), 0);
  EXPECT_EQ(PlatWindowCreateEx("TmbRefuse", "t", 0, 0, 64, 64, PLATWINDOW_HIDDEN, nullptr), nullptr);
  PlatWindowUnregisterClass("TmbRefuse");
}

TEST_F(PlatWindowPump, TurnsSdlEventsIntoWindowMessages) {
  SDL_Event e{};
  auto windowEvent = [&](Uint8 kind, int data1, int data2) {
    e = SDL_Event{};
    e.type = SDL_WINDOWEVENT;
    e.window = {SDL_WINDOWEVENT, 0, Id(), kind, 0, 0, 0, data1, data2};
    Push(e);
  };
  auto keyEvent = [&](Uint32 type, SDL_Keycode key) {
    e = SDL_Event{};
    e.type = type;
    e.key.windowID = Id();
    e.key.keysym.sym = key;
    Push(e);
  };
  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, 0, 0);
  windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480);
  windowEvent(SDL_WINDOWEVENT_RESTORED, 0, 0);
  windowEvent(SDL_WINDOWEVENT_EXPOSED, 0, 0);
  windowEvent(SDL_WINDOWEVENT_ENTER, 0, 0);
  windowEvent(SDL_WINDOWEVENT_LEAVE, 0, 0);
  e = SDL_Event{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = Id();
  e.motion.x = 12;
  e.motion.y = 34;
  Push(e);
  keyEvent(SDL_KEYDOWN, SDLK_ESCAPE);
  keyEvent(SDL_KEYUP, SDLK_a);
  e = SDL_Event{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = Id();
  strcpy(e.text.text, "a\xC3\xA9");  // 'a', then U+00E9
  Push(e);
  e = SDL_Event{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = Id();
  e.wheel.y = -1;
  Push(e);

  PlatWindowPumpMessages(0);
  std::vector<Message> expected = {
      {WM_ACTIVATE, WA_ACTIVE, 0},
      {WM_SIZE, SIZE_RESTORED, SlMakeLong(640, 480)},
      {WM_SIZE, SIZE_RESTORED, SlMakeLong(200, 100)},  // the restore reports the client size
      {WM_PAINT, 0, 0},
      {WM_NCHITTEST, 0, 1},
      {WM_NCHITTEST, 0, 0},
      {WM_MOUSEMOVE, 0, SlMakeLong(12, 34)},
      {WM_KEYDOWN, VK_ESCAPE, 1},
      {WM_KEYUP, 'A', (SLLPARAM)(1u | 3u << 30)},
      {WM_CHAR, 'a', 1},
      {WM_CHAR, 0xE9, 1},
      {WM_MOUSEWHEEL, (SLWPARAM)0xFF880000u, 0},
  };
  ASSERT_EQ(gSeen.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(gSeen[i].message, expected[i].message) << i;
    EXPECT_EQ(gSeen[i].wParam, expected[i].wParam) << i;
    EXPECT_EQ(gSeen[i].lParam, expected[i].lParam) << i;
  }
}

TEST_F(PlatWindowPump, CloseDestroysThroughTheDefaultHandling) {
  PLATWINDOW *extra = Another();
  ASSERT_NE(extra, nullptr);
  PushClose(extra);
  PlatWindowPumpMessages(0);
  ASSERT_EQ(gSeen.size(), 2u);
  EXPECT_EQ(gSeen[0].message, WM_CLOSE);
  EXPECT_EQ(gSeen[1].message, WM_DESTROY);
  PlatWindowDestroy(extra);  // already gone: harmless
}

// A second flash waits for the first to end; the pump starts it.
TEST_F(PlatWindowPump, FlashesComeOneAfterTheOther) {
  const Uint32 start = SDL_GetTicks();
  PlatWindowFlash(window, 2);
  EXPECT_EQ(PlatWindowFlashesPending(window), 1);
  while (PlatWindowFlashesPending(window) > 0 && SDL_GetTicks() - start < 5000)
    PlatWindowPumpMessages(50);
  EXPECT_EQ(PlatWindowFlashesPending(window), 0);
  EXPECT_GE(SDL_GetTicks() - start, 1250u);  // not before the first one ended
  PlatWindowFlash(window, 0);
  PlatWindowFlash(nullptr, 2);  // nothing
  EXPECT_EQ(PlatWindowFlashesPending(window), 0);
}

TEST_F(PlatWindowPump, SetTextThroughDefaultHandlingRenamesTheWindow) {
  EXPECT_EQ(PlatWindowSendMessage(window, WM_SETTEXT, 0, (SLLPARAM) "Tembrook"), 1);
  EXPECT_STREQ(SDL_GetWindowTitle(PlatWindowSdl(window)), "Tembrook");
}

TEST_F(PlatWindowPump, WaitIsBoundedAndObserverSeesEveryEvent) {
  static int observed = 0;
  PlatWindowSetEventObserver([](const SDL_Event *) { ++observed; });
  EXPECT_EQ(PlatWindowPumpMessages(20), 0);  // nothing arrives: returns after the wait
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  Push(e);
  EXPECT_EQ(PlatWindowPumpMessages(-1), 1);
  PlatWindowSetEventObserver(nullptr);
  EXPECT_EQ(observed, 1);
}

// Code that runs long asks for a quit without pumping messages: the close
// of the window it names is seen, another window's is not, the program's
// end asked from outside (SDL's quit: SIGTERM, SIGINT) always; every event
// stays queued for the loop.
TEST_F(PlatWindowPump, AQuitIsSeenWithoutTakingEvents) {
  PLATWINDOW *other = Another();
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(PlatWindowQuitPending(window));
  PushClose(other);
  EXPECT_FALSE(PlatWindowQuitPending(window)) << "another window's close";
  EXPECT_TRUE(PlatWindowQuitPending(other));
  EXPECT_FALSE(PlatWindowQuitPending(nullptr));
  PushClose(window);
  EXPECT_TRUE(PlatWindowQuitPending(window));
  EXPECT_TRUE(gSeen.empty());
  PlatWindowPumpMessages(0);  // each close to its own window, which the default handling destroys
  ASSERT_EQ(gSeen.size(), 4u);
  EXPECT_EQ(gSeen[0].message, WM_CLOSE);
  EXPECT_EQ(gSeen[2].message, WM_CLOSE);
  window = nullptr;
  EXPECT_FALSE(PlatWindowQuitPending(nullptr));
  PlatWindowDestroy(other);  // already gone: harmless
}

// SDL's quit is the program's end, not a close: every window is told the
// session ends, and none is closed (a procedure that takes a close as
// something else, as the editor does, still ends with the program).
TEST_F(PlatWindowPump, SdlsQuitReachesEveryWindowAsTheEndOfTheSession) {
  PLATWINDOW *other = Another();
  ASSERT_NE(other, nullptr);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_TRUE(PlatWindowQuitPending(nullptr));
  EXPECT_TRUE(PlatWindowQuitPending(window));
  PlatWindowPumpMessages(0);
  ASSERT_EQ(gSeen.size(), 2u);
  for (const Message &m : gSeen) {
    EXPECT_EQ(m.message, WM_ENDSESSION);
    EXPECT_EQ(m.wParam, 1u);
  }
  EXPECT_FALSE(PlatWindowQuitPending(nullptr));
  PlatWindowDestroy(other);
}
