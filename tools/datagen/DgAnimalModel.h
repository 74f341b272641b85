// Skinned animal models written with Cal3D's own saver: per species a
// skeleton with the bone "Bip01" (DgAnimalRig.h), one mesh of boxes each
// following one bone, the eleven animations in slot order
// (DgAnimalClips.h), a material for each sex over the species' hide
// texture, and the model ".ini" text that lists them with the hit zones.
#pragma once

#include <string>

#include "tools/datagen/DgAnimalKinds.h"

// Into folder (ending with a separator, created when missing):
// <stem>.csf, <stem>.cmf, <stem><clip>.caf for each clip, <stem>.crf (male),
// <stem>F.crf (female) and the hide <stem>.dds. 0, or -1 after a message on
// standard error.
int DgAnimalWriteModel(const DGANIMALKIND &kind, const char *folder);

// The ".ini" naming those files (beside it), for the male or the female.
// zoneLimit below the rig's zone count keeps only the first zones.
std::string DgAnimalIni(const DGANIMALKIND &kind, bool female, int zoneLimit = 16);
