/*
 * Builds a managed cube texture from DDS data. The file variant reads the whole file into a
 * temporary buffer and hands it to the memory variant, which parses the header, creates the
 * texture and copies in the levels face by face.
 */
#include "platform/d3d9/Dx9X.h"

#include <cstring>
#include <vector>

#include "platform/d3d9/Dx9Dds.h"
#include "platform/d3d9/Dx9Device.h"
#include "platform/sys/PlatFs.h"

namespace {
// Larger files are not DDS cube maps this layer can make.
constexpr int64_t kMaxFileBytes = 512ll << 20;
}  // namespace

HRESULT Dx9XCreateCubeTextureFromMemory(Dx9Device *device, const void *data, size_t size,
                                        Dx9CubeTexture **out) {
  if (!device || !out)
    return D3DERR_INVALIDCALL;
  *out = nullptr;
  Dx9DdsInfo info;
  if (Dx9DdsParse(data, size, &info, nullptr) != 0 || info.faces != 6)
    return D3DERR_INVALIDCALL;
  Dx9CubeTexture *cube = nullptr;
  HRESULT hr = device->CreateCubeTexture(info.width, info.levels, 0, info.format, D3DPOOL_MANAGED, &cube);
  if (hr != D3D_OK)
    return hr;
  const uint8_t *bytes = static_cast<const uint8_t *>(data);
  for (uint32_t face = 0; face < 6; ++face) {
    for (uint32_t i = 0; i < info.levels; ++i) {
      // Levels are grouped by face: with 3 levels per face, face 2 level 1 is entry 2 * 3 + 1 = 7.
      const Dx9DdsLevel &level = info.level[face * info.levels + i];
      D3DLOCKED_RECT locked;
      hr = cube->LockRect(face, i, &locked, nullptr, 0);
      if (hr != D3D_OK) {
        // Drops the half-filled texture; the caller's pointer is still null because it is set only
        // after the last copy.
        cube->Release();
        return hr;
      }
      // The device stores each level exactly as the file does.
      std::memcpy(locked.pBits, bytes + level.offset, level.size);
      cube->UnlockRect(face, i);
    }
  }
  *out = cube;
  return D3D_OK;
}

HRESULT Dx9XCreateCubeTextureFromFile(Dx9Device *device, const char *path, Dx9CubeTexture **out) {
  // Cleared here too, since the early returns below never reach the memory variant.
  if (out)
    *out = nullptr;
  if (!path)
    return D3DERR_INVALIDCALL;
  int fd = PlatFsOpen(path, PLATFS_READ);
  if (fd < 0)
    return D3DERR_NOTFOUND;
  int64_t size = PlatFsSize(fd);
  std::vector<uint8_t> bytes;
  bool read = size > 0 && size <= kMaxFileBytes;
  if (read) {
    bytes.resize(static_cast<size_t>(size));
    // A short read counts as failure; the size cap keeps the count within an int.
    read = PlatFsRead(fd, bytes.data(), bytes.size()) == static_cast<int>(bytes.size());
  }
  PlatFsClose(fd);
  if (!read)
    return D3DERR_NOTFOUND;
  return Dx9XCreateCubeTextureFromMemory(device, bytes.data(), bytes.size(), out);
}
