// The ambient animals' models, built in code as single-node static models:
// a low-poly bird in the seven poses a flock shows (five wing beats from
// raised to lowered, a dive with the wings swept back, perched with the
// wings folded) and a fly.
#pragma once

#include <cstdint>
#include <vector>

// The ".md3" image of the bird in pose 0-6 (Flap00 .. Flap04, Dive,
// Perched); the plain bird is the glide, pose 2. Empty for another pose.
std::vector<uint8_t> DgBirdModel(int pose);
std::vector<uint8_t> DgFlyModel();

// Writes "Models/Birds/Bird.md3", "Models/Birds/BirdFlap00.md3" ..
// "BirdFlap04.md3", "BirdDive.md3", "BirdPerched.md3" and
// "Models/Insects/Fly.md3" into outFolder: 0, or -1 after a message.
int DgModelsWriteAll(const char *outFolder);
