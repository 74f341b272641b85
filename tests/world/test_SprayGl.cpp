// A spray seen on the GL back end: its particles reach the screen through
// the particle pass that comes after it in the draw walk, over what was
// drawn before, and leave the rest of the frame as it was. The shipped start
// world walks its particle pass after the terrain and every spray, and its
// placed models after the entities that set the light they are lit by.
// Every shipped world draws its sky after its opaque world and hangs its sun
// under the camera it is seen through.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PlacedGlKit.h"
#include "entity/EntBase.h"
#include "world/ParticleSpray.h"

namespace {

class SprayGlTest : public PlacedGlTest {
protected:
  // A red, opaque spray of large still particles at the origin.
  PARTICLESPRAY *RedSpray(ENTBASE *parent) {
    auto *s = static_cast<PARTICLESPRAY *>(Make("ParticleSpray", parent));
    s->SetRate(50);
    s->SetLifeSpanMin(10);
    s->SetLifeSpanMax(10);
    s->SetSizeInitial(3);
    s->SetSizeFinal(3);
    s->SetSpeedMin(0);
    s->SetSpeedMax(0);
    COLOR4F red{1, 0, 0, 1};
    s->SetColorInitial(&red);
    s->SetColorFinal(&red);
    s->SetDestBlend(false);
    VECTOR3 origin(0, 0, 0);
    s->SetEmitterPos(&origin);
    s->Start();
    return s;
  }
};

TEST_F(SprayGlTest, ParticlesShowThroughThePassAfterTheSprayAndTheFrameStaysDrawn) {
  ENTBASE *world = Make("EntNull");
  RedSpray(world);
  Make("Particles", world);
  for (int frame = 0; frame < 3; ++frame) {
    root->UpdateTree(0.1f);
    Clear(0, 0, 1);
    world->DrawTree();
  }
  EXPECT_EQ(Rgb(kSize / 2, kSize / 2), 0xFF0000u);  // the particles, mid-screen
  EXPECT_EQ(Rgb(1, 1), 0x0000FFu);                  // the cleared frame around them
}

TEST_F(SprayGlTest, APassWalkedBeforeTheSprayDrawsItsParticlesOneFrameLate) {
  ENTBASE *world = Make("EntNull");
  Make("Particles", world);
  RedSpray(world);
  root->UpdateTree(0.1f);
  Clear(0, 0, 1);
  world->DrawTree();
  EXPECT_EQ(Rgb(kSize / 2, kSize / 2), 0x0000FFu) << "nothing handed over yet";
  Clear(0, 0, 1);
  world->DrawTree();
  EXPECT_EQ(Rgb(kSize / 2, kSize / 2), 0xFF0000u) << "last frame's particles";
}

// The [Entities] list of a world file as (name, class, parent) in file order.
struct WorldLine {
  std::string name, cls, parent;
};
std::vector<WorldLine> ReadEntities(const std::string &text) {
  std::istringstream in(text);
  std::vector<WorldLine> lines;
  bool inList = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] == '[') {
      inList = line.rfind("[Entities]", 0) == 0;
      continue;
    }
    std::istringstream words(line);
    WorldLine l;
    if (inList && line[0] != ';' && words >> l.name >> l.cls) {
      words >> l.parent;
      lines.push_back(l);
    }
  }
  return lines;
}

// Depth-first draw order of the entities under "World" (the default parent).
void WalkOrder(const std::string &parent, const std::vector<WorldLine> &lines,
               std::vector<const WorldLine *> *out) {
  for (const WorldLine &l : lines)
    if ((l.parent.empty() ? std::string("World") : l.parent) == parent) {
      out->push_back(&l);
      WalkOrder(l.name, lines, out);
    }
}

// Walk positions of the entities whose class is one of classes.
std::vector<int> Positions(const std::vector<const WorldLine *> &order, std::set<std::string> classes) {
  std::vector<int> at;
  for (int i = 0; i < int(order.size()); ++i)
    if (classes.count(order[i]->cls))
      at.push_back(i);
  return at;
}

TEST(ShippedWorld, ParticlesComeAfterTheGroundAndModelsAfterTheirLight) {
  const std::vector<WorldLine> lines = ReadEntities(TmbReadFile(TmbSourceDir() + "/Data/Start.ini"));
  std::vector<const WorldLine *> order;
  WalkOrder("World", lines, &order);
  ASSERT_EQ(order.size(), lines.size()) << "every entity hangs under World";
  const std::vector<int> pass = Positions(order, {"Particles"});
  const std::vector<int> covered = Positions(order, {"Terrain2", "ParticleSpray"});
  // (The sun sets its light when it updates, not when it draws.)
  const std::vector<int> lighting = Positions(order, {"Environment", "TimeOfDay", "Light"});
  const std::vector<int> models = Positions(
      order, {"StaticObject", "StaticObjectDefer", "Treasure", "ArticuModel", "Door", "UtilityTower", "FenceGroup",
              "TexturePlane", "WaterPlane1"});
  ASSERT_EQ(pass.size(), 1u);
  ASSERT_FALSE(covered.empty());
  ASSERT_GE(lighting.size(), 2u);
  EXPECT_GT(pass[0], covered.back()) << "particles drawn before the ground are painted over";
  for (int m : models)
    EXPECT_GT(m, lighting.back()) << order[size_t(m)]->name << " is drawn before its light is set";
}

// The sky layers (dome, stars, sun, clouds, in that order) test against the
// depth the world wrote: walked after the ground, the models, the plants and
// "Last" (the animals and the grass), they shade only the pixels where the
// sky shows, and before the particle pass, whose smoke shows over them. The
// world view's post-draw pass, which lays the sun's glare, walks its
// camera's entities only: the sun hangs under "MainCamera", the camera the
// scripts look through.
TEST(ShippedWorld, TheSkyComesAfterTheOpaqueWorldWithTheSunUnderTheViewsCamera) {
  std::vector<std::string> worlds = {TmbSourceDir() + "/Data/Start.ini"};
  for (const auto &folder : std::filesystem::directory_iterator(TmbSourceDir() + "/Data/Maps"))
    for (const auto &file : std::filesystem::directory_iterator(folder.path()))
      if (file.path().extension() == ".ini")
        worlds.push_back(file.path().string());
  const char *layers[] = {"SkyDome", "StarDome1", "Sun", "CloudDome2"};
  const std::set<std::string> opaqueClasses = {"Terrain2",     "Foliage2",  "GrassPatch", "StaticObject",
                                               "Treasure",     "ArticuModel", "Door",     "UtilityTower",
                                               "FenceGroup",   "BirdFlock"};
  int suns = 0;
  for (const std::string &world : worlds) {
    SCOPED_TRACE(world);
    const std::vector<WorldLine> lines = ReadEntities(TmbReadFile(world));
    std::vector<const WorldLine *> order;
    WalkOrder("World", lines, &order);
    const std::vector<int> sun = Positions(order, {"Sun"});
    if (sun.empty())
      continue;
    ++suns;
    EXPECT_EQ(order[size_t(sun[0])]->parent, "MainCamera");
    int previous = -1;  // the last of the opaque world
    for (int i = 0; i < int(order.size()); ++i)
      if (order[size_t(i)]->name == "Last" || opaqueClasses.count(order[size_t(i)]->cls))
        previous = i;
    for (const char *layer : layers) {
      const std::vector<int> at = Positions(order, {layer});
      ASSERT_EQ(at.size(), 1u) << layer;
      EXPECT_GT(at[0], previous) << layer;
      previous = at[0];
    }
    for (int pass : Positions(order, {"Particles"}))
      EXPECT_GT(pass, previous) << "particles drawn before the sky are painted over";
  }
  EXPECT_GE(suns, 6);
}

}  // namespace
