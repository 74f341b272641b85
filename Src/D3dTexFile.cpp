/*
 * Builds table textures from image file bytes along two paths. A DDS file for a new entry has only
 * its header checked first, then its levels are read directly into the texture with no conversion.
 * Other loads read the whole file and decode it into a BGRAIMAGE. That image then becomes a new
 * entry with a mip chain, or is stretched into level 0 of an existing entry. Both paths create
 * entries through D3dTexCreateEntry.
 */
#include "Src/D3dTexFile.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "Src/Bitmap.h"
#include "Src/D3dTex.h"
#include "Src/D3dTexDds.h"
#include "Src/SlFile.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "platform/d3d9/Dx9Dxt.h"
#include "platform/d3d9/Dx9Resource.h"

namespace {

// A decoded image: rows of B, G, R, A bytes, top row first.
struct BGRAIMAGE {
  int width = 0, height = 0;
  int alpha = 0;  // the source carried alpha
  int grey = 0;   // the source was grey
  // Holds width * height * 4 bytes with no padding between rows. In an image 4 wide, At(1, 2)
  // starts at byte (2 * 4 + 1) * 4 = 36; At does no range check.
  std::vector<uint8_t> pixels;
  uint8_t *At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t *At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

void SetBgra(uint8_t *p, int b, int g, int r, int a) {
  p[0] = static_cast<uint8_t>(b);
  p[1] = static_cast<uint8_t>(g);
  p[2] = static_cast<uint8_t>(r);
  p[3] = static_cast<uint8_t>(a);
}

// Scales so that the largest value of the field reaches exactly 255, rounding down: 5-bit 31 gives
// 255, and 16 gives 4080 / 31 = 131.
int Expand(int value, int bits) { return value * 255 / ((1 << bits) - 1); }

// One pixel of a parsed TGA bitmap.
void TgaPixelToBgra(const BITMAP &src, const uint8_t *palette, int x, int y, uint8_t *out) {
  const uint8_t *p = src.pixels + static_cast<size_t>(y) * src.pitch + static_cast<size_t>(x) * src.bytesPerPixel;
  switch (src.type) {
  case IMGFMT_P8: {
    // The palette is packed in R, G, B triples, so index 2 reads bytes 6 to 8; SetBgra takes blue
    // first, hence the reversed order.
    const uint8_t *rgb = palette + p[0] * 3;
    SetBgra(out, rgb[2], rgb[1], rgb[0], 255);
    break;
  }
  case IMGFMT_R5G6B5: {
    int v = p[0] | p[1] << 8;
    SetBgra(out, Expand(v & 31, 5), Expand(v >> 5 & 63, 6), Expand(v >> 11, 5), 255);
    break;
  }
  case IMGFMT_A8R8G8B8: SetBgra(out, p[0], p[1], p[2], p[3]); break;
  // These pixels hold red in the first byte, unlike the 32-bit case above, which is already in B,
  // G, R, A order.
  case IMGFMT_R8G8B8: SetBgra(out, p[2], p[1], p[0], 255); break;
  default: SetBgra(out, p[0], p[0], p[0], 255); break;  // L8
  }
}

int DecodeTga(const void *data, size_t size, BGRAIMAGE *out) {
  BITMAP src;
  uint8_t palette[768] = {};
  if (BmpParseTga(&src, data, size, palette) != 0)
    return -1;
  out->width = src.width;
  out->height = src.height;
  out->alpha = src.type == IMGFMT_A8R8G8B8;
  out->grey = src.type == IMGFMT_L8;
  out->pixels.resize(static_cast<size_t>(src.width) * src.height * 4);
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x)
      TgaPixelToBgra(src, palette, x, y, out->At(x, y));
  // The pixels have been copied into out by now, so the parsed bitmap is no longer needed.
  BmpFree(&src);
  return 0;
}

// Level 0 of a parsed DDS file.
int DecodeDds(const uint8_t *bytes, const Dx9DdsInfo &info, BGRAIMAGE *out) {
  const Dx9DdsLevel &level = info.level[0];
  out->width = static_cast<int>(level.width);
  out->height = static_cast<int>(level.height);
  out->alpha = 1;
  out->pixels.resize(static_cast<size_t>(out->width) * out->height * 4);
  const uint8_t *src = bytes + level.offset;
  // A nonzero block size marks a block-compressed format; the decoder writes rows of width * 4
  // bytes, matching BGRAIMAGE.
  if (Dx9DxtBlockBytes(info.format))
    return Dx9DxtDecode(info.format, src, level.size, level.width, level.height, out->pixels.data(),
                        static_cast<size_t>(out->width) * 4);
  if (info.format == D3DFMT_A8R8G8B8) {
    // The file's byte order equals BGRAIMAGE's, so a plain copy is enough. The level must hold
    // width * height * 4 bytes.
    std::memcpy(out->pixels.data(), src, out->pixels.size());
    return 0;
  }
  for (size_t i = 0; i < level.size; ++i)  // A8: black with the alpha
    SetBgra(&out->pixels[i * 4], 0, 0, 0, src[i]);
  return 0;
}

// Bilinear sample at the centre of pixel (x, y) of a width x height grid.
void SampleStretched(const BGRAIMAGE &src, int x, int y, int width, int height, uint8_t *out) {
  // Maps pixel centres, not corners. Shrinking 4 to 2, x = 0 gives 0.5 * 4 / 2 - 0.5 = 0.5,
  // halfway between source pixels 0 and 1. Just two source pixels per axis count, so shrinking 8
  // to 2 reads pixels 1 and 2 for x = 0 and ignores 0 and 3.
  float u = (static_cast<float>(x) + 0.5f) * static_cast<float>(src.width) / static_cast<float>(width) - 0.5f;
  float v = (static_cast<float>(y) + 0.5f) * static_cast<float>(src.height) / static_cast<float>(height) - 0.5f;
  // Enlarging makes the first centres negative (2 to 4 gives -0.25). Without the clamp the weight
  // fx would be negative and the result could leave 0..255.
  u = u < 0 ? 0 : u;
  v = v < 0 ? 0 : v;
  int x0 = static_cast<int>(u), y0 = static_cast<int>(v);
  // At the right and bottom edges the last pixel stands in for its missing neighbour.
  int x1 = x0 + 1 < src.width ? x0 + 1 : x0, y1 = y0 + 1 < src.height ? y0 + 1 : y0;
  float fx = u - static_cast<float>(x0), fy = v - static_cast<float>(y0);
  for (int c = 0; c < 4; ++c) {
    float top = src.At(x0, y0)[c] * (1 - fx) + src.At(x1, y0)[c] * fx;
    float bottom = src.At(x0, y1)[c] * (1 - fx) + src.At(x1, y1)[c] * fx;
    out[c] = static_cast<uint8_t>(top * (1 - fy) + bottom * fy + 0.5f);
  }
}

BGRAIMAGE Stretch(const BGRAIMAGE &src, int width, int height) {
  if (src.width == width && src.height == height)
    return src;
  // The alpha and grey flags are left at 0 here; WriteLevel does not look at them.
  BGRAIMAGE out;
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      SampleStretched(src, x, y, width, height, out.At(x, y));
  return out;
}

// The next mip level: each pixel the average of the 2 x 2 (or 2 x 1) block above.
BGRAIMAGE Halve(const BGRAIMAGE &src) {
  BGRAIMAGE out;
  // Rounds down but never below 1, as Direct3D sizes mip levels; WriteLevel refuses other sizes. A
  // width of 5 becomes 2, and the fifth column is not sampled.
  out.width = src.width > 1 ? src.width / 2 : 1;
  out.height = src.height > 1 ? src.height / 2 : 1;
  out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      // sx1 is the odd column of the pair and sx1 & ~1 the even one. On a side of length 1 both
      // are 0, so the same pixels count twice and the divisor 4 still holds.
      int sx1 = src.width > 1 ? 2 * x + 1 : 0, sy1 = src.height > 1 ? 2 * y + 1 : 0;
      const uint8_t *p[4] = {src.At(sx1 & ~1, sy1 & ~1), src.At(sx1, sy1 & ~1), src.At(sx1 & ~1, sy1),
                             src.At(sx1, sy1)};
      // Adding 2 rounds to nearest: 1, 2, 2, 2 gives 9 / 4 = 2 rather than 1.
      for (int c = 0; c < 4; ++c)
        out.At(x, y)[c] = static_cast<uint8_t>((p[0][c] + p[1][c] + p[2][c] + p[3][c] + 2) / 4);
    }
  return out;
}

// One pixel in a texture format; false for a format this cannot write.
bool EncodePixel(uint32_t format, const uint8_t *bgra, uint8_t *out) {
  int b = bgra[0], g = bgra[1], r = bgra[2], a = bgra[3];
  uint16_t word;
  switch (format) {
  case D3DFMT_A8R8G8B8: std::memcpy(out, bgra, 4); return true;
  case D3DFMT_X8R8G8B8: SetBgra(out, b, g, r, 255); return true;
  // Low bits are dropped, not rounded: r 255, g 128, b 0 packs as 31, 32, 0, which is 0xFC00.
  case D3DFMT_R5G6B5: word = static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3); break;
  case D3DFMT_X1R5G5B5:
  // Alpha becomes one bit, set from 128 upwards; in the X1 format that bit carries no meaning.
  case D3DFMT_A1R5G5B5: word = static_cast<uint16_t>((a >> 7) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3); break;
  case D3DFMT_A4R4G4B4: word = static_cast<uint16_t>((a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4); break;
  // The weights add up to 256, so a grey pixel with r = g = b keeps its exact value.
  case D3DFMT_L8: out[0] = static_cast<uint8_t>((r * 77 + g * 150 + b * 29) >> 8); return true;
  case D3DFMT_A8: out[0] = static_cast<uint8_t>(a); return true;
  default: return false;
  }
  std::memcpy(out, &word, 2);
  return true;
}

// The image into a level of the texture's own size; -1 when the level
// cannot be locked or its format written.
int WriteLevel(Dx9Texture *texture, uint32_t level, const BGRAIMAGE &image) {
  D3DSURFACE_DESC desc;
  D3DLOCKED_RECT locked;
  // The lock is the last test, so a refusal never leaves the level locked. Formats without a whole
  // byte count per pixel are turned away here.
  if (texture->GetLevelDesc(level, &desc) != D3D_OK || !Dx9Texture::BytesPerPixel(desc.Format) ||
      desc.Width != static_cast<uint32_t>(image.width) || desc.Height != static_cast<uint32_t>(image.height) ||
      texture->LockRect(level, &locked, nullptr, 0) != D3D_OK)
    return -1;
  uint32_t bytes = Dx9Texture::BytesPerPixel(desc.Format);
  for (int y = 0; y < image.height; ++y) {
    // Rows are stepped by the locked pitch, which may be larger than width * bytes.
    uint8_t *row = static_cast<uint8_t *>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch;
    for (int x = 0; x < image.width; ++x)
      EncodePixel(desc.Format, image.At(x, y), row + static_cast<size_t>(x) * bytes);
  }
  texture->UnlockRect(level);
  return 0;
}

// A new managed entry with the TGA image and its mip chain.
int CreateFromImage(const BGRAIMAGE &image, const char *name) {
  // Alpha takes precedence over grey. The choice uses the original image, since the halved copies
  // lose both flags.
  int format = image.alpha ? TEXFMT_A8R8G8B8 : image.grey ? TEXFMT_L8 : TEXFMT_X8R8G8B8;
  int handle = D3dTexCreateEntry(image.width, image.height, format, 0, name, 0, D3DPOOL_MANAGED);  // 0: the full chain
  if (handle < 0)
    return -1;
  Dx9Texture *texture = D3dTexGetEntry(handle)->texture;
  BGRAIMAGE level = image;
  const uint32_t levels = texture->GetLevelCount();
  // Each level is made from the one before: 8 x 2 gives 4 x 1, 2 x 1, then 1 x 1.
  for (uint32_t i = 0; i < levels; ++i) {
    if (i > 0)
      level = Halve(level);
    WriteLevel(texture, i, level);
  }
  return handle;
}

// A new managed entry with the opened DDS file's levels read straight in,
// as they are; -1 with a warning when they cannot be made or read.
int CreateFromDds(int file, const Dx9DdsInfo &info, const char *who, const char *name) {
  int handle = D3dTexCreateEntry(static_cast<int>(info.width), static_cast<int>(info.height),
                                 D3dTexFormatFromD3d(info.format), static_cast<int>(info.levels), name, 0,
                                 D3DPOOL_MANAGED);
  // A short read frees the half-filled entry, so its slot is usable again.
  if (handle >= 0 && D3dTexReadDdsLevels(file, D3dTexGetEntry(handle)->texture, &info, nullptr) != 0) {
    SlLog(SLLOG_GFX, "(WARN) %s: truncated pixel data!\n", who);
    D3dTexFree(handle);
    return -1;
  }
  return handle;
}

bool IsDds(const void *data, int size) { return size >= 4 && std::memcmp(data, "DDS ", 4) == 0; }

// The file parsed and decoded; -1 with a warning.
int ReadImage(const void *data, int size, const char *who, BGRAIMAGE *image) {
  const char *why = "not a DDS or TGA file";
  // The DDS mark is tested first, and a file bearing it is never tried as TGA.
  if (IsDds(data, size)) {
    Dx9DdsInfo info;
    if (Dx9DdsParse(data, static_cast<size_t>(size), &info, &why) == 0 &&
        DecodeDds(static_cast<const uint8_t *>(data), info, image) == 0)
      return 0;
  } else if (DecodeTga(data, static_cast<size_t>(size), image) == 0) {
    return 0;
  }
  SlLog(SLLOG_GFX, "(WARN) %s: %s!\n", who, why);
  return -1;
}

// The image stretched into level 0 of a used entry, which takes the name.
int ReplaceLevel0(int index, const BGRAIMAGE &image, const char *name) {
  Dx9Texture *texture = D3dTexGetEntry(index)->texture;
  D3DSURFACE_DESC desc;
  // Stretching to the level's own size meets WriteLevel's size check. Levels below 0 are not
  // touched, and the rename waits for success so a failure keeps the old name.
  if (texture->GetLevelDesc(0, &desc) != D3D_OK ||
      WriteLevel(texture, 0, Stretch(image, static_cast<int>(desc.Width), static_cast<int>(desc.Height))) != 0)
    return -1;
  D3dTexRename(index, name);
  return index;
}

}  // namespace

int D3dTexFromFile(int index, const char *file, const char *name) {
  const D3DTEXENTRY *entry = index == -1 ? nullptr : D3dTexGetEntry(index);
  // D3dTexGetEntry refuses only indices out of range, so free slots are caught by the count here.
  if (index != -1 && (!entry || entry->refCount <= 0 || entry->isCube || !entry->texture))
    return -1;
  // A full table is refused before any file is opened.
  if (index == -1 && D3dTexFindFree() < 0)
    return -1;
  char who[SL_MAX_PATH + 32];
  std::snprintf(who, sizeof(who), "D3dTexFromFile(%i, %s)", index, file ? file : "");
  if (index == -1) {
    // A DDS file goes level by level into a new entry; anything else is read whole.
    Dx9DdsInfo info;
    int dds = D3dTexOpenDds(file, who, nullptr, &info);
    // Only -2, not a DDS file, goes on to the whole-file path. A -1 has already logged its warning
    // and ends here.
    if (dds != -2) {
      int handle = dds >= 0 ? CreateFromDds(dds, info, who, name) : -1;
      if (dds >= 0)
        SlFileClose(dds);
      return handle;
    }
  }
  void *data = nullptr;
  int size = file ? SlLoadFile(&data, file, 0) : -1;
  BGRAIMAGE image;
  if (size <= 0) {
    SlLog(SLLOG_GFX, "(WARN) %s: File not found!\n", who);
    SlFree(data);
    return -1;
  }
  int handle = -1;
  if (ReadImage(data, size, who, &image) == 0)
    handle = index != -1 ? ReplaceLevel0(index, image, name) : CreateFromImage(image, name);
  // The decoded image owns its pixels, so the file bytes are released on success and failure
  // alike.
  SlFree(data);
  return handle;
}
