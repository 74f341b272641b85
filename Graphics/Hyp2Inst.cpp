#include "Graphics/Hyp2Inst.h"

#include <cal3d/bone.h>
#include <cal3d/model.h>
#include <cal3d/renderer.h>
#include <cal3d/skeleton.h>

#include "Graphics/CalCoreModelEx.h"
#include "Graphics/CalNewMixer.h"
#include "Graphics/Hyp2.h"
#include "Graphics/Hyp2Model.h"
#include "Src/SlSys.h"

HYPMODEL2INST::~HYPMODEL2INST() { delete calModel; }

HYPMODEL2INST *HYPMODEL2INST::Bind(HYPMODEL2 *boundModel) {
  if (!boundModel || !boundModel->GetCoreModel())
    return nullptr;
  delete calModel;
  model = boundModel;
  CalCoreModelEx *core = model->GetCoreModel();
  calModel = new CalModel(core);
  // Cal3D's own mixer is not deleted when another is set.
  delete calModel->getAbstractMixer();
  mixer = new CALNEWMIXER(calModel);
  calModel->setAbstractMixer(mixer);
  for (int i = 0; i < core->getCoreMeshCount(); ++i)
    calModel->attachMesh(i);
  calModel->setLodLevel(1.0f);
  calModel->update(0.01f);
  return this;
}

int HYPMODEL2INST::BlendCycle(int id, float weight, float delay) {
  mixer->blendCycle(id, weight, delay);
  return 0;
}

int HYPMODEL2INST::BlendCycleRandom(int id, float weight, float delay) {
  BlendCycle(id, weight, delay);
  // A step of 0 first gives a fresh mixer its duration; else the random
  // step would find a duration of 0 and leave the time at 0.
  SetAnimationTime(0.0f);
  SetAnimationTime(SlRandFloat(model->GetAnimationDuration(id)));
  return 0;
}

int HYPMODEL2INST::ClearCycle(int id, float delay) {
  mixer->clearCycle(id, delay);
  SetAnimationTime(0.0f);
  return 0;
}

void HYPMODEL2INST::SetAnimationTime(float seconds) { calModel->update(seconds); }

void HYPMODEL2INST::GetBounds(VECTOR3 *min, VECTOR3 *max) const {
  *min = model->GetStaticMesh().boxMin;
  *max = model->GetStaticMesh().boxMax;
}

void HYPMODEL2INST::GetBonePosition(int bone, VECTOR3 *out) const {
  std::vector<CalBone *> &bones = calModel->getSkeleton()->getVectorBone();
  if (bone < 0 || bone >= (int)bones.size()) {
    *out = VECTOR3(0.0f, 0.0f, 0.0f);
    return;
  }
  const CalVector &position = bones[bone]->getTranslationAbsolute();
  *out = VECTOR3(position.x, position.y, position.z);
}

int HYPMODEL2INST::FindBone(const char *name) const { return model->FindBone(name); }

int HYPMODEL2INST::ChooseDrawPath(const MATRIX4 *worldViewProj) {
  bool close = worldViewProj->m[3][2] < nearDistance;
  near = close && model->GetTotalVertices() <= Hyp2GetMaxVertices();
  return near ? HYP2DRAW_SKINNED : HYP2DRAW_STATIC;
}

int HYPMODEL2INST::WriteSkinnedVertices(float *out, int maxVertices) {
  CalRenderer *renderer = calModel->getRenderer();
  if (!renderer->beginRendering())
    return -1;
  renderer->setNormalization(false);
  int written = Hyp2MeshWriteVertices(renderer, model->GetStaticMesh().parts, out, maxVertices);
  renderer->endRendering();
  return written;
}
