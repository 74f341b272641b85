// Small steps the texture makers share: an owning A8R8G8B8 image filled
// texel by texel from a function of its normalised coordinates, and
// writing it as a DDS with its full mip chain.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct IMAGE;

// One texel's colour and opacity, each 0..1 (held to the range).
struct DGTEXEL {
  float r, g, b, a;
};

// What a texture looks like at (u, v), both -1..1 across the image with v
// downward.
typedef DGTEXEL (*DGTEXELFN)(float u, float v);

// width x height texels, each from shade at its centre; null without memory.
IMAGE *DgImageMake(int width, int height, DGTEXELFN shade);
// Writes path as a DDS with every mip level and frees image: 0, or -1
// after a message (also for a null image).
int DgImageWrite(const std::string &path, IMAGE *image);
// A texture made by shade, its file named below the output folder.
struct DGTEXTUREFILE {
  const char *file;
  int width, height;
  DGTEXELFN shade;
};
// Makes and writes each texture of the list as "folder/file": 0, or -1 at
// the first that fails.
int DgImageWriteList(const std::string &folder, const DGTEXTUREFILE *list, size_t count);
template <size_t N>
int DgImageWriteList(const std::string &folder, const DGTEXTUREFILE (&list)[N]) {
  return DgImageWriteList(folder, list, N);
}
// 0 at a, 1 at b (either way round), a smooth step between; clamped outside.
float DgSmooth(float a, float b, float t);
