// Sending a static-model material to the device: its colours (diffuse alpha
// times the model-wide brightness and fade), the fixed render states every
// material shares, and the texture stages of its stage set (Mdl3Mtrl.h).
// The last material applied is remembered, so drawing the same material
// twice sends it once; whoever changes stages behind its back forgets it.
// Also the loading and release of every material's maps. Window thread,
// except the map loads, which the model-loading worker may run.
#pragma once

#include "Graphics/Mdl3.h"

// Maps by name relative to folder; an empty name gives none, a missing
// file the default texture. File-error reports only for the diffuse map.
void Mdl3MtrlLoadTextures(MDL3MTRL *material, const char *folder);
void Mdl3MtrlReleaseTextures(MDL3MTRL *material);
// Every material's maps, from the folder of path. -1 for a null model.
int Mdl3LoadTextures(MDL3 *model, const char *path);
int Mdl3ReleaseTextures(MDL3 *model);

// Stored for bump materials; nothing sets it yet (then (0, 0, 0)).
void Mdl3SetLightDirection(const VECTOR3 *direction);

void Mdl3MtrlSetStates(const MDL3MTRL *material);
void Mdl3MtrlApply(const MDL3MTRL *material);
void Mdl3MtrlForgetCurrent();
