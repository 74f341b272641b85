// The script table "Animal" that stage scripts steer their animals with, and
// the state, collapse-type, attack-type and coin-mode constants (ST_, CT_,
// ATK_, CM_) as global numbers. Argument 1 of every function is the animal
// (light user data): anything that is not a live animal raises the Lua
// error "Bad animal pointer.". Only GetState returns a value.
#pragma once

class SCRIPTMGR;

void ScriptOpenAnimal(SCRIPTMGR *manager);
