/*
 * Keeps the start-up data and the network callback in one static record and passes system requests
 * on to the platform functions. SlStart brings up memory and then the timer before filling the
 * record, and SlStop takes them down in reverse. The program folder is looked up once, by
 * whichever of SlStart and SlGetBasePath runs first, and later path building reads the stored
 * text. User folders are tried under the documents folder before the program folder.
 */
#include "Src/SlSys.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

#include "Src/SlTimer.h"
#include "platform/sys/PlatFs.h"
#include "platform/sys/PlatSys.h"
#include "platform/window/PlatWindow.h"

static struct {
  SLWINDOW window;
  SLINSTANCE instance;
  char commandLine[1024];
  int argc;
  char **argv;
  SLNETCALLBACK netCallback;
} gSys;

static char gBasePath[SL_MAX_PATH];
// Lets SlGetBasePath be called before SlStart or from several threads at once, with a single
// lookup.
static std::once_flag gBasePathOnce;

static void SlFindBasePath() {
  if (PlatSysExeFolder(gBasePath, sizeof gBasePath) != 0)
    gBasePath[0] = 0;  // unknown: paths become relative to the current folder
}

// Arguments are joined by single spaces without quoting, so "a" and "b c" become "a b c"; the
// exact division survives only in argv.
static void SlCopyCommandLine() {
  PlatSysGetArgs(&gSys.argc, &gSys.argv);
  size_t used = 0;
  gSys.commandLine[0] = 0;
  for (int i = 0; i < gSys.argc; ++i) {
    int n = snprintf(gSys.commandLine + used, sizeof gSys.commandLine - used, "%s%s",
                     i ? " " : "", gSys.argv[i]);
    // snprintf returns the length it wanted, so a value of at least the room left means a cut.
    // Leaving here keeps used below the buffer size, without which the next subtraction would
    // wrap.
    if (n < 0 || (size_t)n >= sizeof gSys.commandLine - used)
      break;  // cut to fit, as the buffer allows
    used += (size_t)n;
  }
}

void SlStart(SLWINDOW window, SLINSTANCE instance) {
  SlMemStart();
  SlTimerStart();
  SlSaveAccessKeys();
  SlSetAccessKeys(0);
  gSys.window = window;
  gSys.instance = instance;
  SlCopyCommandLine();
  std::call_once(gBasePathOnce, SlFindBasePath);
}

void SlStop() {
  SlSetAccessKeys(1);
  SlTimerStop();
  SlMemStop();
}

SLWINDOW SlGetWindow() { return gSys.window; }
SLINSTANCE SlGetInstance() { return gSys.instance; }
const char *SlGetCommandLine() { return gSys.commandLine; }
char **SlGetArgv() { return gSys.argv; }
int SlGetArgc() { return gSys.argc; }
int SlHeartbeat() { return 0; }

// Folders and windows

const char *SlGetBasePath() {
  std::call_once(gBasePathOnce, SlFindBasePath);
  return gBasePath;
}

char *SlMakeExePath(char *buffer, const char *name) {
  snprintf(buffer, SL_MAX_PATH, "%s%s", SlGetBasePath(), name);
  return buffer;
}

// folder + name + '/', created, into buffer; false when it does not fit or
// cannot be created and written.
static bool SlMakeFolderIn(char *buffer, const char *folder, const char *separator, const char *name) {
  int n = snprintf(buffer, SL_MAX_PATH, "%s%s%s/", folder, separator, name);
  if (n < 0 || n >= SL_MAX_PATH) {
    buffer[0] = 0;
    return false;
  }
  // The result is not looked at; the writability test alone decides whether the folder can be
  // used.
  PlatFsMakeDir(buffer);
  return PlatFsIsWritableFolder(buffer);
}

char *SlMakeUserFolder(char *buffer, const char *name, const char *fallbackName) {
  char refused[SL_MAX_PATH];
  return SlMakeUserFolderEx(buffer, name, fallbackName, refused);
}

char *SlMakeUserFolderEx(char *buffer, const char *name, const char *fallbackName, char *refused) {
  refused[0] = 0;
  char documents[SL_MAX_PATH];
  if (PlatSysDocumentsFolder(documents, sizeof documents) == 0) {
    if (SlMakeFolderIn(buffer, documents, "/", name))
      return buffer;
    // Copied before the fallback overwrites buffer. The text is empty when the documents path did
    // not fit, and refused also stays empty when no documents folder was found.
    snprintf(refused, SL_MAX_PATH, "%s", buffer);
  }
  // The program folder already ends with its separator.
  SlMakeFolderIn(buffer, SlGetBasePath(), "", fallbackName);
  // The fallback's outcome is not reported: a path that fits is returned even if the folder could
  // not be written.
  return buffer;
}

void SlGetDesktopSize(int *width, int *height) { PlatWindowGetDesktopSize(width, height); }
void SlMessageBox(const char *text, const char *caption) { PlatSysMessageBox(text, caption); }
void SlHideCursor() { PlatWindowShowCursor(0); }

// Debugger output

void SlDebugOutput(const char *text) { PlatSysDebugOutput(text); }

void SlDebugPrintf(const char *format, ...) {
  char line[2048];
  va_list args;
  va_start(args, format);
  // Texts beyond 2047 characters are cut.
  vsnprintf(line, sizeof line, format, args);
  va_end(args);
  PlatSysDebugOutput(line);
}

void SlSetDebugOutputHook(SLDEBUGHOOK hook) { PlatSysSetDebugHook(hook); }
void SlSetMessageBoxHook(SLMSGBOXHOOK hook) { PlatSysSetMessageBoxHook(hook); }

// Accessibility shortcut keys: nothing to save or switch off on this
// platform; the calls stay so start and stop keep their order.
void SlSaveAccessKeys() {}
void SlSetAccessKeys(int) {}

// Console-era hooks

int SlShowSaveManager() { return 0; }
int SlSaveBusyBegin() { return 0; }
int SlSaveBusyEnd() { return 0; }
int SlIsNetworkRestricted() { return 0; }
int SlNetInit() { return 0; }

// The callback runs before this returns, with result 0. Only the callback is kept; context is not
// stored, so a later SlNetNotify passes its own.
int SlNetConnect(SLNETCALLBACK callback, void *context) {
  gSys.netCallback = callback;
  SlNetNotify(context);
  return 0;
}

void SlNetNotify(void *context) {
  if (gSys.netCallback)
    gSys.netCallback(0, context);
}
