#include "entity/EntParticles.h"

const EntClassInfo ENTPARTICLES::classInfo("ENTPARTICLES", &ENTBASE::classInfo);
ENTCLASSSTATICS ENTPARTICLES::statics("Particles");
const EntClassInfo ENTMDL3PARTICLES::classInfo("ENTMDL3PARTICLES", &ENTBASE::classInfo);
ENTCLASSSTATICS ENTMDL3PARTICLES::statics("Mdl3Particles");

// Stand-in until the particle-quad system lands: no emitter holds quads.
static void EntDrawParticleQuads() {}
// Stand-in until particle groups land: the group list holds no group to draw.
static void EntDrawParticleGroups() {}

intptr_t EcParticles(EntNode *node, int kind, int a, void *p, int b) {
  return EntClassProcCommon(&ENTPARTICLES::statics, EntMake<ENTPARTICLES>, node, kind, a, p, b);
}

intptr_t EcMdl3Particles(EntNode *node, int kind, int a, void *p, int b) {
  return EntClassProcCommon(&ENTMDL3PARTICLES::statics, EntMake<ENTMDL3PARTICLES>, node, kind, a,
                            p, b);
}

int ENTPARTICLES::Draw() {
  if (GetClassFlags() & ECF_DRAW)
    EntDrawParticleQuads();
  return 1;
}

int ENTMDL3PARTICLES::Draw() {
  if (GetClassFlags() & ECF_DRAW)
    EntDrawParticleGroups();
  return 1;
}
