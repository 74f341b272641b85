/*
 * Creates an animal at a waypoint and fills it from a data record. AnimalSpawnOnPath first looks
 * up the path, waypoint and parent, then copies the record through the functions above it, of
 * which AnimalCopyBehaviour includes AnimalCopyCombat. Path, state and the spawn's own overrides
 * come last, after Start.
 */
#include "game/AnimalSpawn.h"

#include "entity/EntTree.h"
#include "game/AnimalInfo.h"
#include "game/AnimalSpecies.h"
#include "game/EntAnimal1.h"
#include "world/EntWptPath.h"

// Without calls, the animal's two call file names stay as they were.
void AnimalCopyFiles(ENTANIMAL1 *a, const AnimalInfo &r, bool calls) {
  // The animal is drawn from the record's animFile; its modelFile is not used here.
  a->SetFileName(AFILE_MODEL, r.animFile);
  a->SetFileName(AFILE_GRUNT, r.smpGruntFile);
  a->SetFileName(AFILE_RUN, r.smpRunFile);
  for (int i = 0; i < 2; ++i) {
    a->SetFileName(AFILE_DEATH0 + i, r.smpDeathFile[i]);
    if (calls)
      a->SetFileName(AFILE_CALL0 + i, r.smpCallFile[i]);
  }
  for (int i = 0; i < 3; ++i)
    a->SetFileName(AFILE_COLLAPSE0 + i, r.smpCollapseFile[i]);
  a->animVisDist = r.animVisRange;
}

// Leaves out attackRepeat, attackType and chargeWhenShot, which a caller has to set itself.
void AnimalCopyCombat(ENTANIMAL1 *a, const AnimalInfo &r) {
  a->coinProbability = r.droppct;
  a->coinValue = r.dropmax;
  a->headShotDamage = r.headShotDamage;
  a->heartShotDamage = r.heartShotDamage;
  a->staticAttackDist = r.staticAttackDist;
  a->strafeAttackDist = r.strafeAttackDist;
  a->staticAttackDelay = r.staticAttackDelay;
  a->strafeAttackDelay = r.strafeAttackDelay;
  a->postAttackDir = r.postAttackDir;
  a->postAttackRand = r.postAttackRand;
  a->postAttackTimer = r.postAttackTimer;
  a->femaleType = r.femaleType;
  a->allowVitalShots = r.allowVitalShots;
}

void AnimalCopyBehaviour(ENTANIMAL1 *a, const AnimalInfo &r, ENTBASE *player) {
  AnimalCopyCombat(a, r);
  a->dustSizeInitial = r.dustRadInitial;
  a->dustSizeFinal = r.dustRadFinal;
  a->dustRateWalk = r.dustRateWalk;
  a->dustRateRun = r.dustRateRun;
  a->makeDust = r.makeDust;
  a->goneFadeTime = r.goneFadeTimer;
  a->fadeIn = r.fadeIn;
  a->playerEntity = player;
}

namespace {

void AnimalCopyRecord(ENTANIMAL1 *a, const AnimalInfo &r, const ANIMALSPAWN &spawn) {
  a->SetSpecies(spawn.species);
  a->callDelayMin = r.callDelayMin;
  a->callDelayMax = r.callDelayMax;
  AnimalCopyFiles(a, r, true);
  // Linear between the limits and not clamped: 4 to 6 at factor 0.25 gives 4.5.
  a->runSpeed = r.runMin + (r.runMax - r.runMin) * spawn.speedFactor;
  a->walkSpeed = r.walkMin + (r.walkMax - r.walkMin) * spawn.speedFactor;
  a->SetHitPoints(r.hitPoints);
  a->pathOffset = spawn.offset;
  AnimalCopyBehaviour(a, r, spawn.player);
  a->attackRepeat = r.attackRepeat;
}

}  // namespace

ENTANIMAL1 *AnimalSpawnOnPath(ENTBASE *root, const AnimalInfo *record, const ANIMALSPAWN &spawn) {
  if (!root || !record || !AnimalRecordValid(spawn.species))
    return nullptr;
  ENTWPTPATH *path = EntFindNamed<ENTWPTPATH>(root, spawn.pathName);
  if (!path)
    return nullptr;
  // Looked up before EntCreate, so a failure leaves no half-filled animal in the tree.
  ENTBASE *waypoint = path->GetWaypoint(spawn.waypoint);
  ENTBASE *last = root->FindName("Last");
  if (!waypoint || !last)
    return nullptr;
  auto *animal = static_cast<ENTANIMAL1 *>(EntCreate("Animal1", last));
  if (!animal)
    return nullptr;
  animal->SetPos(waypoint->GetPos());
  animal->SetName("Animal");
  AnimalCopyRecord(animal, *record, spawn);
  animal->Start();
  animal->SetPath(path, spawn.waypoint);
  animal->SetState(spawn.state);
  // Set after SetState, so the spawn's timer is the one that stands.
  animal->aiTimer = spawn.aiTimer;
  // These two replace the record's values: an animal spawned here does not charge when shot,
  // whatever its data says.
  animal->chargeWhenShot = 0;
  animal->attackType = ATK_STATIC;
  return animal;
}
