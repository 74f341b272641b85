// The skinned-model ".ini": section "General" names the Cal3D skeleton,
// mesh, animation and material files and the hit zones. File names are
// joined to the folder of the caller's data path, else of the ".ini" itself.
// Lists longer than HYP2_FILES_MAX and zones past HYP2_ZONES_MAX are cut.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Src/SlSys.h"

enum {
  HYP2_ZONES_MAX = 16,
  HYP2_FILES_MAX = 256,  // per list: a damaged count must not loop for ages
};

struct HYP2ZONEINI {
  char bone[SL_MAX_PATH];
  float x, y, z;
  float radius;
};

struct HYP2INI {
  float scale;        // "scale", 0
  float farCull;      // "farCull", 140
  float farCullAnim;  // "farCullAnim", 80
  std::string skeleton;
  std::vector<std::string> meshes;
  std::vector<std::string> animations;
  std::vector<std::string> materials;
  int32_t numZones;
  HYP2ZONEINI zones[HYP2_ZONES_MAX];
  std::string folder;  // the folder names are joined to, for material maps
};

// 0, or -1 when the ".ini" cannot be read. Leaves the text-configuration
// reader closed.
int Hyp2IniRead(const char *path, const char *dataPath, HYP2INI *out);
