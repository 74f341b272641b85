// Options the sanitizer runtime reads at start (the environment can still
// override them). The GL driver's thread-local storage, reached through
// __tls_get_addr, is recorded wrongly by this runtime on this C library and
// the leak checker then crashes scanning it at exit: it is not tracked.
extern "C" const char *__asan_default_options() { return "intercept_tls_get_addr=0"; }
