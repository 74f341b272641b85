// The table "VarDb2": property tables reached by name and used on an object
// directly. The game never registers it (ScriptOpenVarDb2 is there for
// tools and tests). Scripts hold tables and objects as bare addresses, so
// a table must be one of the registered property tables and the object a
// live entity that this table describes; anything else raises the Lua error
// "Bad property table pointer." or "Bad object pointer.". A nil table does
// nothing and reads nil.
#pragma once

class SCRIPTMGR;

void ScriptOpenVarDb2(SCRIPTMGR *manager);
