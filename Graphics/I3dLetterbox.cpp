/*
 * Builds the screen frame as four bars whose ends are cut along the lines from outer to inner
 * corners, so neighbours meet without overlapping.
 */
#include "Graphics/I3dLetterbox.h"

#include <memory>

#include "Graphics/I3dMesh.h"
#include "Src/I3dViewport.h"

namespace {

constexpr float kInnerV = 0.96875f;

}  // namespace

I3DMESH *I3dCreateLetterboxMesh(float thickness) {
  // At an aspect of 16/9, thickness 0.1 gives t of about 0.178: on 1600 x 900 both are 80 pixels.
  const float s = thickness, t = I3dGetAspect() * thickness;
  // Bottom, top, left and right bar, four vertices each. Corners appear twice because u differs
  // between the two bars.
  const float vertices[16][4] = {
      {-1, -1, 1, 0},          {1, -1, 0, 0},           {s - 1, t - 1, 1, kInnerV}, {1 - s, t - 1, 0, kInnerV},
      {s - 1, 1 - t, 0, kInnerV}, {1 - s, 1 - t, 1, kInnerV}, {-1, 1, 0, 0},            {1, 1, 1, 0},
      {-1, -1, 0, 0},          {s - 1, t - 1, 0, kInnerV}, {s - 1, 1 - t, 1, kInnerV}, {-1, 1, 1, 0},
      {1 - s, t - 1, 1, kInnerV}, {1 - s, 1 - t, 0, kInnerV}, {1, -1, 1, 0},            {1, 1, 0, 0},
  };
  static const uint16_t kTriangles[8][3] = {{0, 2, 1},  {1, 2, 3},   {5, 4, 6},   {5, 6, 7},
                                            {8, 11, 9}, {11, 10, 9}, {12, 13, 14}, {14, 13, 15}};
  std::unique_ptr<I3DMESH> mesh(new I3DMESH);
  if (!mesh->Create(0x21, 16, 8) || !mesh->Lock())
    return nullptr;
  for (const auto &v : vertices) {
    mesh->SetPosition(v[0], v[1], 1.0f);
    mesh->SetTexCoord(v[2], v[3]);
    mesh->NextVertex();
  }
  for (const auto &tri : kTriangles)
    mesh->AddTriangle(tri[0], tri[1], tri[2]);
  mesh->Unlock();
  return mesh.release();
}
