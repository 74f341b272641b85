// Textures of the drawing layer: named, reference-counted resources (one
// list, newest first) that own one device texture. CreateFromFile shares a
// texture already loaded under the same name or reads the ".dds" file beside
// the given path; a missing or damaged file gives the default texture (with
// a reference added) unless the caller asks for null. The texture list is
// shared with the model-loading worker: loads are serialised here, the list
// itself by MANAGEDRES. Also the stage texture cache (the texture object
// last set on each of the 8 stages) and the format size table.
#pragma once

#include <cstdint>

#include "Src/Color4f.h"
#include "Src/ManagedRes.h"

class Dx9Texture;
struct IMAGE;

enum {
  I3DTEX_REUSE = 1,         // share a loaded texture of the same name
  I3DTEX_RENDERTARGET = 4,  // render target in the default pool
  I3DTEX_NODEFAULT = 8,     // null instead of the default texture when loading fails
};

class I3DTEXTURE2 : public MANAGEDRES {
public:
  // Key = name, or the file's base name; upper-cased. The caller gives the
  // reference back with Release.
  static I3DTEXTURE2 *CreateFromFile(const char *file, const char *name, int flags);
  static I3DTEXTURE2 *CreateFromDds(const char *path, const char *name, int flags);
  // Logs the creation line whether or not the device made the texture.
  static I3DTEXTURE2 *Create(int width, int height, int levels, int format, const char *name, int flags);
  // The path's upper-cased base name equals the texture's name.
  static bool HasFileName(const I3DTEXTURE2 *texture, const char *path);
  // A whole level: 0, or -1 (nothing written) when it cannot be locked.
  static int Lock(I3DTEXTURE2 *texture, int level, void **bits, int *width, int *height, int *pitch);
  static int Unlock(I3DTEXTURE2 *texture, int level);
  // Level 0's size in texels.
  static int GetWidth(const I3DTEXTURE2 *texture) { return texture->width; }
  static int GetHeight(const I3DTEXTURE2 *texture) { return texture->height; }
  // Lock locks the level into an IMAGE-shaped record: size, pitch, pixels,
  // the texture format id as type and 4 bytes per pixel. 0, or -1 (image
  // untouched) when it cannot be locked; the caller unlocks.
  static int GetLockInfo(I3DTEXTURE2 *texture, int level, IMAGE *image);

  Dx9Texture *texture;  // owned
  int32_t width, height;
  int32_t format;  // texture format id
  int32_t flags;

private:
  I3DTEXTURE2();
  ~I3DTEXTURE2() override;
};

// Bytes of a level (width, height of that level) and of one row or block
// row; 0 for formats without a size here.
int I3dTexLevelSize(int width, int format, int height);
int I3dTexRowPitch(int width, int format);
// out = rect / texture size (rect in pixels: x0, y0, x1, y1).
void I3dPixelRectToUv(COLOR4F *out, const I3DTEXTURE2 *texture, const COLOR4F *rect);
bool I3dTexExists(const char *path);
I3DTEXTURE2 *I3dTexGetList();

// Not owned: the game keeps a reference to it. Failed loads hand it out.
void I3dSetDefaultTexture(I3DTEXTURE2 *texture);
I3DTEXTURE2 *I3dGetDefaultTexture();

// The stage texture cache
// Sets the texture (null unbinds) on stage 0-7, records it and marks the
// stage's kernel handle as none, every time.
int I3dSetTexture(int stage, I3DTEXTURE2 *texture);
void I3dResetTextureCache();
void I3dForgetTexture(const I3DTEXTURE2 *texture);
