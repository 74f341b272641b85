// Block-compressed (S3TC) texture formats: sizes and a CPU decoder. GL
// receives DXT levels compressed; the decoder serves where the driver lacks
// S3TC and lets tests see the texels a level holds. DXT2 decodes as DXT3 and
// DXT4 as DXT5 (premultiplied alpha is not undone, as GL does not either).
#pragma once

#include <cstddef>
#include <cstdint>

// 8 for DXT1, 16 for DXT2-DXT5, 0 for any other format.
uint32_t Dx9DxtBlockBytes(uint32_t format);
// Bytes of one level as Direct3D stores it: whole 4x4 blocks, at least one
// in each direction. 0 for a format that is not block-compressed.
size_t Dx9DxtLevelBytes(uint32_t format, uint32_t width, uint32_t height);
// Decodes a width x height level of src (srcSize bytes) into rows of
// B, G, R, A bytes dstPitch apart. 0, or -1 (nothing written) for another
// format or too few source bytes.
int Dx9DxtDecode(uint32_t format, const uint8_t *src, size_t srcSize, uint32_t width,
                 uint32_t height, uint8_t *dst, size_t dstPitch);
