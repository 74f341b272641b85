// Stand-in until the rules entity registers its table "EntGame": the one
// function the shipped start world needs of it, "SpawnAnimalOnPath"
// (species, path name, waypoint index, state, AI timer, offset x, offset z,
// speed factor) -> the animal or nil, spawning under the event root's
// "Last" from the records of animalData (a path; read at each call).
#pragma once

class SCRIPTMGR;

void ScriptOpenAnimalSpawn(SCRIPTMGR *manager, const char *animalData);
