/*
 * Keeps a fixed table of reference-counted Direct3D 9 textures, each addressed by its index as a
 * handle. D3dTexInit must come first, and creation also needs the device in gDx9. A refCount of 0
 * marks a free slot; the texture is made before its entry is filled, so a failed creation leaves
 * the slot free. D3dTexSet skips a bind that the shared stage cache already shows, which is why
 * freeing a texture also clears it from that cache. Pixel access goes through D3dTextureLock and
 * must be closed with D3dTextureUnlock.
 */
#include "Src/D3dTex.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Src/BitmapConvert.h"
#include "Src/D3dTexDds.h"
#include "Src/Dx9KernelState.h"
#include "Src/SlFile.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "Src/SlTimer.h"
#include "platform/d3d9/Dx9X.h"

namespace {

D3DTEXENTRY *gTexTable;
int gTexCount;
int gTexLoadFlags;
int gTexImageFormat[TEXFMT_COUNT];

constexpr int kStages = 8;

D3DTEXENTRY *D3dTexEntry(int index) {
  return index >= 0 && index < gTexCount ? &gTexTable[index] : nullptr;
}

// Screens out bad indexes and free slots together. An old handle is caught only until its slot is
// used again; after that it reaches the new texture.
D3DTEXENTRY *D3dTexUsed(int index) {
  D3DTEXENTRY *e = D3dTexEntry(index);
  return e && e->refCount > 0 ? e : nullptr;
}

// Locale-independent upper case, cut to fit the name field.
void D3dTexUpperKey(char *out, const char *text) {
  size_t i = 0;
  for (; text && text[i] && i < 127; ++i) {
    char c = text[i];
    out[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  out[i] = 0;
}

void D3dTexCopyName(D3DTEXENTRY *e, const char *name) {
  std::strncpy(e->name, name ? name : "", sizeof(e->name) - 1);
  e->name[sizeof(e->name) - 1] = 0;
}

void D3dTexFill(D3DTEXENTRY *e, Dx9Texture *texture, int width, int height, int format,
                const char *name, int isCube) {
  e->refCount = 1;
  e->width = width;
  e->height = height;
  e->format = format;
  D3dTexCopyName(e, name);
  e->lastUse = 0;
  e->texture = texture;
  e->isCube = isCube;
}

}  // namespace

// Table

int D3dTexInit(int count) {
  // The old table goes first, even when count is then refused, so every earlier handle ends here.
  // calloc leaves each refCount 0, which makes all slots free.
  D3dTexShutdown();
  if (count <= 0)
    return -1;
  gTexTable = static_cast<D3DTEXENTRY *>(std::calloc(static_cast<size_t>(count), sizeof(D3DTEXENTRY)));
  if (!gTexTable)
    return -1;
  gTexCount = count;
  for (int i = 0; i < count; ++i)
    gTexTable[i].index = i;
  return 0;
}

int D3dTexShutdown() {
  D3dTexFreeAll();
  std::free(gTexTable);
  gTexTable = nullptr;
  gTexCount = 0;
  return 0;
}

int D3dTexFreeAll() {
  for (int i = 0; i < gTexCount; ++i)
    D3dTexFree(i);
  return 0;
}

const D3DTEXENTRY *D3dTexGetEntry(int index) { return D3dTexEntry(index); }

// The slot is not reserved: it stays free until D3dTexFill sets refCount, so nothing else may
// create a texture in between.
int D3dTexFindFree() {
  for (int i = 0; i < gTexCount; ++i)
    if (gTexTable[i].refCount == 0)
      return i;
  return -1;
}

int D3dTexFind(const char *name) {
  char key[128];
  D3dTexUpperKey(key, name);
  // Only the searched name is upper-cased; stored names are compared as they stand, which suits
  // the upper-cased keys D3dTexLoad stores. Of duplicates, the lowest index wins.
  for (int i = 0; i < gTexCount; ++i)
    if (gTexTable[i].refCount > 0 && std::strcmp(gTexTable[i].name, key) == 0)
      return i;
  return -1;
}

void D3dTexGetName(int index, char *out) {
  const D3DTEXENTRY *e = D3dTexEntry(index);
  std::strcpy(out, e ? e->name : "");
}

void D3dTexAddRef(int index) {
  if (D3DTEXENTRY *e = D3dTexUsed(index))
    ++e->refCount;
}

int D3dTexRelease(int index) {
  D3DTEXENTRY *e = D3dTexUsed(index);
  if (!e)
    return 0;
  if (e->refCount > 1)
    return --e->refCount;
  D3dTexFree(index);
  return 0;
}

int D3dTexFree(int index) {
  D3DTEXENTRY *e = D3dTexUsed(index);
  if (!e)
    return -1;
  if (e->texture)
    e->texture->ReleaseUnbound();
  // The index has to outlive the wipe, since only D3dTexInit sets it.
  int32_t keepIndex = e->index;
  std::memset(e, 0, sizeof(*e));
  e->index = keepIndex;
  // A freed slot can be reused at once. Were its handle left in the cache, D3dTexSet would take
  // the new texture for already bound and skip it.
  for (I3DSTAGECACHE &stage : gDx9.cache.stage)
    if (stage.textureHandle == index)
      stage.textureHandle = -1;
  return 0;
}

int D3dTexSetLoadFlags(int flags) {
  int previous = gTexLoadFlags;
  gTexLoadFlags = flags;
  return previous;
}

// Creation and loading

int D3dTexCreateEntry(int width, int height, int format, int levels, const char *name, uint32_t usage,
                      uint32_t pool) {
  int index = D3dTexFindFree();
  if (index < 0)
    return -1;
  Dx9Texture *texture = nullptr;
  int32_t d3dFormat = D3dTexFormatToD3d(format);
  if (!gDx9.device || d3dFormat == -1 || width <= 0 || height <= 0 || levels < 0 ||
      gDx9.device->CreateTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                                 static_cast<uint32_t>(levels), usage, static_cast<uint32_t>(d3dFormat), pool,
                                 &texture) != D3D_OK)
    return -1;
  D3dTexFill(&gTexTable[index], texture, width, height, format, name, 0);
  return index;
}

int D3dTexCreate(int width, int height, int format, int levels, const char *name, int renderTarget) {
  // Render targets must be in the default pool in Direct3D 9; the others go to the managed pool,
  // which the runtime restores after a device reset.
  int index = D3dTexCreateEntry(width, height, format, levels, name,
                                renderTarget ? uint32_t{D3DUSAGE_RENDERTARGET} : 0u,
                                renderTarget ? uint32_t{D3DPOOL_DEFAULT} : uint32_t{D3DPOOL_MANAGED});
  SlLog(SLLOG_GFX, "  D3dTexCreate(%i, %i, %s)\n", width, format, name ? name : "");
  return index;
}

int D3dTexCreateTarget(int width, int height, int format, int levels, const char *name, int renderTarget) {
  // Unlike D3dTexCreate, this uses the default pool in both cases, so such textures have to be
  // released before a device reset.
  return D3dTexCreateEntry(width, height, format, levels, name,
                           renderTarget ? uint32_t{D3DUSAGE_RENDERTARGET} : 0u, D3DPOOL_DEFAULT);
}

void D3dTexRename(int index, const char *name) {
  if (D3DTEXENTRY *e = D3dTexUsed(index))
    D3dTexCopyName(e, name);
}

int D3dTexLoad(const char *file, const char *name, int reuse) {
  if (!file)
    return -1;
  char base[SL_MAX_PATH], key[128];
  // The key is both searched for and stored, so a later load with reuse finds this texture and
  // adds a reference. Without a name it comes from the file's base name.
  D3dTexUpperKey(key, name ? name : SlGetBaseName(file, base));
  if (!key[0])
    return -1;
  if (reuse) {
    int found = D3dTexFind(key);
    if (found >= 0) {
      D3dTexAddRef(found);
      return found;
    }
  }
  char path[SL_MAX_PATH];
  std::strncpy(path, file, sizeof(path) - 1);
  path[sizeof(path) - 1] = 0;
  // The given extension does not choose the loader: DDS is tried first, and TGA after any DDS
  // failure.
  int handle = D3dTexFromDdsNEW(-1, SlSetExtension(path, "dds"), key);
  if (handle < 0)
    handle = I3dTexFromTga(-1, SlSetExtension(path, "tga"), key);
  return handle;
}

int D3dTexFromDdsNEW(int index, const char *file, const char *name) {
  if (index != -1)
    return -1;
  int slot = D3dTexFindFree();
  if (slot < 0) {
    SlLog(SLLOG_GFX, "(WARN) D3dTexFromDdsNEW(%i, %s): No texture handles available!\n", index, file);
    return -1;
  }
  char who[SL_MAX_PATH + 32];
  std::snprintf(who, sizeof(who), "D3dTexFromDdsNEW(%i, %s)", index, file);
  Dx9DdsInfo info;
  int handle = D3dTexOpenDds(file, who, who, &info);
  if (handle < 0)
    return -1;
  Dx9Texture *texture = nullptr;
  if (!gDx9.device || gDx9.device->CreateTexture(info.width, info.height, info.levels, 0,
                                                 info.format, D3DPOOL_MANAGED, &texture) != D3D_OK) {
    SlFileClose(handle);
    SlLog(SLLOG_GFX, "(WARN) %s: D3d texture creation failed!\n", who);
    return -1;
  }
  int read = D3dTexReadDdsLevels(handle, texture, &info, nullptr);
  SlFileClose(handle);
  if (read != 0) {
    SlLog(SLLOG_GFX, "(WARN) %s: truncated pixel data!\n", who);
    // Not in the table yet, so it is released directly and not through D3dTexFree.
    texture->Release();
    return -1;
  }
  D3dTexFill(&gTexTable[slot], texture, static_cast<int>(info.width), static_cast<int>(info.height),
             D3dTexFormatFromD3d(info.format), name, 0);
  return slot;
}

int I3dTexFromTga(int index, const char *file, const char *name) {
  // -1 asks for a new texture; 0 or more must be a live handle, whose level 0 is then written over
  // while its size, format and name stay.
  if (index >= gTexCount || index < -1 || (index >= 0 && !D3dTexUsed(index)))
    return -1;
  BITMAP image;
  if (BmpLoadTga(&image, file, nullptr, 0) != 0) {
    SlLog(SLLOG_GFX, "(WARN) I3dTexFromTga(%i, %s): File not found!\n", index, file);
    return -1;
  }
  int handle = index;
  if (index == -1) {
    // The image type is mapped to its texture format and then to the preferred one: after
    // D3dTexDefaultImageFormats, TEXFMT_L8 is created as TEXFMT_A8R8G8B8 and TEXFMT_R8G8B8 as
    // TEXFMT_R5G6B5.
    int createAs = D3dTexGetImageFormat(D3dTexFormatOfImageType(image.type));
    handle = D3dTexCreate(image.width, image.height, createAs, 1, name, 0);
    if (handle < 0) {
      SlLog(SLLOG_GFX, "I3dTexFromTga(%i, %s): Could not create texture based on file.  Check size.!\n",
            handle, file);
      BmpFree(&image);
      return -1;
    }
  }
  // Borrows the locked texture memory, so it is unlocked at the end and not given to BmpFree.
  BITMAP level;
  if (D3dTexLockImageTga(handle, 0, &level) != 0) {
    BmpFree(&image);
    // Frees only a texture made by this call; one the caller passed in is kept.
    return index == -1 ? (D3dTexFree(handle), -1) : -1;
  }
  if (image.type == IMGFMT_L8 && level.type == IMGFMT_A8R8G8B8) {
    // Grey files become white with the grey as alpha.
    int rows = level.height < image.height ? level.height : image.height;
    int columns = level.width < image.width ? level.width : image.width;
    // Fills alpha too, so texels beyond the file's image end up opaque white.
    for (int y = 0; y < level.height; ++y)
      std::memset(level.pixels + static_cast<size_t>(y) * level.pitch, 0xFF, static_cast<size_t>(level.width) * 4);
    // Alpha is the fourth byte of a pixel: grey 0x40 at x = 3 is written to byte 15 of the row and
    // makes 0x40FFFFFF.
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < columns; ++x)
        level.pixels[static_cast<size_t>(y) * level.pitch + x * 4 + 3] =
            image.pixels[static_cast<size_t>(y) * image.pitch + x];
  } else {
    BmpBlitConvert(&level, 0, 0, image.width, image.height, &image, 0, 0);
  }
  D3dTextureUnlock(handle, 0);
  BmpFree(&image);
  return handle;
}

// The first parameter is ignored. The entry gets isCube 1, which makes D3dTextureLock and
// D3dTextureUnlock refuse it.
int D3dCubeTexFromFile(int, const char *file, const char *name) {
  int slot = D3dTexFindFree();
  Dx9CubeTexture *cube = nullptr;
  if (slot < 0 || !gDx9.device || Dx9XCreateCubeTextureFromFile(gDx9.device, file, &cube) != D3D_OK)
    return -1;
  D3DSURFACE_DESC desc{};
  cube->GetLevelDesc(0, &desc);
  D3dTexFill(&gTexTable[slot], cube, static_cast<int>(desc.Width), static_cast<int>(desc.Height),
             D3dTexFormatFromD3d(desc.Format), name, 1);
  return slot;
}

// Image-format preferences

void D3dTexDefaultImageFormats() {
  std::memset(gTexImageFormat, 0, sizeof(gTexImageFormat));
  gTexImageFormat[TEXFMT_R8G8B8] = TEXFMT_R5G6B5;
  gTexImageFormat[TEXFMT_A8R8G8B8] = TEXFMT_A8R8G8B8;
  gTexImageFormat[TEXFMT_R5G6B5] = TEXFMT_R5G6B5;
  gTexImageFormat[TEXFMT_L8] = TEXFMT_A8R8G8B8;
}

int D3dTexGetImageFormat(int format) {
  return format >= 0 && format < TEXFMT_COUNT ? gTexImageFormat[format] : 0;
}

int D3dTexSetImageFormat(int format, int createAs) {
  if (format >= 0 && format < TEXFMT_COUNT)
    gTexImageFormat[format] = createAs;
  return 0;
}

// Use

int D3dTexSet(int stage, int handle) {
  // A negative handle counts as success and leaves the stage's present texture bound.
  if (handle < 0)
    return 0;
  D3DTEXENTRY *e = D3dTexUsed(handle);
  if (!e || stage < 0 || stage >= kStages)
    return -1;
  I3DSTAGECACHE &cached = gDx9.cache.stage[stage];
  if (cached.textureHandle != handle && gDx9.device) {
    gDx9.device->SetTexture(static_cast<uint32_t>(stage), e->texture);
    cached.textureHandle = handle;
  }
  e->lastUse = SlGetMilliseconds();
  return 0;
}

int D3dTextureLock(int handle, int level, void **bits, int *width, int *height, int *pitch,
                   int *format) {
  D3DTEXENTRY *e = D3dTexUsed(handle);
  D3DLOCKED_RECT locked;
  D3DSURFACE_DESC desc;
  // The size comes from the level, the format from the entry: level 2 of a 256 x 64 texture gives
  // 64 x 16. On failure none of the out values is written.
  if (!e || !e->texture || e->isCube || level < 0 ||
      e->texture->GetLevelDesc(static_cast<uint32_t>(level), &desc) != D3D_OK ||
      e->texture->LockRect(static_cast<uint32_t>(level), &locked, nullptr, 0) != D3D_OK) {
    SlLog(SLLOG_GFX, "D3dTextureLock(%i): ERROR could not lock texture!\n", handle);
    return -1;
  }
  *bits = locked.pBits;
  *pitch = locked.Pitch;
  *format = e->format;
  *width = static_cast<int>(desc.Width);
  *height = static_cast<int>(desc.Height);
  return 0;
}

int D3dTextureUnlock(int handle, int level) {
  D3DTEXENTRY *e = D3dTexUsed(handle);
  if (!e || !e->texture || e->isCube || level < 0)
    return -1;
  return e->texture->UnlockRect(static_cast<uint32_t>(level)) == D3D_OK ? 0 : -1;
}

int D3dTexLockImage(int handle, int level, IMAGE *image) {
  void *bits;
  int width, height, pitch, format;
  int result = D3dTextureLock(handle, level, &bits, &width, &height, &pitch, &format);
  if (result != 0)
    return result;
  std::memset(image, 0, sizeof(*image));
  image->width = width;
  image->height = height;
  image->pitch = pitch;
  image->type = D3dTexImageTypeOfFormat(format);
  image->bytesPerPixel = ImgBytesPerPixel(image->type);
  // Points into locked texture memory, so it is valid only until D3dTextureUnlock for this level.
  image->pixels = static_cast<uint8_t *>(bits);
  image->flags = IMG_VIEW;
  return 0;
}

int D3dTexLockImageTga(int handle, int level, BITMAP *bitmap) {
  void *bits;
  int width, height, pitch, format;
  int result = D3dTextureLock(handle, level, &bits, &width, &height, &pitch, &format);
  if (result != 0)
    return result;
  BmpZero(bitmap);
  bitmap->width = width;
  bitmap->height = height;
  bitmap->pitch = pitch;
  bitmap->type = D3dTexImageTypeOfFormat(format);
  bitmap->bytesPerPixel = ImgBytesPerPixel(bitmap->type);
  bitmap->pixels = static_cast<uint8_t *>(bits);
  return 0;
}

void D3dTexPixelRectToUv(int handle, const COLOR4F *rect, COLOR4F *out) {
  const D3DTEXENTRY *e = D3dTexUsed(handle);
  if (!e || e->width <= 0 || e->height <= 0)
    return;
  float w = static_cast<float>(e->width), h = static_cast<float>(e->height);
  // In a 256 x 128 texture the rectangle 64, 32, 128, 64 becomes 0.25, 0.25, 0.5, 0.5. For a bad
  // handle out is left untouched.
  out->Set(rect->r / w, rect->g / h, rect->b / w, rect->a / h);
}

int D3dTexImageTypeOfFormat(int format) {
  // Several formats share an image type, as A8R8G8B8 and X8R8G8B8 do, so D3dTexFormatOfImageType
  // cannot lead back to each of them.
  switch (format) {
  case TEXFMT_R8G8B8: return IMGFMT_R8G8B8;
  case TEXFMT_A8R8G8B8:
  case TEXFMT_X8R8G8B8: return IMGFMT_A8R8G8B8;
  case TEXFMT_R5G6B5: return IMGFMT_R5G6B5;
  case 4:
  case 5: return IMGFMT_A1R5G5B5;
  case 6:
  case 10: return IMGFMT_A4R4G4B4;
  case TEXFMT_A8: return IMGFMT_UNUSED6;
  case TEXFMT_P8: return IMGFMT_P8;
  case TEXFMT_L8: return IMGFMT_L8;
  default: return -1;
  }
}

int D3dTexFormatOfImageType(int type) {
  // Indexed by image type, so the order must follow the IMGFMT_ values.
  static const int kFormats[IMGFMT_COUNT] = {-1, TEXFMT_P8, 4, TEXFMT_R5G6B5, TEXFMT_A8R8G8B8,
                                             TEXFMT_R8G8B8, TEXFMT_A8, TEXFMT_L8, 5, 6};
  return type >= 0 && type < IMGFMT_COUNT ? kFormats[type] : -1;
}
