/*
 * Works out how much memory DXT texture levels take and turns them into plain 32-bit texels on the
 * CPU. Dx9DxtDecode walks a level block by block: it unpacks 16 alphas where the format has an
 * alpha block, builds a four-colour palette, then copies one palette entry for each texel inside
 * the level. The source size check and the block walk round to whole blocks in the same way, so
 * the two must change together.
 */
#include "platform/d3d9/Dx9Dxt.h"

#include "platform/d3d9/Dx9Types.h"

namespace {

uint16_t Dx9DxtWord(const uint8_t *p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// A 5:6:5 colour as B, G, R, A with the bits repeated into the low ones.
void Dx9DxtExpand565(uint16_t c, uint8_t out[4]) {
  uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
  // Copying the top bits down lets full intensity reach 255: a blue of 31 gives 248 | 7 = 255,
  // where the shift alone would stop at 248.
  out[0] = static_cast<uint8_t>((b << 3) | (b >> 2));
  out[1] = static_cast<uint8_t>((g << 2) | (g >> 4));
  out[2] = static_cast<uint8_t>((r << 3) | (r >> 2));
  out[3] = 255;
}

// The four colours of a colour block; threeColour gives DXT1's mode with
// transparent black at index 3 when c0 <= c1.
void Dx9DxtPalette(const uint8_t *block, bool dxt1, uint8_t pal[4][4]) {
  uint16_t c0 = Dx9DxtWord(block), c1 = Dx9DxtWord(block + 2);
  Dx9DxtExpand565(c0, pal[0]);
  Dx9DxtExpand565(c1, pal[1]);
  // Only DXT1 picks its mode by comparing the two colours; the other formats carry their own alpha
  // and use four colours whatever the order.
  bool four = !dxt1 || c0 > c1;
  for (int k = 0; k < 3; ++k) {
    if (four) {
      pal[2][k] = static_cast<uint8_t>((2 * pal[0][k] + pal[1][k]) / 3);
      pal[3][k] = static_cast<uint8_t>((pal[0][k] + 2 * pal[1][k]) / 3);
    } else {
      pal[2][k] = static_cast<uint8_t>((pal[0][k] + pal[1][k]) / 2);
      pal[3][k] = 0;
    }
  }
  pal[2][3] = 255;
  pal[3][3] = four ? 255 : 0;
}

// The 16 alphas of a DXT5 alpha block.
void Dx9DxtAlpha5(const uint8_t *block, uint8_t alpha[16]) {
  uint32_t a0 = block[0], a1 = block[1];
  uint32_t table[8] = {a0, a1};
  for (uint32_t i = 2; i < 8; ++i) {
    // With a0 = 255 and a1 = 0, entry 2 is 6 * 255 / 7 = 218; with the two swapped it is 255 / 5 =
    // 51, and entries 6 and 7 become 0 and 255.
    if (a0 > a1)
      table[i] = ((8 - i) * a0 + (i - 1) * a1) / 7;
    else if (i < 6)
      table[i] = ((6 - i) * a0 + (i - 1) * a1) / 5;
    else
      table[i] = i == 6 ? 0 : 255;
  }
  // Sixteen 3-bit indices fill 48 bits and some straddle a byte, so the six bytes are joined, low
  // byte first, before any index is cut out.
  uint64_t bits = 0;
  for (int i = 0; i < 6; ++i)
    bits |= static_cast<uint64_t>(block[2 + i]) << (8 * i);
  for (int i = 0; i < 16; ++i)
    alpha[i] = static_cast<uint8_t>(table[(bits >> (3 * i)) & 7]);
}

// The 16 alphas of a DXT3 explicit alpha block (4 bits each).
void Dx9DxtAlpha3(const uint8_t *block, uint8_t alpha[16]) {
  for (int i = 0; i < 16; ++i) {
    uint32_t nibble = (block[i / 2] >> (4 * (i & 1))) & 15;
    alpha[i] = static_cast<uint8_t>(nibble * 17);
  }
}

}  // namespace

uint32_t Dx9DxtBlockBytes(uint32_t format) {
  switch (format) {
  case D3DFMT_DXT1: return 8;
  case D3DFMT_DXT2:
  case D3DFMT_DXT3:
  case D3DFMT_DXT4:
  case D3DFMT_DXT5: return 16;
  default: return 0;
  }
}

size_t Dx9DxtLevelBytes(uint32_t format, uint32_t width, uint32_t height) {
  size_t bx = width > 4 ? (width + 3) / 4 : 1, by = height > 4 ? (height + 3) / 4 : 1;
  return bx * by * Dx9DxtBlockBytes(format);
}

int Dx9DxtDecode(uint32_t format, const uint8_t *src, size_t srcSize, uint32_t width,
                 uint32_t height, uint8_t *dst, size_t dstPitch) {
  uint32_t blockBytes = Dx9DxtBlockBytes(format);
  if (!blockBytes || !src || !dst || srcSize < Dx9DxtLevelBytes(format, width, height))
    return -1;
  bool dxt1 = blockBytes == 8;
  bool explicitAlpha = format == D3DFMT_DXT2 || format == D3DFMT_DXT3;
  uint32_t blocksX = width > 4 ? (width + 3) / 4 : 1;
  uint32_t blocksY = height > 4 ? (height + 3) / 4 : 1;
  for (uint32_t by = 0; by < blocksY; ++by) {
    for (uint32_t bx = 0; bx < blocksX; ++bx) {
      const uint8_t *block = src + (static_cast<size_t>(by) * blocksX + bx) * blockBytes;
      uint8_t alpha[16];
      const uint8_t *colour = block;
      if (!dxt1) {
        if (explicitAlpha)
          Dx9DxtAlpha3(block, alpha);
        else
          Dx9DxtAlpha5(block, alpha);
        colour = block + 8;
      }
      uint8_t pal[4][4];
      Dx9DxtPalette(colour, dxt1, pal);
      uint32_t indices = colour[4] | (colour[5] << 8) | (colour[6] << 16) |
                         (static_cast<uint32_t>(colour[7]) << 24);
      for (uint32_t py = 0; py < 4; ++py) {
        uint32_t y = by * 4 + py;
        // A level whose size is not a multiple of 4 still stores full blocks; texels past the edge
        // are skipped so that dst is not overrun.
        if (y >= height)
          break;
        for (uint32_t px = 0; px < 4; ++px) {
          uint32_t x = bx * 4 + px;
          if (x >= width)
            break;
          uint32_t i = py * 4 + px;
          uint8_t *out = dst + y * dstPitch + x * 4;
          const uint8_t *c = pal[(indices >> (2 * i)) & 3];
          out[0] = c[0];
          out[1] = c[1];
          out[2] = c[2];
          out[3] = dxt1 ? c[3] : alpha[i];
        }
      }
    }
  }
  return 0;
}
