// The particle spray "ParticleSpray": an emitter with a fixed pool of
// particles. It emits them at a rate from a point, a disc or a rectangle in
// random directions within a cone about its y axis, with random life, size,
// colour and speed; moves them under a constant acceleration or (particle
// type 1) swirling about their emission point; and hands them each frame to
// the particle-quad system as camera-facing quads. It emits for lifeSpan
// seconds, or until shut down when lifeSpan is 0 or less, and removes itself
// once it has stopped emitting and its last particle has died. Without the
// class flag ECF_MOVE every spray is frozen (still drawn).
//
// Creating code sets a spray up with the setters (values only) and
// SetEmitterPos, then runs Start; the pool size, texture and blending take
// effect at Start. A particle life of 0 or less is allowed: such particles
// die in their first update, as do those of a non-finite life. Window
// thread only.
#pragma once

#include "Src/Color4f.h"
#include "Src/MathMat4.h"
#include "entity/EntTypical.h"

struct SPRAYPOOL;
class ENTENVIRONMENT;
class I3DTEXTURE2;

enum SPRAYSTATE { SPRAY_EMITTING_TIMED = 0, SPRAY_STOPPED = 1, SPRAY_EMITTING = 2 };

// Particles a second at most: a higher rate emits this many (the pool size,
// capped at SPRAY_MAX_PARTICLES, bounds one step's particles too).
const float SPRAY_MAX_RATE = 10000;

class PARTICLESPRAY : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }
  // The position and a point world box there; matrix and axis unchanged.
  virtual void SetEmitterPos(const VECTOR3 *point);
  virtual void EmitParticle(const VECTOR3 *point);
  virtual void Emit(float dt);  // what the rate gives for dt, remainder carried

  int Init(EntNode *node) override;
  int Start() override;     // a new pool, texture, timers; 0
  int Shutdown() override;  // stops emitting; -1
  int Destroy() override;
  int Update(float dt) override;  // 0 once it has removed itself
  int Draw() override;            // 0 when culled or too far
  int DrawDev() override;
  int Refresh() override;  // snap, matrix from pitch and yaw, axis, blend; 1
  void SetYaw(float angle) override;
  void SetPitch(float angle) override;
  float GetYaw() const override { return yaw; }
  float GetPitch() override { return pitch; }
  int TestCollision(EntCollisionQuery *) override { return 1; }  // never hit
  void SetPosXYZ(float x, float y, float z) override;

  void SetMaxParticles(int n) { maxParticles = n; }
  void SetRate(float v) { rate = v; }
  void SetTheta(float v) { theta = v; }
  void SetLifeSpan(float v) { lifeSpan = v; }
  void SetLifeSpanMin(float v) { lifeSpanMin = v; }
  void SetLifeSpanMax(float v) { lifeSpanMax = v; }
  void SetSizeInitial(float v) { sizeInitial = v; }
  void SetSizeFinal(float v) { sizeFinal = v; }
  void SetSizeVar(float v) { sizeVar = v; }
  void SetSpeedMin(float v) { speedMin = v; }
  void SetSpeedMax(float v) { speedMax = v; }
  void SetGravity(float x, float y, float z) { gravity.Set(x, y, z); }
  void SetTextureFile(const char *file);  // at most 259 characters
  void SetColorInitial(const COLOR4F *c) { colorInitial = *c; }
  void SetColorFinal(const COLOR4F *c) { colorFinal = *c; }
  // Alpha first in the next three.
  void SetColorInitialArgb(float a, float r, float g, float b) { colorInitial.Set(r, g, b, a); }
  void SetColorFinalArgb(float a, float r, float g, float b) { colorFinal.Set(r, g, b, a); }
  void SetColorVar(float a, float r, float g, float b) { colorVar.Set(r, g, b, a); }
  void SetDestBlend(bool on) { destBlend = on; }

  // Properties
  float pitch, yaw;
  int32_t maxParticles;
  int32_t particleType;  // 1 swirl, else acceleration by gravity
  int32_t type;          // 1 rectangle, else point or disc
  float length, width, radius;
  float rate, theta, lifeSpan;
  VECTOR3 gravity;
  char textureFile[260];
  float lifeSpanMin, lifeSpanMax;
  float sizeInitial, sizeFinal, sizeVar;
  float speedMin, speedMax;
  COLOR4F colorInitial, colorFinal, colorVar;
  bool destBlend;
  float visDist;
  char entAttached[260];
  VECTOR3 attachedOffset;

  // State
  SPRAYPOOL *pool;
  I3DTEXTURE2 *texture;
  int32_t state;  // SPRAYSTATE
  float emitTimer;
  float remainder;
  VECTOR3 axis;  // the cone's axis: the matrix's y row
  int32_t visible;
  ENTENVIRONMENT *environment;
  ENTBASE *attached;

private:
  void DropPool();
  void SetEmissionPosition(VECTOR3 *out, const VECTOR3 *point) const;
  void GrowWorldBox();
};

intptr_t EcParticleSpray(EntNode *node, int kind, int a, void *p, int b);
