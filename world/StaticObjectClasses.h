// The static object family's classes as the scripts see them, published by
// the application with EntPublishClassTable.
#pragma once

#include "entity/EntClasses.h"

extern const ENTCLASSGLOBAL gStaticObjectClasses[];
extern const int gStaticObjectClassCount;
