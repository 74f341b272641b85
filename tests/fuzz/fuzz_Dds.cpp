// DDS files from memory: the header and level checks, then every level of
// every face decoded on the CPU as the GL upload's fallback does.
#include <vector>

#include "platform/d3d9/Dx9Dds.h"
#include "platform/d3d9/Dx9Dxt.h"
#include "fuzz/FuzzSupport.h"

TMB_FUZZ_TARGET(Dds) {
  FuzzQuiet();
  Dx9DdsInfo info;
  if (Dx9DdsParse(data, size, &info, nullptr) != 0)
    return;
  uint32_t levels = info.levels ? info.levels : 1;
  for (uint32_t i = 0; i < info.faces * levels; ++i) {
    const Dx9DdsLevel &level = info.level[i];
    if (uint64_t(level.width) * level.height > 1024 * 1024)
      continue;  // decoding a huge level proves nothing more
    std::vector<uint8_t> texels(size_t(level.width) * level.height * 4);
    Dx9DxtDecode(info.format, data + level.offset, level.size, level.width, level.height, texels.data(),
                 size_t(level.width) * 4);
  }
}
