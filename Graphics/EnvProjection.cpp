/*
 * Keeps one program-wide set of projection state behind plain setters and getters; the underwater
 * flag alone picks which texture and matrix the drawing side gets, so both always come from the
 * same side.
 */
#include "Graphics/EnvProjection.h"

static bool gEnvUnderwater = false;
static I3DTEXTURE2 *gEnvCloudTexture = nullptr;
static I3DTEXTURE2 *gEnvCausticFrame = nullptr;
static MATRIX4 gEnvCloudMatrix = {};
static MATRIX4 gEnvCausticMatrix = {};
static int gEnvReflectionMap = -1;

I3DTEXTURE2 *EnvGetProjectedTexture() {
  return gEnvUnderwater ? gEnvCausticFrame : gEnvCloudTexture;
}

const MATRIX4 *EnvGetProjectedTexMatrix() {
  return gEnvUnderwater ? &gEnvCausticMatrix : &gEnvCloudMatrix;
}

void EnvSetReflectionMap(int handle) { gEnvReflectionMap = handle; }
int EnvGetReflectionMap() { return gEnvReflectionMap; }

void EnvSetUnderwater(bool underwater) { gEnvUnderwater = underwater; }
bool EnvIsUnderwater() { return gEnvUnderwater; }
void EnvSetCloudTexture(I3DTEXTURE2 *texture) { gEnvCloudTexture = texture; }
void EnvSetCausticFrame(I3DTEXTURE2 *texture) { gEnvCausticFrame = texture; }
// Hands out the static itself, so a writer fills it in place and readers see each change at once.
MATRIX4 *EnvGetCloudMatrix() { return &gEnvCloudMatrix; }
MATRIX4 *EnvGetCausticMatrix() { return &gEnvCausticMatrix; }
