// Pixel conversion between bitmaps of different IMGFMT types. Supported pairs
// (source -> destination): 1->1, 1->3, 1->5 (through the source's palette),
// 3->3, 4->3, 4->4, 4->9, 5->3, 5->4, 5->5, 5->7, 5->8, 7->1, 7->3, 7->7,
// 8->8, 9->9. 5->7 weighs blue, green and red as 208, 308 and 1216 / 256 of
// their 5-, 6- and 5-bit values, so white becomes 247.
#pragma once

#include "Src/Bitmap.h"

// Copies a w x h block from src at (sx, sy) to dst at (dx, dy), converting
// from src's type to dst's. 0, or -1 (nothing written) for an unsupported
// pair, a colour-mapped source without palette, or a block that does not lie
// inside both bitmaps.
int BmpBlitConvert(BITMAP *dst, int dx, int dy, int w, int h, const BITMAP *src, int sx, int sy);
// Creates dst with src's size in the given type and converts all of src.
// 0, BMP_ERR_CREATE, or -1 (dst freed) for an unsupported pair.
int BmpCreateConverted(BITMAP *dst, const BITMAP *src, int type);
