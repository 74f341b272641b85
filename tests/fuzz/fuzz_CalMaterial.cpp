// Cal3D material files (".crf") from memory ending at an unreadable page.
#include "fuzz/FuzzCal.h"

TMB_FUZZ_TARGET(CalMaterial) {
  FuzzQuiet();
  FuzzGuarded input(data, size);
  CalCoreModelEx core("fuzz");
  FuzzCalSetSkeleton(&core);
  if (core.parseCoreMaterial(input.Data(), int(size), "fuzz.crf") >= 0)
    FuzzCalRun(&core);
}
