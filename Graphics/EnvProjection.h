// What drawing asks of the environment: the texture projected onto the world
// (cloud shadows above water, caustics below) with its texture matrix, and
// the reflection cube map (a kernel texture-table handle, -1 none). One copy
// for the whole program, filled by the world's environment entity each
// frame; it outlives that entity (the textures are cleared when it goes).
#pragma once

#include "Src/MathMat4.h"

class I3DTEXTURE2;

// The caustic frame while under water, else the cloud texture; null when
// nothing is projected.
I3DTEXTURE2 *EnvGetProjectedTexture();
// The caustic matrix while under water, else the cloud matrix; never null
// (zero-filled until an environment has drawn).
const MATRIX4 *EnvGetProjectedTexMatrix();
void EnvSetReflectionMap(int handle);
int EnvGetReflectionMap();

// Written by the environment entity. Textures are not referenced here.
void EnvSetUnderwater(bool underwater);
bool EnvIsUnderwater();
void EnvSetCloudTexture(I3DTEXTURE2 *texture);
void EnvSetCausticFrame(I3DTEXTURE2 *texture);
MATRIX4 *EnvGetCloudMatrix();
MATRIX4 *EnvGetCausticMatrix();
