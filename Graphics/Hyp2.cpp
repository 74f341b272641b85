#include "Graphics/Hyp2.h"

static struct {
  const char *coreModelName = "";
  int maxVertices = 0;
  MATRIX4 axis = {};
  bool initialised = false;
} gHyp2;

int Hyp2Init(int maxVertices) {
  gHyp2.coreModelName = "Generic";
  gHyp2.maxVertices = maxVertices;
  Mat4Identity(&gHyp2.axis);
  Mat4RotateX(&gHyp2.axis, -1.570796f);
  Mat4RotateY(&gHyp2.axis, 3.141592f);
  for (auto &row : gHyp2.axis.m)
    row[0] = -row[0];
  gHyp2.initialised = true;
  return 0;
}

int Hyp2Shutdown() {
  if (!gHyp2.initialised)
    return -1;
  gHyp2.maxVertices = 0;
  gHyp2.initialised = false;
  return 0;
}

int Hyp2GetMaxVertices() { return gHyp2.maxVertices; }
const char *Hyp2GetCoreModelName() { return gHyp2.coreModelName; }
const MATRIX4 *Hyp2GetAxisMatrix() { return &gHyp2.axis; }
