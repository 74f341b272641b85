// Shared state of the static model resources, counted by use: the first use
// makes the model shaders ("Null", "SolidTexture", "TexEnv", "ClrEnv",
// "DifEmi", "Clr") and finds the built-in "DifTexTrans" and "DifCloud"; the
// last release gives them back. Shaders are read from the shader slots
// (I3dShaderParams.h): colours 0-3 the material's ambient, diffuse,
// specular and emissive, colour 4 the texture factor of "DifEmi"; textures
// 0 diffuse, 1 specular, 3 emission; handle 2 the environment cube map;
// matrix 0 the cube map's texture matrix. Uses must start and end on the
// window thread (the resources' constructor and destructor take one each).
#pragma once

#include "Graphics/Mdl3ExShade.h"

class SHADER1;

void Mdl3ExInitShared();
void Mdl3ExReleaseShared();
int Mdl3ExSharedUses();
// The shader for a choice; null for the override, or when the shader is
// not there (no shared state, or a built-in shader missing).
SHADER1 *Mdl3ExGetShader(MDL3EXSHADE shade);
