// What the animals throw and raise: the feather and fur tuft static models
// that fly off a shot bird and a collapsing furred animal, and the soft
// puff texture of their dust.
#pragma once

#include <string>

// A feather vane 0.12 long, seen from both sides; a tuft of three crossed
// blades 0.08 high. 0, or -1 after a message naming the file.
int DgWriteFeather(const std::string &path);
int DgWriteFur(const std::string &path);

// Into outFolder: Models/Effects/Feather.md3, Fur.md3 and SmokeTrail2.dds.
// 0, or -1 after a message on standard error.
int DgAnimalEffectsWriteAll(const char *outFolder);
