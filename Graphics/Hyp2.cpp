/*
 * Keeps the state all skinned models share. Hyp2Init stores the capacity before it creates the
 * buffer, because creation does nothing while the capacity is 0; freeing the buffer alone keeps
 * the capacity, so it can be created again at the same size.
 */
#include "Graphics/Hyp2.h"

#include "Graphics/I3dMesh.h"

static struct {
  const char *coreModelName = "";
  int maxVertices = 0;
  I3DVERTEXBUFFER *buffer = nullptr;
  MATRIX4 axis = {};
  bool initialised = false;
} gHyp2;

int Hyp2Init(int maxVertices) {
  gHyp2.coreModelName = "Generic";
  gHyp2.maxVertices = maxVertices;
  Hyp2CreateBuffers();
  Mat4Identity(&gHyp2.axis);
  Mat4RotateX(&gHyp2.axis, -1.570796f);
  Mat4RotateY(&gHyp2.axis, 3.141592f);
  // Negating the first column turns the rotation into a mirror: (x, y, z) ends as (x, z, y), the
  // swap HYPMODEL2INST::GetBonePosition writes out by hand.
  for (auto &row : gHyp2.axis.m)
    row[0] = -row[0];
  gHyp2.initialised = true;
  return 0;
}

int Hyp2Shutdown() {
  if (!gHyp2.initialised)
    return -1;
  Hyp2FreeBuffers();
  gHyp2.maxVertices = 0;
  gHyp2.initialised = false;
  return 0;
}

void Hyp2CreateBuffers() {
  if (gHyp2.buffer || gHyp2.maxVertices == 0)
    return;
  gHyp2.buffer = new I3DVERTEXBUFFER();
  if (!gHyp2.buffer->Create(true, VF_POSITION | VF_NORMAL | VF_TEX1, gHyp2.maxVertices))
    Hyp2FreeBuffers();
}

void Hyp2FreeBuffers() {
  delete gHyp2.buffer;
  gHyp2.buffer = nullptr;
}

I3DVERTEXBUFFER *Hyp2GetSharedBuffer() { return gHyp2.buffer; }
int Hyp2GetMaxVertices() { return gHyp2.maxVertices; }
const char *Hyp2GetCoreModelName() { return gHyp2.coreModelName; }
const MATRIX4 *Hyp2GetAxisMatrix() { return &gHyp2.axis; }
