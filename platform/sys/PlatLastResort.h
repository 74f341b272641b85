// The last resort behind every quit: a thread of its own that ends the
// process when the game thread does not answer in time, whatever that
// thread is doing (a script inside one library call, a load, a frame that
// takes minutes). It needs nothing of the game thread, so no library path
// can hold it off. Saves are whole files replaced at once, so a process
// ended at any moment leaves each save as it was or as it is now.
//
// The game thread is the one that starts the last resort. Once the program
// is asked to end from outside (SIGTERM, SIGINT, SIGHUP, or the game
// window's close), the message loop must take the quit up within three
// seconds of the game thread's own CPU time (the start-up's longest step
// that cannot look, the software GL's first context in the sanitizer build
// on a busy machine, takes more than one); once it has, the program must
// be done within ten. A game thread that spends almost nothing (blocked in a call,
// or polling in short sleeps) is ended once the last resort has seen it
// idle for five seconds, and thirty in the end, counted in its own looks
// (PlatWorkMeter.h): on a machine with no processor to spare only a wait
// that nothing breaks counts, an eighth of it, the rest being a peer's
// slowness. No other thread's work, no busy machine and no stop of the
// process spends these.
// Past them the process ends with PLAT_EXIT_LAST_RESORT, saying why on
// standard error and in the log without waiting for either.
#pragma once

enum {
  PLAT_QUIT_TAKE_UP_CPU_MS = 3000,
  PLAT_QUIT_TAKE_UP_IDLE_MS = 5000,
  PLAT_QUIT_END_CPU_MS = 10000,
  PLAT_QUIT_END_IDLE_MS = 30000,
  PLAT_EXIT_LAST_RESORT = 3,
};

// Writes the last message to the log (on an ending thread, while the game
// thread may hold anything: it must not wait).
typedef void (*PLATLASTWORDS)(const char *message);

// Takes SIGTERM, SIGINT and SIGHUP, ignores SIGPIPE and SIGXFSZ (the write
// that met them fails instead), and starts the thread, watching the caller
// as the game thread; 0, or -1 when it cannot.
int PlatLastResortStart(PLATLASTWORDS lastWords);
// Whether a signal asked the program to end. Nothing is posted to the game
// thread: its loops, which never wait long, look here.
bool PlatLastResortSignalled();
// The game thread saw the program asked to end (a window's close).
void PlatLastResortQuitAsked();
// The message loop has ended: the program's own end has begun.
void PlatLastResortQuitTakenUp();
// The program is done: nothing more is watched. The signals stay taken.
void PlatLastResortStop();
// Ends the process at once from any thread, with the message on standard
// error (what the pipe takes at once) and through the last words, and the
// last resort's status.
[[noreturn]] void PlatLastResortEnd(const char *message);
