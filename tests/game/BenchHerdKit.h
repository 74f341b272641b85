// The game benchmarks' hunt: a generated impala, every class registered on a
// scratch data folder, a four-point path and a herd running it.
#pragma once

#include <cstdio>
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
#include "tools/datagen/DgAnimalModel.h"
#include "tools/datagen/DgFile.h"
#include "world/WorldClasses.h"

// The impala's model and .ini below folder (which ends with a separator).
inline void BenchWriteImpala(const std::string &folder) {
  DgAnimalWriteModel(gDgAnimalKinds[SPECIES_IMPALA], (folder + "Models/Animals/").c_str());
  const std::string ini = DgAnimalIni(gDgAnimalKinds[SPECIES_IMPALA], false);
  DgFileWrite((folder + "Models/Animals/Impala.ini").c_str(), ini.data(), ini.size());
}

// Skinning and particles up, every engine class and every world and game
// class on folder; BenchStopClasses undoes it.
inline void BenchStartClasses(const std::string &folder) {
  Hyp2Init(7000);
  I3dParticlesInit(3000, 50);
  EntClassRegistryStart();
  for (int i = 0; i < gEntEngineClassCount; ++i)
    EntCreateClass(gEntEngineClasses[i].proc, nullptr, 0);
  for (int i = 0; i < gWorldClassCount; ++i)
    EntCreateClass(gWorldClasses[i].proc, folder.c_str(), 0);
  for (int i = 0; i < gGameClassCount; ++i)
    EntCreateClass(gGameClasses[i].proc, folder.c_str(), 0);
}

inline void BenchStopClasses() {
  EntResetClasses();
  EntClassRegistryStop();
  I3dParticlesShutdown();
  Hyp2Shutdown();
}

// The path "Path" round started waypoints A to D at the corners' (x, z),
// started, then an entity "Last" after it.
inline void BenchAddPath(ENTBASE *root, const float corners[4][2]) {
  ENTBASE *path = EntCreate("WptPath", root);
  path->SetName("Path");
  const char *names[] = {"A", "B", "C", "D"};
  for (int i = 0; i < 4; ++i) {
    ENTBASE *point = EntCreate("WaypointGeneric", root);
    point->SetName(names[i]);
    VECTOR3 at(corners[i][0], 0, corners[i][1]);
    point->SetPos(&at);
    point->Start();
    char key[8];
    snprintf(key, sizeof key, "wpt%d", i);
    path->SetString(key, names[i]);
  }
  path->Start();
  EntCreate("EntNull", root)->SetName("Last");
}

// count impalas on "Path" in the state given, animal i starting at waypoint
// i mod waypoints offset by x = (i - 10) x spacing, every one skinned at any
// distance.
inline void BenchAddHerd(ENTBASE *root, int count, int waypoints, int startState, float spacing) {
  AnimalInfo record;
  snprintf(record.animFile, sizeof record.animFile, "Models\\Animals\\Impala.ini");
  record.animVisRange = 1000;
  for (int i = 0; i < count; ++i) {
    ANIMALSPAWN spawn = {0, "Path", i % waypoints, startState, 0, VECTOR3(i * spacing - 10 * spacing, 0, 0), 0.5f,
                         nullptr};
    if (ENTANIMAL1 *animal = AnimalSpawnOnPath(root, &record, spawn))
      animal->SetSpecies(2);
  }
}
