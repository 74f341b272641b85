// Engine log, loading-progress reports and the runtime-warnings collector.
// One lock keeps lines whole when the model-loading worker logs too.
#pragma once

#include <cstdint>

enum {
  SLLOG_INFO = 1,
  SLLOG_ERROR = 2,
  SLLOG_LOAD = 4,
  SLLOG_GFX = 16,
};
enum {
  SLLOG_TOFILE = 2,
  SLLOG_TODEBUGGER = 4,
};

void SlLogSetOutputs(int mask);
void SlLogSetLevels(int mask);
void SlLogSetFile(const char *path);
int SlLogGetOutputs();
int SlLogGetLevels();
// The log file's path into out (size bytes, terminated); out.
char *SlLogGetFile(char *out, int size);
void SlLogDeleteFile();
void SlLog(int levelMask, const char *format, ...) __attribute__((format(printf, 2, 3)));
// The line into the log file from a thread about to end the process: never
// waits, for another thread's line or for the file.
void SlLogLastWords(const char *line);

// A loader reports each step; the callback (a loading frame now and then)
// answers SL_PROGRESS_STOP once the program is closing, and a loader that
// takes the answer stops where it is, the rest left unloaded. Any other
// answer goes on (0 before any callback is set).
enum { SL_PROGRESS_STOP = -1 };
typedef int (*SLPROGRESSFN)(int percent, const char *text);
void SlSetProgressCallback(SLPROGRESSFN fn);
int SlProgress(int percent, const char *text);
int SlDefaultProgress(int percent, const char *text);

void SlWarnStart(int enable);
void SlWarning(const char *sourceFile, int line, int ignored, const char *format, ...)
    __attribute__((format(printf, 4, 5)));
void SlWarnDump();
int SlWarnShowDialog();
void SlWarnShutdown();
int SlWarnRunDialog(const char *text);

int SlRunProgram(const char *commandLine, int wait);
int32_t SlParseHex(const char *text);
// A tone of frequency Hz for milliseconds on the sound device (Ds2PlayTone):
// returns at once; silent while sound is off or there is no device.
void SlBeep(int frequency, int milliseconds);
