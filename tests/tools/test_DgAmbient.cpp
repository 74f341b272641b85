// The generated bird and fly models and the weather and bird sounds: the
// models read back through the model reader with the wings where each pose
// puts them; every sound is there, never clipped, the same on every run,
// and the rain loop meets itself at its seam.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "Graphics/Mdl3Load.h"
#include "tools/datagen/DgModels.h"
#include "tools/datagen/DgSounds.h"

namespace {

// The wing tip: the vertex farthest out to the right.
struct Tip {
  float x = -1, y = 0, z = 0;
};

Tip WingTip(int pose) {
  std::vector<uint8_t> image = DgBirdModel(pose);
  MDL3 *model = Mdl3Parse(image.data(), image.size(), "BIRD", 0);
  Tip tip;
  EXPECT_NE(model, nullptr) << pose;
  if (!model)
    return tip;
  EXPECT_EQ(model->numNodes, 1);
  EXPECT_GE(model->numIndices, 3 * 18) << "body, tail and two wings";
  for (int i = 0; i < model->numVerts; ++i) {
    const VECTOR3 &p = model->verts[i].position;
    if (p.x > tip.x)
      tip = {p.x, p.y, p.z};
  }
  Mdl3Free(model);
  return tip;
}

}  // namespace

TEST(DgAmbient, BirdPosesMoveTheWings) {
  Tip raised = WingTip(0), glide = WingTip(2), lowered = WingTip(4), dive = WingTip(5), perched = WingTip(6);
  EXPECT_GT(raised.y, glide.y + 0.5f);
  EXPECT_LT(lowered.y, glide.y - 0.5f);
  EXPECT_LT(dive.z, glide.z - 0.3f) << "swept back";
  EXPECT_LT(perched.x, glide.x / 2) << "folded";
  EXPECT_TRUE(DgBirdModel(7).empty());
  std::vector<uint8_t> fly = DgFlyModel();
  MDL3 *model = Mdl3Parse(fly.data(), fly.size(), "FLY", 0);
  ASSERT_NE(model, nullptr);
  EXPECT_GT(model->numIndices, 0);
  Mdl3Free(model);
}

TEST(DgAmbient, SoundsAreThereUnclippedAndRepeatable) {
  for (const char *stem : {"ThunderRumble", "ThunderClap", "ThunderCrash", "RainLoop", "BirdCall1", "BirdCall2",
                           "BirdCall3"}) {
    std::vector<int16_t> samples = DgSoundSamples(stem);
    ASSERT_GT(samples.size(), size_t(DG_SOUND_RATE / 4)) << stem;
    int loudest = 0;
    for (int16_t s : samples)
      loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    EXPECT_GT(loudest, 3000) << stem << " is audible";
    EXPECT_LT(loudest, 32000) << stem << " is not clipped";
    EXPECT_EQ(samples, DgSoundSamples(stem)) << stem;
  }
  std::vector<int16_t> rain = DgSoundSamples("RainLoop");
  EXPECT_LT(std::abs(rain.front() - rain.back()), 4000) << "the loop's seam";
  EXPECT_TRUE(DgSoundSamples("Nothing").empty());
}
