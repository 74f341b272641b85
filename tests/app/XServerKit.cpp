/*
 * Starts a private Xvfb server for a test and acts on its windows from outside, as a window
 * manager or a user would. The X libraries are loaded at run time, so a machine without them gets
 * a failed result instead of a program that does not start. Each helper opens its own XCONNECTION
 * by display name, does its work and closes it again. Windows are found by walking the tree from
 * the root and comparing titles.
 */
#include "XServerKit.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

extern char **environ;

namespace {

// The calls of libX11 and libXtst the kit makes, from the libraries as loaded.
struct XCALLS {
  decltype(&XOpenDisplay) openDisplay;
  decltype(&XCloseDisplay) closeDisplay;
  decltype(&XDefaultRootWindow) rootWindow;
  decltype(&XQueryTree) queryTree;
  decltype(&XFetchName) fetchName;
  decltype(&XFree) free;
  decltype(&XInternAtom) internAtom;
  decltype(&XSendEvent) sendEvent;
  decltype(&XFlush) flush;
  decltype(&XSync) sync;
  decltype(&XGetWindowAttributes) getWindowAttributes;
  decltype(&XTranslateCoordinates) translateCoordinates;
  decltype(&XStringToKeysym) stringToKeysym;
  decltype(&XKeysymToKeycode) keysymToKeycode;
  decltype(&XSetErrorHandler) setErrorHandler;
};

// Written out by hand because the header of the XTest extension is not included; the types must
// match the library's functions, since the cast in Find checks nothing.
struct XTESTCALLS {
  int (*fakeKeyEvent)(Display *, unsigned int keycode, Bool press, unsigned long delay);
  int (*fakeButtonEvent)(Display *, unsigned int button, Bool press, unsigned long delay);
  int (*fakeMotionEvent)(Display *, int screen, int x, int y, unsigned long delay);
};

template <class CALL> bool Find(void *library, CALL &call, const char *name) {
  call = reinterpret_cast<CALL>(dlsym(library, name));
  return call != nullptr;
}

const XCALLS *XCalls() {
  static XCALLS calls;
  // The initialiser runs once, at the first call, and its outcome is kept, so a failed load is not
  // tried again. One missing function makes the whole table count as absent, so callers need not
  // test single pointers.
  static const bool loaded = [] {
    void *library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    const bool found =
        library && Find(library, calls.openDisplay, "XOpenDisplay") &&
        Find(library, calls.closeDisplay, "XCloseDisplay") &&
        Find(library, calls.rootWindow, "XDefaultRootWindow") && Find(library, calls.queryTree, "XQueryTree") &&
        Find(library, calls.fetchName, "XFetchName") && Find(library, calls.free, "XFree") &&
        Find(library, calls.internAtom, "XInternAtom") && Find(library, calls.sendEvent, "XSendEvent") &&
        Find(library, calls.flush, "XFlush") && Find(library, calls.sync, "XSync") &&
        Find(library, calls.getWindowAttributes, "XGetWindowAttributes") &&
        Find(library, calls.translateCoordinates, "XTranslateCoordinates") &&
        Find(library, calls.stringToKeysym, "XStringToKeysym") &&
        Find(library, calls.keysymToKeycode, "XKeysymToKeycode") &&
        Find(library, calls.setErrorHandler, "XSetErrorHandler");
    // A window may go while the kit walks or addresses it (the game makes
    // and drops windows as it starts and ends): the call then misses it, and
    // Xlib's own handler would end the test program.
    if (found)
      calls.setErrorHandler([](Display *, XErrorEvent *) { return 0; });
    return found;
  }();
  return loaded ? &calls : nullptr;
}

const XTESTCALLS *XTestCalls() {
  static XTESTCALLS calls;
  static const bool loaded = [] {
    void *library = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
    return library && Find(library, calls.fakeKeyEvent, "XTestFakeKeyEvent") &&
           Find(library, calls.fakeButtonEvent, "XTestFakeButtonEvent") &&
           Find(library, calls.fakeMotionEvent, "XTestFakeMotionEvent");
  }();
  return loaded ? &calls : nullptr;
}

// Each window under parent (depth first), the parent included.
void ForEachWindow(const XCALLS &x, Display *display, Window parent, const std::function<void(Window)> &visit) {
  // The window is visited before its children are asked for, so a visit happens even if the query
  // then fails because the window has gone.
  visit(parent);
  Window root = 0, up = 0, *children = nullptr;
  unsigned int count = 0;
  if (!x.queryTree(display, parent, &root, &up, &children, &count))
    return;
  for (unsigned int i = 0; i < count; ++i)
    ForEachWindow(x, display, children[i], visit);
  // Xlib allocated the list, so it goes back through XFree, after the recursion has read it.
  if (children)
    x.free(children);
}

void ForEachWindowNamed(const XCALLS &x, Display *display, const char *title,
                        const std::function<void(Window)> &visit) {
  ForEachWindow(x, display, x.rootWindow(display), [&](Window window) {
    char *name = nullptr;
    if (!x.fetchName(display, window, &name) || !name)
      return;
    // Compared before the name is freed. The whole title must match, not a part of it.
    const bool named = std::string(name) == title;
    x.free(name);
    if (named)
      visit(window);
  });
}

// The display open for one call, with the calls it needs (null without them).
class XCONNECTION {
public:
  // The initialisers rely on the members being declared in the order x, test, display. When the
  // test calls are asked for but cannot be loaded, the display is not opened, so a display that is
  // not null also means test can be used.
  XCONNECTION(const std::string &name, bool withTest)
      : x(XCalls()), test(withTest ? XTestCalls() : nullptr),
        display(x && (test || !withTest) ? x->openDisplay(name.c_str()) : nullptr) {}
  ~XCONNECTION() {
    if (display) {
      // Sends what is still buffered and waits until the server has dealt with it, so the effect
      // of a call is under way at the server before the helper returns.
      x->sync(display, False);
      x->closeDisplay(display);
    }
  }
  XCONNECTION(const XCONNECTION &) = delete;
  XCONNECTION &operator=(const XCONNECTION &) = delete;

  const XCALLS *x;
  const XTESTCALLS *test;
  Display *display;
};

}  // namespace

XVFBSERVER::XVFBSERVER(XVFBKIND kind) {
  const std::string number = folder.File("display.txt"), output = folder.File("output.txt");
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Comes after output is opened on 1, so that errors land in the same file.
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  // Descriptor 3 is the one named after "-displayfd" below; the two have to change together.
  posix_spawn_file_actions_addopen(&files, 3, number.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The last two places depend on the kind: XVFB_PLAIN gives "-audit 4", any other kind gives
  // "-noreset" followed by the null that ends the list early.
  const char *argv[] = {"Xvfb", "-displayfd", "3", "-ac", "-nolisten", "tcp", "-screen", "0", "1024x768x24",
                        kind == XVFB_PLAIN ? "-audit" : "-noreset", kind == XVFB_PLAIN ? "4" : nullptr, nullptr};
  pid_t child = -1;
  if (posix_spawnp(&child, "Xvfb", &files, nullptr, const_cast<char **>(argv), environ) == 0)
    pid = child;
  posix_spawn_file_actions_destroy(&files);
  // The server writes its number once it takes clients; a loaded machine
  // may take long to start it.
  for (int waited = 0; pid > 0 && waited < 1200; ++waited) {
    const std::string written = TmbReadFile(number);
    // The line break shows that the number is complete; without this test "1" could be read from a
    // half-written "12". "12" and its break give ":12".
    if (!written.empty() && written.back() == '\n') {
      display = ":" + written.substr(0, written.size() - 1);
      return;
    }
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      // waitpid has already collected the process, so its number may be given to another one;
      // clearing it keeps the destructor from signalling that one.
      pid = -1;  // it ended: its output says why
      return;
    }
    usleep(100000);
  }
}

XVFBSERVER::~XVFBSERVER() {
  if (pid > 0) {
    kill(pid, SIGTERM);
    // Waits for the end so that no zombie is left and the server is gone before the object's
    // folder is.
    waitpid(pid, nullptr, 0);
  }
}

std::string XVFBSERVER::Output() const { return TmbReadFile(folder.File("output.txt")); }

// Asks each window of this title to close and returns how many requests were sent, or -1 if the
// display could not be opened. A zero means that no such window was there. The program decides
// itself what it does with the request.
int XCloseWindowsNamed(const std::string &displayName, const char *title) {
  XCONNECTION c(displayName, false);
  if (!c.display)
    return -1;
  const Atom protocols = c.x->internAtom(c.display, "WM_PROTOCOLS", False);
  const Atom deleteWindow = c.x->internAtom(c.display, "WM_DELETE_WINDOW", False);
  int asked = 0;
  ForEachWindowNamed(*c.x, c.display, title, [&](Window window) {
    XEvent close = {};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = protocols;
    // Tells the server that the data are 32-bit items, which Xlib takes from the longs in data.l.
    close.xclient.format = 32;
    close.xclient.data.l[0] = (long)deleteWindow;
    close.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window.
    if (c.x->sendEvent(c.display, window, False, NoEventMask, &close))
      ++asked;
  });
  return asked;
}

// Takes the first viewable window of the title and gives its place on the root window. place is of
// use only when the result is true.
bool XFindShownWindow(const std::string &displayName, const char *title, XWINDOWPLACE *place) {
  XCONNECTION c(displayName, false);
  bool found = false;
  if (c.display)
    ForEachWindowNamed(*c.x, c.display, title, [&](Window window) {
      XWindowAttributes attributes;
      Window child = 0;
      // The walk cannot be stopped from inside, so once a window is found the remaining ones are
      // passed over here. The map state leaves out windows that are hidden themselves or through a
      // parent.
      if (found || !c.x->getWindowAttributes(c.display, window, &attributes) || attributes.map_state != IsViewable)
        return;
      // Attributes give a position relative to the parent, so the window's own corner 0, 0 is
      // translated to the root instead.
      found = c.x->translateCoordinates(c.display, window, c.x->rootWindow(c.display), 0, 0, &place->x,
                                        &place->y, &child);
      place->width = attributes.width;
      place->height = attributes.height;
    });
  return found;
}

// keyName is an X keysym name such as "Return". A name that is unknown or has no key on this
// keyboard gives key code 0 and so false, as does a display that did not open.
bool XPressKey(const std::string &displayName, const char *keyName) {
  XCONNECTION c(displayName, true);
  const KeyCode key = c.display ? c.x->keysymToKeycode(c.display, c.x->stringToKeysym(keyName)) : 0;
  // CurrentTime is 0, which as the delay argument means at once. The release follows the press, so
  // the key does not stay down.
  return key != 0 && c.test->fakeKeyEvent(c.display, key, True, CurrentTime) &&
         c.test->fakeKeyEvent(c.display, key, False, CurrentTime);
}

bool XClickAt(const std::string &displayName, int x, int y) {
  XCONNECTION c(displayName, true);
  // The pointer is moved first, because the button events carry no position. Screen -1 stands for
  // the one the pointer is on. True says the requests were made, not that a window reacted.
  return c.display && c.test->fakeMotionEvent(c.display, -1, x, y, CurrentTime) &&
         c.test->fakeButtonEvent(c.display, Button1, True, CurrentTime) &&
         c.test->fakeButtonEvent(c.display, Button1, False, CurrentTime);
}
