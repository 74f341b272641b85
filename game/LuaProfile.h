// The script table "Profile": career counters and achievements of a profile
// that scripts hold as a light user data (argument 1). Addresses that are no
// live profile raise the Lua error "Bad profile pointer.". Opening the table
// also sets the achievement ids as globals: ACH_HEADSHOT (0) to ACH_VULTURE
// (34) and ACH_MASK_0 to ACH_MASK_34 (100-134, the treasures).
#pragma once

class SCRIPTMGR;

void ScriptOpenProfile(SCRIPTMGR *manager);
