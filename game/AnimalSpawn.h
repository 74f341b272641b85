// Putting an animal onto a waypoint path: created under the entity "Last",
// named "Animal", filled from its "AnimalData.ini" record (files, speeds at
// the factor between their limits, hit points, coin, dust, zone and attack
// values), started, placed on the path and sent into its first state. The
// rules entity's spawning is built on this and on the two record copies.
#pragma once

#include "Src/MathVec3.h"

class ENTANIMAL1;
class ENTBASE;
struct AnimalInfo;

struct ANIMALSPAWN {
  int species;  // record index, 0-33
  const char *pathName;
  int waypoint;  // the path's waypoint the animal starts at
  int state;
  float aiTimer;
  VECTOR3 offset;  // added to every waypoint
  float speedFactor;  // 0: the record's least speeds, 1: the greatest
  ENTBASE *player;  // what a charge goes for; null: the animal never charges
};

// The record's skinned model, sounds (the calls only with calls) and
// animation range into the animal.
void AnimalCopyFiles(ENTANIMAL1 *animal, const AnimalInfo &record, bool calls);
// The record's coin, zone, attack, post-attack, female and vital-shot values.
void AnimalCopyCombat(ENTANIMAL1 *animal, const AnimalInfo &record);
// Those, the dust and fade values, and the player the animal charges.
void AnimalCopyBehaviour(ENTANIMAL1 *animal, const AnimalInfo &record, ENTBASE *player);

// The new animal, or null (nothing created) for a species outside 0-33, no
// record, no path of that name, no such waypoint on it, or no "Last".
ENTANIMAL1 *AnimalSpawnOnPath(ENTBASE *root, const AnimalInfo *record, const ANIMALSPAWN &spawn);
