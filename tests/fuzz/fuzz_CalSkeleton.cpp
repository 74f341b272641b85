// Cal3D skeleton files (".csf") from memory ending at an unreadable page.
#include "fuzz/FuzzCal.h"

TMB_FUZZ_TARGET(CalSkeleton) {
  FuzzQuiet();
  FuzzGuarded input(data, size);
  CalCoreModelEx core("fuzz");
  if (core.parseCoreSkeleton(input.Data(), int(size), "fuzz.csf"))
    FuzzCalRun(&core);
}
