/*
 * Copies rectangular blocks between bitmaps and changes the pixel format on the way.
 * BmpBlitConvert looks the type pair up in a constant table, checks both blocks, then passes each
 * row to the function the table names, or to memcpy when the bytes can stay as they are. The row
 * functions share one signature so that the table can hold them, and those that need no palette
 * ignore that argument. BmpCreateConverted puts a matching allocation in front of the same path.
 */
#include "Src/BitmapConvert.h"

#include <cstring>

#include "Src/BitmapPalette.h"

// count is in pixels; each function applies its own source and destination step.
typedef void (*BMPROWFN)(uint8_t *dst, const uint8_t *src, int count, const uint8_t *palette);

// Copied by memcpy because a destination row may start at an odd address.
static void BmpPut16(uint8_t *dst, unsigned v) {
  uint16_t word = (uint16_t)v;
  memcpy(dst, &word, 2);
}

static uint32_t BmpGet32(const uint8_t *src) {
  uint32_t v;
  memcpy(&v, src, 4);
  return v;
}

// Keeps the top 5, 6 and 5 bits: (255, 128, 64) becomes 31 << 11 | 32 << 5 | 8 = 0xFC08.
static unsigned BmpRgbTo565(unsigned r, unsigned g, unsigned b) {
  return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
}

static void BmpRowP8To565(uint8_t *dst, const uint8_t *src, int count, const uint8_t *palette) {
  for (int i = 0; i < count; i++) {
    const uint8_t *rgb = palette + 3 * src[i];
    BmpPut16(dst + 2 * i, BmpRgbTo565(rgb[0], rgb[1], rgb[2]));
  }
}

static void BmpRowArgbTo565(uint8_t *dst, const uint8_t *src, int count, const uint8_t *) {
  for (int i = 0; i < count; i++) {
    uint32_t v = BmpGet32(src + 4 * i);
    // Each shift brings a channel's top bits under its mask, and alpha falls outside all three
    // masks: 0xFFFF8040 gives 0xF800 | 0x0400 | 0x0008 = 0xFC08.
    BmpPut16(dst + 2 * i, (v >> 8 & 0xF800) | (v >> 5 & 0x07E0) | (v >> 3 & 0x001F));
  }
}

static void BmpRowArgbTo4444(uint8_t *dst, const uint8_t *src, int count, const uint8_t *) {
  for (int i = 0; i < count; i++) {
    uint32_t v = BmpGet32(src + 4 * i);
    // Keeps the upper half of each byte in the same order: 0x80FF4020 becomes 0x8F42.
    BmpPut16(dst + 2 * i,
             (v >> 16 & 0xF000) | (v >> 12 & 0x0F00) | (v >> 8 & 0x00F0) | (v >> 4 & 0x000F));
  }
}

static void BmpRowRgbTo565(uint8_t *dst, const uint8_t *src, int count, const uint8_t *) {
  for (int i = 0; i < count; i++, src += 3)
    BmpPut16(dst + 2 * i, BmpRgbTo565(src[0], src[1], src[2]));
}

static void BmpRowRgbToArgb(uint8_t *dst, const uint8_t *src, int count, const uint8_t *) {
  for (int i = 0; i < count; i++, src += 3, dst += 4) {
    // The source holds r, g, b but the destination b, g, r, a, so red and blue change places.
    dst[0] = src[2];
    dst[1] = src[1];
    dst[2] = src[0];
    dst[3] = 255;
  }
}

static void BmpRowRgbToGrey(uint8_t *dst, const uint8_t *src, int count, const uint8_t *) {
  for (int i = 0; i < count; i++, src += 3) {
    unsigned r = src[0], g = src[1], b = src[2];
    // Each product is cut to an integer before the sum. White gives 25 + 75 + 147 = 247, the
    // largest result, so the byte cannot overflow.
    dst[i] = (uint8_t)(((b / 8) * 208 >> 8) + ((g / 4) * 308 >> 8) + ((r / 8) * 1216 >> 8));
  }
}

static void BmpRowRgbTo1555(uint8_t *dst, const uint8_t *src, int count, const uint8_t *) {
  // Bit 15 is set for every pixel, which makes the result opaque: (255, 128, 64) becomes 0xFE08.
  for (int i = 0; i < count; i++, src += 3)
    BmpPut16(dst + 2 * i, 0x8000u | (src[0] >> 3u) << 10 | (src[1] >> 3u) << 5 | src[2] >> 3u);
}

static void BmpRowGreyTo565(uint8_t *dst, const uint8_t *src, int count, const uint8_t *) {
  for (int i = 0; i < count; i++)
    BmpPut16(dst + 2 * i, BmpRgbTo565(src[i], src[i], src[i]));
}

// A null row is valid only for types with equal bytes per pixel, since the copy length comes from
// the source type alone.
struct BMPCONVERSION {
  int8_t src;
  int8_t dst;
  bool needsPalette;
  BMPROWFN row;  // null: plain copy
};

// The L8 to P8 entry keeps the bytes, so grey levels become palette indices and look the same only
// through a grey palette.
static const BMPCONVERSION kBmpConversions[] = {
    {IMGFMT_P8, IMGFMT_P8, false, nullptr},
    {IMGFMT_P8, IMGFMT_R5G6B5, true, BmpRowP8To565},
    {IMGFMT_P8, IMGFMT_R8G8B8, true, BmpRowPaletteToRgb},
    {IMGFMT_R5G6B5, IMGFMT_R5G6B5, false, nullptr},
    {IMGFMT_A8R8G8B8, IMGFMT_R5G6B5, false, BmpRowArgbTo565},
    {IMGFMT_A8R8G8B8, IMGFMT_A8R8G8B8, false, nullptr},
    {IMGFMT_A8R8G8B8, IMGFMT_A4R4G4B4, false, BmpRowArgbTo4444},
    {IMGFMT_R8G8B8, IMGFMT_R5G6B5, false, BmpRowRgbTo565},
    {IMGFMT_R8G8B8, IMGFMT_A8R8G8B8, false, BmpRowRgbToArgb},
    {IMGFMT_R8G8B8, IMGFMT_R8G8B8, false, nullptr},
    {IMGFMT_R8G8B8, IMGFMT_L8, false, BmpRowRgbToGrey},
    {IMGFMT_R8G8B8, IMGFMT_A1R5G5B5, false, BmpRowRgbTo1555},
    {IMGFMT_L8, IMGFMT_P8, false, nullptr},
    {IMGFMT_L8, IMGFMT_R5G6B5, false, BmpRowGreyTo565},
    {IMGFMT_L8, IMGFMT_L8, false, nullptr},
    {IMGFMT_A1R5G5B5, IMGFMT_A1R5G5B5, false, nullptr},
    {IMGFMT_A4R4G4B4, IMGFMT_A4R4G4B4, false, nullptr},
};

static const BMPCONVERSION *BmpFindConversion(int src, int dst) {
  for (const BMPCONVERSION &c : kBmpConversions)
    if (c.src == src && c.dst == dst)
      return &c;
  return nullptr;
}

static bool BmpBlockInside(const BITMAP *bitmap, int x, int y, int w, int h) {
  // Adding in 64 bits keeps a large x or y from wrapping into range. The caller must already have
  // refused negative w and h.
  return x >= 0 && y >= 0 && (int64_t)x + w <= bitmap->width && (int64_t)y + h <= bitmap->height;
}

int BmpBlitConvert(BITMAP *dst, int dx, int dy, int w, int h, const BITMAP *src, int sx, int sy) {
  const BMPCONVERSION *conversion = BmpFindConversion(src->type, dst->type);
  if (!conversion || (conversion->needsPalette && !src->palette))
    return -1;
  if (w < 0 || h < 0 || !BmpBlockInside(src, sx, sy, w, h) || !BmpBlockInside(dst, dx, dy, w, h))
    return -1;
  int srcBpp = ImgBytesPerPixel(src->type);
  int dstBpp = ImgBytesPerPixel(dst->type);
  for (int y = 0; y < h; y++) {
    const uint8_t *from = src->pixels + (size_t)(sy + y) * src->pitch + (size_t)sx * srcBpp;
    uint8_t *to = dst->pixels + (size_t)(dy + y) * dst->pitch + (size_t)dx * dstBpp;
    if (conversion->row)
      conversion->row(to, from, w, src->palette);
    else
      memcpy(to, from, (size_t)w * srcBpp);
  }
  return 0;
}

int BmpCreateConverted(BITMAP *dst, const BITMAP *src, int type) {
  int result = BmpCreate(dst, src->width, src->height, type);
  if (result != 0)
    return result;
  // An unsupported pair or missing palette shows up only after dst was allocated, so dst has to be
  // freed here.
  if (BmpBlitConvert(dst, 0, 0, src->width, src->height, src, 0, 0) != 0) {
    BmpFree(dst);
    return -1;
  }
  return 0;
}
