/*
 * Parses uncompressed TGA bytes into a TGAFILE that borrows the caller's buffer, and builds
 * complete files for writing. TgaParse settles the pixel type and bounds first; TgaReadRows and
 * TgaCopyPalette rely on those results and do no size checks against the file themselves. Writing
 * assembles header, palette and rows in one block before handing it to PlatFsWriteWhole. Both
 * directions reverse the row order and swap red with blue for 24-bit pixels.
 */
#include "Src/ImageTga.h"

#include <cstring>

#include "platform/sys/PlatFs.h"
#include "Src/Image.h"
#include "Src/SlSys.h"

enum {
  TGA_HEADERSIZE = 18,
  TGA_MAPPED = 1,
  TGA_TRUECOLOR = 2,
  TGA_GREY = 3,
  TGA_PALETTEBYTES = 256 * 3,
};

// Built from single bytes because fields can sit at odd offsets, such as the map length at 5:
// bytes 0x34, 0x12 give 0x1234.
static unsigned TgaU16(const uint8_t *p) { return (unsigned)p[0] | (unsigned)p[1] << 8; }

static void TgaPutU16(uint8_t *p, unsigned v) {
  p[0] = (uint8_t)v;
  p[1] = (uint8_t)(v >> 8);
}

// IMGFMT for an image type and depth, or -1.
static int TgaPixelType(int imageType, int depth, int mapType, int mapLength, int mapEntryBits) {
  switch (imageType) {
  case TGA_MAPPED:
    // Exactly 256 entries are required so that every 8-bit index has a colour.
    if (depth == 8 && mapType != 0 && mapLength == 256 && mapEntryBits == 24)
      return IMGFMT_P8;
    return -1;
  case TGA_GREY:
    return depth == 8 ? IMGFMT_L8 : -1;
  case TGA_TRUECOLOR:
    if (depth == 16)
      return IMGFMT_R5G6B5;
    if (depth == 24)
      return IMGFMT_R8G8B8;
    if (depth == 32)
      return IMGFMT_A8R8G8B8;
    return -1;
  default:
    return -1;
  }
}

int TgaParse(const void *data, size_t size, TGAFILE *tga) {
  const uint8_t *bytes = (const uint8_t *)data;
  memset(tga, 0, sizeof *tga);
  if (!bytes || size < TGA_HEADERSIZE)
    return -1;
  int mapType = bytes[1];
  int mapLength = (int)TgaU16(bytes + 5);
  int mapEntryBits = bytes[7];
  int type = TgaPixelType(bytes[2], bytes[16], mapType, mapLength, mapEntryBits);
  int width = (int)TgaU16(bytes + 12);
  int height = (int)TgaU16(bytes + 14);
  if (type < 0 || width == 0 || height == 0)
    return -1;

  // Byte 0 holds the length of an ID field between header and map; a length of 10 moves the map to
  // offset 28.
  size_t offset = TGA_HEADERSIZE + (size_t)bytes[0];
  if (mapType != 0) {
    // A map is skipped even when the pixels do not use it, or the pixel offset would be wrong.
    // Entry bits round up to whole bytes: 15 bits take 2.
    size_t mapBytes = (size_t)mapLength * (size_t)((mapEntryBits + 7) / 8);
    if (mapEntryBits == 24 && offset + mapBytes <= size) {
      tga->map = bytes + offset;
      tga->mapEntries = mapLength;
    }
    offset += mapBytes;
  }
  int fileBpp = bytes[16] / 8;
  size_t pixelBytes = (size_t)width * (size_t)height * (size_t)fileBpp;
  // The offset is compared first, because size - offset would wrap around if the offset lay past
  // the end.
  if (offset > size || size - offset < pixelBytes)
    return -1;

  tga->width = width;
  tga->height = height;
  tga->type = type;
  tga->fileBytesPerPixel = fileBpp;
  tga->pixels = bytes + offset;
  return 0;
}

static void TgaRowFrom16(uint8_t *dst, const uint8_t *src, int width) {
  for (int x = 0; x < width; x++) {
    unsigned v = TgaU16(src + 2 * x);
    // Red and green move up one bit and the unused top bit drops out; green's new lowest bit is 0.
    // White 0x7FFF becomes 0xFFC0 | 0x1F = 0xFFDF.
    unsigned out = ((v & 0x7FE0) << 1) | (v & 0x1F);
    uint16_t word = (uint16_t)out;
    memcpy(dst + 2 * x, &word, 2);
  }
}

void TgaReadRows(const TGAFILE *tga, uint8_t *dst, int dstPitch) {
  size_t rowBytes = (size_t)tga->width * (size_t)tga->fileBytesPerPixel;
  for (int i = 0; i < tga->height; i++) {
    // Output row 0 comes from the last stored row: with height 4, row 0 reads stored row 3.
    const uint8_t *src = tga->pixels + (size_t)(tga->height - 1 - i) * rowBytes;
    uint8_t *row = dst + (size_t)i * (size_t)dstPitch;
    if (tga->type == IMGFMT_R5G6B5)
      TgaRowFrom16(row, src, tga->width);
    else if (tga->type == IMGFMT_R8G8B8)
      ImgSwapRgb(row, src, tga->width);
    else
      memcpy(row, src, rowBytes);
  }
}

void TgaCopyPalette(const TGAFILE *tga, uint8_t *palette) {
  if (!palette || !tga->map)
    return;
  // A shorter map fills just its own entries and leaves the rest of the palette unchanged.
  int entries = tga->mapEntries < 256 ? tga->mapEntries : 256;
  ImgSwapRgb(palette, tga->map, entries);
}

// Depth 0 marks a type that cannot be written; R5G6B5 is among them.
static int TgaWriteDepth(int type) {
  switch (type) {
  case IMGFMT_P8:
  case IMGFMT_L8:
    return 8;
  case IMGFMT_R8G8B8:
    return 24;
  case IMGFMT_A8R8G8B8:
    return 32;
  default:
    return 0;
  }
}

int TgaWrite(const char *path, int width, int height, int pitch, int type,
             const uint8_t *pixels, const uint8_t *palette) {
  int depth = TgaWriteDepth(type);
  if (depth == 0 || !pixels || (type == IMGFMT_P8 && !palette))
    return -1;
  if (width < 1 || width > 0xFFFF || height < 1 || height > 0xFFFF)
    return -1;
  size_t rowBytes = (size_t)width * (size_t)(depth / 8);
  size_t mapBytes = type == IMGFMT_P8 ? TGA_PALETTEBYTES : 0;
  // Stored rows are packed without padding, unlike the source rows, which are pitch bytes apart.
  size_t size = TGA_HEADERSIZE + mapBytes + rowBytes * (size_t)height;
  uint8_t *file = (uint8_t *)SlMalloc(size);
  if (!file)
    return -1;

  uint8_t *header = file;
  memset(header, 0, TGA_HEADERSIZE);
  if (type == IMGFMT_P8) {
    header[1] = 1;
    header[2] = TGA_MAPPED;
    TgaPutU16(header + 5, 256);
    header[7] = 24;
    ImgPaletteToBgr(file + TGA_HEADERSIZE, palette);
  } else {
    header[2] = type == IMGFMT_L8 ? TGA_GREY : TGA_TRUECOLOR;
  }
  TgaPutU16(header + 12, (unsigned)width);
  TgaPutU16(header + 14, (unsigned)height);
  header[16] = (uint8_t)depth;
  header[17] = 8;

  uint8_t *out = file + TGA_HEADERSIZE + mapBytes;
  // Walks the source upward from its bottom row, matching the order TgaReadRows expects.
  for (int i = height - 1; i >= 0; i--, out += rowBytes) {
    const uint8_t *row = pixels + (size_t)i * (size_t)pitch;
    if (type == IMGFMT_R8G8B8)
      ImgSwapRgb(out, row, width);
    else
      memcpy(out, row, rowBytes);
  }
  int result = PlatFsWriteWhole(path, file, size);
  SlFree(file);
  return result;
}
