// Geometry of a Cal3D model as the engine draws it: every attached mesh and
// every submesh, one after the other, as vertices of 8 floats (position,
// normal, one texture-coordinate set) and a 16-bit triangle list whose
// indices already point past the vertices of the parts before. The rest-pose
// copy is built once per model; the skinned path rewrites the vertices of
// the same layout every frame, so both share one index list.
#pragma once

#include <cstdint>
#include <vector>

#include "Src/MathVec3.h"

class CalModel;
class CalRenderer;

enum { HYP2_VERTEX_FLOATS = 8 };

// One submesh: where its vertices and triangles sit in the shared layout.
struct HYP2PART {
  int32_t mesh;
  int32_t submesh;
  int32_t firstVertex;
  int32_t vertexCount;
  int32_t firstIndex;
  int32_t faceCount;
};

struct HYP2MESH {
  std::vector<HYP2PART> parts;
  std::vector<float> vertices;
  std::vector<uint16_t> indices;
  int32_t totalVertices = 0;
  int32_t totalFaces = 0;
  VECTOR3 boxMin = {0, 0, 0};  // grows from the origin to hold every vertex
  VECTOR3 boxMax = {0, 0, 0};
};

// The model's current pose into out: 0, or -1 with a log line when the
// renderer cannot begin or the vertices do not fit 16-bit indices.
int Hyp2MeshBuild(CalModel *model, HYP2MESH *out);

// The current pose of every part into out, in the layout of parts: the
// vertex count written, or -1 (nothing written) when that is more than
// maxVertices. The caller has begun rendering.
int Hyp2MeshWriteVertices(CalRenderer *renderer, const std::vector<HYP2PART> &parts, float *out,
                          int maxVertices);
