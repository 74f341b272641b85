// The generated body plans as the engine poses them: a bird's wings lie
// folded while it grazes and spread wide in flight; a four-legged species
// keeps its width whatever it does. Grazing right after the start's idle
// (the same clip cleared and played again) must pose the model, not leave
// it in its rest pose with the wings out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AnimalTestKit.h"
#include "Graphics/Hyp2.h"
#include "Graphics/Hyp2Inst.h"
#include "Graphics/Hyp2Model.h"
#include "entity/EntTree.h"
#include "tools/datagen/DgAnimalModel.h"

namespace {

class AnimalPlanTest : public AnimalTest {
protected:
  // An animal of the species in the state, its model written into the data
  // folder first, posed for a while.
  ENTANIMAL1 *Pose(const DGANIMALKIND &kind, int state) {
    const std::string stem = kind.stem;
    EXPECT_EQ(0, DgAnimalWriteModel(kind, data.File("Models/Animals/").c_str()));
    EXPECT_TRUE(TmbWriteFile(data.File("Models/Animals/" + stem + ".ini"), DgAnimalIni(kind, false)));
    auto *animal = static_cast<ENTANIMAL1 *>(EntCreate("Animal1", last));
    animal->SetFileName(AFILE_MODEL, ("Models\\Animals\\" + stem + ".ini").c_str());
    animal->walkSpeed = animal->runSpeed = 1;
    animal->playerEntity = player;
    animal->Start();
    animal->SetPath(path, 0);
    animal->SetState(state);
    Step(0.45f);
    return animal;
  }
  // Across the body (the model's x) from the leftmost to the rightmost
  // skinned vertex.
  static float Width(ENTANIMAL1 *animal) {
    const int count = animal->model->GetTotalVertices();
    std::vector<float> v(static_cast<size_t>(count) * HYP2_VERTEX_FLOATS);
    EXPECT_EQ(animal->instance->WriteSkinnedVertices(v.data(), count), count);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < count; ++i) {
      low = std::min(low, v[i * HYP2_VERTEX_FLOATS]);
      high = std::max(high, v[i * HYP2_VERTEX_FLOATS]);
    }
    return high - low;
  }
};

TEST_F(AnimalPlanTest, BirdsSpreadTheirWingsOnlyInFlight) {
  for (int species : {SPECIES_SPURWINGGOOSE, SPECIES_VULTURE, SPECIES_IMPALA, SPECIES_HARE}) {
    const DGANIMALKIND &kind = gDgAnimalKinds[species];
    ENTANIMAL1 *grazing = Pose(kind, ST_GRAZING);
    ENTANIMAL1 *flying = Pose(kind, ST_WPT_FLY);
    ASSERT_NE(grazing->instance, nullptr) << kind.stem;
    ASSERT_NE(flying->instance, nullptr) << kind.stem;
    const float folded = Width(grazing), spread = Width(flying);
    if (kind.plan == DGPLAN_WINGS) {
      EXPECT_GT(spread, 1.6f * kind.wingLength) << kind.stem << ": both wings out";
      EXPECT_LT(folded, kind.bodyWidth + 0.8f * kind.wingLength) << kind.stem << ": wings along the flanks";
    } else {
      EXPECT_NEAR(spread, folded, 0.01f) << kind.stem;
      EXPECT_LT(spread, kind.bodyWidth + 0.3f) << kind.stem;
    }
    grazing->DestroyTree();
    flying->DestroyTree();
  }
}

}  // namespace
