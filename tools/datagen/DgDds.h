// DDS files of uncompressed A8R8G8B8 pixels, the layout the engine's texture
// readers accept: a 128-byte header, then every level (sides halved down to
// 1, each level averaged from the one above) with rows packed tightly.
#pragma once

#include <cstdint>
#include <vector>

struct IMAGE;

// The whole file for a level-0 image of type IMGFMT_A8R8G8B8: levels 1 for a
// single level, 0 for the full chain. Empty for another image type. With
// cutout (alpha-tested textures), every level's alpha is 0 or 255 and each
// smaller level keeps level 0's share of opaque texels, so thin shapes
// neither vanish nor swell with distance.
std::vector<uint8_t> DgDdsMake(const IMAGE *image, int levels, bool cutout = false);
// Writes the file whole: 0, or -1 (an old file is kept) when it cannot.
int DgDdsWrite(const char *path, const IMAGE *image, int levels, bool cutout = false);
// The full chain of image to path, then image freed; a null image (made
// without memory) is reported and fails. 0 or -1.
int DgDdsWriteFree(const char *path, IMAGE *image, bool cutout);
