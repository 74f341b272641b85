#include "Src/I3dWideScale.h"

// Stand-in until the drawing layer's render-state cache, which keeps the wide-screen flag, lands.
float I3dGetWideScale() { return 1.0f; }
