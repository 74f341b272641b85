// Cal3D mesh files (".cmf") from memory ending at an unreadable page, over
// the fixed three-bone skeleton.
#include "fuzz/FuzzCal.h"

TMB_FUZZ_TARGET(CalMesh) {
  FuzzQuiet();
  FuzzGuarded input(data, size);
  CalCoreModelEx core("fuzz");
  FuzzCalSetSkeleton(&core);
  if (core.parseCoreMesh(input.Data(), int(size), "fuzz.cmf") >= 0)
    FuzzCalRun(&core);
}
