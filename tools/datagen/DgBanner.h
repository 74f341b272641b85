// The launcher's banner "ConfigBanner.bmp": a wide strip of the main-menu
// evening (the sun low over the ridge, the herd walking along it) with the
// game's name in gold over the sky and a line under it. A 24-bit BMP of
// the launcher's picture control (467 x 101 pixels), which is what it
// reads.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/datagen/DgImage.h"

enum { DGBANNER_WIDTH = 467, DGBANNER_HEIGHT = 101 };

// The banner's two layers, row by row from the top: the evening alone, and
// how much of each pixel the lettering covers (0..1, the letters with their
// dark rim).
struct DGBANNERLAYERS {
  std::vector<DGTEXEL> scene;
  std::vector<float> lettering;
};
// False after a message when a face cannot be read.
bool DgBannerLayers(const char *faceFolder, DGBANNERLAYERS *layers);

// The BMP file's bytes; empty after a message when the face cannot be read.
std::vector<uint8_t> DgBannerRender(const char *faceFolder);
// Writes outFolder/ConfigBanner.bmp: 0, or -1 after a message.
int DgBannerWrite(const char *faceFolder, const char *outFolder);
