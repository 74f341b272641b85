// What the animals throw and raise: the feather and fur tuft static models
// that fly off a shot bird and a collapsing furred animal, and the soft
// puff texture of their dust.
#pragma once

#include <cstdint>
#include <vector>

// The ".md3" file images (the project's own model writer): a double-sided
// feather vane, and a tuft of three crossed blades.
std::vector<uint8_t> DgMakeFeatherModel();
std::vector<uint8_t> DgMakeFurModel();

// Into outFolder: Models/Effects/Feather.md3, Fur.md3 and SmokeTrail2.dds.
// 0, or -1 after a message on standard error.
int DgAnimalEffectsWriteAll(const char *outFolder);
