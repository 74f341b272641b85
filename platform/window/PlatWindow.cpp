/*
 * Runs the game's windows on SDL2 and passes SDL's events to window procedures as Win32-style
 * messages. Each window takes one counted start of SDL's video and gives it back when destroyed,
 * so the display stays open while a window or another hold remains. For OpenGL, the software
 * driver's settings, the library pins and the pixel format come before the window, and the
 * driver's modules are pinned once a context exists. The pump takes events from SDL's queue, shows
 * them to an observer and a filter, finds the window by its SDL id and calls its procedure.
 * Classes, windows and hooks live in unlocked globals, so this is work for the window thread.
 */
#include "platform/window/PlatWindowSdl.h"

#include <SDL_opengl.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

// RTLD_NODELETE keeps a library mapped even after its last handle is closed, so SDL's unloading of
// GL with a window leaves the code in place for the next one. The handles are dropped on purpose,
// and a library the system lacks just gives a null that is ignored.
void PlatWindowPinGlLibraries() {
  static bool pinned = false;
  if (pinned)
    return;
  pinned = true;
  for (const char *name : {"libEGL.so.1", "libGL.so.1", "libGLX.so.0"})
    dlopen(name, RTLD_LAZY | RTLD_GLOBAL | RTLD_NODELETE);
}

// Called by dl_iterate_phdr for each object loaded in the process. RTLD_NOLOAD loads nothing new:
// it only finds a module that is already there and adds the NODELETE mark to it.
static int PlatWindowPinDriverModule(dl_phdr_info *info, size_t, void *) {
  const char *name = info->dlpi_name;
  if (name && (strstr(name, "_dri.so") || strstr(name, "libEGL") || strstr(name, "libglapi") ||
               strstr(name, "libgallium")))
    dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
  // Any other value would end the walk before the remaining modules were seen.
  return 0;
}

// The pins come in two steps because a driver's modules may be loaded only while the context is
// made: the general libraries are pinned before, whatever the driver brought in after. On failure
// the result is null and SDL's error holds the reason.
SDL_GLContext PlatWindowCreateGlContext(SDL_Window *window) {
  PlatWindowPinGlLibraries();
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context)
    dl_iterate_phdr(PlatWindowPinDriverModule, nullptr);
  return context;
}

// Whether Mesa will draw with llvmpipe: asked for by its variables, or no
// GPU render node to drive.
static bool PlatWindowSoftwareGl() {
  // Unset, empty, "0" and "false" all count as not asked for; any other text, such as "1", chooses
  // software.
  const char *software = getenv("LIBGL_ALWAYS_SOFTWARE");
  if (software && *software && strcmp(software, "0") != 0 && strcmp(software, "false") != 0)
    return true;
  // A driver named here settles the question alone: "llvmpipe" gives true, any other name false,
  // and the devices are not looked at.
  const char *driver = getenv("GALLIUM_DRIVER");
  if (driver && *driver)
    return strcmp(driver, "llvmpipe") == 0;
  // With an error code the iterator does not throw: if /dev/dri is missing the loop has no entries
  // and the answer is software.
  std::error_code error;
  // Render nodes are named like renderD128; rfind from position 0 tests the prefix. A node this
  // user may not both read and write does not count as a GPU.
  for (const auto &entry : std::filesystem::directory_iterator("/dev/dri", error))
    if (entry.path().filename().string().rfind("renderD", 0) == 0 && access(entry.path().c_str(), R_OK | W_OK) == 0)
      return false;
  return true;
}

// llvmpipe's brilinear filtering blends two mip levels only near where
// they meet: nearly the same picture for much less texture work per pixel.
// no_quad_lod keeps eight pixels' texture reads in one pass where the
// driver would split them by quad to give each its level: the levels are
// the same (a quad's pixels share their derivatives), so is the picture.
// Its compiler reads the variable once, when the driver starts (the first
// GL window), so it is set before that; a user's own choice stands.
void PlatWindowTuneSoftwareGl() {
  if (!getenv("GALLIVM_PERF") && PlatWindowSoftwareGl())
    setenv("GALLIVM_PERF", "brilinear,no_quad_lod", 0);
}

// Xlib's own handler ends the process at any error. A request about a
// window that is gone meanwhile is no reason to end the game: SDL wakes a
// loop that waits for events by an event sent to its window on a display
// of its own, and that window may just have been closed and destroyed.
// Such an error is dropped; any other goes to the handler there was.
static XErrorHandler gPlatXNextErrorHandler = nullptr;

static int PlatWindowOnXError(Display *display, XErrorEvent *error) {
  if (error->error_code == BadWindow)
    return 0;
  return gPlatXNextErrorHandler ? gPlatXNextErrorHandler(display, error) : 0;
}

// Must install only once: a second XSetErrorHandler would return PlatWindowOnXError itself as the
// next handler, and any error but BadWindow would then call itself without end.
static void PlatWindowTakeXErrors() {
  static bool taken = false;
  if (taken)
    return;
  taken = true;
  gPlatXNextErrorHandler = XSetErrorHandler(PlatWindowOnXError);
}

// Reaching no display, SDL falls back to its off-screen driver and the game
// would run unseen: a driver that shows nothing must be asked for by name
// (SDL_VIDEODRIVER), as the tests and benchmarks do.
int PlatWindowStartVideo() {
  const char *display = getenv("DISPLAY");
  const char *named = display && display[0] ? display : "not set";
  // SDL would add its quit to the close of the last window: SDL's quit is
  // kept for the program's end asked from outside.
  SDL_SetHintWithPriority(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0", SDL_HINT_OVERRIDE);
  // SDL counts these starts. A return of 0 leaves the caller one hold to give back with
  // SDL_QuitSubSystem; a return of -1 leaves none.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {  // the driver asked for reached no display
    // Copied first, since SDL_SetError writes over the buffer that SDL_GetError points into.
    const std::string reason = SDL_GetError();
    SDL_SetError("no display could be opened (DISPLAY is %s; %s)", named, reason.c_str());
    return -1;
  }
  const char *driver = SDL_GetCurrentVideoDriver();
  if (driver && !strcmp(driver, "x11"))
    PlatWindowTakeXErrors();
  // The hint also reads the SDL_VIDEODRIVER variable. It may be a list, so the driver is searched
  // for within it: "x11,dummy" accepts a fallback to dummy, while "x11" alone does not accept
  // offscreen.
  const char *asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  bool showsNothing = driver && (!strcmp(driver, "offscreen") || !strcmp(driver, "dummy"));
  if (showsNothing && !(asked && SDL_strcasestr(asked, driver))) {
    // The start itself succeeded, so its hold is given back before failure is reported.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetError("no display could be opened (DISPLAY is %s)", named);
    return -1;
  }
  return 0;
}

// The text is SDL's own buffer, so a later SDL error may replace it; copy it to keep it.
const char *PlatWindowLastError() {
  const char *error = SDL_GetError();
  return error[0] ? error : "no reason was given";
}

// Window-thread state: the registered classes and the live windows.
struct PlatWindowClass {
  std::string name;
  PLATWNDPROC proc;
};
// Pointers into this vector, as PlatWindowFindClass returns them, last only until a class is added
// or removed.
static std::vector<PlatWindowClass> gClasses;
// Holds each window from PlatWindowMake until PlatWindowDestroy; being in this list is what makes
// a pointer count as live.
static std::vector<PLATWINDOW *> gWindows;
// Both hooks may be null. The observer sees each event the pump takes, before the filter does; a
// nonzero answer from the filter keeps the event from the window procedures.
static PLATEVENTOBSERVER gObserver;
static PLATEVENTFILTER gFilter;

// The pixel format is fixed when the window is made: the device expects
// D24S8 depth, double buffering and a GL 2.1 compatibility context.
static void PlatWindowSetGlAttributes() {
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
}

// Tries the real thing on a hidden window of one pixel, then takes it all down again. Only success
// is remembered, so a failed check is tried afresh next time.
int PlatWindowCheckGl() {
  // Once a context was made, later checks of the run make no window.
  static bool made = false;
  if (PlatWindowStartVideo() != 0)
    return -1;
  // The display is still tested on every call; only the window and context are spared.
  if (made) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 0;
  }
  PlatWindowTuneSoftwareGl();
  PlatWindowPinGlLibraries();
  PlatWindowSetGlAttributes();
  SDL_Window *window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = window ? PlatWindowCreateGlContext(window) : nullptr;
  // A driver without the newer context call gives whatever version it has.
  const char *version = context ? (const char *)glGetString(GL_VERSION) : nullptr;
  int major = 0, minor = 0;
  // The version text starts with its numbers: "4.6 (Compatibility Profile)" gives 4 and 6 and
  // passes, "2.1" just passes, "1.4" fails, and so does text without two numbers.
  made = version && sscanf(version, "%d.%d", &major, &minor) == 2 && (major > 2 || (major == 2 && minor >= 1));
  // Taken before the clean-up: the version text belongs to the context, and the calls below may
  // change SDL's error.
  const std::string reason = version ? std::string("the driver offers OpenGL ") + version : SDL_GetError();
  if (context)
    SDL_GL_DeleteContext(context);
  if (window)
    SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (made)
    return 0;
  // Set after the clean-up, so that this is the error PlatWindowLastError finds.
  SDL_SetError("OpenGL 2.1 could not be started (%s)", reason.c_str());
  return -1;
}

// Shared by both ways of creating a window. The video hold taken here belongs to the window and is
// given back by PlatWindowDestroy, or at once if SDL cannot make the window.
static PLATWINDOW *PlatWindowMake(const char *title, int x, int y, int width, int height, int flags,
                                  PLATWNDPROC proc) {
  if (PlatWindowStartVideo() != 0)
    return nullptr;
  if (flags & PLATWINDOW_OPENGL) {
    PlatWindowTuneSoftwareGl();
    PlatWindowPinGlLibraries();
    PlatWindowSetGlAttributes();
  }
  Uint32 sdlFlags = 0;
  if (flags & PLATWINDOW_FULLSCREEN)
    sdlFlags |= SDL_WINDOW_FULLSCREEN;
  if (flags & PLATWINDOW_HIDDEN)
    sdlFlags |= SDL_WINDOW_HIDDEN;
  if (flags & PLATWINDOW_OPENGL)
    sdlFlags |= SDL_WINDOW_OPENGL;
  SDL_Window *sdl = SDL_CreateWindow(title, x, y, width, height, sdlFlags);
  if (!sdl) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  PLATWINDOW *window = new PLATWINDOW{sdl, flags, proc, nullptr, 0, 0};
  // PlatWindowFromId looks the record up under this same key; if the two differ, no event reaches
  // a window.
  SDL_SetWindowData(sdl, "tmb", window);
  gWindows.push_back(window);
  return window;
}

PLATWINDOW *PlatWindowCreate(const char *title, int width, int height, int flags) {
  return PlatWindowMake(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags,
                        nullptr);
}

// The pointer is looked up by address before it is used, so null or a window already destroyed
// does nothing.
void PlatWindowDestroy(PLATWINDOW *window) {
  auto live = std::find(gWindows.begin(), gWindows.end(), window);
  if (!window || live == gWindows.end())
    return;
  // Off the list before WM_DESTROY goes out: a procedure that destroys the window again from there
  // finds it gone and returns, instead of freeing it twice. The SDL window still exists while the
  // procedure runs.
  gWindows.erase(live);
  if (window->proc)
    window->proc(window, WM_DESTROY, 0, 0);
  SDL_DestroyWindow(window->sdl);
  // Gives back this window's hold, after the SDL window that needs the video; the last hold closes
  // the display's connection.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  delete window;
}

void PlatWindowGetClientSize(PLATWINDOW *window, int *width, int *height) {
  SDL_GetWindowSize(window->sdl, width, height);
}

// A client area of 800 by 600 with borders of 1 at the left, right and bottom and 25 at the top
// gives 802 by 626. Where the borders cannot be had, the client size stands.
void PlatWindowGetFrameSize(PLATWINDOW *window, int *width, int *height) {
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowSize(window->sdl, width, height);
  if (SDL_GetWindowBordersSize(window->sdl, &top, &left, &bottom, &right) == 0) {
    *width += left + right;
    *height += top + bottom;
  }
}

void PlatWindowSetTitle(PLATWINDOW *window, const char *title) {
  SDL_SetWindowTitle(window->sdl, title);
}

void PlatWindowShow(PLATWINDOW *window, int show) {
  if (show)
    SDL_ShowWindow(window->sdl);
  else
    SDL_HideWindow(window->sdl);
}

void PlatWindowGetDesktopSize(int *width, int *height) {
  *width = 0;
  *height = 0;
  // Takes a hold of its own for the question, so it works before any window exists and leaves the
  // video as it was.
  if (PlatWindowStartVideo() != 0)
    return;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    *width = mode.w;
    *height = mode.h;
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int PlatWindowHoldDisplay() { return PlatWindowStartVideo(); }

void PlatWindowReleaseDisplay() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

void PlatWindowShowCursor(int show) {
  if (SDL_WasInit(SDL_INIT_VIDEO))
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

int PlatWindowHoldMouse(PLATWINDOW *window, int on) {
  if (!window)
    return -1;
  // The result speaks for relative mode alone; the grab below is set either way and reports
  // nothing.
  int result = SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowGrab(window->sdl, on ? SDL_TRUE : SDL_FALSE);
  return result == 0 ? 0 : -1;
}

int PlatWindowGrabKeyboard(PLATWINDOW *window, int on) {
  if (!window)
    return -1;
  SDL_SetWindowKeyboardGrab(window->sdl, on ? SDL_TRUE : SDL_FALSE);
  return 0;
}

void PlatWindowRaise(PLATWINDOW *window) {
  if (!window)
    return;
  // A minimised window is restored first, as showing it does not by itself undo that.
  if (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_MINIMIZED)
    SDL_RestoreWindow(window->sdl);
  SDL_ShowWindow(window->sdl);
  SDL_RaiseWindow(window->sdl);
}

// SDL ends a brief flash after a second; the next starts after a pause.
static const Uint32 kFlashPeriodMs = 1250;

// Starts at most one flash per call. SDL_TICKS_PASSED compares by signed difference, so the test
// holds when the 32-bit millisecond count wraps round.
static void PlatWindowFlashTick(PLATWINDOW *window) {
  if (window->flashesLeft <= 0 || !SDL_TICKS_PASSED(SDL_GetTicks(), window->nextFlashTicks))
    return;
  SDL_FlashWindow(window->sdl, SDL_FLASH_BRIEFLY);
  window->flashesLeft--;
  window->nextFlashTicks = SDL_GetTicks() + kFlashPeriodMs;
}

void PlatWindowFlash(PLATWINDOW *window, int count) {
  if (!window)
    return;
  // Replaces what was left of an earlier request; 0 or less cancels it.
  window->flashesLeft = count > 0 ? count : 0;
  // Due now, so the tick below flashes at once. A count of 3 flashes at 0 and, given a pump at the
  // time, at about 1250 and 2500 ms.
  window->nextFlashTicks = SDL_GetTicks();
  PlatWindowFlashTick(window);
}

int PlatWindowFlashesPending(PLATWINDOW *window) { return window ? window->flashesLeft : 0; }

// Classes and messages

static PlatWindowClass *PlatWindowFindClass(const char *className) {
  for (PlatWindowClass &c : gClasses)
    if (SDL_strcasecmp(c.name.c_str(), className) == 0)  // class names ignore case
      return &c;
  return nullptr;
}

int PlatWindowRegisterClass(const char *className, PLATWNDPROC proc) {
  // The lookup ignores case, so "Main" is refused once "MAIN" is registered.
  if (!className || !className[0] || !proc || PlatWindowFindClass(className))
    return -1;
  gClasses.push_back({className, proc});
  return 0;
}

// Live windows of the class go on working: each holds its own copy of the procedure.
int PlatWindowUnregisterClass(const char *className) {
  PlatWindowClass *c = className ? PlatWindowFindClass(className) : nullptr;
  if (!c)
    return -1;
  gClasses.erase(gClasses.begin() + (c - gClasses.data()));
  return 0;
}

PLATWINDOW *PlatWindowCreateEx(const char *className, const char *title, int x, int y, int width,
                               int height, int flags, void *createParam) {
  PlatWindowClass *c = className ? PlatWindowFindClass(className) : nullptr;
  if (!c)
    return nullptr;
  // One default is enough to centre both ways: the other coordinate is then ignored.
  if (x == CW_USEDEFAULT || y == CW_USEDEFAULT)
    x = y = SDL_WINDOWPOS_CENTERED;
  // The class record is not used past this point, as a procedure that registers a class may move
  // the vector it lies in.
  PLATWINDOW *window = PlatWindowMake(title, x, y, width, height, flags, c->proc);
  if (!window)
    return nullptr;
  // Lives on this stack frame, so a procedure must take createParam out during the two messages
  // and not keep the lParam.
  PLATCREATEINFO info = {createParam};
  // WM_NCCREATE goes first, and if it is refused WM_CREATE is not sent. Either refusal ends in
  // PlatWindowDestroy, so the procedure still gets WM_DESTROY.
  if (window->proc(window, WM_NCCREATE, 0, (SLLPARAM)&info) == 0 ||
      window->proc(window, WM_CREATE, 0, (SLLPARAM)&info) == -1) {
    PlatWindowDestroy(window);
    return nullptr;
  }
  return window;
}

// Calls the procedure directly and returns its answer; nothing is queued. The procedure may
// destroy the window, so a caller should not use the pointer afterwards without knowing it still
// lives.
SLLRESULT PlatWindowSendMessage(PLATWINDOW *window, uint32_t message, SLWPARAM wParam, SLLPARAM lParam) {
  if (!window || !window->proc)
    return 0;
  return window->proc(window, message, wParam, lParam);
}

SLLRESULT PlatWindowDefProc(PLATWINDOW *window, uint32_t message, SLWPARAM, SLLPARAM lParam) {
  switch (message) {
  case WM_NCCREATE:
    return 1;
  case WM_SETTEXT:
    PlatWindowSetTitle(window, lParam ? (const char *)lParam : "");
    return 1;
  case WM_CLOSE:
    // The window is freed here: a procedure that passes WM_CLOSE on must not touch it after the
    // call returns.
    PlatWindowDestroy(window);
    return 0;
  case WM_NCHITTEST:
    return lParam == 1 ? HTCLIENT : HTNOWHERE;
  default:
    return 0;
  }
}

// The returned procedure lets a replacement pass on the messages it leaves alone. Setting null
// cuts the window off from the pump's messages.
PLATWNDPROC PlatWindowSetProc(PLATWINDOW *window, PLATWNDPROC proc) {
  PLATWNDPROC previous = window->proc;
  window->proc = proc;
  return previous;
}

void PlatWindowSetClientSize(PLATWINDOW *window, int width, int height) {
  SDL_SetWindowSize(window->sdl, width, height);
}

void PlatWindowGetTitle(PLATWINDOW *window, char *out, int size) {
  if (size > 0)
    snprintf(out, (size_t)size, "%s", SDL_GetWindowTitle(window->sdl));
}

void PlatWindowCentre(PLATWINDOW *window) {
  SDL_SetWindowPosition(window->sdl, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void PlatWindowSetPosition(PLATWINDOW *window, int x, int y) { SDL_SetWindowPosition(window->sdl, x, y); }

void PlatWindowGetPosition(PLATWINDOW *window, int *x, int *y) { SDL_GetWindowPosition(window->sdl, x, y); }

void PlatWindowSetUserData(PLATWINDOW *window, void *data) { window->userData = data; }
void *PlatWindowGetUserData(PLATWINDOW *window) { return window->userData; }

void PlatWindowSetEventObserver(PLATEVENTOBSERVER observer) { gObserver = observer; }
void PlatWindowSetEventFilter(PLATEVENTFILTER filter) { gFilter = filter; }

// The pump

static PLATWINDOW *PlatWindowFromId(Uint32 id) {
  // Null for an event whose window has been destroyed meanwhile, for an SDL window without our
  // record, and for a window without a procedure; the pump drops the event in each case.
  SDL_Window *sdl = SDL_GetWindowFromID(id);
  PLATWINDOW *window = sdl ? (PLATWINDOW *)SDL_GetWindowData(sdl, "tmb") : nullptr;
  return window && window->proc ? window : nullptr;
}

// Works from the key's meaning in the current layout, not its place on the keyboard. 'a' becomes
// 'A' (0x41) and F3 becomes 0x70 + 2 = 0x72; 0 means no code, and PlatWindowSendKey then sends
// nothing.
static int PlatWindowVirtualKey(SDL_Keycode key) {
  if (key >= 'a' && key <= 'z')
    return key - 'a' + 'A';
  if ((key >= '0' && key <= '9') || key == ' ')
    return key;
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return VK_F1 + (key - SDLK_F1);
  // Keys that no arithmetic covers. Left and right Shift, Ctrl and Alt share one code each.
  static const struct {
    SDL_Keycode sdl;
    int vk;
  } kKeys[] = {
      {SDLK_BACKSPACE, VK_BACK}, {SDLK_TAB, VK_TAB},       {SDLK_RETURN, VK_RETURN},
      {SDLK_LSHIFT, VK_SHIFT},   {SDLK_RSHIFT, VK_SHIFT},  {SDLK_LCTRL, VK_CONTROL},
      {SDLK_RCTRL, VK_CONTROL},  {SDLK_LALT, VK_MENU},     {SDLK_RALT, VK_MENU},
      {SDLK_PAUSE, VK_PAUSE},    {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_PAGEUP, VK_PRIOR},
      {SDLK_PAGEDOWN, VK_NEXT},  {SDLK_END, VK_END},       {SDLK_HOME, VK_HOME},
      {SDLK_LEFT, VK_LEFT},      {SDLK_UP, VK_UP},         {SDLK_RIGHT, VK_RIGHT},
      {SDLK_DOWN, VK_DOWN},      {SDLK_INSERT, VK_INSERT}, {SDLK_DELETE, VK_DELETE},
  };
  for (const auto &k : kKeys)
    if (k.sdl == key)
      return k.vk;
  return 0;
}

// Code points of a UTF-8 text, one WM_CHAR each; malformed bytes are skipped.
static void PlatWindowSendChars(PLATWINDOW *window, const char *text) {
  const unsigned char *c = (const unsigned char *)text;
  while (*c) {
    uint32_t point = *c;
    // The lead byte's high bits tell how many bytes follow. A stray continuation byte (0x80 to
    // 0xBF) or one from 0xF8 up gives -1 and is stepped over.
    int extra = point < 0x80 ? 0 : (point >> 5) == 6 ? 1 : (point >> 4) == 14 ? 2 : (point >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
      ++c;
      continue;
    }
    // Keeps the lead byte's payload: five, four or three bits for one, two or three following
    // bytes. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 gives 0xE9.
    point &= extra ? 0x3F >> extra : 0x7F;
    int i = 1;
    // Stops at the first byte that is no continuation; the terminating zero is none, so a cut-off
    // sequence cannot read past the end.
    for (; i <= extra && (c[i] & 0xC0) == 0x80; ++i)
      point = (point << 6) | (c[i] & 0x3F);
    // Resumes at the byte that broke the sequence: C3 41 loses the C3 but still sends 'A'.
    c += i;
    // Only a complete sequence is sent. A point above 0xFFFF goes whole in one wParam, not as a
    // surrogate pair.
    if (i == extra + 1)
      PlatWindowSendMessage(window, WM_CHAR, point, 1);
  }
}

static void PlatWindowSendWindowEvent(PLATWINDOW *window, const SDL_WindowEvent &e) {
  switch (e.event) {
  case SDL_WINDOWEVENT_CLOSE:
    // Nothing is destroyed here: the procedure decides, and PlatWindowDefProc is what closes the
    // window if it is asked.
    PlatWindowSendMessage(window, WM_CLOSE, 0, 0);
    break;
  case SDL_WINDOWEVENT_FOCUS_GAINED:
    PlatWindowSendMessage(window, WM_ACTIVATE, WA_ACTIVE, 0);
    break;
  case SDL_WINDOWEVENT_FOCUS_LOST:
    PlatWindowSendMessage(window, WM_ACTIVATE, WA_INACTIVE, 0);
    break;
  case SDL_WINDOWEVENT_SIZE_CHANGED:
    // Width in the low word, height in the high: 800 by 600 is 0x02580320.
    PlatWindowSendMessage(window, WM_SIZE, SIZE_RESTORED, SlMakeLong(e.data1, e.data2));
    break;
  case SDL_WINDOWEVENT_MINIMIZED:
    PlatWindowSendMessage(window, WM_SIZE, SIZE_MINIMIZED, 0);
    break;
  case SDL_WINDOWEVENT_RESTORED: {
    int width, height;
    // Unlike a size change, this event carries no size, so the window is asked.
    PlatWindowGetClientSize(window, &width, &height);
    PlatWindowSendMessage(window, WM_SIZE, SIZE_RESTORED, SlMakeLong(width, height));
    break;
  }
  case SDL_WINDOWEVENT_EXPOSED:
    PlatWindowSendMessage(window, WM_PAINT, 0, 0);
    break;
  case SDL_WINDOWEVENT_ENTER:
  case SDL_WINDOWEVENT_LEAVE:
    PlatWindowSendMessage(window, WM_NCHITTEST, 0, e.event == SDL_WINDOWEVENT_ENTER ? 1 : 0);
    break;
  case SDL_WINDOWEVENT_MAXIMIZED: {
    int width, height;
    PlatWindowGetClientSize(window, &width, &height);
    PlatWindowSendMessage(window, WM_SIZE, SIZE_MAXIMIZED, SlMakeLong(width, height));
    break;
  }
  default:
    break;
  }
}

static void PlatWindowSendKey(PLATWINDOW *window, const SDL_KeyboardEvent &e) {
  int vk = PlatWindowVirtualKey(e.keysym.sym);
  if (!vk)
    return;
  bool down = e.type == SDL_KEYDOWN;
  // As on Win32, a key pressed with Alt, and F10 by itself, comes as a system key; a procedure
  // that handles only WM_KEYDOWN does not see these.
  bool system = (e.keysym.mod & KMOD_ALT) || e.keysym.sym == SDLK_F10;
  uint32_t message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  // Win32's layout: a repeat count of 1 in the low word, the scan code in bits 16 to 23. The code
  // is SDL's, not the PC keyboard's: the A key is 4, so a first press gives 0x00040001 and its
  // release 0xC0040001.
  uint32_t info = 1 | ((uint32_t)(e.keysym.scancode & 0xFF) << 16);
  if (e.repeat || !down)
    info |= 1u << 30;  // previous key state: down
  if (!down)
    info |= 1u << 31;
  PlatWindowSendMessage(window, message, (SLWPARAM)vk, (SLLPARAM)info);
}

static void PlatWindowSendButton(PLATWINDOW *window, const SDL_MouseButtonEvent &e) {
  bool down = e.type == SDL_MOUSEBUTTONDOWN;
  uint32_t message;
  switch (e.button) {
  case SDL_BUTTON_LEFT: message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP; break;
  case SDL_BUTTON_RIGHT: message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP; break;
  case SDL_BUTTON_MIDDLE: message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP; break;
  // Further buttons have no message here and are dropped.
  default: return;
  }
  // Coordinates are cut to 16 bits: -1 arrives as 0xFFFF, so a reader must take each word as
  // signed. wParam carries no button or modifier state.
  PlatWindowSendMessage(window, message, 0, SlMakeLong(e.x, e.y));
}

static void PlatWindowDispatch(const SDL_Event &e) {
  if (e.type == SDL_QUIT) {
    // Walks a copy, and checks each window against the live list before sending, since an earlier
    // window's procedure may have destroyed it.
    std::vector<PLATWINDOW *> open = gWindows;  // a procedure may destroy windows
    for (PLATWINDOW *window : open)
      if (std::find(gWindows.begin(), gWindows.end(), window) != gWindows.end())
        PlatWindowSendMessage(window, WM_ENDSESSION, 1, 0);
    return;
  }
  PLATWINDOW *window = nullptr;
  // The window's id lies in a different member for each event type, so it is found first; the
  // second switch sends the message once the window is known. A new event type needs a case in
  // both.
  switch (e.type) {
  case SDL_WINDOWEVENT: window = PlatWindowFromId(e.window.windowID); break;
  case SDL_KEYDOWN:
  case SDL_KEYUP: window = PlatWindowFromId(e.key.windowID); break;
  case SDL_TEXTINPUT: window = PlatWindowFromId(e.text.windowID); break;
  case SDL_MOUSEMOTION: window = PlatWindowFromId(e.motion.windowID); break;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP: window = PlatWindowFromId(e.button.windowID); break;
  case SDL_MOUSEWHEEL: window = PlatWindowFromId(e.wheel.windowID); break;
  default: return;
  }
  if (!window)
    return;
  switch (e.type) {
  case SDL_WINDOWEVENT: PlatWindowSendWindowEvent(window, e.window); break;
  case SDL_KEYDOWN:
  case SDL_KEYUP: PlatWindowSendKey(window, e.key); break;
  case SDL_TEXTINPUT: PlatWindowSendChars(window, e.text.text); break;
  case SDL_MOUSEMOTION:
    PlatWindowSendMessage(window, WM_MOUSEMOVE, 0, SlMakeLong(e.motion.x, e.motion.y));
    break;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP: PlatWindowSendButton(window, e.button); break;
  case SDL_MOUSEWHEEL:
    // One notch is 120, in the high word: up gives 0x00780000, down 0xFF880000. The cast to 16
    // unsigned bits keeps a negative step from filling the upper half of a 64-bit wParam. No
    // pointer position is sent.
    PlatWindowSendMessage(window, WM_MOUSEWHEEL, (SLWPARAM)(uint16_t)(int16_t)(e.wheel.y * 120) << 16, 0);
    break;
  }
}

bool PlatWindowQuitPending(PLATWINDOW *closing) {
  if (!SDL_WasInit(SDL_INIT_VIDEO))
    return false;
  // Brings what the system has waiting into SDL's queue; without it a fresh close would not be
  // seen below.
  SDL_PumpEvents();
  if (SDL_HasEvent(SDL_QUIT))
    return true;
  if (!closing)
    return false;
  // Without a buffer SDL only counts the matching events, which gives the size for the copy below.
  const int queued = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
  if (queued <= 0)
    return false;
  std::vector<SDL_Event> events((size_t)queued);
  // The loop goes by the number copied here, not by the earlier count, as the queue may have
  // changed in between.
  const int n = SDL_PeepEvents(events.data(), queued, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
  const Uint32 id = SDL_GetWindowID(closing->sdl);
  for (int i = 0; i < n; ++i)
    if (events[(size_t)i].window.event == SDL_WINDOWEVENT_CLOSE && events[(size_t)i].window.windowID == id)
      return true;
  return false;
}

int PlatWindowPumpMessages(int waitMs) {
  if (!SDL_WasInit(SDL_INIT_VIDEO))
    return 0;
  int taken = 0;
  SDL_Event e;
  // Only the first event is waited for; the loop then polls until the queue is empty, taking also
  // what the procedures add on the way.
  bool have = waitMs == 0 ? SDL_PollEvent(&e) : waitMs < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, waitMs);
  while (have) {
    // Filtered events and those that fit no window count too, so a result above 0 does not mean a
    // message was sent.
    ++taken;
    if (gObserver)
      gObserver(&e);
    if (!gFilter || !gFilter(&e))
      PlatWindowDispatch(e);
    have = SDL_PollEvent(&e);
  }
  // Runs also when no event came, so a caller with flashes pending should wait for a limited time:
  // with -1 the next flash starts only after some event. The tick calls no procedure, so the list
  // cannot change during the walk.
  for (PLATWINDOW *window : gWindows)
    PlatWindowFlashTick(window);
  return taken;
}
