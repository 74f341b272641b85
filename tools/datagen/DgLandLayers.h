// The river delta's terrain looks beyond its tiles: the textures of the
// terrain's four-layer mode (a base and three layers, each tiling across a
// patch, and three masks spanning the whole ground whose alpha places the
// layers) and the image sequence of the terrain's water overlay.
#pragma once

#include <string>
#include <vector>

// "<prefix>Layer0.dds" (wet grass) and "<prefix>Layer1-3.dds" (mud, sand,
// reed beds) with "<prefix>Mask1-3.dds" from the ground's heights (cells a
// side) and the water level: 0, or -1 after a message.
int DgWriteLandLayers(const std::string &prefix, const std::vector<float> &heights, int cells, float waterLevel,
                      uint32_t seed);
// "<outFolder>/Textures/Water/Overlay00.dds" to "Overlay23.dds": a looping
// ripple pattern, translucent; 0 or -1.
int DgWriteWaterOverlay(const char *outFolder);
