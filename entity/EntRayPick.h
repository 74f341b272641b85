// The nearest-hit step of a ray pick, shared by the editor's pick
// (ENTTYPICAL::PickRay, selectable classes only) and the shooter's pick
// (the hunt's kinds, whatever their flags).
#pragma once

#include "entity/EntQuery.h"

// RayTest of entity along the query's ray; a hit strictly nearer than the
// query's distance makes entity the query's hit at that distance (a tie
// keeps the entity met first). True on any hit, nearer or not.
bool EntRayPickTest(ENTBASE *entity, EntRayQuery *query);
