/*
 * Chooses the 2D layout scale by testing gDx9.wideScreen against zero.
 */
#include "Src/I3dWideScale.h"

#include "Src/Dx9KernelState.h"

float I3dGetWideScale() { return gDx9.wideScreen != 0.0f ? 1.3328125f : 1.0f; }
