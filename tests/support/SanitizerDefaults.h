// The sanitizers' settings every test program is built with, so that a
// program run by hand (no LSAN_OPTIONS) checks as it does under ctest: the
// options and the leak suppressions of tools/lsan.supp. The environment's
// options are read after these and win.
#pragma once

// The game processes a test starts check with the same options and
// suppressions; the caller's own LSAN_OPTIONS come after and win.
void TmbPassLeakOptionsOn();
