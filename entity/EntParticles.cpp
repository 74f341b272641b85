/*
 * Draws the particle systems from two entity classes whose class procedures hand their messages to
 * EntClassProcCommon. Both Draw methods test a flag word kept per class, so one change affects all
 * instances of that class.
 */
#include "entity/EntParticles.h"

#include "Graphics/I3dParticleGroup.h"
#include "Graphics/I3dParticles.h"

const EntClassInfo ENTPARTICLES::classInfo("ENTPARTICLES", &ENTBASE::classInfo);
ENTCLASSSTATICS ENTPARTICLES::statics("Particles");
const EntClassInfo ENTMDL3PARTICLES::classInfo("ENTMDL3PARTICLES", &ENTBASE::classInfo);
ENTCLASSSTATICS ENTMDL3PARTICLES::statics("Mdl3Particles");

intptr_t EcParticles(EntNode *node, int kind, int a, void *p, int b) {
  return EntClassProcCommon(&ENTPARTICLES::statics, EntMake<ENTPARTICLES>, node, kind, a, p, b);
}

intptr_t EcMdl3Particles(EntNode *node, int kind, int a, void *p, int b) {
  return EntClassProcCommon(&ENTMDL3PARTICLES::statics, EntMake<ENTMDL3PARTICLES>, node, kind, a,
                            p, b);
}

int ENTPARTICLES::Draw() {
  if (GetClassFlags() & ECF_DRAW)
    I3dParticlesDraw();
  return 1;
}

int ENTMDL3PARTICLES::Draw() {
  if (!(GetClassFlags() & ECF_DRAW))
    return 1;
  // With ECF_DRAW clear this loop is not reached, so the groups keep their inUse values for that
  // frame.
  for (MANAGEDRES *r = g_particleGroupList; r; r = r->next) {
    I3DPARTICLEGROUP *group = static_cast<I3DPARTICLEGROUP *>(r);
    I3DPARTICLEGROUP::Draw(group);
    group->inUse = 0;  // the models refill their groups every frame
  }
  return 1;
}
