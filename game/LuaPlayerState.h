// The script table "PlayerState": one player's round values, read by scripts
// that hold the record as a light user data (argument 1). Addresses that are
// no live player state raise the Lua error "Bad player state pointer.".
// Opened with the other rules tables by the rules entity's Init.
#pragma once

class SCRIPTMGR;

void ScriptOpenPlayerState(SCRIPTMGR *manager);
