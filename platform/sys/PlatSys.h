// Process and desktop services on POSIX and SDL2: the program's folder and
// arguments, the user's data folder, debugger output (standard error),
// message boxes with a headless fallback, starting programs, the beep.
#pragma once

#include <cstddef>

// Opens /dev/null on each of standard input, output and error that is
// closed, so that no pipe or file the program makes later becomes one of
// them; first of all, before anything is opened. 0, or -1 when it cannot.
int PlatSysFillStdDescriptors();

// Folder of the running executable with a trailing '/'; -1 when it cannot be
// read or does not fit.
int PlatSysExeFolder(char *out, size_t size);
// The process's arguments as the kernel recorded them (kept for the whole run).
void PlatSysGetArgs(int *argc, char ***argv);
// The user's data folder: $XDG_DATA_HOME, else $HOME/.local/share, created
// when missing; no trailing separator. -1 when neither is set or usable.
int PlatSysDocumentsFolder(char *out, size_t size);

// Debugger output: standard error, or the hook when one is installed.
typedef void (*PLATTEXTHOOK)(const char *text);
void PlatSysDebugOutput(const char *text);
void PlatSysSetDebugHook(PLATTEXTHOOK hook);
// Writes what the descriptor takes at once, or nothing, and never waits: the
// last words of a program that ends, whose standard error may be a pipe
// nobody reads. A pipe that has lost its reader raises SIGPIPE where it is
// not ignored (the program ignores it). The bytes written, or -1.
long PlatSysWriteNow(int fd, const char *text, size_t length);

// Modal OK box. With TMB_MSGBOX=stderr, without a display, or when SDL cannot
// show one, the text goes to standard error and the call returns at once.
// A hook, when installed, receives the box instead (tests). The calling
// thread waits on the player meanwhile (PlatWorkAwaitPlayer).
typedef void (*PLATMSGBOXHOOK)(const char *text, const char *caption);
void PlatSysMessageBox(const char *text, const char *caption);
// False with TMB_MSGBOX=stderr or when no display is named: nobody could answer a window.
bool PlatSysHasDisplay();
void PlatSysSetMessageBoxHook(PLATMSGBOXHOOK hook);

// Starts a program from a command line (words split at blanks, double quotes
// group). 0, or -1 when it cannot be started. With wait, returns after it ends.
int PlatSysRunProgram(const char *commandLine, int wait);
