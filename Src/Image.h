// CPU images: a plain pixel buffer in main memory, either owning its rows
// (header and pixels in one allocation) or viewing pixels owned elsewhere.
// Rows are stored top first. Reads and writes uncompressed TGA files
// (colour-mapped 8-bit, true-colour 16/24/32-bit, 8-bit grey).
// Limits: sizes up to 65535 x 65535 in TGA files; rectangles given to the
// sub-view functions must lie inside the image (they are refused otherwise).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// Pixel types shared by IMAGE and BITMAP. Types 0, 2 and 6 exist only to keep
// the numbering; no reader, writer or converter uses them.
enum IMGFMT {
  IMGFMT_UNUSED0 = 0,
  IMGFMT_P8 = 1,        // index into 256 palette entries, RGB, red first
  IMGFMT_UNUSED2 = 2,
  IMGFMT_R5G6B5 = 3,    // red in the top 5 bits
  IMGFMT_A8R8G8B8 = 4,  // little-endian word: bytes blue, green, red, alpha
  IMGFMT_R8G8B8 = 5,    // bytes red, green, blue
  IMGFMT_UNUSED6 = 6,
  IMGFMT_L8 = 7,        // 8-bit grey
  IMGFMT_A1R5G5B5 = 8,
  IMGFMT_A4R4G4B4 = 9,
  IMGFMT_COUNT = 10,
};

enum {
  IMG_OWNSPIXELS = 1,  // pixels follow the header in the same allocation
  IMG_VIEW = 2,        // pixels owned by someone else
};

struct IMAGE {
  int32_t width;
  int32_t height;
  int32_t pitch;  // bytes per row
  int32_t type;   // IMGFMT
  int32_t bytesPerPixel;
  uint8_t *pixels;  // row 0, the top row
  int32_t spare;
  int32_t flags;
};

// Bytes per pixel of an IMGFMT type; 0 for a number outside 0-9.
int ImgBytesPerPixel(int type);
// Row pitch of a created image: width x bytes per pixel rounded up to 4; -1 when it overflows.
int ImgPitch(int width, int type);

// Owning image with undefined contents; null for a bad size or type, or no memory.
IMAGE *ImgCreate(int width, int height, int type);
// Header over external pixels, same pitch rule; null on bad arguments.
IMAGE *ImgCreateView(int width, int height, int type, void *pixels);
// Re-points a view; ignored for an owning image.
void ImgSetPixels(IMAGE *image, void *pixels);
// View of the rectangle x0..x1, y0..y1 (both corners included); null when the
// rectangle is empty or not inside the image.
IMAGE *ImgCreateSubView(const IMAGE *image, int x0, int y0, int x1, int y1);
// The same into an existing view: 0, or -1 (view unchanged) for an owning
// image or a rectangle that is not inside.
int ImgSetSubView(IMAGE *view, const IMAGE *image, int x0, int y0, int x1, int y1);
void ImgFree(IMAGE *image);
// An image freed by its holder, also when an allocation refused later
// unwinds past it.
struct IMGFREER {
  void operator()(IMAGE *image) const { ImgFree(image); }
};
using IMAGEHOLD = std::unique_ptr<IMAGE, IMGFREER>;

// Fills every pixel by bytes per pixel: 2 and 4 store value as a word, 3 stores
// the bytes value >> 16, value >> 8, value; 1 stores the low byte.
void ImgFill(IMAGE *image, uint32_t value);
int ImgFlipVertical(IMAGE *image);  // 0, or -1 without memory for a row
// dst row i = src row (src height - 1 - i); -1 when src has fewer rows or
// shorter rows than dst.
int ImgCopyFlipped(IMAGE *dst, const IMAGE *src);
void ImgCopyRows(void *dst, int dstPitch, const void *src, int srcPitch, int bytesPerRow, int rows);
// Nonzero pixels of a 1-byte type; 0 for other types.
int ImgCountNonZero(const IMAGE *image);
// Copies count 3-byte pixels reversing their byte order (dst may equal src).
void ImgSwapRgb(void *dst, const void *src, int count);
// 256 palette entries from blue-green-red to red-green-blue, and back.
void ImgPaletteFromBgr(void *dst, const void *src);
void ImgPaletteToBgr(void *dst, const void *src);

// TGA. palette, when not null, receives 256 RGB entries (768 bytes) of a
// colour-mapped file. Null for a missing, damaged or unsupported file.
IMAGE *ImgLoadTga(const char *path, uint8_t *palette);
IMAGE *ImgParseTga(const void *data, size_t size, uint8_t *palette);
// Writes types 1 (with palette: 256 RGB entries), 4, 5 and 7; 0 or -1. The file
// is replaced only when the whole image was written.
int ImgWriteTga(const IMAGE *image, const char *path, const uint8_t *palette);
