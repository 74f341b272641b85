// An animal drawn on the GL back end covers the pixels where its body
// projects, and nothing where it is not; hidden, it draws nothing.
#include <gtest/gtest.h>

#include "AnimalTestKit.h"
#include "Graphics/GlScreen.h"
#include "Graphics/I3dState.h"
#include "Src/Dx9KernelLights.h"
#include "tools/datagen/DgAnimalRig.h"

namespace {

constexpr int kSize = 64;

class AnimalGlTest : public ::testing::Test, public AnimalWorld {
protected:
  void SetUp() override {
    ASSERT_TRUE(screen.ready);
    Open();
  }
  void TearDown() override { Close(); }
  GlScreen screen{kSize};
};

uint32_t Rgb(int x, int y) { return D3dReadBackBufferPixel(x, y) & 0xFFFFFFu; }

TEST_F(AnimalGlTest, ASpawnedAnimalCoversPixelsAtItsProjectedPosition) {
  ENTANIMAL1 *animal = Spawn(ST_IDLE);
  animal->SetHeading(1.570796f);  // side on to a camera looking along +z
  Step(1.0f / 32);
  // The eye 5 units before the body's middle, looking along +z.
  DGANIMALRIG rig;
  DgAnimalRigMake(gDgAnimalKinds[SPECIES_IMPALA], &rig);
  const float middle = rig.bone[DGBONE_ROOT].z;
  MATRIX4 view, projection;
  Mat4Identity(&view);
  view.m[3][1] = -middle;
  view.m[3][2] = 5;
  I3dSetViewTransform(&view);
  I3dSetProjectionTransform(I3dPerspectiveMatrix(&projection, 1.0f, 1.0f, 0.5f, 100.0f), 0);
  I3dSetAmbient(0.5f, 0.5f, 0.5f);
  for (bool visible : {true, false}) {
    if (!visible)
      animal->ClearFlag(EF_VISIBLE);
    I3dSetClearColor(0, 0, 1);
    I3dSetClearDepth(1);
    ASSERT_EQ(I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER), D3D_OK);
    animal->Draw();
    EXPECT_EQ(Rgb(kSize / 2, kSize / 2) != 0x0000FFu, visible);  // the body, mid-screen
    EXPECT_EQ(Rgb(2, 2), 0x0000FFu);                            // sky above the back
  }
}

}  // namespace
