// Byte layouts of the ".md3" static-model file: a 96-byte header whose
// offsets (bytes from the start of the file) locate a pre-order node array
// (420 bytes each), a material array (276), a vertex array (40) and an array
// of 16-bit triangle-list indices. Little-endian, no magic number. Words
// marked run time are pointers in memory; the file carries 0 there (older
// files carry anything and the loader ignores it). The in-memory model is a
// native record (Mdl3.h), converted on load and write.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Src/MathVec3.h"

enum {
  MDL3_FORMAT_COMPLETE = 2,  // written by Mdl3Write: flags, boxes and spheres stored
};

struct MDL3FILEHEADER {
  char name[32];  // ignored
  int32_t format;
  int32_t numMaterials;
  uint32_t materials;  // offset
  int32_t numNodes;
  uint32_t nodes;  // offset; the first node is the root
  int32_t numVerts;
  uint32_t verts;  // offset
  int32_t numIndices;
  uint32_t indices;  // offset
  uint32_t vertexBuffer;  // run time
  uint32_t indexBuffer;   // run time
  int32_t managed;        // run time
  int32_t useCount;       // run time
  int32_t reserved84;
  int32_t reserved88;
  uint32_t next;  // run time
};
static_assert(sizeof(MDL3FILEHEADER) == 96, "model header is 96 bytes");
static_assert(offsetof(MDL3FILEHEADER, indices) == 64 && offsetof(MDL3FILEHEADER, next) == 92,
              "model header layout");

struct MDL3FILENODE {
  char name[32];
  uint32_t parent, nextSibling, prevSibling, firstChild;  // run time
  int32_t numChildren;  // defines the tree
  int32_t minVertIdx, maxVertIdx;
  int32_t firstIdx;
  int32_t reserved64[2];
  uint32_t flags;
  float matrix[16];      // relative to the parent, row vectors
  uint32_t extraMatrix;  // run time
  uint8_t reserved144[64];
  int32_t reserved208[11];
  int32_t numTris;
  float boundMin[3], boundMax[3];
  int32_t reserved280;
  int32_t materialId;  // negative: none
  uint32_t material;   // run time
  int32_t reserved292[3];
  float sphereCentre[3];
  float sphereRadius;
  float maxDist, fadeRange, minDist;
  int32_t isAttach;  // run time
  uint8_t reserved336[84];
};
static_assert(sizeof(MDL3FILENODE) == 420, "model node is 420 bytes");
static_assert(offsetof(MDL3FILENODE, matrix) == 76 && offsetof(MDL3FILENODE, numTris) == 252 &&
                  offsetof(MDL3FILENODE, materialId) == 284 &&
                  offsetof(MDL3FILENODE, sphereCentre) == 304 && offsetof(MDL3FILENODE, isAttach) == 332,
              "model node layout");

struct MDL3FILEMTRL {
  char name[32];
  float ambient[4], diffuse[4], specular[4], emissive[4];  // r, g, b, a
  float shininess;
  int32_t doubleSided;
  char diffuseMap[32];
  uint32_t diffuseTexture;  // run time
  char bumpMap[32];
  uint32_t bumpTexture;  // run time
  char detailMap[32];
  uint32_t detailTexture;  // run time
  float detailScaleU, detailScaleV;
  int32_t reflective;
  int32_t reserved224;
  float bumpScaleU, bumpScaleV;
  uint32_t texMatrix;  // run time
  uint8_t reserved240[24];
  uint32_t overrideShader, specularTexture, emissionTexture;  // run time
};
static_assert(sizeof(MDL3FILEMTRL) == 276, "model material is 276 bytes");
static_assert(offsetof(MDL3FILEMTRL, diffuseMap) == 104 && offsetof(MDL3FILEMTRL, detailScaleU) == 212 &&
                  offsetof(MDL3FILEMTRL, texMatrix) == 236 && offsetof(MDL3FILEMTRL, overrideShader) == 264,
              "model material layout");

// The same record in the file and in memory.
struct MDL3VERTEX {
  VECTOR3 position;
  VECTOR3 normal;
  float u, v;
  float spare[2];  // carried, never used
};
static_assert(sizeof(MDL3VERTEX) == 40, "model vertex is 40 bytes");
