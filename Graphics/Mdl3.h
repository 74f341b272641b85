// The engine's static model as it lives in memory: a header with the node
// tree (pre-order array, relinked), the materials, and the CPU vertex and
// index arrays that bounds, collision and the writer use. Loaded from and
// written to the ".md3" layout of Mdl3File.h; names come from the file name.
#pragma once

#include <cstdint>

#include "Graphics/Mdl3File.h"
#include "Src/MathMat4.h"

class I3DTEXTURE2;
class I3DINDEXBUFFER;
class I3DVERTEXBUFFER;
class SHADER1;

// Node flags
enum : uint32_t {
  MDL3_VISIBLE = 0x1,         // triangles are drawn
  MDL3_EXTRAMATRIX = 0x2,     // run time: extraMatrix acts first, in node space
  MDL3_NODETRANSFORM = 0x4,   // the node matrix is not the identity
  MDL3_CASTSHADOW = 0x8,      // carried, not acted on
  MDL3_RECEIVESHADOWS = 0x10, // carried, not acted on
  MDL3_MOTIONBLUR = 0x20,     // carried, not acted on
  MDL3_COLLISION = 0x40,      // triangles answer collision queries
  MDL3_INFINITEVIS = 0x80,    // no distance window
  MDL3_HIDDEN = 0x100,        // run time: skipped with its subtree by MDL3EX
  MDL3_RUNTIMEFLAGS = MDL3_EXTRAMATRIX | MDL3_HIDDEN,
};

struct MDL3MTRL {
  char name[32];  // found case-insensitively
  float ambient[4], diffuse[4], specular[4], emissive[4];  // r, g, b, a
  float shininess;
  int32_t doubleSided;
  char diffuseMap[32];  // relative to the model's folder; empty: none
  I3DTEXTURE2 *diffuseTexture;
  char bumpMap[32];
  I3DTEXTURE2 *bumpTexture;
  char detailMap[32];
  I3DTEXTURE2 *detailTexture;
  float detailScaleU, detailScaleV;
  int32_t reflective;
  int32_t reserved224;
  float bumpScaleU, bumpScaleV;
  const MATRIX4 *texMatrix;  // stage 0 texture matrix (Mdl3MtrlSetTexMatrix)
  uint8_t reserved240[24];
  SHADER1 *overrideShader;  // replaces the automatic shader choice
  I3DTEXTURE2 *specularTexture;
  I3DTEXTURE2 *emissionTexture;
};

struct MDL3NODE {
  char name[32];  // compared exactly
  MDL3NODE *parent, *nextSibling, *prevSibling, *firstChild;
  int32_t numChildren;
  int32_t minVertIdx, maxVertIdx;  // vertex range of the node's triangles
  int32_t firstIdx;
  int32_t reserved64[2];
  uint32_t flags;
  MATRIX4 matrix;  // relative to the parent
  const MATRIX4 *extraMatrix;
  uint8_t reserved144[64];
  int32_t reserved208[11];
  int32_t numTris;  // indices firstIdx .. firstIdx + 3 numTris - 1
  VECTOR3 boundMin, boundMax;  // node space; the root: the whole model
  int32_t reserved280;
  int32_t materialId;
  MDL3MTRL *material;  // null: none
  int32_t reserved292[3];
  VECTOR3 sphereCentre;
  float sphereRadius;
  float maxDist;    // draw distance; the root: the model's
  float fadeRange;  // the root: fade-out before maxDist
  float minDist;
  int32_t isAttach;  // set by MDL3EX for "Attach..." nodes
  uint8_t reserved336[84];
};

struct MDL3 {
  char name[32];   // upper-cased base file name
  int32_t format;  // storage kind after load (MDL3_STORAGE_*)
  int32_t numMaterials;
  MDL3MTRL *materials;
  int32_t numNodes;
  MDL3NODE *nodes;  // nodes[0] is the root
  int32_t numVerts;
  MDL3VERTEX *verts;
  int32_t numIndices;
  uint16_t *indices;
  I3DVERTEXBUFFER *vertexBuffer;  // null without a device
  I3DINDEXBUFFER *indexBuffer;
  int32_t managed;   // shared by name
  int32_t useCount;  // guarded by the model list's lock
  int32_t reserved84, reserved88;
  MDL3 *next;  // model list
};

enum { MDL3_STORAGE_INPLACE = 1, MDL3_STORAGE_COPY = 2 };  // MDL3::format after load

// The CPU vertex and index arrays are there (a copy-loaded model drops
// them once its buffers are filled; collision, normals and writing need them).
inline bool Mdl3HasArrays(const MDL3 *model) {
  return (model->verts || model->numVerts <= 0) && (model->indices || model->numIndices <= 0);
}

// Deepest node tree a file may carry; deeper trees are refused, so every
// tree walk stays within a small stack.
enum { MDL3_MAX_DEPTH = 256 };
