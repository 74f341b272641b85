/*
 * Creates, finds and binds named textures. CreateFromFile looks for a loaded texture, then hands
 * the path with a .dds extension to CreateFromDds, which reads the header, has Create make the
 * device texture and fills its levels. A texture joins g_textureList only in Create, and the
 * loaders hold one lock from the search to the end of the load. The stage records in gDx9.cache
 * are plain pointers without a reference, so the destructor clears those that point to the dying
 * texture.
 */
#include "Graphics/I3dTexture2.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "Src/D3dTexDds.h"
#include "Src/D3dTexFormat.h"
#include "Src/Dx9KernelState.h"
#include "Src/Image.h"
#include "Src/SlFile.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"

namespace {

I3DTEXTURE2 *gDefaultTexture;

// Find-or-load must not interleave between the window thread and the
// model-loading worker, or one file would be loaded twice.
std::recursive_mutex &I3dTexLoadLock() {
  // Recursive because CreateFromFile still holds it when it calls CreateFromDds, which takes it
  // again. A plain mutex would deadlock there.
  static std::recursive_mutex lock;
  return lock;
}

// name, or the base name of path; MANAGEDRES compares upper-cased.
const char *I3dTexKey(const char *path, const char *name, char *buffer) {
  // The key may lie in buffer, so the caller's buffer has to last as long as the key is in use.
  if (name && name[0])
    return name;
  return SlGetBaseName(path ? path : "", buffer);
}

I3DTEXTURE2 *I3dTexFind(const char *key, int flags) {
  // Without I3DTEX_REUSE the search is skipped, so a second texture of the same name can join the
  // list. A texture that is found carries a new reference for the caller.
  if (!(flags & I3DTEX_REUSE))
    return nullptr;
  return static_cast<I3DTEXTURE2 *>(MANAGEDRES::FindAddRef(key, &g_textureList));
}

}  // namespace

I3DTEXTURE2::I3DTEXTURE2() : texture(nullptr), width(0), height(0), format(0), flags(0) {}

I3DTEXTURE2::~I3DTEXTURE2() {
  if (texture)
    texture->ReleaseUnbound();
  // A stage record left behind would point to freed memory.
  I3dForgetTexture(this);
}

I3DTEXTURE2 *I3DTEXTURE2::CreateFromFile(const char *file, const char *name, int flags) {
  std::lock_guard<std::recursive_mutex> hold(I3dTexLoadLock());
  char base[SL_MAX_PATH];
  const char *key = I3dTexKey(file, name, base);
  if (I3DTEXTURE2 *found = I3dTexFind(key, flags))
    return found;
  char path[SL_MAX_PATH];
  std::strncpy(path, file ? file : "", sizeof(path) - 1);
  // strncpy writes no terminator when the source fills the buffer, so a long path is cut here.
  path[sizeof(path) - 1] = 0;
  // An empty name (a refused one) names no file, not ".dds" in the current folder.
  if (path[0])
    if (I3DTEXTURE2 *loaded = CreateFromDds(SlSetExtension(path, "dds"), key, flags))
      return loaded;
  // Reached when there was no path or the load failed. The added reference lets the caller release
  // the default texture like one of its own.
  if ((flags & I3DTEX_NODEFAULT) || !gDefaultTexture)
    return nullptr;
  gDefaultTexture->AddRef();
  return gDefaultTexture;
}

I3DTEXTURE2 *I3DTEXTURE2::CreateFromDds(const char *path, const char *name, int flags) {
  std::lock_guard<std::recursive_mutex> hold(I3dTexLoadLock());
  char base[SL_MAX_PATH];
  const char *key = I3dTexKey(path, name, base);
  // Needed for direct callers; coming from CreateFromFile, this repeats a search that has just
  // failed under the same lock.
  if (I3DTEXTURE2 *found = I3dTexFind(key, flags))
    return found;
  char who[SL_MAX_PATH + 32], magicWho[SL_MAX_PATH + 32];
  std::snprintf(who, sizeof(who), "I3DTEXTURE2::CreateFromDds(%s)", path ? path : "");
  std::snprintf(magicWho, sizeof(magicWho), "D3dTexFromDdsNEW(%s)", path ? path : "");
  Dx9DdsInfo info;
  int file = D3dTexOpenDds(path, who, magicWho, &info);
  if (file < 0)
    return nullptr;
  I3DTEXTURE2 *created = Create(static_cast<int>(info.width), static_cast<int>(info.height),
                                static_cast<int>(info.levels), D3dTexFormatFromD3d(info.format), key, flags);
  // Create has already linked the texture, so a failed read gives it up through Release. The file
  // is closed below on this path as well as on success.
  if (created &&
      D3dTexReadDdsLevels(file, created->texture, &info, "I3DTEXTURE2:Lock() ERROR could not lock texture!\n") != 0) {
    SlLog(SLLOG_GFX, "(WARN) %s: truncated pixel data!\n", who);
    created->Release();
    created = nullptr;
  }
  SlFileClose(file);
  return created;
}

I3DTEXTURE2 *I3DTEXTURE2::Create(int width, int height, int levels, int format, const char *name,
                                 int flags) {
  int32_t d3dFormat = I3dTexFormatToD3d(format);
  Dx9Texture *made = nullptr;
  bool target = (flags & I3DTEX_RENDERTARGET) != 0;
  HRESULT hr = D3DERR_INVALIDCALL;
  // hr starts as a failure, so arguments refused here end in the same null return as a failed
  // device call. Zero levels is allowed and asks Direct3D for the full mip chain. Render targets
  // must live in the default pool, whose resources have to be released before a device reset;
  // managed ones survive it.
  if (gDx9.device && d3dFormat != -1 && width > 0 && height > 0 && levels >= 0)
    hr = gDx9.device->CreateTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                                    static_cast<uint32_t>(levels),
                                    target ? uint32_t{D3DUSAGE_RENDERTARGET} : 0u,
                                    static_cast<uint32_t>(d3dFormat),
                                    target ? uint32_t{D3DPOOL_DEFAULT} : uint32_t{D3DPOOL_MANAGED}, &made);
  // The device's texture goes again if its wrapper cannot be had.
  std::unique_ptr<Dx9Texture, void (*)(Dx9Texture *)> owned(made, [](Dx9Texture *t) { t->Release(); });
  SlLog(SLLOG_GFX, "  D3dTexCreate(%i, %i, %s)\n", width, format, name ? name : "");
  if (hr != D3D_OK)
    return nullptr;
  I3DTEXTURE2 *texture = new I3DTEXTURE2();
  texture->SetName(name);
  // Ownership passes to the wrapper only now. Had new thrown before this, owned would have
  // released the device texture.
  texture->texture = owned.release();
  texture->width = width;
  texture->height = height;
  texture->format = format;
  texture->flags = flags;
  // Linked last, so that another thread walking the list meets a texture whose fields are already
  // filled in.
  texture->Link(&g_textureList);
  return texture;
}

bool I3DTEXTURE2::HasFileName(const I3DTEXTURE2 *texture, const char *path) {
  if (!texture || !path)
    return false;
  char base[SL_MAX_PATH];
  SlGetBaseName(path, base);
  // Ends at index 31 at the latest, where upper is forced to 0. A 40-character base name therefore
  // matches a texture that kept its first 31 characters. Only a to z are raised; other bytes must
  // be equal as they are.
  for (size_t i = 0;; ++i) {
    char c = base[i];
    char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (i == 31)
      upper = 0;  // names keep 31 characters
    if (upper != texture->name[i])
      return false;
    if (!upper)
      return true;
  }
}

int I3DTEXTURE2::Lock(I3DTEXTURE2 *texture, int level, void **bits, int *width, int *height, int *pitch) {
  D3DSURFACE_DESC desc;
  D3DLOCKED_RECT locked;
  // The outputs are written only after all these steps succeed. For block-compressed formats the
  // pitch returned is that of a row of 4x4 blocks, not of a row of texels.
  if (!texture || !texture->texture || level < 0 ||
      texture->texture->GetLevelDesc(static_cast<uint32_t>(level), &desc) != D3D_OK ||
      texture->texture->LockRect(static_cast<uint32_t>(level), &locked, nullptr, 0) != D3D_OK) {
    SlLog(SLLOG_GFX, "I3DTEXTURE2:Lock() ERROR could not lock texture!\n");
    return -1;
  }
  *bits = locked.pBits;
  *width = static_cast<int>(desc.Width);
  *height = static_cast<int>(desc.Height);
  *pitch = locked.Pitch;
  return 0;
}

int I3DTEXTURE2::GetLockInfo(I3DTEXTURE2 *texture, int level, IMAGE *image) {
  void *bits = nullptr;
  int width, height, pitch;
  if (Lock(texture, level, &bits, &width, &height, &pitch) != 0)
    return -1;
  image->width = width;
  image->height = height;
  image->pitch = pitch;
  image->type = texture->format;
  image->bytesPerPixel = 4;
  image->pixels = static_cast<uint8_t *>(bits);
  return 0;
}

int I3DTEXTURE2::Unlock(I3DTEXTURE2 *texture, int level) {
  if (!texture || !texture->texture || level < 0)
    return -1;
  return texture->texture->UnlockRect(static_cast<uint32_t>(level)) == D3D_OK ? 0 : -1;
}

int I3dTexLevelSize(int width, int format, int height) {
  // Compressed formats store 4x4 blocks and even the smallest level takes a whole one: a 2x2 DXT1
  // level is 1 block, 8 bytes, and a 64x32 one is 16 * 8 blocks, 1024 bytes.
  int blocks = (width / 4 > 1 ? width / 4 : 1) * (height / 4 > 1 ? height / 4 : 1);
  switch (format) {
  case TEXFMT_R8G8B8: return width * height * 3;
  case TEXFMT_A8R8G8B8:
  case TEXFMT_X8R8G8B8: return width * height * 4;
  case TEXFMT_A8:
  case TEXFMT_L8: return width * height;
  case TEXFMT_DXT1: return blocks * 8;
  case 25:
  case 26:
  case 27:
  case TEXFMT_DXT5: return blocks * 16;
  default: return 0;
  }
}

// Format ids from TEXFMT_DXT1 up are measured over four texel rows, which is one row of blocks: 64
// texels of DXT1 give 16 * 8 = 128 bytes, while TEXFMT_A8R8G8B8 gives 64 * 4 = 256 for a single
// row.
int I3dTexRowPitch(int width, int format) { return I3dTexLevelSize(width, format, format >= TEXFMT_DXT1 ? 4 : 1); }

void I3dPixelRectToUv(COLOR4F *out, const I3DTEXTURE2 *texture, const COLOR4F *rect) {
  // Without a usable size out is left untouched, so the caller should not count on it being set.
  // On a 256-wide texture x0 = 64 becomes 0.25.
  if (!texture || texture->width <= 0 || texture->height <= 0)
    return;
  float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
  out->Set(rect->r / w, rect->g / h, rect->b / w, rect->a / h);
}

bool I3dTexExists(const char *path) {
  char base[SL_MAX_PATH];
  return path && MANAGEDRES::Find(SlGetBaseName(path, base), &g_textureList) != nullptr;
}

I3DTEXTURE2 *I3dTexGetList() { return static_cast<I3DTEXTURE2 *>(g_textureList); }

void I3dSetDefaultTexture(I3DTEXTURE2 *texture) { gDefaultTexture = texture; }

I3DTEXTURE2 *I3dGetDefaultTexture() { return gDefaultTexture; }

int I3dSetTexture(int stage, I3DTEXTURE2 *texture) {
  if (stage < 0 || stage >= 8)
    return -1;
  if (gDx9.device)
    gDx9.device->SetTexture(static_cast<uint32_t>(stage), texture ? texture->texture : nullptr);
  // No reference is taken; the record stays valid because the destructor calls I3dForgetTexture.
  gDx9.cache.stageTexture[stage] = texture;
  gDx9.cache.stage[stage].textureHandle = -1;
  return 0;
}

void I3dResetTextureCache() {
  for (I3DTEXTURE2 *&cached : gDx9.cache.stageTexture)
    cached = nullptr;
}

void I3dForgetTexture(const I3DTEXTURE2 *texture) {
  // Goes through all the stages, since one texture can be recorded on several.
  for (I3DTEXTURE2 *&cached : gDx9.cache.stageTexture)
    if (cached == texture)
      cached = nullptr;
}
