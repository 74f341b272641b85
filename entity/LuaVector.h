// The table "Vector": reads and writes the three floats of a vector that a
// script holds by address, normally an entity's own vector property handed
// out by Entity.GetVector3. Only such addresses are accepted, and only while
// their entity lives and still has that property there; anything else raises
// the Lua error "Bad vector pointer.".
#pragma once

struct lua_State;
class ENTBASE;
class SCRIPTMGR;

void ScriptOpenVector(SCRIPTMGR *manager);
// Admits the address of owner's vector property key to the table.
void ScriptVectorPublish(ENTBASE *owner, const char *key, float *vector);
// Forgets every address admitted: they go with the scripts' state.
void ScriptVectorForgetAll();
