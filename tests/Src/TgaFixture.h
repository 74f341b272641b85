// Builds TGA files byte by byte for the image and bitmap tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TgaFixture {
  int idLength = 0;
  int mapType = 0;
  int imageType = 2;
  int mapLength = 0;
  int mapEntryBits = 0;
  int width = 1;
  int height = 1;
  int depth = 24;
  std::vector<uint8_t> map;     // written after the identification field
  std::vector<uint8_t> pixels;  // bottom row first

  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> b(18, 0);
    b[0] = (uint8_t)idLength;
    b[1] = (uint8_t)mapType;
    b[2] = (uint8_t)imageType;
    b[5] = (uint8_t)mapLength;
    b[6] = (uint8_t)(mapLength >> 8);
    b[7] = (uint8_t)mapEntryBits;
    b[12] = (uint8_t)width;
    b[13] = (uint8_t)(width >> 8);
    b[14] = (uint8_t)height;
    b[15] = (uint8_t)(height >> 8);
    b[16] = (uint8_t)depth;
    b[17] = 8;
    b.insert(b.end(), (size_t)idLength, (uint8_t)'i');
    b.insert(b.end(), map.begin(), map.end());
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
  }
};

// A valid colour-mapped 2 x 1 file: 256 map entries of 24 bits, entry i = (i, 2i, 3i) as BGR.
inline TgaFixture TgaMappedFixture() {
  TgaFixture f;
  f.mapType = 1;
  f.imageType = 1;
  f.mapLength = 256;
  f.mapEntryBits = 24;
  f.width = 2;
  f.depth = 8;
  for (int i = 0; i < 256; i++) {
    f.map.push_back((uint8_t)i);
    f.map.push_back((uint8_t)(2 * i));
    f.map.push_back((uint8_t)(3 * i));
  }
  f.pixels = {7, 200};
  return f;
}
