// Checks one shipped data file through the engine's own readers, by its
// extension: textures (".dds" DDS reader; not fully transparent), bitmap
// fonts (".abc" font reader, its same-name texture, every Latin-1 character
// drawable from its own texels), string tables (".dat": no empty string, no
// character the fonts lack), scripts (".lua" compile), sounds (".wav"
// check), ".tga" images, scrolling texts (".txt" line reader, nothing cut
// or lost), terrain elevations (".elv" terrain loader, square
// grids of whole patches), static models (".md3" loader, diffuse maps
// beside them), plant data files (".foliage": whole records of known types
// inside the world), grass position files (".fol": whole records within
// the grass buffer, known types, finite places, each ended by -1), the
// structure of ".ini" files (closed headers, no section or key twice) and skinned models:
// a skinned-model ".ini" (section "General" with a "skeleton") loads every
// file it names through the engine's Cal3D loaders, finds every zone's bone
// and its materials' map files; a Cal3D file (".csf", ".cmf", ".caf",
// ".crf") must be named by such an ".ini" beside it and load with its
// skeleton. Any other extension is a problem: a new kind of file needs its
// check here.
#pragma once

#include <string>

// The problems found, one per line; empty when the file is sound. Anything
// the engine logs while reading counts as a problem.
std::string DataLintFile(const std::string &path);
