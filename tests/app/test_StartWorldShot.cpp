// The shipped start world rendered on GL as the game shows it: loaded from
// the build's data folder with every class the start-up script registers,
// seen by a viewport through a camera looking a little up across the
// plain; the upper half of the picture is sky (the sky dome's colours,
// with clouds and sun), never black.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Graphics/GlScreen.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dState.h"
#include "Src/Dx9Kernel.h"
#include "entity/EntClass.h"
#include "entity/EntClasses.h"
#include "entity/EntTree.h"
#include "entity/EntTypical.h"
#include "entity/EntWorldFile.h"
#include "game/GameClasses.h"
#include "world/EntSkyDome.h"
#include "world/WorldClasses.h"

namespace {

constexpr int kSize = 96;

std::string DataFolder() {
  const char *binary = getenv("TMB_BINARY_DIR");
  return std::string(binary ? binary : ".") + "/Data/";
}

int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

TEST(StartWorldShot, TheUpperHalfIsSky) {
  auto screen = std::make_unique<GlScreen>(kSize);
  ASSERT_TRUE(screen->ready);
  const std::string data = DataFolder();
  ASSERT_EQ(EntClassRegistryStart(), 0);
  for (const auto *table : {gEntEngineClasses, gWorldClasses, gGameClasses}) {
    int count = table == gEntEngineClasses ? gEntEngineClassCount
                : table == gWorldClasses   ? gWorldClassCount
                                           : gGameClassCount;
    for (int i = 0; i < count; ++i)
      ASSERT_EQ(EntCreateClass(table[i].proc, data.c_str(), 0), 0);
  }
  ENTTYPICAL::ResetClass();
  ENTBASE *root = EntCreate("EntNull", nullptr);
  root->SetName("Root");
  ENTBASE *world = EntCreate("EntNull", root);
  world->SetName("World");
  EntLoader loader(1000);
  loader.searchRoot = root;
  loader.defaultParent = world;
  ASSERT_EQ(loader.SetFile((data + "Start.ini").c_str()), 0);
  ASSERT_GT(loader.Load(nullptr), 10);
  loader.StartAll();
  // A camera of the test's own over the middle of the plain, looking a
  // little up across it: whatever the world's cameras do, the upper half of
  // its picture lies above the hills.
  ENTBASE *camera = EntCreate("CameraFixed", world);
  ASSERT_NE(camera, nullptr);
  camera->SetVector3("pos", 256, 45, 256);
  camera->SetFloat("fov", 1.0472f);
  camera->SetFloat("pitch", -0.3f);
  camera->SetFloat("yaw", 0.9f);
  camera->Start();
  ENTBASE *view = EntCreate("Viewport", root);
  ASSERT_NE(view, nullptr);
  view->SetFloat("width", 0);
  view->SetVoid("entDrawRoot", world);
  view->SetVoid("entCamera", camera);
  view->Start();
  for (int frame = 0; frame < 4; ++frame) {
    root->UpdateTree(1.0f / 30);
    I3dSetClearColor(0, 0, 0);
    I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    view->DrawTree();
  }

  auto *dome = static_cast<ENTSKYDOME *>(root->FindName("SkyDome"));
  ASSERT_NE(dome, nullptr);
  int sum[3] = {0, 0, 0}, count = 0;
  for (int y = 2; y < kSize / 2; y += 3)
    for (int x = 2; x < kSize; x += 3) {
      uint32_t pixel = D3dReadBackBufferPixel(x, y);
      ASSERT_GT(Channel(pixel, 16) + Channel(pixel, 8) + Channel(pixel, 0), 150)
          << "dark sky at " << x << "," << y << ": " << std::hex << pixel;
      for (int c = 0; c < 3; ++c)
        sum[c] += Channel(pixel, 16 - 8 * c);
      ++count;
    }
  // On average between the horizon's and the sky's colours, a little lighter
  // where clouds and the sun are.
  for (int c = 0; c < 3; ++c) {
    int horizon = Channel(dome->fogColor, 16 - 8 * c), sky = Channel(dome->skyColor, 16 - 8 * c);
    int mean = sum[c] / count;
    EXPECT_GE(mean, std::min(horizon, sky) - 30) << "channel " << c;
    EXPECT_LE(mean, std::max(horizon, sky) + 45) << "channel " << c;
  }
  root->DestroyTree();
  EntClassRegistryStop();
  ENTTYPICAL::ResetClass();
}

}  // namespace
