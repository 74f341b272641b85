// Builders that turn an 8-bit palette bitmap (any 1-byte type, read as
// indices) and its 256 RGB entries into 16- or 32-bit bitmaps, the row
// routines they run, and the grey palette. The 16-bit results have a pitch of
// width x 2 rounded up to a multiple of 4.
//
// Each builder creates dst (zeroed first) and returns 0, BMP_ERR_CREATE when
// it cannot be made, or -1 (dst left zeroed) for a source that is not 8-bit,
// a missing palette, or a mask or alpha bitmap that is not an 8-bit bitmap of
// the source's size.
#pragma once

#include <cstdint>

#include "Src/Bitmap.h"

// Entry i = (i, i, i).
void BmpGreyPalette(uint8_t palette[768]);

// R5G6B5: (r >> 3) << 11 | (g >> 2) << 5 | b >> 3.
int BmpFromPalette565(BITMAP *dst, const BITMAP *src, const uint8_t *palette);
// A1R5G5B5: (r & 0xF8) << 7 | (g & 0xF8) << 2 | b >> 3, bit 15 where mask is nonzero.
int BmpFromPalette1555(BITMAP *dst, const BITMAP *src, const BITMAP *mask, const uint8_t *palette);
// A4R4G4B4: (r & 0xF0) << 4 | (g & 0xF0) | b >> 4, the top four bits from
// the top four bits of alpha.
int BmpFromPalette4444(BITMAP *dst, const BITMAP *src, const BITMAP *alpha, const uint8_t *palette);
// A8R8G8B8, opaque: the word 0xFF000000 | r << 16 | g << 8 | b (bytes b, g, r, 255).
int BmpFromPalette8888(BITMAP *dst, const BITMAP *src, const uint8_t *palette);

// Row routines: count indices through a 256-entry table into 16-bit words;
// the same with maskBits ORed in where mask is nonzero; the same with the top
// four bits of each alpha byte as the top four bits; into 32-bit words; and
// through the palette into three bytes r, g, b.
void BmpRowLookup16(uint8_t *dst, const uint8_t *src, int count, const uint16_t table[256]);
void BmpRowLookup16Mask(uint8_t *dst, const uint8_t *src, const uint8_t *mask, int count,
                        const uint16_t table[256], uint16_t maskBits);
void BmpRowLookup16Alpha(uint8_t *dst, const uint8_t *src, const uint8_t *alpha, int count,
                         const uint16_t table[256]);
void BmpRowLookup32(uint8_t *dst, const uint8_t *src, int count, const uint32_t table[256]);
void BmpRowPaletteToRgb(uint8_t *dst, const uint8_t *src, int count, const uint8_t *palette);
