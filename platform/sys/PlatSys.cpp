/*
 * Wraps the process and desktop services of Linux and SDL, turning failures into plain return
 * values. Text for the user goes to an installed hook first and otherwise to a window or standard
 * error. The hooks are atomics, the argument list is built once and then left alone, and the list
 * of unwaited children is kept under a lock. Starting a program first clears away finished
 * children, then splits the command line, resolves a program path and spawns it.
 */
#include "platform/sys/PlatSys.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sys/PlatPath.h"
#include "platform/sys/PlatWorkMeter.h"

extern char **environ;

int PlatSysFillStdDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
      continue;
    const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);  // the lowest free: fd itself
    // Going upwards from 0 makes this hold: with the lower descriptors already open, the lowest
    // free one is fd. Any other number is closed again and reported as failure.
    if (opened != fd) {
      if (opened >= 0)
        close(opened);
      return -1;
    }
  }
  return 0;
}

int PlatSysExeFolder(char *out, size_t size) {
  char exe[4096];
  // readlink writes no terminator, so one byte is kept back for it.
  ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (length <= 0 || size == 0)
    return -1;
  exe[length] = 0;
  char *slash = strrchr(exe, '/');
  if (!slash)
    return -1;
  // The slash is counted: "/opt/game/bin" gives 10, "/opt/game/", and so needs a size of at least
  // 11 with the terminator.
  size_t folderLength = (size_t)(slash - exe) + 1;
  if (folderLength >= size)
    return -1;
  memcpy(out, exe, folderLength);
  out[folderLength] = 0;
  return 0;
}

void PlatSysGetArgs(int *argc, char ***argv) {
  static std::once_flag once;
  static std::string bytes;
  static std::vector<char *> args;
  std::call_once(once, [] {
    FILE *f = fopen("/proc/self/cmdline", "rb");
    if (f) {
      char chunk[1024];
      size_t got;
      while ((got = fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.append(chunk, got);
      fclose(f);
    }
    // A last argument without its terminator gets one here, before any pointer is taken, since
    // growing the string may move its bytes.
    if (!bytes.empty() && bytes.back() != 0)
      bytes.push_back(0);
    // Stepping by length plus one keeps empty arguments: "a", "" and "b" stay three entries.
    for (size_t i = 0; i < bytes.size(); i += strlen(&bytes[i]) + 1)
      args.push_back(&bytes[i]);
    // The closing null is what argv readers expect, and argc leaves it out; an unreadable file
    // gives argc 0.
    args.push_back(nullptr);
  });
  *argc = (int)args.size() - 1;
  *argv = args.data();
}

// mkdir -p for a host path; true when it ends up a folder.
static bool PlatSysMakeFolders(const std::string &path) {
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/')
      continue;
    // Failures are ignored because existing folders fail too; the stat below decides. For "/a/b"
    // this makes "/a", then "/a/b".
    mkdir(path.substr(0, i).c_str(), 0777);
  }
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int PlatSysDocumentsFolder(char *out, size_t size) {
  std::string folder;
  const char *xdg = getenv("XDG_DATA_HOME");
  const char *home = getenv("HOME");
  if (xdg && xdg[0] == '/')  // relative values are invalid and ignored
    folder = xdg;
  else if (home && home[0] == '/')
    folder = std::string(home) + "/.local/share";
  else
    return -1;
  // A lone "/" is kept, since stripping it would leave an empty path.
  while (folder.size() > 1 && folder.back() == '/')
    folder.pop_back();
  if (folder.size() >= size || !PlatSysMakeFolders(folder))
    return -1;
  memcpy(out, folder.c_str(), folder.size() + 1);
  return 0;
}

static std::atomic<PLATTEXTHOOK> gDebugHook{nullptr};
static std::atomic<PLATMSGBOXHOOK> gMessageBoxHook{nullptr};

void PlatSysSetDebugHook(PLATTEXTHOOK hook) { gDebugHook = hook; }
void PlatSysSetMessageBoxHook(PLATMSGBOXHOOK hook) { gMessageBoxHook = hook; }

void PlatSysDebugOutput(const char *text) {
  // Loaded once, so a hook removed by another thread between the test and the call cannot turn
  // into a call through null.
  PLATTEXTHOOK hook = gDebugHook;
  if (hook) {
    hook(text);
    return;
  }
  fputs(text, stderr);
  fflush(stderr);
}

// A file takes the bytes at once; a pipe, a terminal or a socket is
// written through a description of its own that does not wait, since the
// one the program shares may be set to wait and others hold it.
long PlatSysWriteNow(int fd, const char *text, size_t length) {
  struct stat status;
  if (fstat(fd, &status) != 0)
    return -1;
  if (S_ISREG(status.st_mode))
    return (long)write(fd, text, length);
  // The flags apply to this one send, leaving the shared socket's mode alone; a departed peer
  // gives an error instead of SIGPIPE.
  if (S_ISSOCK(status.st_mode))
    return (long)send(fd, text, length, MSG_DONTWAIT | MSG_NOSIGNAL);
  char own[32];
  snprintf(own, sizeof own, "/proc/self/fd/%d", fd);
  // Opening through /proc creates a separate open file description, so O_NONBLOCK stays off the
  // shared one; dup would share the flag.
  const int now = open(own, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (now < 0)
    return -1;
  const long written = (long)write(now, text, length);
  close(now);
  return written;
}

bool PlatSysHasDisplay() {
  const char *mode = getenv("TMB_MSGBOX");
  if (mode && !strcmp(mode, "stderr"))
    return false;
  const char *x11 = getenv("DISPLAY");
  const char *wayland = getenv("WAYLAND_DISPLAY");
  return (x11 && x11[0]) || (wayland && wayland[0]);
}

static void PlatSysShowMessageBox(const char *text, const char *caption) {
  PLATMSGBOXHOOK hook = gMessageBoxHook;
  if (hook) {
    hook(text, caption);
    return;
  }
  // SDL returns 0 once the box was shown and closed; any other result falls through to standard
  // error.
  if (PlatSysHasDisplay() &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, nullptr) == 0)
    return;
  fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
  fflush(stderr);
}

void PlatSysMessageBox(const char *text, const char *caption) {
  // Showing the box sits in a function of its own so that each of its early returns still reaches
  // the call that ends the wait.
  PlatWorkAwaitPlayer(true);
  PlatSysShowMessageBox(text, caption);
  PlatWorkAwaitPlayer(false);
}

// Children started without waiting; reaped on later calls so none lingers.
static std::mutex gChildLock;
static std::vector<pid_t> gChildren;

static void PlatSysReapChildren() {
  std::lock_guard<std::mutex> lock(gChildLock);
  for (size_t i = 0; i < gChildren.size();) {
    // 0 means still running; a pid or an error both drop the entry. The last entry takes its
    // place, so i stays put to check that one next.
    if (waitpid(gChildren[i], nullptr, WNOHANG) != 0) {
      gChildren[i] = gChildren.back();
      gChildren.pop_back();
    } else {
      ++i;
    }
  }
}

// Quotes toggle grouping anywhere in a word and are dropped: a"b c"d becomes "ab cd", and "" gives
// an empty word. Backslashes are ordinary characters, and an unclosed quote runs to the end.
static std::vector<std::string> PlatSysSplitCommandLine(const char *commandLine) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (const char *c = commandLine; *c; ++c) {
    if (*c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if ((*c == ' ' || *c == '\t') && !quoted) {
      if (inWord)
        words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word.push_back(*c);
      inWord = true;
    }
  }
  if (inWord)
    words.push_back(word);
  return words;
}

int PlatSysRunProgram(const char *commandLine, int wait) {
  PlatSysReapChildren();
  if (!commandLine)
    return -1;
  std::vector<std::string> words = PlatSysSplitCommandLine(commandLine);
  if (words.empty())
    return -1;
  // Only a name with a separator is resolved as an engine path; a bare name is left to
  // posix_spawnp, which searches PATH.
  if (words[0].find_first_of("/\\") != std::string::npos) {
    char host[PLATPATH_MAX];
    if (PlatPathResolve(words[0].c_str(), host, sizeof host) != 0)
      return -1;
    words[0] = host;
  }
  // These point into words, which must not change until the spawn is done.
  std::vector<char *> argv;
  for (std::string &w : words)
    argv.push_back(&w[0]);
  argv.push_back(nullptr);
  // The signals the game ignores are the started program's own again.
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0)
    return -1;
  sigset_t ignored;
  sigemptyset(&ignored);
  sigaddset(&ignored, SIGPIPE);
  sigaddset(&ignored, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &ignored);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid;
  // Returns an error number directly rather than setting errno, hence the comparison with 0.
  const int spawned = posix_spawnp(&pid, argv[0], nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0)
    return -1;
  if (wait) {
    int status;
    // A signal can interrupt the wait, so it is taken up again. The exit status is not passed on:
    // 0 means the program started, even if it then failed.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  } else {
    std::lock_guard<std::mutex> lock(gChildLock);
    gChildren.push_back(pid);
  }
  return 0;
}

