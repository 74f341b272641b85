// Shared by the Cal3D harnesses: a core model holding the two-bone skeleton
// of the skinned-model test fixtures, and a model of it that runs what the
// game runs on every skinned model.
#pragma once

#include <string>

#include "Graphics/CalCoreModelEx.h"
#include "Graphics/CalNewMixer.h"
#include "Graphics/Hyp2Fixture.h"
#include "Graphics/Hyp2Mesh.h"
#include "Src/SlFile.h"
#include "Src/SlSys.h"
#include "fuzz/FuzzSupport.h"

inline const std::string &FuzzCalSkeletonImage() {
  static const std::string image = [] {
    std::string path = FuzzFolder() + "fixed.csf";
    Hyp2FixWriteSkeleton(path);
    void *data = nullptr;
    int size = SlLoadFile(&data, path.c_str(), 0);
    std::string bytes(static_cast<const char *>(data), size_t(size > 0 ? size : 0));
    SlFree(data);
    return bytes;
  }();
  return image;
}

// A core model with the fixed skeleton.
inline void FuzzCalSetSkeleton(CalCoreModelEx *core) {
  const std::string &image = FuzzCalSkeletonImage();
  core->parseCoreSkeleton(image.data(), int(image.size()), "fixed.csf");
}

// Every mesh attached, every animation blended, a few steps of the mixer
// and the rest-pose layout, as a skinned model's instance does.
inline void FuzzCalRun(CalCoreModelEx *core) {
  for (int i = 0; i < core->getCoreMaterialCount(); ++i) {
    core->createCoreMaterialThread(i);
    core->setCoreMaterialId(i, 0, i);
  }
  CalModel model(core);
  delete model.getAbstractMixer();
  CALNEWMIXER *mixer = new CALNEWMIXER(&model);
  model.setAbstractMixer(mixer);
  for (int i = 0; i < core->getCoreMeshCount(); ++i)
    model.attachMesh(i);
  model.setLodLevel(1.0f);
  model.setMaterialSet(0);
  for (int i = 0; i < core->getCoreAnimationCount(); ++i)
    mixer->blendCycle(i, 1.0f, 0.0f);
  for (float step : {0.0f, 0.01f, 0.37f, 5.0f})
    model.update(step);
  HYP2MESH layout;
  Hyp2MeshBuild(&model, &layout);
}
