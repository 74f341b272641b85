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

int D3dTexReadDdsLevels(int handle, Dx9Texture *texture, const Dx9DdsInfo *info, const char *lockError) {
  for (uint32_t i = 0; i < info->levels; ++i) {
    const Dx9DdsLevel &level = info->level[i];
    D3DLOCKED_RECT locked;
    if (texture->LockRect(i, &locked, nullptr, 0) != D3D_OK) {
      if (lockError)
        SlLog(SLLOG_GFX, "%s", lockError);
      continue;
    }
    // The device keeps each level exactly as the file stores it.
    int read = SlFileSeek(handle, static_cast<int>(level.offset)) == static_cast<int>(level.offset)
                   ? SlFileRead(handle, locked.pBits, static_cast<int>(level.size))
                   : -1;
    texture->UnlockRect(i);
    if (read != static_cast<int>(level.size))
      return -1;  // the file shrank under us
  }
  return 0;
}
