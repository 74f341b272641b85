#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Src/SlCfg.h"
#include "tools/DataFolder.h"
#include "tools/datagen/DgLandscapes.h"

// Each landscape keeps the low ground the stages play on in the middle and
// rises toward the edge of the field, where its own shapes hide the rim.
TEST(DgLandscapes, LowPlayAreaInsideHigherRim) {
  for (int kind = 0; kind < DGLAND_COUNT; ++kind) {
    float low = 1e9f, high = -1e9f, rim = 0;
    int rimCount = 0;
    for (float z = 0; z <= 512; z += 8)
      for (float x = 0; x <= 512; x += 8) {
        const float h = DgLandHeight(kind, x, z), r = std::hypot(x - 256, z - 256);
        ASSERT_TRUE(std::isfinite(h)) << kind;
        if (r < DG_LAND_PLAY) {
          low = std::min(low, h);
          high = std::max(high, h);
        } else if (r > 240) {
          rim += h;
          ++rimCount;
        }
      }
    EXPECT_GE(low, 7.0f) << DgLandscape(kind).folder;
    EXPECT_LE(high, 27.0f) << DgLandscape(kind).folder;
    EXPECT_GT(rim / rimCount, high) << DgLandscape(kind).folder;
  }
}

// The shipped world files fit the generated ground: the terrain reads the
// landscape's files and every rail node rides at least 5 above the ground
// beneath it (and above the water), so the camera never dips into a hill.
TEST(DgLandscapes, WorldFilesRideAboveTheirGround) {
  for (int kind = 0; kind < DGLAND_COUNT; ++kind) {
    const DGLANDSCAPE &land = DgLandscape(kind);
    const std::string name = land.folder, map = "Maps/" + name + "/" + name;
    ASSERT_EQ(0, SlCfgOpen((DataBuildFolder() + "/" + map + ".ini").c_str())) << name;
    char value[SL_CFG_VALUE_MAX] = "";
    ASSERT_EQ(0, SlCfgFindSection("Terrain")) << name;
    SlCfgGetString(value, "mapName", "", sizeof value);
    EXPECT_EQ(map, value);
    int nodes = 0;
    char section[16];
    for (; snprintf(section, sizeof section, "Rail%d", nodes), SlCfgFindSection(section) == 0; ++nodes) {
      float x = 0, y = 0, z = 0;
      SlCfgGetFloat(&x, "pos.x", 0);
      SlCfgGetFloat(&y, "pos.y", 0);
      SlCfgGetFloat(&z, "pos.z", 0);
      EXPECT_GE(y, DgLandHeight(kind, x, z) + 5) << name << " " << section;
      EXPECT_GE(y, land.waterLevel + 5) << name << " " << section;
    }
    SlCfgClose();
    EXPECT_EQ(8, nodes) << name;
  }
}
