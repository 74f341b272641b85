#include "support/SanitizerDefaults.h"

#include <cstdlib>
#include <string>

#include "support/LeakSuppressions.h"

// The GL driver's thread-local storage, reached through __tls_get_addr, is
// recorded wrongly by this runtime on this C library and the leak checker
// then crashes scanning it at exit: it is not tracked.
extern "C" const char *__asan_default_options() { return "intercept_tls_get_addr=0"; }

// The leak check leaves thread-local storage out of its roots. This
// toolchain's checker guesses a dynamic TLS block's bounds from the 16 bytes
// before it whenever the block starts 16 bytes into a page; a block our
// allocator placed there gives it a garbage range and its tracer faults at
// exit (the GL driver's dynamic TLS on the main thread, placed by heap
// layout, so it failed in some runs only). Without TLS roots the check
// reports more, never less: the system libraries' share is suppressed.
static const char kLeakOptions[] = "use_tls=0:print_suppressions=0";

extern "C" const char *__lsan_default_options() { return kLeakOptions; }

extern "C" const char *__lsan_default_suppressions() { return kLeakSuppressions; }

#if defined(__SANITIZE_ADDRESS__)
// The leak check names a leak's library by what is mapped at exit: one the
// GL stack unloaded before (the software driver after the last window)
// left its leaks unnamed, past every suppression, when a case ran alone.
// Test programs keep every library they load to the end.
extern "C" int dlclose(void *) { return 0; }
#endif

void TmbPassLeakOptionsOn() {
  const char *callers = getenv("LSAN_OPTIONS");
  std::string options = std::string(kLeakOptions) + ":suppressions=" TMB_SOURCE_DIR "/tools/lsan.supp";
  if (callers && *callers)
    options += std::string(":") + callers;
  setenv("LSAN_OPTIONS", options.c_str(), 1);
}
