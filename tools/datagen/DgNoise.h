// Seeded value noise for generated content: smooth lattice noise and its
// fractal sum. Pure functions of their arguments (integer hashing only), so
// the same seed gives the same values on every run.
#pragma once

#include <cstdint>

// Noise in [0, 1] at (x, y), one lattice cell per unit. period > 0 makes it
// repeat every period units on both axes (for tiling textures); 0 never.
float DgNoise(float x, float y, uint32_t seed, int period);

// Sum of octaves of DgNoise, each of twice the frequency and half the weight
// of the one before, scaled back to [0, 1]. The first octave has one cell per
// unit and repeats every period units (0 never); later octaves repeat with it.
float DgFbm(float x, float y, uint32_t seed, int octaves, int period);
