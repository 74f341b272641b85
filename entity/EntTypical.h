// Class-procedure services shared by the placed-entity classes: the data
// path every class declaration builds its file paths through (gDp), and the
// reset and release steps of the class messages.
#pragma once

#include "entity/EntBase.h"

class ENTTYPICAL : public ENTBASE {
public:
  // gDp.SetPath(dataPath), reported on the debugger output; 0.
  static int SetDataPath(const char *dataPath);
  static int ResetClass();    // forgets per-world class state; 1
  static int ReleaseClass();  // 0
};
