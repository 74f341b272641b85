#include "Src/D3dTexDds.h"

#include <cstring>

#include "Src/SlFile.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "platform/d3d9/Dx9Resource.h"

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
  if (std::strcmp(why, "DDS magic number failed") == 0)
    SlLog(SLLOG_GFX, "(WARN) %s: DDS magic number failed!\n", magicWho);
  else
    SlLog(SLLOG_GFX, "(WARN) %s: %s!\n", who, why);
  return nullptr;
}

void D3dTexCopyDdsLevels(Dx9Texture *texture, const void *data, const Dx9DdsInfo *info, const char *lockError) {
  const uint8_t *bytes = static_cast<const uint8_t *>(data);
  for (uint32_t i = 0; i < info->levels; ++i) {
    D3DLOCKED_RECT locked;
    if (texture->LockRect(i, &locked, nullptr, 0) != D3D_OK) {
      if (lockError)
        SlLog(SLLOG_GFX, "%s", lockError);
      continue;
    }
    // The device keeps each level exactly as the file stores it.
    std::memcpy(locked.pBits, bytes + info->level[i].offset, info->level[i].size);
    texture->UnlockRect(i);
  }
}
