#include "Graphics/I3dBillboard.h"

// Stand-in until the immediate quads, which keep the billboard corners, land.
void I3dUpdateBillboardAxes() {}
