/*
 * Creates, views, fills, flips and copies CPU images, and moves them to and from TGA files.
 * Creation goes through ImgInitHeader, which validates the size and computes the pitch; sub-views
 * instead borrow the pitch and pixels of their parent. Row loops step by pitch but touch only
 * width x bytesPerPixel bytes, which lets the same code serve owning images and views. Loading
 * parses the file bytes, creates an image of the parsed type and copies the rows into it.
 */
#include "Src/Image.h"

#include <climits>
#include <cstring>

#include "Src/ImageTga.h"
#include "Src/SlFile.h"
#include "Src/SlSys.h"

// Indexed by IMGFMT, so the order must follow the enum.
static const uint8_t kImgBytesPerPixel[IMGFMT_COUNT] = {1, 1, 2, 2, 4, 3, 1, 1, 2, 2};

int ImgBytesPerPixel(int type) {
  if (type < 0 || type >= IMGFMT_COUNT)
    return 0;
  return kImgBytesPerPixel[type];
}

int ImgPitch(int width, int type) {
  int64_t bytes = (int64_t)width * ImgBytesPerPixel(type);
  // Five 3-byte pixels take 15 bytes: 15 + 3 = 18, and clearing the low two bits gives 16. The
  // 64-bit sum cannot overflow for an int width.
  int64_t pitch = (bytes + 3) & ~(int64_t)3;
  return pitch > INT_MAX ? -1 : (int)pitch;
}

// Fills the header; false for a bad type or size.
static bool ImgInitHeader(IMAGE *image, int width, int height, int type) {
  if (width <= 0 || height <= 0 || ImgBytesPerPixel(type) == 0)
    return false;
  int pitch = ImgPitch(width, type);
  // Bounds the whole pixel block as well as one row, so the allocation size in ImgCreate stays in
  // range.
  if (pitch < 0 || (int64_t)pitch * height > INT_MAX)
    return false;
  memset(image, 0, sizeof *image);
  image->width = width;
  image->height = height;
  image->pitch = pitch;
  image->type = type;
  image->bytesPerPixel = ImgBytesPerPixel(type);
  return true;
}

IMAGE *ImgCreate(int width, int height, int type) {
  IMAGE header;
  if (!ImgInitHeader(&header, width, height, type))
    return nullptr;
  IMAGE *image = (IMAGE *)SlMalloc(sizeof(IMAGE) + (size_t)header.pitch * (size_t)height);
  if (!image)
    return nullptr;
  *image = header;
  // The pixels start right behind the header, so one SlFree releases both.
  image->pixels = (uint8_t *)(image + 1);
  image->flags = IMG_OWNSPIXELS;
  return image;
}

IMAGE *ImgCreateView(int width, int height, int type, void *pixels) {
  IMAGE header;
  if (!ImgInitHeader(&header, width, height, type))
    return nullptr;
  IMAGE *image = (IMAGE *)SlMalloc(sizeof(IMAGE));
  if (!image)
    return nullptr;
  *image = header;
  // The caller's rows must be spaced by ImgPitch, and the buffer must outlive the view's use of
  // it.
  image->pixels = (uint8_t *)pixels;
  image->flags = IMG_VIEW;
  return image;
}

void ImgSetPixels(IMAGE *image, void *pixels) {
  if (image->flags & IMG_VIEW)
    image->pixels = (uint8_t *)pixels;
}

int ImgSetSubView(IMAGE *view, const IMAGE *image, int x0, int y0, int x1, int y1) {
  if (!(view->flags & IMG_VIEW))
    return -1;
  if (x0 < 0 || y0 < 0 || x1 < x0 || y1 < y0 || x1 >= image->width || y1 >= image->height)
    return -1;
  // Both corners are included, hence the + 1: x0 = 2 and x1 = 5 give width 4.
  view->width = x1 - x0 + 1;
  view->height = y1 - y0 + 1;
  view->pitch = image->pitch;
  view->type = image->type;
  view->bytesPerPixel = image->bytesPerPixel;
  // The parent's pitch leads from row to row. With pitch 16 and 3-byte pixels, x0 = 2 and y0 = 3
  // start at byte 48 + 6 = 54.
  view->pixels = image->pixels + (size_t)y0 * image->pitch + (size_t)x0 * image->bytesPerPixel;
  return 0;
}

IMAGE *ImgCreateSubView(const IMAGE *image, int x0, int y0, int x1, int y1) {
  IMAGE *view = (IMAGE *)SlMalloc(sizeof(IMAGE));
  if (!view)
    return nullptr;
  memset(view, 0, sizeof *view);
  // Must be set before the call below, which refuses anything not marked as a view.
  view->flags = IMG_VIEW;
  if (ImgSetSubView(view, image, x0, y0, x1, y1) != 0) {
    SlFree(view);
    return nullptr;
  }
  return view;
}

// For a view this releases just the header; freeing an owning image leaves views into it dangling.
void ImgFree(IMAGE *image) { SlFree(image); }

// Row by row, so a view never writes past its last pixel into its parent.
void ImgFill(IMAGE *image, uint32_t value) {
  int bpp = image->bytesPerPixel;
  for (int y = 0; y < image->height; y++) {
    uint8_t *row = image->pixels + (size_t)y * image->pitch;
    for (int x = 0; x < image->width; x++) {
      uint8_t *p = row + (size_t)x * bpp;
      if (bpp == 2) {
        uint16_t v = (uint16_t)value;
        memcpy(p, &v, 2);
      } else if (bpp == 3) {
        p[0] = (uint8_t)(value >> 16);
        p[1] = (uint8_t)(value >> 8);
        p[2] = (uint8_t)value;
      } else if (bpp == 4) {
        memcpy(p, &value, 4);
      } else {
        *p = (uint8_t)value;
      }
    }
  }
}

int ImgFlipVertical(IMAGE *image) {
  // Padding is left out, so flipping a sub-view does not move its parent's neighbouring pixels.
  size_t rowBytes = (size_t)image->width * image->bytesPerPixel;
  uint8_t *temp = (uint8_t *)SlMalloc(rowBytes);
  if (!temp)
    return -1;
  // Height 5 swaps rows 0 and 4, then 1 and 3; the middle row stays.
  for (int i = 0; i < image->height / 2; i++) {
    uint8_t *a = image->pixels + (size_t)i * image->pitch;
    uint8_t *b = image->pixels + (size_t)(image->height - 1 - i) * image->pitch;
    memcpy(temp, a, rowBytes);
    memcpy(a, b, rowBytes);
    memcpy(b, temp, rowBytes);
  }
  SlFree(temp);
  return 0;
}

int ImgCopyFlipped(IMAGE *dst, const IMAGE *src) {
  int64_t rowBytes = (int64_t)dst->width * dst->bytesPerPixel;
  // Compares row lengths in bytes, not pixel types, and converts nothing. A shorter dst gets the
  // bottom of src: 2 rows from 5 are rows 4 and 3.
  if (dst->height > src->height || rowBytes > (int64_t)src->width * src->bytesPerPixel)
    return -1;
  for (int i = 0; i < dst->height; i++)
    memcpy(dst->pixels + (size_t)i * dst->pitch,
           src->pixels + (size_t)(src->height - 1 - i) * src->pitch, (size_t)rowBytes);
  return 0;
}

void ImgCopyRows(void *dst, int dstPitch, const void *src, int srcPitch, int bytesPerRow, int rows) {
  uint8_t *d = (uint8_t *)dst;
  const uint8_t *s = (const uint8_t *)src;
  for (int i = 0; i < rows; i++, d += dstPitch, s += srcPitch)
    memcpy(d, s, (size_t)bytesPerRow);
}

int ImgCountNonZero(const IMAGE *image) {
  if (image->bytesPerPixel != 1)
    return 0;
  int count = 0;
  for (int y = 0; y < image->height; y++) {
    const uint8_t *row = image->pixels + (size_t)y * image->pitch;
    for (int x = 0; x < image->width; x++)
      count += row[x] != 0;
  }
  return count;
}

void ImgSwapRgb(void *dst, const void *src, int count) {
  uint8_t *d = (uint8_t *)dst;
  const uint8_t *s = (const uint8_t *)src;
  for (int i = 0; i < count; i++, d += 3, s += 3) {
    // All three bytes are read before any is written, which is what allows dst to equal src.
    uint8_t first = s[0], middle = s[1], last = s[2];
    d[0] = last;
    d[1] = middle;
    d[2] = first;
  }
}

void ImgPaletteFromBgr(void *dst, const void *src) { ImgSwapRgb(dst, src, 256); }

void ImgPaletteToBgr(void *dst, const void *src) { ImgSwapRgb(dst, src, 256); }

IMAGE *ImgParseTga(const void *data, size_t size, uint8_t *palette) {
  TGAFILE tga;
  if (TgaParse(data, size, &tga) != 0)
    return nullptr;
  IMAGE *image = ImgCreate(tga.width, tga.height, tga.type);
  if (!image)
    return nullptr;
  // The parsed record points into data, so data must stay alive until the rows and palette are
  // copied.
  TgaReadRows(&tga, image->pixels, image->pitch);
  TgaCopyPalette(&tga, palette);
  return image;
}

IMAGE *ImgLoadTga(const char *path, uint8_t *palette) {
  void *data = nullptr;
  int size = SlLoadFile(&data, path, 0);
  if (size <= 0) {
    SlFree(data);
    return nullptr;
  }
  IMAGE *image = ImgParseTga(data, (size_t)size, palette);
  SlFree(data);
  return image;
}

int ImgWriteTga(const IMAGE *image, const char *path, const uint8_t *palette) {
  // Passing the image's own pitch lets sub-views be saved too. R5G6B5 images can be loaded but
  // TgaWrite refuses them.
  return TgaWrite(path, image->width, image->height, image->pitch, image->type, image->pixels,
                  palette);
}
