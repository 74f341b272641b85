#include "Src/D3dTexDds.h"

#include <cstring>

#include "Src/SlFile.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "platform/d3d9/Dx9Resource.h"

namespace {

void D3dTexWarnDds(const char *why, const char *who, const char *magicWho) {
  if (std::strcmp(why, "DDS magic number failed") == 0)
    SlLog(SLLOG_GFX, "(WARN) %s: DDS magic number failed!\n", magicWho);
  else
    SlLog(SLLOG_GFX, "(WARN) %s: %s!\n", who, why);
}

}  // namespace

void *D3dTexReadDds(const char *path, const char *who, const char *magicWho, Dx9DdsInfo *info) {
  void *data = nullptr;
  int size = path ? SlLoadFile(&data, path, 0) : -1;
  if (size <= 0) {
    SlFree(data);
    SlLog(SLLOG_GFX, "(WARN) %s: File not found!\n", who);
    return nullptr;
  }
  const char *why = "";
  // A cube map gives its first face: the levels that open its data.
  if (Dx9DdsParse(data, static_cast<size_t>(size), info, &why) == 0)
    return data;
  SlFree(data);
  D3dTexWarnDds(why, who, magicWho);
  return nullptr;
}

int D3dTexOpenDds(const char *path, const char *who, const char *magicWho, Dx9DdsInfo *info) {
  int handle = path ? SlFileOpen(path, 0) : -1;
  int size = handle >= 0 ? SlFileSize(handle) : -1;
  if (size <= 0) {
    if (handle >= 0)
      SlFileClose(handle);
    SlLog(SLLOG_GFX, "(WARN) %s: File not found!\n", who);
    return -1;
  }
  uint8_t header[DX9DDS_HEADER_BYTES];
  int got = SlFileRead(handle, header, static_cast<int>(sizeof(header)));
  if (!magicWho && (got < 4 || std::memcmp(header, "DDS ", 4) != 0)) {
    SlFileClose(handle);
    return -2;
  }
  const char *why = "";
  if (Dx9DdsParseHeader(header, got > 0 ? static_cast<size_t>(got) : 0, static_cast<uint64_t>(size), info, &why) == 0)
    return handle;
  SlFileClose(handle);
  D3dTexWarnDds(why, who, magicWho);
  return -1;
}

// size bytes at offset of the file into to: 0, or -1 when it came short.
static int D3dTexReadAt(int handle, size_t offset, uint8_t *to, size_t size) {
  if (SlFileSeek(handle, static_cast<int>(offset)) != static_cast<int>(offset))
    return -1;
  return SlFileRead(handle, to, static_cast<int>(size)) == static_cast<int>(size) ? 0 : -1;
}

// Levels lying back to back both in the file and in the texture's memory
// (a DDS file's mip chain, as the device lays levels out) are locked
// together and filled by one read.
int D3dTexReadDdsLevels(int handle, Dx9Texture *texture, const Dx9DdsInfo *info, const char *lockError) {
  int result = 0;
  for (uint32_t first = 0, end; first < info->levels && result == 0; first = end) {
    D3DLOCKED_RECT locked;
    end = first + 1;
    if (texture->LockRect(first, &locked, nullptr, 0) != D3D_OK) {
      if (lockError)
        SlLog(SLLOG_GFX, "%s", lockError);
      continue;
    }
    uint8_t *start = static_cast<uint8_t *>(locked.pBits);
    size_t size = info->level[first].size;
    for (D3DLOCKED_RECT next; end < info->levels && info->level[end].offset == info->level[first].offset + size &&
                              texture->LockRect(end, &next, nullptr, 0) == D3D_OK;
         ++end) {
      if (static_cast<uint8_t *>(next.pBits) != start + size) {
        texture->UnlockRect(end);
        break;
      }
      size += info->level[end].size;
    }
    result = D3dTexReadAt(handle, info->level[first].offset, start, size);  // -1: the file shrank under us
    for (uint32_t k = first; k < end; ++k)
      texture->UnlockRect(k);
  }
  return result;
}
