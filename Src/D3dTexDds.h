// The DDS step the texture loaders share: check a 2-D DDS file's header,
// then read its levels straight into a texture made to its description.
#pragma once

#include "platform/d3d9/Dx9Dds.h"

class Dx9Texture;

// The file's bytes (free with SlFree) with info filled, or null after one
// warning on the graphics channel: "(WARN) <who>: File not found!",
// "(WARN) <magicWho>: DDS magic number failed!" or "(WARN) <who>: <reason>!"
// (damaged or unsupported). Of a cube map only the first face is copied.
void *D3dTexReadDds(const char *path, const char *who, const char *magicWho, Dx9DdsInfo *info);
// The same check from the file's header alone: its handle (SlFile, to
// close), or -1 after the same warnings. With magicWho null, a file that
// does not start as a DDS file gives -2 without a warning (the caller
// reads it another way).
int D3dTexOpenDds(const char *path, const char *who, const char *magicWho, Dx9DdsInfo *info);
// Reads each level of the opened file straight into the same level of
// texture (no copy of the whole file in between), levels back to back in
// both by one read; a level that cannot be locked is skipped, with
// lockError logged when given. -1 when a read comes short.
int D3dTexReadDdsLevels(int handle, Dx9Texture *texture, const Dx9DdsInfo *info, const char *lockError);
