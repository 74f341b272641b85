// Field copies between the ".md3" file records (Mdl3File.h) and the
// in-memory records (Mdl3.h), in either direction: every field the two
// share byte for byte. Vectors, run-time words, the flag mask and the child
// count are each side's own business.
#pragma once

#include <cstring>

#include "Graphics/Mdl3.h"

template <class From, class To>
void Mdl3CopyNodeFields(const From &in, To *out) {
  static_assert(sizeof in.matrix == sizeof out->matrix, "node matrix");
  memcpy(out->name, in.name, sizeof out->name);
  out->minVertIdx = in.minVertIdx;
  out->maxVertIdx = in.maxVertIdx;
  out->firstIdx = in.firstIdx;
  memcpy(out->reserved64, in.reserved64, sizeof out->reserved64);
  memcpy(&out->matrix, &in.matrix, sizeof out->matrix);
  memcpy(out->reserved144, in.reserved144, sizeof out->reserved144);
  memcpy(out->reserved208, in.reserved208, sizeof out->reserved208);
  out->numTris = in.numTris;
  out->reserved280 = in.reserved280;
  out->materialId = in.materialId;
  memcpy(out->reserved292, in.reserved292, sizeof out->reserved292);
  out->sphereRadius = in.sphereRadius;
  out->maxDist = in.maxDist;
  out->fadeRange = in.fadeRange;
  out->minDist = in.minDist;
  out->isAttach = in.isAttach;
  memcpy(out->reserved336, in.reserved336, sizeof out->reserved336);
}

template <class From, class To>
void Mdl3CopyMtrlFields(const From &in, To *out) {
  memcpy(out->name, in.name, sizeof out->name);
  memcpy(out->ambient, in.ambient, sizeof out->ambient);
  memcpy(out->diffuse, in.diffuse, sizeof out->diffuse);
  memcpy(out->specular, in.specular, sizeof out->specular);
  memcpy(out->emissive, in.emissive, sizeof out->emissive);
  out->shininess = in.shininess;
  out->doubleSided = in.doubleSided;
  memcpy(out->diffuseMap, in.diffuseMap, sizeof out->diffuseMap);
  memcpy(out->bumpMap, in.bumpMap, sizeof out->bumpMap);
  memcpy(out->detailMap, in.detailMap, sizeof out->detailMap);
  out->detailScaleU = in.detailScaleU;
  out->detailScaleV = in.detailScaleV;
  out->reflective = in.reflective;
  out->reserved224 = in.reserved224;
  out->bumpScaleU = in.bumpScaleU;
  out->bumpScaleV = in.bumpScaleV;
  memcpy(out->reserved240, in.reserved240, sizeof out->reserved240);
}
