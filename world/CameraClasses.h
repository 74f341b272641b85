// The camera classes of this folder with their script globals, published by
// the application like every other class table (entity/EntClasses.h).
#pragma once

#include "entity/EntClasses.h"

extern const ENTCLASSGLOBAL gWorldCameraClasses[];
extern const int gWorldCameraClassCount;
