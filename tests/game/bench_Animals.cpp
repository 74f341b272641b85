// A hunt's worth of animals per frame on the GL back end (llvmpipe under
// the tests' offscreen driver): 20 generated animals running a path, each
// frame's update of the tree and the skinned draw of every animal.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "Graphics/Hyp2.h"
#include "Graphics/I3dParticles.h"
#include "entity/EntClass.h"
#include "entity/EntClasses.h"
#include "entity/EntTree.h"
#include "game/AnimalInfo.h"
#include "game/AnimalSpawn.h"
#include "game/EntAnimal1.h"
#include "game/GameClasses.h"
#include "tests/Graphics/GlScreen.h"
#include "tools/datagen/DgAnimalEffects.h"
#include "tools/datagen/DgAnimalModel.h"
#include "tools/datagen/DgFile.h"
#include "world/WorldClasses.h"

namespace {

const int kAnimals = 20;

ENTBASE *BenchPoint(ENTBASE *parent, const char *name, float x, float z) {
  ENTBASE *point = EntCreate("WaypointGeneric", parent);
  point->SetName(name);
  VECTOR3 at(x, 0, z);
  point->SetPos(&at);
  return point;
}

void BM_TwentyAnimalsUpdateAndSkinnedDraw(benchmark::State &state) {
  GlScreen screen(256);
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "bench_Animals";
  const std::string folder = data.string() + "/";
  DgAnimalWriteModel(gDgAnimalKinds[SPECIES_IMPALA], (folder + "Models/Animals/").c_str());
  const std::string ini = DgAnimalIni(gDgAnimalKinds[SPECIES_IMPALA], false);
  DgFileWrite((folder + "Models/Animals/Impala.ini").c_str(), ini.data(), ini.size());
  Hyp2Init(7000);
  I3dParticlesInit(3000, 50);
  EntClassRegistryStart();
  for (int i = 0; i < gEntEngineClassCount; ++i)
    EntCreateClass(gEntEngineClasses[i].proc, nullptr, 0);
  for (int i = 0; i < gWorldClassCount; ++i)
    EntCreateClass(gWorldClasses[i].proc, folder.c_str(), 0);
  for (int i = 0; i < gGameClassCount; ++i)
    EntCreateClass(gGameClasses[i].proc, folder.c_str(), 0);
  ENTBASE *root = EntCreate("EntNull", nullptr);
  ENTBASE *path = EntCreate("WptPath", root);
  path->SetName("Path");
  const char *names[] = {"A", "B", "C", "D"};
  const float corners[4][2] = {{-20, 10}, {20, 10}, {20, 40}, {-20, 40}};
  for (int i = 0; i < 4; ++i) {
    BenchPoint(root, names[i], corners[i][0], corners[i][1])->Start();
    char key[8];
    snprintf(key, sizeof key, "wpt%d", i);
    path->SetString(key, names[i]);
  }
  path->Start();
  EntCreate("EntNull", root)->SetName("Last");
  AnimalInfo record;
  snprintf(record.animFile, sizeof record.animFile, "Models\\Animals\\Impala.ini");
  record.animVisRange = 1000;  // every animal skinned
  for (int i = 0; i < kAnimals; ++i) {
    ANIMALSPAWN spawn = {0, "Path", i % 3, ST_WPT_RUN, 0, VECTOR3(i * 0.7f - 7, 0, 0), 0.5f, nullptr};
    if (ENTANIMAL1 *animal = AnimalSpawnOnPath(root, &record, spawn))
      animal->SetSpecies(2);
  }
  MATRIX4 view, projection;
  Mat4Identity(&view);
  view.m[3][1] = -1;
  I3dSetViewTransform(&view);
  I3dSetProjectionTransform(I3dPerspectiveMatrix(&projection, 1.2f, 1.0f, 0.5f, 200.0f), 0);
  ENTBASE *animals[kAnimals];
  const int count = root->CollectClass("Animal1", animals, kAnimals);
  for (auto _ : state) {
    root->UpdateTree(1.0f / 60);
    I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    for (int i = 0; i < count; ++i)
      animals[i]->Draw();
    benchmark::DoNotOptimize(D3dReadBackBufferPixel(128, 128));
  }
  state.counters["animals"] = count;
  root->DestroyTree();
  EntResetClasses();
  EntClassRegistryStop();
  I3dParticlesShutdown();
  Hyp2Shutdown();
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_TwentyAnimalsUpdateAndSkinnedDraw)->Unit(benchmark::kMillisecond);

}  // namespace
