// The terrain entity class as the scripts see it, published by the
// application like the other class tables.
#pragma once

#include "entity/EntClasses.h"

extern const ENTCLASSGLOBAL gTerrain2Classes[];
extern const int gTerrain2ClassCount;
