// The entity classes of the game folder, as the scripts see them (see
// entity/EntClasses.h for the table's form and how it is published).
#pragma once

#include "entity/EntClasses.h"

extern const ENTCLASSGLOBAL gGameClasses[];
extern const int gGameClassCount;
