// Shared state of the static model resources, counted by use: the first use
// makes the model shaders ("Null", "SolidTexture", "TexEnv", "ClrEnv",
// "DifEmi", "Clr", "Dif" on the built-in pass I3dDifPass, and "TexShad",
// found by name only: the shadow map projected over the diffuse texture), finds the
// built-in "DifTexTrans" and "DifCloud" (absent until the built-in shaders
// exist) and makes the flare particle group of 400 on the particle texture
// the game names at start-up ("Particles.dds" until then); the last release
// gives them back. Shaders are read from the shader slots
// (I3dShaderParams.h): colours 0-3 the material's ambient, diffuse,
// specular and emissive, colour 4 the texture factor of "DifEmi"; textures
// 0 diffuse, 1 specular, 3 emission; handle 2 the environment cube map;
// matrix 0 the cube map's texture matrix. Uses must start and end on the
// window thread (the resources' constructor and destructor take one each).
#pragma once

#include <cstdint>

#include "Graphics/Mdl3ExShade.h"
#include "Src/MathMat4.h"
#include "Src/MathVec3.h"

class I3DPARTICLEGROUP;
class SHADER1;

enum { MDL3EX_MAX_FLARES = 400 };

// The flare texture's path, for shared state made after the call.
void Mdl3ExSetFlareTexture(const char *path);
void Mdl3ExInitShared();
// The texture matrix of "TexShad": a 45 degree square perspective, near 1,
// far 100, over the screen width. 0, or -1 when it cannot be built (a
// zero screen width).
int Mdl3ExShadowProjection(MATRIX4 *out);
void Mdl3ExReleaseShared();
int Mdl3ExSharedUses();
// The shader for a choice; null for the override, or when the shader is
// not there (no shared state, or a built-in shader missing).
SHADER1 *Mdl3ExGetShader(MDL3EXSHADE shade);

// The shared flare group (null without shared state). Models add their
// lights' flares while drawing; the frame's owner draws them once with
// Mdl3ExDrawFlares, which empties the group for the next frame.
I3DPARTICLEGROUP *Mdl3ExGetFlares();
void Mdl3ExDrawFlares();
