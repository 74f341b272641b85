// The world's sound classes as the scripts see them: "Music" and "Sound".
#pragma once

#include "entity/EntClasses.h"

extern const ENTCLASSGLOBAL gSoundClasses[];
extern const int gSoundClassCount;
