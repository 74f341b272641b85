#include "XServerKit.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <type_traits>

extern char **environ;

namespace {

// The calls of libX11 a close needs, from the library as loaded.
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
};

const XCALLS *XCalls() {
  static XCALLS calls;
  static const bool loaded = [] {
    void *library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!library)
      return false;
    auto find = [library](auto &call, const char *name) {
      call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(library, name));
      return call != nullptr;
    };
    return find(calls.openDisplay, "XOpenDisplay") && find(calls.closeDisplay, "XCloseDisplay") &&
           find(calls.rootWindow, "XDefaultRootWindow") && find(calls.queryTree, "XQueryTree") &&
           find(calls.fetchName, "XFetchName") && find(calls.free, "XFree") &&
           find(calls.internAtom, "XInternAtom") && find(calls.sendEvent, "XSendEvent") &&
           find(calls.flush, "XFlush");
  }();
  return loaded ? &calls : nullptr;
}

// Each window under parent (depth first), the parent included.
void ForEachWindow(const XCALLS &x, Display *display, Window parent, const std::function<void(Window)> &visit) {
  visit(parent);
  Window root = 0, up = 0, *children = nullptr;
  unsigned int count = 0;
  if (!x.queryTree(display, parent, &root, &up, &children, &count))
    return;
  for (unsigned int i = 0; i < count; ++i)
    ForEachWindow(x, display, children[i], visit);
  if (children)
    x.free(children);
}

}  // namespace

XVFBSERVER::XVFBSERVER() {
  const std::string number = folder.File("display.txt"), output = folder.File("output.txt");
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  posix_spawn_file_actions_addopen(&files, 3, number.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const char *argv[] = {"Xvfb", "-displayfd", "3", "-ac", "-noreset", "-nolisten", "tcp",
                        "-screen", "0", "1024x768x24", nullptr};
  pid_t child = -1;
  if (posix_spawnp(&child, "Xvfb", &files, nullptr, const_cast<char **>(argv), environ) == 0)
    pid = child;
  posix_spawn_file_actions_destroy(&files);
  // The server writes its number once it takes clients; a loaded machine
  // may take long to start it.
  for (int waited = 0; pid > 0 && waited < 1200; ++waited) {
    const std::string written = TmbReadFile(number);
    if (!written.empty() && written.back() == '\n') {
      display = ":" + written.substr(0, written.size() - 1);
      return;
    }
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      pid = -1;  // it ended: its output says why
      return;
    }
    usleep(100000);
  }
}

XVFBSERVER::~XVFBSERVER() {
  if (pid > 0) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
}

std::string XVFBSERVER::Output() const { return TmbReadFile(folder.File("output.txt")); }

int XCloseWindowsNamed(const std::string &displayName, const char *title) {
  const XCALLS *x = XCalls();
  Display *display = x ? x->openDisplay(displayName.c_str()) : nullptr;
  if (!display)
    return -1;
  const Atom protocols = x->internAtom(display, "WM_PROTOCOLS", False);
  const Atom deleteWindow = x->internAtom(display, "WM_DELETE_WINDOW", False);
  int asked = 0;
  ForEachWindow(*x, display, x->rootWindow(display), [&](Window window) {
    char *name = nullptr;
    if (!x->fetchName(display, window, &name) || !name)
      return;
    const bool named = std::string(name) == title;
    x->free(name);
    if (!named)
      return;
    XEvent close = {};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = protocols;
    close.xclient.format = 32;
    close.xclient.data.l[0] = (long)deleteWindow;
    close.xclient.data.l[1] = CurrentTime;
    if (x->sendEvent(display, window, False, NoEventMask, &close))
      ++asked;
  });
  x->flush(display);
  x->closeDisplay(display);
  return asked;
}
