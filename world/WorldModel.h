// Loading a placed entity's shared model from the data folder.
#pragma once

#include "Src/MathBox3.h"

class MDL3EX;

// The model of file (resolved through the class data path), with a
// reference for the caller; null, with "** WARNING ** could not find %s"
// on the loading channel, when it is missing. localBox, when given, gets
// the model's bounds, or a unit box about the origin without geometry.
MDL3EX *WorldLoadModel(const char *file, BOX3 *localBox);
