// Skinned-model ".ini" files over the valid Cal3D files of the test fixtures
// ("skel.csf", "mesh.cmf", "bend.caf", "still.caf", "skin.crf"): the model
// is created, bound to an instance, animated, skinned and drawn once on the
// recording device.
#include <cstdio>

#include "Graphics/Hyp2Inst.h"
#include "Graphics/Hyp2Model.h"
#include "fuzz/FuzzCal.h"

TMB_FUZZ_TARGET(SkinnedIni) {
  FuzzQuiet();
  FuzzDevice();
  static const bool written = Hyp2FixWriteAll(FuzzFolder());
  (void)written;
  std::string path = FuzzWriteFile("model.ini", data, size);
  if (HYPMODEL2 *model = HYPMODEL2::Create(path.c_str(), nullptr)) {
    if (HYPMODEL2INST *instance = model->CreateInstance()) {
      instance->BlendCycleRandom(0, 1.0f, 0.0f);
      instance->SetAnimationTime(0.3f);
      VECTOR3 at;
      for (int i = 0; i < model->GetZoneCount(); ++i)
        instance->GetBonePosition(model->GetZone(i)->bone, &at);
      float skinned[8 * 64];
      instance->WriteSkinnedVertices(skinned, 64);
      instance->Draw();
      delete instance;
    }
    model->GetAnimationDuration(0);
    model->Release();
  }
  remove(path.c_str());
  FuzzDeviceForget();
}
