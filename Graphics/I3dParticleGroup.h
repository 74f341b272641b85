// Particle groups: named, reference-counted sets of camera-facing particles
// (the owner fills the particle records) with a texture of up to 16 frame
// rectangles, drawn in one call through a vertex and an index buffer that
// all groups share. The shared capacity is twice the largest group made so
// far; the shared buffers and the "ParticleBasic" shader (additive, Z write
// off) live while a group lives. Window thread only.
#pragma once

#include <cstdint>

#include "Src/ManagedRes.h"
#include "Src/MathMat4.h"

class I3DTEXTURE2;
class SHADER1;

struct I3DPARTICLE {
  float position[3];
  float size;
  uint32_t colour;  // ARGB
  uint8_t frame;    // 0-15
  uint8_t flags;
  uint8_t visible;  // non-zero: drawn
  uint8_t spare1;
};
static_assert(sizeof(I3DPARTICLE) == 24, "particle records keep their layout");

enum { I3DPG_FRAMES = 16 };

class I3DPARTICLEGROUP : public MANAGEDRES {
public:
  // The group of file's base name with a reference added, or a new one with
  // maxParticles particles and the texture of file.
  static I3DPARTICLEGROUP *Create(const char *file, int maxParticles);
  explicit I3DPARTICLEGROUP(int maxParticles);

  static void Draw(I3DPARTICLEGROUP *group);
  // Visible particles in use into the shared vertex buffer; the number written.
  static int FillBuffers(I3DPARTICLEGROUP *group);
  static void ComputeBillboardAxes(I3DPARTICLEGROUP *group, const MATRIX4 *view);
  static void SetTexture(I3DPARTICLEGROUP *group, const char *file);
  static void AttachTexture(I3DPARTICLEGROUP *group, I3DTEXTURE2 *image);
  static void SetFrame(I3DPARTICLEGROUP *group, int index, float uMin, float vMin, float uMax, float vMax);
  static SHADER1 *GetShader(I3DPARTICLEGROUP *group);
  static void ShowAll(I3DPARTICLEGROUP *group);
  // One visible particle more in use: 0, or -1 (nothing added) for a null
  // or full group.
  static int AddParticle(I3DPARTICLEGROUP *group, float x, float y, float z, float size, uint32_t colour,
                         int frame, int flags);

  SHADER1 *shader;  // not owned; null: "ParticleBasic"
  int32_t maxParticles;
  int32_t inUse;
  int32_t visibleAtLastDraw;
  float frames[I3DPG_FRAMES][4];  // uMin, vMin, uMax, vMax
  I3DTEXTURE2 *texture;           // one reference owned
  int32_t allVisible;
  I3DPARTICLE *particles;
  float corners[4][3];  // U - R, -R - U, R + U, R - U

protected:
  ~I3DPARTICLEGROUP() override;
};

void I3dParticleGroupCreateShader();
// After a device reset (the capacity's buffers again, with the index pattern); 0.
int I3dParticleGroupCreateBuffers();
void I3dParticleGroupFreeBuffers();
void I3dParticleGroupGrowBuffers(int count);
void I3dParticleGroupShutdown();
int I3dParticleGroupGetCapacity();
// Additive pass: slot 0's texture, clamped and linear, modulated by diffuse.
void I3dParticleBasicPass();
