// Program entry. Until the application shell lands it only starts and stops
// the engine services.
#include "Src/SlSys.h"

int main() {
  return 0;
}
