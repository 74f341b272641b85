#include "Src/SlLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "Src/Ds2Tone.h"
#include "Src/SlFile.h"
#include "Src/SlSys.h"
#include "platform/sys/PlatFs.h"
#include "platform/sys/PlatSys.h"

static struct {
  std::mutex lock;  // the model-loading worker logs too: whole lines only
  int outputs = SLLOG_TOFILE;
  int levels = -1;
  char path[SL_MAX_PATH] = "Debug.txt";
  int fd = -1;  // the log file kept open between lines; -1 until the next line opens it
} gLog;

// Set while this thread holds the lock to reach the log file: a line logged
// meanwhile (the file layer's report that it refused that file) is dropped,
// where it would wait for ever on the lock this thread holds.
static thread_local bool tReachingFile = false;

struct SlLogFileHold {
  std::lock_guard<std::mutex> hold{gLog.lock};
  SlLogFileHold() { tReachingFile = true; }
  ~SlLogFileHold() { tReachingFile = false; }
};

// Under the lock: the next line opens the log file again.
static void SlLogCloseFile() {
  PlatFsClose(gLog.fd);
  gLog.fd = -1;
}

static SLPROGRESSFN gProgress;

void SlLogSetOutputs(int mask) {
  std::lock_guard<std::mutex> hold(gLog.lock);
  gLog.outputs = mask;
}

void SlLogSetLevels(int mask) {
  std::lock_guard<std::mutex> hold(gLog.lock);
  gLog.levels = mask;
}

void SlLogSetFile(const char *path) {
  std::lock_guard<std::mutex> hold(gLog.lock);
  SlLogCloseFile();
  snprintf(gLog.path, sizeof gLog.path, "%s", path ? path : "");
}

int SlLogGetOutputs() {
  std::lock_guard<std::mutex> hold(gLog.lock);
  return gLog.outputs;
}

int SlLogGetLevels() {
  std::lock_guard<std::mutex> hold(gLog.lock);
  return gLog.levels;
}

char *SlLogGetFile(char *out, int size) {
  std::lock_guard<std::mutex> hold(gLog.lock);
  snprintf(out, size, "%s", gLog.path);
  return out;
}

void SlLogDeleteFile() {
  SlLogFileHold hold;
  SlLogCloseFile();
  SlFileDelete(gLog.path);
}

// The log is a text file in the system's own form: lines end in CR LF.
static size_t SlLogToSystemLines(const char *line, char *out, size_t size) {
  size_t used = 0;
  for (const char *c = line; *c && used + 2 <= size; ++c) {
    if (*c == '\n')
      out[used++] = '\r';
    out[used++] = *c;
  }
  return used;
}

// It stays open from one line to the next (a load logs hundreds); a file
// that cannot be opened is tried again at the next line.
static void SlLogAppendToFile(const char *line) {
  if (gLog.fd < 0)
    gLog.fd = PlatFsOpen(gLog.path, PLATFS_APPEND);
  if (gLog.fd < 0)
    return;
  char out[4096 + 2];
  PlatFsWrite(gLog.fd, out, SlLogToSystemLines(line, out, sizeof out));
}

void SlLog(int levelMask, const char *format, ...) {
  if (tReachingFile)
    return;
  SlLogFileHold hold;
  if (gLog.outputs == 0 || (levelMask & gLog.levels) == 0)
    return;
  char line[2048];
  va_list args;
  va_start(args, format);
  vsnprintf(line, sizeof line, format, args);
  va_end(args);
  if ((gLog.outputs & SLLOG_TOFILE) && gLog.path[0])
    SlLogAppendToFile(line);
  if (gLog.outputs & SLLOG_TODEBUGGER)
    PlatSysDebugOutput(line);
}

// From a thread that ends the process while any other may hold the lock
// for good, or be held in a write to the log: the line goes to the log
// file already open, as much as it takes at once, or nowhere.
void SlLogLastWords(const char *line) {
  if (!gLog.lock.try_lock())
    return;
  if ((gLog.outputs & SLLOG_TOFILE) && gLog.fd >= 0) {
    char out[1024 + 2];
    PlatSysWriteNow(gLog.fd, out, SlLogToSystemLines(line, out, sizeof out));
  }
  gLog.lock.unlock();
}

// Progress

void SlSetProgressCallback(SLPROGRESSFN fn) { gProgress = fn ? fn : SlDefaultProgress; }

int SlProgress(int percent, const char *text) { return gProgress ? gProgress(percent, text) : 0; }

int SlDefaultProgress(int percent, const char *text) {
  SlLog(SLLOG_LOAD, "Progress: %i %s", percent, text);
  return 0;
}

// Utilities

int SlRunProgram(const char *commandLine, int wait) { return PlatSysRunProgram(commandLine, wait); }

int32_t SlParseHex(const char *text) {
  const unsigned char *c = (const unsigned char *)text;
  if (*c == '0')
    ++c;
  if (*c == 'x')
    ++c;
  if (*c == 'X')
    ++c;
  uint32_t value = 0;
  for (; *c; ++c) {
    if (*c >= 0x80)
      return 0;
    uint32_t digit = 0;
    if (*c >= '0' && *c <= '9')
      digit = *c - '0';
    else if (*c >= 'A' && *c <= 'F')
      digit = *c - 'A' + 10;
    else if (*c >= 'a' && *c <= 'f')
      digit = *c - 'a' + 10;
    value = (value << 4) | digit;
  }
  return (int32_t)value;
}

void SlBeep(int frequency, int milliseconds) { Ds2PlayTone(frequency, milliseconds); }
