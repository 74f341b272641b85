// DDS files read from memory, for the engine's texture loaders and the cube
// texture loader. Accepts 2-D textures and complete cube maps (caps2 word at
// byte 112; faces +X, -X, +Y, -Y, +Z, -Z, each with its mip chain) in DXT1 to
// DXT5 (four-character code) or uncompressed 32-bit (A8R8G8B8) and 8-bit
// (A8). Levels follow one another from byte 128, each sized as Direct3D
// stores it (sides halved down to 1). Every level is checked against the
// bytes present; zero or absurd sizes, more levels than the sides allow,
// partial cube maps, volume textures and other layouts are refused.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t DX9DDS_MAX_SIDE = 16384;
constexpr uint32_t DX9DDS_MAX_LEVELS = 15;  // 16384 down to 1
constexpr size_t DX9DDS_HEADER_BYTES = 128;

struct Dx9DdsLevel {
  uint32_t width, height;
  size_t offset;  // from the start of the file
  size_t size;
};

struct Dx9DdsInfo {
  uint32_t width, height;  // level 0
  uint32_t format;         // D3DFMT_*
  uint32_t levels;         // mip-map count, 0 read as 1
  uint32_t faces;          // 1, or 6 for a cube map
  // faces x levels entries, face by face.
  Dx9DdsLevel level[6 * DX9DDS_MAX_LEVELS];
};

// Bytes of one level of a format the reader knows (0 for any other format).
size_t Dx9DdsLevelBytes(uint32_t format, uint32_t width, uint32_t height);
// 0, or -1 with a short reason in *why (a static string) when given.
int Dx9DdsParse(const void *data, size_t size, Dx9DdsInfo *info, const char **why);
// The same from the header alone (headerBytes at its start) of a file of
// fileSize bytes, for readers that fetch the levels themselves.
int Dx9DdsParseHeader(const void *header, size_t headerBytes, uint64_t fileSize, Dx9DdsInfo *info,
                      const char **why);
