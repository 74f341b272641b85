#include "platform/window/PlatCloseWatch.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/sys/PlatLastResort.h"
#include "platform/window/PlatWindowSdl.h"

enum { PLAT_CLOSE_WATCH_MS = 100 };

namespace {
// The window watched; the watch's thread reads it under the lock, so the
// window thread never lets the window (or SDL's X connection) go while a
// look is under way.
struct PLATCLOSEWATCH {
  std::mutex lock;
  std::atomic<Uint32> sdlId{0};  // changed under the lock only
  std::atomic<bool> sawClose{false};  // of the window watched now
  Display *display = nullptr;  // for a window on X
  Window xWindow = 0;
  Atom protocols = 0, deleteWindow = 0;
  bool started = false;
};

struct PLATXLOOK {
  const PLATCLOSEWATCH *watch;
  bool found;
};
}  // namespace

static PLATCLOSEWATCH gWatch;

static bool PlatCloseWatchInSdl(Uint32 id) {
  SDL_Event events[64];
  if (SDL_PeepEvents(events, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0)
    return true;
  const int count = SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
  for (int i = 0; i < count; ++i)
    if (events[i].window.event == SDL_WINDOWEVENT_CLOSE && events[i].window.windowID == id)
      return true;
  return false;
}

// Xlib calls this for each queued event, the display locked: it only looks,
// and keeps every event where it is.
static Bool PlatCloseWatchNote(Display *, XEvent *event, XPointer data) {
  PLATXLOOK *look = reinterpret_cast<PLATXLOOK *>(data);
  const XClientMessageEvent &message = event->xclient;
  if (event->type == ClientMessage && message.window == look->watch->xWindow &&
      message.message_type == look->watch->protocols && (Atom)message.data.l[0] == look->watch->deleteWindow)
    look->found = true;
  return False;
}

static bool PlatCloseWatchInX(const PLATCLOSEWATCH &watch) {
  if (!watch.display)
    return false;
  PLATXLOOK look = {&watch, false};
  XEvent unused;
  XCheckIfEvent(watch.display, &unused, PlatCloseWatchNote, reinterpret_cast<XPointer>(&look));
  return look.found;
}

static void PlatCloseWatchLoop() {
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(PLAT_CLOSE_WATCH_MS));
    std::lock_guard<std::mutex> hold(gWatch.lock);
    if (gWatch.sdlId && (PlatCloseWatchInSdl(gWatch.sdlId) || PlatCloseWatchInX(gWatch))) {
      gWatch.sawClose = true;
      PlatLastResortQuitAsked();
    }
  }
}

static void PlatCloseWatchFindX(SDL_Window *window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return;
  gWatch.display = info.info.x11.display;
  gWatch.xWindow = info.info.x11.window;
  gWatch.protocols = XInternAtom(gWatch.display, "WM_PROTOCOLS", False);
  gWatch.deleteWindow = XInternAtom(gWatch.display, "WM_DELETE_WINDOW", False);
}

// Called every frame: the lock only for a change.
void PlatCloseWatchSet(PLATWINDOW *window) {
  const Uint32 id = window ? SDL_GetWindowID(window->sdl) : 0;
  if (id == gWatch.sdlId.load())
    return;
  std::lock_guard<std::mutex> hold(gWatch.lock);
  gWatch.sdlId = id;
  gWatch.sawClose = false;
  gWatch.display = nullptr;
  if (window)
    PlatCloseWatchFindX(window->sdl);
  if (id && !gWatch.started) {
    try {
      std::thread(PlatCloseWatchLoop).detach();
      gWatch.started = true;
    } catch (const std::system_error &) {
      // Without the watch the close is seen when the window thread looks.
    }
  }
}

bool PlatCloseWatchSawClose() { return gWatch.sawClose.load(std::memory_order_relaxed); }
