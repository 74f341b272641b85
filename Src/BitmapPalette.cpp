/*
 * Expands 8-bit index bitmaps into 16- or 32-bit ones through a lookup table. Each builder has
 * CreateFor check the inputs and allocate dst, packs the 256 palette entries into destination
 * words once, then runs a row routine over every line, so the cost per pixel is one table read
 * plus any mask or alpha bits. The row routines take plain pointers and check nothing; sizes and
 * null pointers are settled before they run.
 */
#include "Src/BitmapPalette.h"

#include <cstring>

namespace {

// Tests the stored pixel size, not the type, so grey bitmaps pass as index bitmaps too.
bool IsIndexBitmap(const BITMAP *b) { return b && b->pixels && b->bytesPerPixel == 1; }

bool SameSizeIndexBitmap(const BITMAP *b, const BITMAP *src) {
  return IsIndexBitmap(b) && b->width == src->width && b->height == src->height;
}

void Put16(uint8_t *dst, uint16_t v) { memcpy(dst, &v, 2); }

// The destination of a builder, after its inputs were checked.
int CreateFor(BITMAP *dst, const BITMAP *src, const uint8_t *palette, int type, bool inputsOk) {
  // Zeroing comes before src is read, so dst must be a different record from src.
  BmpZero(dst);
  if (!palette || !IsIndexBitmap(src) || !inputsOk)
    return -1;
  // A 16-bit row of width 3 takes 6 bytes and gets a pitch of 8.
  int align = ImgBytesPerPixel(type) == 2 ? 4 : 1;
  return BmpCreateAligned(dst, src->width, src->height, type, align);
}

const uint8_t *Row(const BITMAP *b, int y) { return b->pixels + (size_t)y * b->pitch; }
uint8_t *Row(BITMAP *b, int y) { return b->pixels + (size_t)y * b->pitch; }

}  // namespace

void BmpGreyPalette(uint8_t palette[768]) {
  for (int i = 0; i < 256; i++)
    palette[3 * i] = palette[3 * i + 1] = palette[3 * i + 2] = (uint8_t)i;
}

void BmpRowLookup16(uint8_t *dst, const uint8_t *src, int count, const uint16_t table[256]) {
  for (int i = 0; i < count; i++)
    Put16(dst + 2 * i, table[src[i]]);
}

void BmpRowLookup16Mask(uint8_t *dst, const uint8_t *src, const uint8_t *mask, int count,
                        const uint16_t table[256], uint16_t maskBits) {
  // Any nonzero mask byte counts in full; there are no partial values.
  for (int i = 0; i < count; i++)
    Put16(dst + 2 * i, (uint16_t)(table[src[i]] | (mask[i] ? maskBits : 0)));
}

void BmpRowLookup16Alpha(uint8_t *dst, const uint8_t *src, const uint8_t *alpha, int count,
                         const uint16_t table[256]) {
  // Alpha 0xB7 adds 0xB000. The OR works because the 4444 table leaves the top four bits clear.
  for (int i = 0; i < count; i++)
    Put16(dst + 2 * i, (uint16_t)(table[src[i]] | (alpha[i] & 0xF0) << 8));
}

void BmpRowLookup32(uint8_t *dst, const uint8_t *src, int count, const uint32_t table[256]) {
  for (int i = 0; i < count; i++)
    memcpy(dst + 4 * i, &table[src[i]], 4);
}

void BmpRowPaletteToRgb(uint8_t *dst, const uint8_t *src, int count, const uint8_t *palette) {
  // Bytes go out in palette order r, g, b, unlike the b, g, r order in memory of the 32-bit
  // results.
  for (int i = 0; i < count; i++)
    memcpy(dst + 3 * i, palette + 3 * src[i], 3);
}

int BmpFromPalette565(BITMAP *dst, const BITMAP *src, const uint8_t *palette) {
  int result = CreateFor(dst, src, palette, IMGFMT_R5G6B5, true);
  if (result != 0)
    return result;
  uint16_t table[256];
  for (int i = 0; i < 256; i++) {
    const uint8_t *c = palette + 3 * i;
    table[i] = (uint16_t)((c[0] >> 3) << 11 | (c[1] >> 2) << 5 | c[2] >> 3);
  }
  for (int y = 0; y < src->height; y++)
    BmpRowLookup16(Row(dst, y), Row(src, y), src->width, table);
  return 0;
}

int BmpFromPalette1555(BITMAP *dst, const BITMAP *src, const BITMAP *mask, const uint8_t *palette) {
  // src is tested first because the size comparison reads through it, and this argument is
  // evaluated before CreateFor makes its own check.
  int result = CreateFor(dst, src, palette, IMGFMT_A1R5G5B5, src && SameSizeIndexBitmap(mask, src));
  if (result != 0)
    return result;
  uint16_t table[256];
  for (int i = 0; i < 256; i++) {
    const uint8_t *c = palette + 3 * i;
    // Leaves bit 15 clear for the mask to set: (255, 128, 64) becomes 0x7E08.
    table[i] = (uint16_t)((c[0] & 0xF8) << 7 | (c[1] & 0xF8) << 2 | c[2] >> 3);
  }
  for (int y = 0; y < src->height; y++)
    BmpRowLookup16Mask(Row(dst, y), Row(src, y), Row(mask, y), src->width, table, 0x8000);
  return 0;
}

int BmpFromPalette4444(BITMAP *dst, const BITMAP *src, const BITMAP *alpha, const uint8_t *palette) {
  int result = CreateFor(dst, src, palette, IMGFMT_A4R4G4B4, src && SameSizeIndexBitmap(alpha, src));
  if (result != 0)
    return result;
  uint16_t table[256];
  for (int i = 0; i < 256; i++) {
    const uint8_t *c = palette + 3 * i;
    // Packs into the low 12 bits: (255, 128, 64) becomes 0x0F84, and alpha supplies the rest per
    // pixel.
    table[i] = (uint16_t)((c[0] & 0xF0) << 4 | (c[1] & 0xF0) | c[2] >> 4);
  }
  for (int y = 0; y < src->height; y++)
    BmpRowLookup16Alpha(Row(dst, y), Row(src, y), Row(alpha, y), src->width, table);
  return 0;
}

int BmpFromPalette8888(BITMAP *dst, const BITMAP *src, const uint8_t *palette) {
  int result = CreateFor(dst, src, palette, IMGFMT_A8R8G8B8, true);
  if (result != 0)
    return result;
  uint32_t table[256];
  for (int i = 0; i < 256; i++) {
    const uint8_t *c = palette + 3 * i;
    // Alpha is part of the table, so (255, 128, 64) becomes 0xFFFF8040 and the row routine only
    // copies words.
    table[i] = 0xFF000000u | (uint32_t)c[0] << 16 | (uint32_t)c[1] << 8 | c[2];
  }
  for (int y = 0; y < src->height; y++)
    BmpRowLookup32(Row(dst, y), Row(src, y), src->width, table);
  return 0;
}
