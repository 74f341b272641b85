#include "entity/EntTypical.h"

#include "Src/SlDataPath.h"
#include "Src/SlSys.h"
#include "entity/EntWorldFile.h"

int ENTTYPICAL::SetDataPath(const char *dataPath) {
  gDp.SetPath(dataPath);
  SlDebugPrintf("ENTTYPICAL::gDp.SetPath(%s)\n", gDp.GetFolder());
  return 0;
}

// Stand-in until the terrain cache and the interned world-file paths exist: nothing to forget yet.
int ENTTYPICAL::ResetClass() { return EntPathReset(); }  // world-file paths live until a reset

int ENTTYPICAL::ReleaseClass() { return 0; }
