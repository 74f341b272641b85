#include "Graphics/EnvProjection.h"

// Stand-in until the environment entities exist: nothing is projected yet.
I3DTEXTURE2 *EnvGetProjectedTexture() { return nullptr; }

// Stand-in until the environment entities exist: the identity matrix.
const MATRIX4 *EnvGetProjectedTexMatrix() {
  static const MATRIX4 identity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  return &identity;
}

static int gEnvReflectionMap = -1;

void EnvSetReflectionMap(int handle) { gEnvReflectionMap = handle; }
int EnvGetReflectionMap() { return gEnvReflectionMap; }
