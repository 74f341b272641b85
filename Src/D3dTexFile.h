// Kernel-table textures from image files of either kind the engine reads,
// told apart by their bytes: DDS (2-D, DXT1-5, 32-bit, 8-bit alpha) and
// uncompressed TGA. Window thread only.
#pragma once

// index -1: a new entry made from the file in the managed pool. A DDS file
// keeps its format and levels; a TGA file becomes 32-bit colour (with alpha
// when the file has it; grey files become L8) with a full mip chain, each
// level the 2 x 2 average of the one above.
// Another index: the file's first image, stretched to fit, replaces level 0
// of that used 2-D entry, converted to its format (DXT levels are refused),
// and the entry takes the name.
// A handle, or -1 with nothing changed for a missing, damaged or hostile
// file, a bad handle, or no free entry.
int D3dTexFromFile(int index, const char *file, const char *name);
