// The menu classes as the scripts see them (see entity/EntClasses.h): one
// entry per registered class of this folder.
#pragma once

#include "entity/EntClasses.h"

extern const ENTCLASSGLOBAL gMenuClasses[];
extern const int gMenuClassCount;
