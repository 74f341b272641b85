// The last resort behind every quit: a thread of its own that ends the
// process when the window thread does not answer in time, whatever that
// thread is doing (a script inside one library call, a load, a frame that
// takes minutes). It needs nothing of the window thread, so no library path
// can hold it off. Saves are whole files replaced at once, so a process
// ended at any moment leaves each save as it was or as it is now.
//
// Once the program is asked to end from outside (SIGTERM, SIGINT, or the
// game window's close), the message loop must end within a second of the
// program's own time; once it has ended, the program must be done within
// ten. Otherwise the process ends with PLAT_EXIT_LAST_RESORT, saying why on
// standard error and in the log. The time is the process's CPU time, so a
// machine too busy to run the program does not make it miss its time; a
// program that spends none (blocked for good) is ended by the clock.
#pragma once

enum {
  PLAT_QUIT_TAKE_UP_CPU_MS = 1000,
  PLAT_QUIT_TAKE_UP_CLOCK_MS = 5000,
  PLAT_QUIT_END_CPU_MS = 10000,
  PLAT_QUIT_END_CLOCK_MS = 30000,
  PLAT_EXIT_LAST_RESORT = 3,
};

// Writes the last message to the log (on the last resort's thread, while
// the window thread may hold anything: it must not wait for long).
typedef void (*PLATLASTWORDS)(const char *message);
// Called on the last resort's thread as a signal asks the program to end:
// it hands the request to the window thread (a quit event).
typedef void (*PLATQUITPOST)();

// Takes SIGTERM and SIGINT and starts the thread; 0, or -1 when it cannot.
int PlatLastResortStart(PLATLASTWORDS lastWords, PLATQUITPOST postQuit);
// The window thread saw the program asked to end (a window's close).
void PlatLastResortQuitAsked();
// The message loop has ended: the program's own end has begun.
void PlatLastResortQuitTakenUp();
// The program is done: nothing more is watched. The signals stay taken.
void PlatLastResortStop();
// Ends the process at once from any thread, with the message on standard
// error and through the last words, and the last resort's status.
[[noreturn]] void PlatLastResortEnd(const char *message);
