// Spawning animals for the stage scripts: on a waypoint path, at a point,
// or hidden as a cache that keeps a species loaded; and sending every
// spawned animal away at the end of a stage.
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "Src/SwNarrow.h"
#include "entity/EntTree.h"
#include "entity/EntTreeWalk.h"
#include "game/AnimalInfo.h"
#include "game/AnimalSpawn.h"
#include "game/EntAnimal1.h"
#include "game/EntTmb1Game.h"
#include "game/Tmb1GameLists.h"

namespace {

// The record of a species from a script: null (logged) outside 0-33 or
// without the list.
const AnimalInfo *SpeciesRecord(int species, const char *what) {
  const ANIMALINFOLIST *list = Tmb1GameLists()->animals;
  const AnimalInfo *record =
      species >= 0 && species < ANIMAL_RECORDS && list ? list->GetItem(species) : nullptr;
  if (!record)
    SlLog(SLLOG_INFO, "Tmb1Game: %s: no animal record %d\n", what, species);
  return record;
}

// A new animal of the record under "Last", named; null without "Last" or the class.
ENTANIMAL1 *CreateAnimal(ENTBASE *last, int species, const AnimalInfo &record, const char *name, bool calls) {
  auto *animal = static_cast<ENTANIMAL1 *>(last ? EntCreate("Animal1", last) : nullptr);
  if (!EntIsKindOf(&ENTANIMAL1::classInfo, animal))
    return nullptr;
  animal->SetName(name);
  animal->SetSpecies(species);
  AnimalCopyFiles(animal, record, calls);
  return animal;
}

}  // namespace

// Start comes before the cache state is set. DestroyAllAnimals passes over animals in that state,
// so the species stays loaded when the others are sent away.
ENTANIMAL1 *ENTTMB1GAME::LoadAnimal(int species) {
  const AnimalInfo *record = SpeciesRecord(species, "LoadAnimal");
  ENTANIMAL1 *animal = record ? CreateAnimal(FindFromRoot("Last"), species, *record, "AnimalCache", true) : nullptr;
  if (!animal)
    return nullptr;
  animal->SetPosXYZ(0, 0, 0);
  animal->Start();
  animal->SetState(ST_CACHE);
  return animal;
}

// The short form for scripts: the animal starts running at waypoint 0, with no timer, no offset
// and a speed factor of 0.5.
ENTANIMAL1 *ENTTMB1GAME::SpawnAnimal(int species, const char *pathName) {
  const VECTOR3 zero = {0, 0, 0};
  return SpawnAnimalOnPath(species, pathName, 0, ST_WPT_RUN, 0, &zero, 0.5f);
}

ENTANIMAL1 *ENTTMB1GAME::SpawnAnimal2(int species, const char *pathName, int waypoint, int state,
                                      float aiTimer) {
  const VECTOR3 zero = {0, 0, 0};
  return SpawnAnimalOnPath(species, pathName, waypoint, state, aiTimer, &zero, 0.5f);
}

// The other path spawns end up here. The offset is read without a null test, so callers without
// one pass a zero vector.
ENTANIMAL1 *ENTTMB1GAME::SpawnAnimalOnPath(int species, const char *pathName, int waypoint, int state,
                                           float aiTimer, const VECTOR3 *offset, float speedFactor) {
  const AnimalInfo *record = SpeciesRecord(species, "SpawnAnimalOnPath");
  if (!record)
    return nullptr;
  ANIMALSPAWN spawn;
  spawn.species = species;
  spawn.pathName = pathName ? pathName : "";
  spawn.waypoint = waypoint;
  spawn.state = state;
  spawn.aiTimer = aiTimer;
  spawn.offset = *offset;
  spawn.speedFactor = speedFactor;
  // The animal's player is whatever the camera is bound to at this moment; a later camera change
  // does not alter this value.
  spawn.player = GetCameraEntity();
  return AnimalSpawnOnPath(GetRoot(), record, spawn);
}

ENTANIMAL1 *ENTTMB1GAME::SpawnBirdOnPath(int species, const char *pathName, int waypoint, const VECTOR3 *offset,
                                         float speedFactor) {
  return SpawnAnimalOnPath(species, pathName, waypoint, ST_WPT_FLY, 0, offset, speedFactor);
}

ENTANIMAL1 *ENTTMB1GAME::SpawnAnimalPos(int species, const VECTOR3 *pos, int state, float aiTimer) {
  const AnimalInfo *record = SpeciesRecord(species, "SpawnAnimalPos");
  ENTANIMAL1 *animal = record ? CreateAnimal(FindFromRoot("Last"), species, *record, "Animal", false) : nullptr;
  if (!animal)
    return nullptr;
  animal->SetPos(pos);
  // Each animal draws its own speeds from the record's ranges, so animals of one species differ in
  // pace.
  animal->runSpeed = SlRandFloatRange(record->runMin, record->runMax);
  animal->walkSpeed = SlRandFloatRange(record->walkMin, record->walkMax);
  animal->SetHitPoints(record->hitPoints);
  animal->Start();
  animal->SetState(state);
  // Set after the state change, so the caller's timer stands whatever entering the state did to
  // it.
  animal->aiTimer = aiTimer;
  AnimalCopyBehaviour(animal, *record, GetCameraEntity());
  // Comes after the behaviour copy so that the static attack type holds whatever the record asked
  // for.
  animal->attackType = ATK_STATIC;
  return animal;
}

// Turns an existing animal into the given species without starting it or changing its state or
// position. An unknown species is logged and leaves the animal untouched. Speeds are drawn afresh,
// so applying the same species twice can give different ones.
void ENTTMB1GAME::ApplyAnimalInfo(ENTANIMAL1 *animal, int species) {
  const AnimalInfo *record = SpeciesRecord(species, "ApplyAnimalInfo");
  if (!animal || !record)
    return;
  char name[32];
  // The record's name is wide text, read up to 64 units, while the entity name is narrow and must
  // fit in 32 bytes.
  SwNarrow(name, sizeof name, record->name, 64);
  animal->SetName(name);
  animal->SetSpecies(species);
  animal->SetFileName(AFILE_MODEL, record->animFile);
  animal->runSpeed = SlRandFloatRange(record->runMin, record->runMax);
  animal->walkSpeed = SlRandFloatRange(record->walkMin, record->walkMax);
  animal->SetHitPoints(record->hitPoints);
  AnimalCopyCombat(animal, *record);
  // As in SpawnAnimalPos, this follows the copy from the record so that the static type wins.
  animal->attackType = ATK_STATIC;
}

// Children before their parent, holding what the walk goes on with, so a
// removal never cuts the walk short.
void ENTTMB1GAME::DestroyAllAnimals() {
  ENTBASE *root = GetRoot();
  if (!root)
    return;
  // The first function lets the walk into the children of every entity, so animals are found at
  // any depth below the root and not just under "Last".
  EntWalkHolding(
      root, [](ENTBASE *) { return ENTWALK_CHILDREN; },
      [](ENTBASE *e) {
        if (!EntIsKindOf(&ENTANIMAL1::classInfo, e))
          return;
        auto *animal = static_cast<ENTANIMAL1 *>(e);
        // Cached animals are skipped: they are there to keep their species loaded, not to take
        // part in the stage.
        if (animal->state != ST_CACHE)
          animal->SetState(ST_GONE);
      });
}
