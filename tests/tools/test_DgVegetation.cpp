// The start world's generated vegetation: plant models the loader takes
// that stand on their origin and fit one 16-bit mesh, plants placed on the
// ground the terrain entity computes, and grass spots on the plain within
// the grass buffer, clear of the camera's path, and no plant of any rail
// world within the corridor about its rail.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Graphics/Mdl3Load.h"
#include "Graphics/Terrain.h"
#include "Graphics/TerrainQuery.h"
#include "Src/Image.h"
#include "Src/MathSpline.h"
#include "Src/SlCfg.h"
#include "support/TestSupport.h"
#include "tools/DataFolder.h"
#include "tools/datagen/DgLandscapes.h"
#include "tools/datagen/DgPlants.h"
#include "tools/datagen/DgTerrain.h"
#include "world/FoliagePlant.h"
#include "world/GrassRecord.h"

namespace {

// Whether texel centre (x, y) of the atlas lies in a triangle of the model
// as its texture coordinates place it.
bool DgShown(const MDL3 *model, float x, float y) {
  for (int i = 0; i + 2 < model->numIndices; i += 3) {
    float u[3], v[3];
    for (int k = 0; k < 3; ++k) {
      u[k] = model->verts[model->indices[i + k]].u * DG_PLANT_ATLAS;
      v[k] = model->verts[model->indices[i + k]].v * DG_PLANT_ATLAS;
    }
    float sides[3];
    for (int k = 0; k < 3; ++k) {
      const int n = (k + 1) % 3;
      sides[k] = (u[n] - u[k]) * (y - v[k]) - (v[n] - v[k]) * (x - u[k]);
    }
    if ((sides[0] >= 0 && sides[1] >= 0 && sides[2] >= 0) || (sides[0] <= 0 && sides[1] <= 0 && sides[2] <= 0))
      return true;
  }
  return false;
}

// A world file's rail nodes (its "CameraWaypoint" entities in file order:
// the rail links them through their siblings) and its plants, each with
// the data file and the models its foliage entity names.
struct RAILPLANTS {
  std::string dataFile;
  std::string models[FOL_TYPES];
};
struct RAILWORLD {
  std::vector<VECTOR3> rail;
  std::vector<RAILPLANTS> plants;
};

RAILWORLD ReadRailWorld(const std::string &file) {
  RAILWORLD world;
  if (SlCfgOpen(file.c_str()) != 0)
    return world;
  std::vector<std::string> railNames, foliageNames;
  SLCFGSECTION *entities = SlCfgOpenSection("Entities");
  char line[SL_CFG_LINE_MAX] = "", name[SL_CFG_LINE_MAX], kind[SL_CFG_LINE_MAX];
  for (SlCfgNextLine(entities, line); entities && line[0]; SlCfgNextLine(entities, line)) {
    if (sscanf(line, "%s %s", name, kind) != 2)
      continue;
    if (strcmp(kind, "CameraWaypoint") == 0)
      railNames.push_back(name);
    else if (strcmp(kind, "Foliage2") == 0)
      foliageNames.push_back(name);
  }
  SlCfgCloseSection(entities);
  for (const std::string &node : railNames) {
    VECTOR3 p{0, 0, 0};
    if (SlCfgFindSection(node.c_str()) == 0) {
      SlCfgGetFloat(&p.x, "pos.x", 0);
      SlCfgGetFloat(&p.y, "pos.y", 0);
      SlCfgGetFloat(&p.z, "pos.z", 0);
    }
    world.rail.push_back(p);
  }
  for (const std::string &foliage : foliageNames) {
    if (SlCfgFindSection(foliage.c_str()) != 0)
      continue;
    RAILPLANTS plants;
    char value[SL_CFG_VALUE_MAX], key[32];
    SlCfgGetString(value, "dataFile", "", sizeof value);
    plants.dataFile = value;
    for (int type = 0; type < FOL_TYPES; ++type) {
      snprintf(key, sizeof key, "type%02d.model", type);
      SlCfgGetString(value, key, "", sizeof value);
      plants.models[type] = value;
    }
    world.plants.push_back(plants);
  }
  SlCfgClose();
  return world;
}

// The closed rail as the rail camera rides it (Catmull-Rom through the
// nodes), as a fine line on the ground plane.
std::vector<VECTOR3> RailLine(const std::vector<VECTOR3> &nodes) {
  std::vector<VECTOR3> line;
  const size_t n = nodes.size();
  for (size_t i = 0; i < n; ++i)
    for (int step = 0; step < 32; ++step) {
      VECTOR3 p;
      Vec3CatmullRom(&p, &nodes[(i + n - 1) % n], &nodes[i], &nodes[(i + 1) % n], &nodes[(i + 2) % n], step / 32.0f);
      line.push_back(p);
    }
  return line;
}

float DistanceToLine(const std::vector<VECTOR3> &line, float x, float z) {
  float best = 1e9f;
  for (size_t i = 0; i < line.size(); ++i) {
    const VECTOR3 &a = line[i], &b = line[(i + 1) % line.size()];
    const float dx = b.x - a.x, dz = b.z - a.z, length2 = dx * dx + dz * dz;
    float t = length2 > 0 ? ((x - a.x) * dx + (z - a.z) * dz) / length2 : 0;
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    best = std::fmin(best, std::hypot(x - a.x - t * dx, z - a.z - t * dz));
  }
  return best;
}

// A plant model's reach from its stem and its height, from its vertices.
bool PlantSize(const std::string &model, float *reach, float *height) {
  const std::string image = TmbReadFile(DataBuildFolder() + "/" + model + ".md3");
  MDL3 *m = image.empty() ? nullptr : Mdl3Parse(reinterpret_cast<const uint8_t *>(image.data()), image.size(), "PLANT", 0);
  if (!m)
    return false;
  *reach = *height = 0;
  for (int i = 0; i < m->numVerts; ++i) {
    *reach = std::fmax(*reach, std::hypot(m->verts[i].position.x, m->verts[i].position.z));
    *height = std::fmax(*height, m->verts[i].position.y);
  }
  Mdl3Free(m);
  return true;
}

}  // namespace

// Type t's picture is atlas cell t; its quads are cut to the picture's
// opaque texels and must still show every one of them.
TEST(DgVegetation, PlantModelsLoadStandOnTheirOriginAndSampleTheAtlas) {
  IMAGE *atlas = DgMakePlantAtlas();
  ASSERT_NE(atlas, nullptr);
  const int cell = DG_PLANT_ATLAS / 4;
  for (int type = 0; type < FOL_TYPES; ++type) {
    const std::vector<uint8_t> image = DgMakePlantModel(type, atlas);
    MDL3 *model = Mdl3Parse(image.data(), image.size(), "PLANT", 0);
    ASSERT_NE(model, nullptr) << type;
    EXPECT_LT(model->numVerts, 65536);
    EXPECT_GT(model->numIndices, 0);
    float lowest = 1e9f, highest = -1e9f;
    const int x0 = type % 4 * cell, y0 = type / 4 * cell;
    float left = static_cast<float>(cell), right = 0, top = static_cast<float>(cell);  // texels of the cell
    for (int i = 0; i < model->numVerts; ++i) {
      const MDL3VERTEX &v = model->verts[i];
      lowest = std::fmin(lowest, v.position.y);
      highest = std::fmax(highest, v.position.y);
      EXPECT_TRUE(v.u > 0 && v.u < 1 && v.v > 0 && v.v < 1) << type << " vertex " << i;
      const float x = v.u * DG_PLANT_ATLAS - static_cast<float>(x0), y = v.v * DG_PLANT_ATLAS - static_cast<float>(y0);
      if (x > 0 && x < cell && y > 0 && y < cell) {
        left = std::fmin(left, x);
        right = std::fmax(right, x);
        top = std::fmin(top, y);
      }
    }
    EXPECT_EQ(lowest, 0) << type;
    EXPECT_GT(highest, 0.3f) << type << ": the low fern is the lowest";
    EXPECT_STREQ(model->materials[0].diffuseMap, "Plants.dds") << "every plant draws with type 0's texture";
    int shown = 0, cutOff = 0, drawn = 0;
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < cell; ++x) {
        const bool onCard = DgShown(model, x0 + x + 0.5f, y0 + y + 0.5f);
        drawn += onCard;
        if (atlas->pixels[static_cast<size_t>(y0 + y) * atlas->pitch + static_cast<size_t>(x0 + x) * 4 + 3])
          ++(onCard ? shown : cutOff);
      }
    EXPECT_GT(shown, 0) << type;
    EXPECT_EQ(cutOff, 0) << type;
    if (type == 7) {
      EXPECT_LT(right - left, cell / 2) << "the narrow aloe leaf's quads are cut to it";
    }
    if (type == 11) {
      EXPECT_LT(drawn, 0.75f * (right - left) * (cell - top)) << "the acacia's crown and trunk are cut apart";
    }
    Mdl3Free(model);
  }
  ImgFree(atlas);
}

TEST(DgVegetation, ShippedPlantsStandOnTheTerrainsOwnGround) {
  TERRAIN *ground = DgMakeStartGround();
  ASSERT_NE(ground, nullptr);
  for (const char *file : {"Maps/Start/Start.foliage", "Maps/Start/StartNear.foliage"}) {
    std::vector<FOLPLANT> plants;
    ASSERT_GT(FolPlantsLoad((DataBuildFolder() + "/" + file).c_str(), &plants), 20) << file;
    for (const FOLPLANT &p : plants) {
      const float y = TerGetHeight(ground, p.x, p.z);
      ASSERT_NEAR(FolHeightDecode(p.y), std::fmax(y, 1 / 32.0f), 1 / 32.0f) << file << " at " << p.x << ", " << p.z;
      const DGPLANTRANGES *r = DgPlantRanges(p.type);
      ASSERT_GE(FolScaleDecode(p.scale), r->scaleMin - 1 / 256.0f);
      ASSERT_LT(FolScaleDecode(p.scale), r->scaleMax);
    }
  }
  TerFree(ground);
}

TEST(DgVegetation, ShippedGrassLiesOnThePlainWithinTheBuffer) {
  std::vector<GRASSREC> records;
  const int count = GrassRecordsLoad((DataBuildFolder() + "/StartGrass.fol").c_str(), &records);
  ASSERT_GT(count, 10000);
  EXPECT_LT(count, GRASS_MAX_RECORDS);
  int types[3] = {};
  for (const GRASSREC &r : records) {
    ASSERT_LT(r.type, 3);
    ++types[r.type];
    ASSERT_LT(std::hypot(r.x - 256, r.z - 256), 180) << "on the plain, inside the hills";
    // A record lies within its map texel of half a unit from the spot drawn.
    ASSERT_GT(DgRailDistance(r.x, r.z), 1.5f - 0.71f) << "none right under the camera";
  }
  EXPECT_GT(types[0], types[1]) << "mostly blades";
  EXPECT_GT(types[2], 0);
}

// The camera rides clear of every plant: in each shipped world with a rail,
// no plant's reach (its model's, at its own scale) comes within the
// corridor about the spline the camera follows; a tall one keeps the wider
// corridor, so no crown fills the view.
TEST(DgVegetation, NoPlantStandsInTheRailCorridor) {
  std::vector<std::string> worlds = {"Maps/Stage1-1/Stage1-1.ini"};
  for (int kind = 0; kind < DGLAND_COUNT; ++kind)
    worlds.push_back(std::string("Maps/") + DgLandscape(kind).folder + "/" + DgLandscape(kind).folder + ".ini");
  for (const std::string &file : worlds) {
    const RAILWORLD world = ReadRailWorld(DataBuildFolder() + "/" + file);
    ASSERT_GE(world.rail.size(), 4u) << file;
    ASSERT_EQ(world.plants.size(), 2u) << file << ": the plain's plants and the near ones";
    const std::vector<VECTOR3> line = RailLine(world.rail);
    for (const RAILPLANTS &set : world.plants) {
      float reach[FOL_TYPES], height[FOL_TYPES];
      bool sized[FOL_TYPES];
      for (int type = 0; type < FOL_TYPES; ++type)
        sized[type] = PlantSize(set.models[type], &reach[type], &height[type]);
      std::vector<FOLPLANT> plants;
      ASSERT_GT(FolPlantsLoad((DataBuildFolder() + "/" + set.dataFile).c_str(), &plants), 0) << set.dataFile;
      int tall = 0;
      for (const FOLPLANT &p : plants) {
        ASSERT_TRUE(sized[p.type]) << set.dataFile << ": no model of type " << p.type;
        const float scale = FolScaleDecode(p.scale);
        const bool high = height[p.type] * scale > DG_TALL_PLANT;
        tall += high;
        const float clear = DistanceToLine(line, p.x, p.z) - reach[p.type] * scale;
        ASSERT_GE(clear, high ? DG_RAIL_CORRIDOR_TALL : DG_RAIL_CORRIDOR)
            << set.dataFile << ": type " << p.type << " at " << p.x << ", " << p.z;
      }
      if (set.dataFile.find("Near") == std::string::npos) {
        EXPECT_GT(tall, 0) << set.dataFile << ": trees still stand beyond the corridor";
      }
    }
  }
}
