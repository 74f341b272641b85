/*
 * Creates, views, clears and copies blocks of pixels described by a BITMAP record, and carries
 * them to and from TGA files. BmpCreate and the TGA readers get their memory through
 * BmpCreateAligned, which zeroes the record before any check, so a failed create leaves no stale
 * pointer. Rows are reached as pixels + y * pitch, which lets padded bitmaps and views made by
 * BmpSubRect go through the same clearing and copying code.
 */
#include "Src/Bitmap.h"

#include <climits>
#include <cstring>

#include "Src/ImageTga.h"
#include "Src/SlFile.h"
#include "Src/SlSys.h"

int BmpCreate(BITMAP *bitmap, int width, int height, int type) {
  return BmpCreateAligned(bitmap, width, height, type, 1);
}

int BmpCreateAligned(BITMAP *bitmap, int width, int height, int type, int align) {
  BmpZero(bitmap);
  int bpp = ImgBytesPerPixel(type);
  if (width <= 0 || height <= 0 || bpp == 0 || align <= 0)
    return BMP_ERR_CREATE;
  // Rounds up in 64 bits, so a huge width cannot wrap before the size check: width 5 at 2 bytes
  // with align 4 gives (10 + 3) / 4 * 4 = 12.
  int64_t pitch = ((int64_t)width * bpp + align - 1) / align * align;
  if (pitch * height > INT_MAX)
    return BMP_ERR_CREATE;
  bitmap->pixels = (uint8_t *)SlMalloc((size_t)(pitch * height));
  if (!bitmap->pixels)
    return BMP_ERR_CREATE;
  bitmap->width = width;
  bitmap->height = height;
  bitmap->pitch = (int32_t)pitch;
  bitmap->type = type;
  bitmap->bytesPerPixel = bpp;
  return 0;
}

void BmpZero(BITMAP *bitmap) { memset(bitmap, 0, sizeof *bitmap); }

void BmpFree(BITMAP *bitmap) {
  SlFree(bitmap->pixels);
  SlFree(bitmap->rowTable);
  BmpZero(bitmap);
}

int BmpSubRect(BITMAP *dst, const BITMAP *src, int x0, int y0, int x1, int y1) {
  if (x0 < 0 || y0 < 0 || x1 < x0 || y1 < y0 || x1 >= src->width || y1 >= src->height)
    return -1;
  // Built aside and stored last, so src is fully read before dst changes. The row table stays null
  // because src's table starts at src's own first row.
  BITMAP view;
  BmpZero(&view);
  view.width = x1 - x0 + 1;
  view.height = y1 - y0 + 1;
  view.pitch = src->pitch;
  view.type = src->type;
  view.bytesPerPixel = src->bytesPerPixel;
  view.pixels = src->pixels + (size_t)y0 * src->pitch + (size_t)x0 * src->bytesPerPixel;
  view.palette = src->palette;
  *dst = view;
  return 0;
}

// Row by row, so a sub-rectangle never writes outside itself.
void BmpClear(BITMAP *bitmap, uint32_t value) {
  bitmap->bytesPerPixel = ImgBytesPerPixel(bitmap->type);
  int bpp = bitmap->bytesPerPixel;
  uint16_t word16 = (uint16_t)value;
  for (int y = 0; y < bitmap->height; y++) {
    uint8_t *row = bitmap->pixels + (size_t)y * bitmap->pitch;
    if (bpp == 2) {
      for (int x = 0; x < bitmap->width; x++)
        memcpy(row + 2 * x, &word16, 2);
    } else if (bpp == 4) {
      for (int x = 0; x < bitmap->width; x++)
        memcpy(row + 4 * x, &value, 4);
    } else {
      // A 3-byte type gets the low byte in all three channels, so only greys can be set there.
      memset(row, (int)(value & 0xFF), (size_t)bitmap->width * bpp);
    }
  }
}

int BmpBuildRowTable(BITMAP *bitmap) {
  // Replacing an existing table would lose its memory.
  if (bitmap->rowTable || bitmap->height <= 0)
    return -1;
  bitmap->rowTable = (uint8_t **)SlMalloc(sizeof(uint8_t *) * (size_t)bitmap->height);
  if (!bitmap->rowTable)
    return -1;
  // The addresses are fixed here and do not follow a later change of pixels or pitch.
  for (int i = 0; i < bitmap->height; i++)
    bitmap->rowTable[i] = bitmap->pixels + (size_t)i * bitmap->pitch;
  return 0;
}

int BmpCopyRect(BITMAP *dst, int dx, int dy, const BITMAP *src, int sx0, int sy0, int sx1, int sy1) {
  // Columns count bytes: pixels 2..3 of a 4-byte type are columns 8..15. The limit is width times
  // pixel size, so row padding is out of reach.
  int64_t srcRowBytes = (int64_t)src->width * src->bytesPerPixel;
  int64_t dstRowBytes = (int64_t)dst->width * dst->bytesPerPixel;
  if (sx0 < 0 || sy0 < 0 || sx1 < sx0 || sy1 < sy0 || sx1 >= srcRowBytes || sy1 >= src->height)
    return -1;
  int bytes = sx1 - sx0 + 1;
  int rows = sy1 - sy0 + 1;
  if (dx < 0 || dy < 0 || dx + (int64_t)bytes > dstRowBytes || dy + (int64_t)rows > dst->height)
    return -1;
  ImgCopyRows(dst->pixels + (size_t)dy * dst->pitch + dx, dst->pitch,
              src->pixels + (size_t)sy0 * src->pitch + sx0, src->pitch, bytes, rows);
  return 0;
}

int BmpParseTga(BITMAP *bitmap, const void *data, size_t size, uint8_t *palette) {
  BmpZero(bitmap);
  TGAFILE tga;
  if (TgaParse(data, size, &tga) != 0 || BmpCreate(bitmap, tga.width, tga.height, tga.type) != 0)
    return -1;
  TgaReadRows(&tga, bitmap->pixels, bitmap->pitch);
  TgaCopyPalette(&tga, palette);
  return 0;
}

int BmpLoadTga(BITMAP *bitmap, const char *path, uint8_t *palette, int ignored) {
  (void)ignored;
  BmpZero(bitmap);
  void *data = nullptr;
  int size = SlLoadFile(&data, path, 0);
  // An empty or failed load skips parsing and leaves the record zeroed.
  int result = size > 0 ? BmpParseTga(bitmap, data, (size_t)size, palette) : -1;
  SlFree(data);
  return result;
}

int BmpWriteTga(const BITMAP *bitmap, const char *path, const uint8_t *palette) {
  if (bitmap->type == IMGFMT_A8R8G8B8)
    return -1;
  return TgaWrite(path, bitmap->width, bitmap->height, bitmap->pitch, bitmap->type,
                  bitmap->pixels, palette);
}
