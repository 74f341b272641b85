// Uncompressed TGA files, shared by IMAGE and BITMAP. The parser works on a
// byte buffer with explicit bounds and refuses anything it cannot read whole:
// run-length files, colour maps other than 256 entries of 24 bits for
// colour-mapped images, depths other than 8 (grey, mapped), 16, 24 and 32
// (true colour), zero sizes and pixel data shorter than the header claims.
// The origin bit of the descriptor is not consulted: rows are bottom first.
#pragma once

#include <cstddef>
#include <cstdint>

// A parsed file; the pointers point into the caller's bytes.
struct TGAFILE {
  int32_t width;
  int32_t height;
  int32_t type;               // IMGFMT the pixels become
  int32_t fileBytesPerPixel;  // as stored
  const uint8_t *pixels;      // first stored row: the bottom row
  const uint8_t *map;         // 24-bit colour map (blue, green, red) or null
  int32_t mapEntries;
};

// 0, or -1 for a damaged or unsupported file.
int TgaParse(const void *data, size_t size, TGAFILE *tga);
// Pixels into top-down rows of the parsed type: 16-bit X1R5G5B5 becomes
// R5G6B5, 24-bit blue-green-red becomes red-green-blue.
void TgaReadRows(const TGAFILE *tga, uint8_t *dst, int dstPitch);
// Up to 256 map entries as red, green, blue; palette left alone without a map.
void TgaCopyPalette(const TGAFILE *tga, uint8_t *palette);

// Writes rows of type 1 (palette of 256 RGB entries required), 4, 5 or 7 with
// widths and heights from 1 to 65535; 0 or -1. Arguments are checked before
// the file is touched, and the old file survives a failed write.
int TgaWrite(const char *path, int width, int height, int pitch, int type,
             const uint8_t *pixels, const uint8_t *palette);
