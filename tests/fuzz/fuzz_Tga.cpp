// TGA files from memory as images and as software bitmaps, with their
// palettes; what loads is converted to every pixel type and written back.
#include <cstdint>

#include "Src/Bitmap.h"
#include "Src/BitmapConvert.h"
#include "Src/Image.h"
#include "fuzz/FuzzSupport.h"

TMB_FUZZ_TARGET(Tga) {
  FuzzQuiet();
  uint8_t palette[768] = {};
  if (IMAGE *image = ImgParseTga(data, size, palette)) {
    if (image->width <= 256 && image->height <= 256)
      ImgWriteTga(image, (FuzzFolder() + "out.tga").c_str(), palette);
    ImgFree(image);
  }
  BITMAP bitmap;
  if (BmpParseTga(&bitmap, data, size, palette) == 0) {
    bitmap.palette = palette;
    BmpBuildRowTable(&bitmap);
    if (bitmap.width <= 256 && bitmap.height <= 256)
      for (int type : {1, 3, 4, 5, 7, 8, 9}) {
        BITMAP converted;
        if (BmpCreateConverted(&converted, &bitmap, type) == 0)
          BmpFree(&converted);
      }
    BmpFree(&bitmap);
  }
  FuzzClearFolder();
}
