// The hide textures of the animal family: one 64 x 64 tile per species in
// its colours and pattern, repeated over the model every hideTile units.
#pragma once

#include "tools/datagen/DgAnimalKinds.h"

struct IMAGE;

enum { DG_HIDE_SIZE = 64 };

// An owning A8R8G8B8 image (free with ImgFree), or null. Patterns wrap
// seamlessly; the same kind always gives the same texels.
IMAGE *DgAnimalMakeHide(const DGANIMALKIND &kind);
