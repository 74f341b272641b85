// Loading and releasing static models. Every file is untrusted: offsets,
// counts, the node tree (depth at most MDL3_MAX_DEPTH), index ranges, every
// index (below the vertex count) and material ids are checked against the
// bytes before use; a damaged file is refused with one line on the loading
// channel and yields null. A node's stored vertex range is a hint: a node
// with triangles gets the range its indices use. Exporter files (format other than 2) get their flags,
// spheres and boxes completed; every load replaces the root's draw distance
// (20 x the model box diagonal) and fade range (2 x).
//
// Loads and releases may run on the model-loading worker and the window
// thread at once: the model list and use counts are guarded (Mdl3List.h).
#pragma once

#include <cstddef>

#include "Graphics/Mdl3.h"

// A model from a file image; name is the upper-cased base name to give it.
// Not linked into the list; useCount 1.
MDL3 *Mdl3Parse(const void *data, size_t size, const char *name, int managed);

// The base name of path (no folder or extension) names the model; empty or
// beginning with "!" loads nothing. Managed: a loaded model of that name
// gains a use and is returned. The file is read at path as given.
MDL3 *Mdl3Load(const char *path, int managed);
// The same read, either keeping the model's CPU vertex and index arrays
// (in place, the default) or dropping them once the buffers are filled
// (copy: storage kind 2; no collision queries, normals or writing then).
MDL3 *Mdl3LoadInPlace(const char *path, int managed);
MDL3 *Mdl3LoadCopy(const char *path, int managed);
// Which of the two Mdl3Load uses from now on; off (in place) by default.
void Mdl3SetCopyLoader(int on);
// The remaining use count; the last release frees the model.
int Mdl3Release(MDL3 *model);
// Unlinks and frees at once, whatever the use count.
void Mdl3Free(MDL3 *model);
