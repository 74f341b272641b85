// The GUI control classes as the scripts see them (see entity/EntClasses.h):
// one entry per registered control class of this folder.
#pragma once

#include "entity/EntClasses.h"

extern const ENTCLASSGLOBAL gGuiClasses[];
extern const int gGuiClassCount;
