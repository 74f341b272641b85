// Program entry. Until the application shell lands it only starts and stops
// the engine services.
#include "Src/SlLog.h"
#include "Src/SlSys.h"

int main() {
  SlLogSetOutputs(SLLOG_TODEBUGGER);
  SlStart(nullptr, nullptr);
  SlLog(SLLOG_INFO, "Tembrook engine services started from %s\n", SlGetBasePath());
  SlStop();
  return 0;
}
