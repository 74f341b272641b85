// System layer: the bottom of the engine. Memory, the program's folders,
// debugger output, random numbers and the start and stop of the platform
// services, as plain Sl functions on module state. Console-era hooks remain
// and report success so callers keep one call order everywhere.
#pragma once

#include <cstddef>
#include <cstdint>

struct PLATWINDOW;              // the game window (platform/window)
typedef PLATWINDOW *SLWINDOW;   // stands where the engine keeps a window handle
typedef void *SLINSTANCE;       // module instance: has no meaning here, kept for call shape

#define SL_MAX_PATH 260

// Start and stop
void SlStart(SLWINDOW window, SLINSTANCE instance);
void SlStop();
SLWINDOW SlGetWindow();
SLINSTANCE SlGetInstance();
const char *SlGetCommandLine();
char **SlGetArgv();
int SlGetArgc();
int SlHeartbeat();

// Memory: the engine's heap (safe from any thread); each block is charged
// to the payer of the thread that allocates it (platform/sys/PlatHeap.h)
void SlMemStart();
void SlMemStop();
void *SlMalloc(size_t size);
void *SlMallocEx(size_t size, int heap, int flags);
void *SlRealloc(void *block, size_t size);
// Zeroed: a large block comes as fresh zero pages, without a clearing pass.
void *SlCalloc(size_t size);
void SlFree(void *block);
// Asks the thread's payer for size bytes more now, charging nothing: a
// build of many pieces asks for its whole before it starts. False is a
// refusal (the caller does without).
bool SlMemAsk(size_t size);
void SlMemSet8(void *dst, int value, size_t n);
void SlMemSet16(void *dst, int value, size_t n);
void SlMemSet32(void *dst, uint32_t value, size_t n);
void SlMemZero(void *dst, size_t n);
void SlMemZero16(void *dst, size_t n);
void SlMemZero32(void *dst, size_t n);
void SlMemCopy(void *dst, const void *src, size_t n);
void SlMemCopy16(void *dst, const void *src, size_t n);
void SlMemCopy32(void *dst, const void *src, size_t n);
void SlMemMove(void *dst, const void *src, size_t n);

// Folders and windows
const char *SlGetBasePath();
char *SlMakeExePath(char *buffer, const char *name);  // cut to fit SL_MAX_PATH
// The user's data folder + name, created, with a trailing separator; when
// that folder cannot be had or written, program folder + fallbackName + one
// separator. buffer holds SL_MAX_PATH; an empty text when neither fits.
char *SlMakeUserFolder(char *buffer, const char *name, const char *fallbackName);
// The same; refused (SL_MAX_PATH) receives the user's folder that could not
// be created or written when the fallback was taken, else an empty text.
char *SlMakeUserFolderEx(char *buffer, const char *name, const char *fallbackName, char *refused);
void SlGetDesktopSize(int *width, int *height);
void SlMessageBox(const char *text, const char *caption);
void SlHideCursor();

// Debugger output (standard error here)
void SlDebugOutput(const char *text);
void SlDebugPrintf(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Test hooks: receive the debugger output or the message boxes instead of
// standard error or the screen (null restores the normal route).
typedef void (*SLDEBUGHOOK)(const char *text);
typedef void (*SLMSGBOXHOOK)(const char *text, const char *caption);
void SlSetDebugOutputHook(SLDEBUGHOOK hook);
void SlSetMessageBoxHook(SLMSGBOXHOOK hook);

// Random numbers: the engine's own generator (state * 214013 + 2531011)
void SlRandSeed();
void SlRandSetState(uint32_t state);
int SlRandDraw();
int SlRand(int n);
int SlRandRange(int a, int b);
float SlRandFloat(float x);
float SlRandFloatRange(float a, float b);
double SlRandDouble(double x);
double SlRandDoubleRange(double a, double b);
float SlRandBell(float a, float b);

// Accessibility shortcut keys: no counterpart here; the calls keep their order
void SlSaveAccessKeys();
void SlSetAccessKeys(int restore);

// Console-era hooks
int SlShowSaveManager();
int SlSaveBusyBegin();
int SlSaveBusyEnd();
int SlIsNetworkRestricted();
int SlNetInit();
typedef void (*SLNETCALLBACK)(int result, void *context);
int SlNetConnect(SLNETCALLBACK callback, void *context);
void SlNetNotify(void *context);
