// The particle entities "Particles" and "Mdl3Particles": at their place in
// the draw walk they draw every emitter of the particle-quad system, or
// every particle group (emptying each after drawing, so that the models
// refill them every frame). Clearing ECF_DRAW from the class flag word stops
// the drawing; the particle systems themselves keep running.
#pragma once

#include "entity/EntClassModule.h"

class ENTPARTICLES : public ENTBASE {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  virtual void SetClassFlags(int classFlags) { statics.classFlags = classFlags; }
  int Draw() override;
};

class ENTMDL3PARTICLES : public ENTBASE {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  virtual void SetClassFlags(int classFlags) { statics.classFlags = classFlags; }
  int Draw() override;
};

intptr_t EcParticles(EntNode *node, int kind, int a, void *p, int b);
intptr_t EcMdl3Particles(EntNode *node, int kind, int a, void *p, int b);
