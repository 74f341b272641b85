// What drawing asks of the environment: the texture projected onto the world
// (cloud shadows, or caustics under water) with its texture matrix, and the
// environment's reflection cube map (a kernel texture-table handle, -1 none).
#pragma once

#include "Src/MathMat4.h"

class I3DTEXTURE2;

I3DTEXTURE2 *EnvGetProjectedTexture();  // null when nothing is projected
const MATRIX4 *EnvGetProjectedTexMatrix();
void EnvSetReflectionMap(int handle);
int EnvGetReflectionMap();
