// The one D3DX loader the engine reaches: a cube texture from a DDS file (a
// complete six-face cube map, see Dx9Dds.h), made in the managed pool with
// the file's format and levels. D3DX's 2-D texture and surface file loaders
// have no caller and are not offered.
#pragma once

#include <cstddef>

#include "platform/d3d9/Dx9Types.h"

class Dx9Device;
class Dx9CubeTexture;

// D3D_OK, D3DERR_NOTFOUND for a file that cannot be read,
// D3DERR_INVALIDCALL for a damaged or unsupported file (nothing made).
HRESULT Dx9XCreateCubeTextureFromFile(Dx9Device *device, const char *path, Dx9CubeTexture **out);
HRESULT Dx9XCreateCubeTextureFromMemory(Dx9Device *device, const void *data, size_t size,
                                        Dx9CubeTexture **out);
