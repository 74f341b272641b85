// Cal3D animation files (".caf") from memory ending at an unreadable page,
// over the fixtures' two-bone skeleton.
#include "fuzz/FuzzCal.h"

TMB_FUZZ_TARGET(CalAnimation) {
  FuzzQuiet();
  FuzzGuarded input(data, size);
  CalCoreModelEx core("fuzz");
  FuzzCalSetSkeleton(&core);
  if (core.parseCoreAnimation(input.Data(), int(size), "fuzz.caf") >= 0)
    FuzzCalRun(&core);
}
