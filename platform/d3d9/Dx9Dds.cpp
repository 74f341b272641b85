/*
 * Reads a DDS header and works out where each mip level of each face lies in the file. The header
 * checks come first, then the level sizes are summed from byte 128 and each is held against the
 * file size. No pixels are touched, so a header and a file size are enough; the whole-buffer entry
 * point just passes its size for both.
 */
#include "platform/d3d9/Dx9Dds.h"

#include <cstring>

#include "platform/d3d9/Dx9Dxt.h"
#include "platform/d3d9/Dx9Types.h"

namespace {

constexpr uint32_t kCapsCubeMap = 0x200;
constexpr uint32_t kCapsAllFaces = 0xFC00;
constexpr uint32_t kCapsVolume = 0x200000;

// Built byte by byte, so it needs no alignment and reads little-endian on any host. The top byte
// is cast first because shifting it as an int could reach the sign bit.
uint32_t Dx9DdsWord(const uint8_t *p, size_t at) {
  return p[at] | (p[at + 1] << 8) | (p[at + 2] << 16) | (static_cast<uint32_t>(p[at + 3]) << 24);
}

int Dx9DdsRefuse(const char **why, const char *reason) {
  if (why)
    *why = reason;
  return -1;
}

// The four-character code at byte 84 wins when it names a block format; otherwise the bit count at
// byte 88 decides.
uint32_t Dx9DdsFormat(const uint8_t *p) {
  uint32_t code = Dx9DdsWord(p, 84);
  if (Dx9DxtBlockBytes(code))
    return code;
  switch (Dx9DdsWord(p, 88)) {
  case 32: return D3DFMT_A8R8G8B8;
  case 8: return D3DFMT_A8;
  default: return D3DFMT_UNKNOWN;
  }
}

}  // namespace

size_t Dx9DdsLevelBytes(uint32_t format, uint32_t width, uint32_t height) {
  if (Dx9DxtBlockBytes(format))
    return Dx9DxtLevelBytes(format, width, height);
  size_t pixels = static_cast<size_t>(width) * height;
  switch (format) {
  case D3DFMT_A8R8G8B8: return pixels * 4;
  case D3DFMT_A8: return pixels;
  default: return 0;
  }
}

int Dx9DdsParse(const void *data, size_t size, Dx9DdsInfo *info, const char **why) {
  return Dx9DdsParseHeader(data, size, size, info, why);
}

int Dx9DdsParseHeader(const void *header, size_t headerBytes, uint64_t fileSize, Dx9DdsInfo *info,
                      const char **why) {
  const uint8_t *p = static_cast<const uint8_t *>(header);
  if (!p || !info || headerBytes < DX9DDS_HEADER_BYTES || fileSize < DX9DDS_HEADER_BYTES)
    return Dx9DdsRefuse(why, "shorter than a DDS header");
  if (std::memcmp(p, "DDS ", 4) != 0)
    return Dx9DdsRefuse(why, "DDS magic number failed");
  // Cleared once the magic matches; a later refusal leaves info partly filled, so use it only
  // after 0.
  std::memset(info, 0, sizeof(*info));
  info->height = Dx9DdsWord(p, 12);
  info->width = Dx9DdsWord(p, 16);
  if (info->width == 0 || info->height == 0 || info->width > DX9DDS_MAX_SIDE ||
      info->height > DX9DDS_MAX_SIDE)
    return Dx9DdsRefuse(why, "zero or absurd size");
  uint32_t levels = Dx9DdsWord(p, 28);
  info->levels = levels ? levels : 1;
  uint32_t chain = 1;
  // Counts halvings of the longer side: 256 x 64 allows 9 levels. The side limit of 16384 allows
  // 15, so the level table cannot overflow.
  for (uint32_t side = info->width > info->height ? info->width : info->height; side > 1; side /= 2)
    ++chain;
  if (info->levels > chain)
    return Dx9DdsRefuse(why, "more mip-map levels than the size allows");
  info->format = Dx9DdsFormat(p);
  if (info->format == D3DFMT_UNKNOWN)
    return Dx9DdsRefuse(why, "unsupported pixel format");
  uint32_t caps2 = Dx9DdsWord(p, 112);
  if (caps2 & kCapsVolume)
    return Dx9DdsRefuse(why, "volume textures are not supported");
  info->faces = 1;
  if (caps2 & kCapsCubeMap) {
    // All six face bits must be set, as the offsets below assume six equal chains in a row.
    if ((caps2 & kCapsAllFaces) != kCapsAllFaces || info->width != info->height)
      return Dx9DdsRefuse(why, "partial or non-square cube map");
    info->faces = 6;
  }
  size_t cursor = DX9DDS_HEADER_BYTES;
  for (uint32_t face = 0; face < info->faces; ++face) {
    for (uint32_t i = 0; i < info->levels; ++i) {
      // Packed by the actual level count: with 3 levels, face 2 level 1 is entry 7.
      Dx9DdsLevel &l = info->level[face * info->levels + i];
      // The shorter side reaches 0 first and is held at 1: 8 x 2 at level 2 is 2 x 1.
      l.width = info->width >> i ? info->width >> i : 1;
      l.height = info->height >> i ? info->height >> i : 1;
      l.size = Dx9DdsLevelBytes(info->format, l.width, l.height);
      l.offset = cursor;
      // Compared by subtraction, so a large size cannot wrap a sum; cursor stays within fileSize
      // because each earlier level passed this test.
      if (l.size > fileSize - cursor)
        return Dx9DdsRefuse(why, "truncated pixel data");
      cursor += l.size;
    }
  }
  return 0;
}
