// The script tables of the rules entity: "EntGame" (the rules' operations,
// each acting on the one live rules entity and doing nothing without it),
// "Sound" (samples on sound group 2) and "Voice" (spoken lines), with the
// number globals GF_*, AID_*, STR_LVL_*, DS2_* and VOX_*. Arguments from
// scripts are checked: an entity that is not live raises "Bad entity
// pointer.", a player outside 0-3 "Bad player index.", a sample that the
// sound layer does not hold "Bad sample pointer."; a species outside 0-33
// spawns nothing (nil). Sound.Release gives back only references a
// script took with Sound.Load.
#pragma once

class SCRIPTMGR;

void ScriptOpenEntGame(SCRIPTMGR *manager);
// Every table the rules entity registers at its Init, its own and those of
// the records it owns; nothing for a null manager.
void ScriptOpenRulesTables(SCRIPTMGR *manager);
// The references scripts still hold through Sound.Load, given back.
void ScriptReleaseSounds();
