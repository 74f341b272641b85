// The front end's pictures, drawn in code: the studio title card (a horned
// antelope head in a ring), the main-menu backdrop (a savanna at dusk with
// a herd on the ridge; the 854 x 480 top-left part of a 1024 x 512 texture)
// and the context button icons (pad A in its cell).
#pragma once

#include "tools/datagen/DgImage.h"

// The main-menu backdrop at (x, y) of its 1024 x 512 texture, y downward:
// the launcher's banner shows part of the same evening.
DGTEXEL DgFrontEndBackdrop(float x, float y);
// Writes them under outFolder/Menu/ and outFolder/: 0, or -1 after a message.
int DgFrontEndWriteAll(const char *outFolder);
