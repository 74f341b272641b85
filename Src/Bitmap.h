// Software bitmaps: a caller-owned record with a separately allocated pixel
// block (pitch = width x bytes per pixel, not rounded), an optional table of
// row addresses and a palette pointer. TGA files load and save under the same
// rules as IMAGE. Pixel types are the IMGFMT numbers of Src/Image.h.
// A record filled by BmpSubRect views another bitmap's pixels: forget it with
// BmpZero, never BmpFree. Rectangles outside a bitmap are refused (-1).
#pragma once

#include <cstddef>
#include <cstdint>

#include "Src/Image.h"

struct BITMAP {
  int32_t width;
  int32_t height;
  int32_t pitch;
  int32_t type;  // IMGFMT
  int32_t bytesPerPixel;
  uint8_t **rowTable;  // null until built
  uint8_t *pixels;     // top row first
  uint8_t *palette;    // 256 RGB entries for type 1, or null
};

enum { BMP_ERR_CREATE = -3 };

// 0, or BMP_ERR_CREATE (record zeroed) for a bad size or type, or no memory.
int BmpCreate(BITMAP *bitmap, int width, int height, int type);
// The same with the pitch rounded up to a multiple of align bytes.
int BmpCreateAligned(BITMAP *bitmap, int width, int height, int type, int align);
void BmpZero(BITMAP *bitmap);
void BmpFree(BITMAP *bitmap);  // frees pixels and row table, zeroes the record
// dst views the rectangle x0..x1, y0..y1 of src (both corners included).
int BmpSubRect(BITMAP *dst, const BITMAP *src, int x0, int y0, int x1, int y1);
// Every pixel = value: 16-bit words for 2-byte types, 32-bit words for 4-byte
// types, bytes otherwise.
void BmpClear(BITMAP *bitmap, uint32_t value);
int BmpBuildRowTable(BITMAP *bitmap);  // -1 when one exists or no memory
// Rows sy0..sy1, byte columns sx0..sx1 of src to dst at byte column dx, row dy.
int BmpCopyRect(BITMAP *dst, int dx, int dy, const BITMAP *src, int sx0, int sy0, int sx1, int sy1);
inline void BmpCopyRows(void *dst, int dstPitch, const void *src, int srcPitch, int bytesPerRow,
                        int rows) {
  ImgCopyRows(dst, dstPitch, src, srcPitch, bytesPerRow, rows);
}

// TGA: the record is zeroed first; 0, or -1 for a missing, damaged or
// unsupported file or no memory. palette as for ImgLoadTga.
int BmpLoadTga(BITMAP *bitmap, const char *path, uint8_t *palette, int ignored);
int BmpParseTga(BITMAP *bitmap, const void *data, size_t size, uint8_t *palette);
// Types 1 (with palette), 5 and 7; -1 for any other type, the file untouched.
int BmpWriteTga(const BITMAP *bitmap, const char *path, const uint8_t *palette);
