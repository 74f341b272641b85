// The reflection cube map "Maps\Common\Enviro.dds" the final screen's medal
// mirrors: a savanna sky at dusk over dark ground, brightest towards a low
// sun, on the six faces of a 64 x 64 cube (A8R8G8B8, full mip chain per
// face, faces in the order +X, -X, +Y, -Y, +Z, -Z).
#pragma once

#include <cstdint>
#include <vector>

// The whole DDS file; empty without memory.
std::vector<uint8_t> DgEnviroMake();
// Writes it under outFolder/Maps/Common/: 0, or -1 after a message.
int DgEnviroWriteAll(const char *outFolder);
