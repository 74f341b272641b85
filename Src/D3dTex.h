// The kernel texture table: textures addressed by integer handles (the index
// into the table), made or read by the kernel itself: render targets, cube
// maps for reflections, and DDS or TGA files. A slot is free at reference
// count 0; loads share an entry by upper-cased name. Every function checks
// its handle: out of range or free slots are refused (-1 or nothing).
// Window thread only.
#pragma once

#include <cstdint>

#include "Src/Bitmap.h"
#include "Src/Color4f.h"
#include "Src/D3dTexFormat.h"
#include "Src/Image.h"

class Dx9Texture;

struct D3DTEXENTRY {
  int32_t refCount;  // 0 = free
  int32_t width, height;
  int32_t format;    // texture format id
  char name[128];    // as given, case kept
  uint32_t lastUse;  // SlGetMilliseconds of the last D3dTexSet
  Dx9Texture *texture;
  int32_t isCube;
  int32_t index;
};

// Table
int D3dTexInit(int count);  // 0, or -1 (count 0) without memory
int D3dTexShutdown();
int D3dTexFreeAll();
const D3DTEXENTRY *D3dTexGetEntry(int index);  // null out of range
int D3dTexFindFree();                // lowest free index or -1
int D3dTexFind(const char *name);    // lowest entry named name upper-cased, or -1
void D3dTexGetName(int index, char *out);  // out holds 128; empty for a bad handle
void D3dTexAddRef(int index);
int D3dTexRelease(int index);  // the count left; the texture goes at 0
int D3dTexFree(int index);     // -1 for a free slot or a bad handle

// Creation and loading: a handle or -1.
int D3dTexCreate(int width, int height, int format, int levels, const char *name, int renderTarget);
// The same in the default pool always (so a device reset waits for its
// release), with render-target usage only when renderTarget is set; no log.
int D3dTexCreateTarget(int width, int height, int format, int levels, const char *name, int renderTarget);
// The two above without the log line: any usage and pool.
int D3dTexCreateEntry(int width, int height, int format, int levels, const char *name, uint32_t usage,
                      uint32_t pool);
void D3dTexRename(int index, const char *name);  // a used entry's stored name
// Key = name or the file's base name, upper-cased; with reuse an entry of
// that key is shared. Tries the ".dds" file, then the ".tga" one.
int D3dTexLoad(const char *file, const char *name, int reuse);
// index must be -1 (new entries only).
int D3dTexFromDdsNEW(int index, const char *file, const char *name);
// index -1 makes a new entry; another index converts into that entry's level 0.
int I3dTexFromTga(int index, const char *file, const char *name);
// A cube map from a DDS file; index is ignored.
int D3dCubeTexFromFile(int index, const char *file, const char *name);

// Image-format preferences: the format id made for a loaded image's id.
void D3dTexDefaultImageFormats();
int D3dTexGetImageFormat(int format);
int D3dTexSetImageFormat(int format, int createAs);
int D3dTexSetLoadFlags(int flags);  // the previous flags

// Use
// Negative handles do nothing (0); a bad handle or stage gives -1. Binds
// only when the stage shows another handle; stamps lastUse every time.
int D3dTexSet(int stage, int handle);
int D3dTextureLock(int handle, int level, void **bits, int *width, int *height, int *pitch,
                   int *format);
int D3dTextureUnlock(int handle, int level);
int D3dTexLockImage(int handle, int level, IMAGE *image);
int D3dTexLockImageTga(int handle, int level, BITMAP *bitmap);
// out = rect (pixels) / texture size; out unchanged for a bad handle.
void D3dTexPixelRectToUv(int handle, const COLOR4F *rect, COLOR4F *out);

// Image types against format ids (-1 where none).
int D3dTexImageTypeOfFormat(int format);
int D3dTexFormatOfImageType(int type);
