// The list of loaded static models, newest first, with their use counts.
// One lock guards the list and every model's useCount, so the
// model-loading worker and the window thread may load and release at once.
#pragma once

#include "Graphics/Mdl3.h"

void Mdl3Link(MDL3 *model);
void Mdl3Unlink(MDL3 *model);
// The first managed model of that name (case ignored, 32 characters). No use
// is added: only for a caller that no other thread can race.
MDL3 *Mdl3Find(const char *name);
// The same with one use added under the lock.
MDL3 *Mdl3FindAddUse(const char *name);
// Links a new managed model unless another of its name got there first; the
// model to use is returned (the other one with a use added).
MDL3 *Mdl3LinkShared(MDL3 *model);
// useCount read under the lock.
int Mdl3GetUseCount(const MDL3 *model);
// useCount - 1 under the lock; at 0 the model is unlinked.
int Mdl3DropUse(MDL3 *model);
int Mdl3CountLoaded();

// Shutdown report: logs every model still loaded on the leak channel and
// releases one use of each; then the list is empty.
void Mdl3FreeAll();
void Mdl3ListLoaded();
