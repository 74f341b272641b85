// Writing static models: the ".md3" image (header, nodes in pre-order with
// their child counts taken from the links, materials, vertices, indices;
// format 2, so it loads without the exporter completion) and a plain-text
// dump. Both replace the file whole or leave it untouched; the model itself
// is not changed.
#pragma once

#include <string>
#include <vector>

#include "Graphics/Mdl3.h"

// The file image as Mdl3Write stores it.
std::vector<uint8_t> Mdl3WriteImage(const MDL3 *model);
// 0, or -1 when the file cannot be written.
int Mdl3Write(const MDL3 *model, const char *path);

// The text dump ("BANZAI!" first, lines ending "\r\n"), of any length.
std::string Mdl3WriteTextImage(const MDL3 *model);
int Mdl3WriteText(const MDL3 *model, const char *path);
