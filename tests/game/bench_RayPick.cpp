// The shot's pick: one ray through a hunt's tree of 20 generated animals
// (skinned, posed, their hit zones tested), 200 placed rocks (models with a
// collision mesh) and a 129 x 129 terrain, nearest hit within 1000 units.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Graphics/Hyp2.h"
#include "Graphics/I3dParticles.h"
#include "entity/EntClass.h"
#include "entity/EntClasses.h"
#include "entity/EntQuery.h"
#include "entity/EntTree.h"
#include "game/AnimalInfo.h"
#include "game/AnimalSpawn.h"
#include "game/EntAnimal1.h"
#include "game/EntShooterPlayer.h"
#include "game/GameClasses.h"
#include "tests/Graphics/GlScreen.h"
#include "tests/game/BenchHerdKit.h"
#include "tools/datagen/DgAnimalModel.h"
#include "tools/datagen/DgFile.h"
#include "tools/datagen/DgModel.h"
#include "world/StaticObject.h"
#include "world/WorldClasses.h"

namespace {

const int kAnimals = 20, kRocks = 200, kCells = 128, kRays = 64;

// Gentle hills, one unit per cell; the file's first row is the last z.
void BenchWriteTerrain(const std::string &folder) {
  std::vector<float> heights;
  for (int z = kCells; z >= 0; --z)
    for (int x = 0; x <= kCells; ++x)
      heights.push_back(2 * std::sin(x * 0.07f) + 1.5f * std::cos(z * 0.05f));
  DgFileWrite((folder + "Bench elevation.elv").c_str(), heights.data(), heights.size() * sizeof(float));
  const std::string section = "[Terrain]\nname=Terrain\nmapName=Bench\ntileWidth=128\ntileHeight=128\n";
  DgFileWrite((folder + "World.ini").c_str(), section.data(), section.size());
}

void BenchWriteRock(const std::string &folder) {
  DgModel rock;
  const float grey[4] = {0.5f, 0.48f, 0.45f, 1};
  int node = rock.AddNode("Rock", -1);
  rock.SetMaterial(node, rock.AddMaterial("Stone", grey));
  rock.AddBox(node, VECTOR3(-0.8f, 0, -0.6f), VECTOR3(0.8f, 1.1f, 0.6f));
  rock.Write(folder + "Models/Rock.md3");
}

void BM_ShotPickThroughAHunt(benchmark::State &state) {
  GlScreen screen(64);
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "bench_RayPick";
  const std::string folder = data.string() + "/";
  BenchWriteImpala(folder);
  BenchWriteTerrain(folder);
  BenchWriteRock(folder);
  BenchStartClasses(folder);
  ENTBASE *root = EntCreate("EntNull", nullptr);
  ENTBASE *terrain = EntCreate("Terrain2", root);
  terrain->SetName("Terrain");
  int status = 0;
  terrain->LoadIni((folder + "World.ini").c_str(), &status);
  terrain->Start();

  const float corners[4][2] = {{40, 50}, {90, 50}, {90, 90}, {40, 90}};
  BenchAddPath(root, corners);
  BenchAddHerd(root, kAnimals, 4, ST_WPT_WALK, 0.9f);
  ENTBASE *rocks = EntCreate("EntNull", root);
  for (int i = 0; i < kRocks; ++i) {
    auto *rock = static_cast<STATICOBJECT *>(EntCreate("StaticObject", rocks));
    rock->SetString("modelFile", "Models\\Rock.md3");
    VECTOR3 at(8.0f + (i % 20) * 6.0f, 0, 20.0f + (i / 20) * 10.0f);
    rock->SetPos(&at);
    rock->Start();
  }
  root->UpdateTree(0.1f);  // poses the animals

  // Rays from a hunter's eye: a quarter at the animals' bodies, the rest
  // across the field over rocks and ground.
  const VECTOR3 eye(64, 6, 5);
  ENTBASE *animals[kAnimals];
  const int herd = root->CollectClass("Animal1", animals, kAnimals);
  std::vector<VECTOR3> directions;
  for (int i = 0; i < kRays; ++i) {
    VECTOR3 target(20.0f + (i % 8) * 12.0f, 0.5f + (i % 3) * 0.4f, 40.0f + (i / 8) * 8.0f), d;
    if (i % 4 == 0 && herd > 0) {
      target = *animals[(i / 4) % herd]->GetPos();
      target.y += 0.7f;
    }
    Vec3Sub(&target, &eye, &d);
    directions.push_back(*d.Normalize());
  }
  // What the rays meet, for the record: animals, rocks, ground.
  double met[3] = {0, 0, 0};
  for (const VECTOR3 &d : directions) {
    EntRayQuery query = {eye, d, nullptr, SHOOTER_PICK_RANGE};
    GameRayPickTree(root, &query);
    met[0] += EntIsKindOf(&ENTANIMAL1::classInfo, query.hit);
    met[1] += query.hit && query.hit->GetParent() == rocks;
    met[2] += query.hit == terrain;
  }
  int shot = 0;
  for (auto _ : state) {
    EntRayQuery query = {eye, directions[shot++ % kRays], nullptr, SHOOTER_PICK_RANGE};
    GameRayPickTree(root, &query);
    benchmark::DoNotOptimize(query.distance);
  }
  state.counters["animals"] = met[0];
  state.counters["rocks"] = met[1];
  state.counters["ground"] = met[2];
  root->DestroyTree();
  BenchStopClasses();
  std::error_code error;
  std::filesystem::remove_all(data, error);
}
BENCHMARK(BM_ShotPickThroughAHunt)->Unit(benchmark::kMicrosecond);

}  // namespace
