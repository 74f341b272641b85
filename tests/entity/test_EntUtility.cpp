// The engine's utility entities and its class table: particle entities in
// the draw walk, the shadow builder's bake (camera, hidden classes, the cell
// walk and the map file), the developer boxes of placed entities, and the
// registration of every engine class from its published global.
#include <gtest/gtest.h>

#include <string>

#include "EntPlacedTestKit.h"
#include "Graphics/I3dParticleGroup.h"
#include "Graphics/I3dParticles.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dState.h"
#include "Graphics/AbcFixture.h"
#include "Graphics/CxbFont.h"
#include "Graphics/I3dTexture2.h"
#include "Src/D3dTexFormat.h"
#include "Src/Image.h"
#include "Src/MathMat4View.h"
#include "entity/EntClasses.h"
#include "entity/EntParticles.h"
#include "entity/EntShadowBuilder.h"
#include "entity/EntViewport.h"
#include "support/TestSupport.h"

namespace {

using EngineClasses = EntEngineTest;

TEST_F(EngineClasses, EveryClassRegistersUnderItsNameWithItsBase) {
  struct Case {
    const char *global, *name, *info, *base;
  } cases[] = {
      {"EcMdl3Particles", "Mdl3Particles", "ENTMDL3PARTICLES", "ENTBASE"},
      {"EcNull", "EntNull", "ENTNULL", "ENTBASE"},
      {"EcParticles", "Particles", "ENTPARTICLES", "ENTBASE"},
      {"EcShadowBuilder", "ShadowBuilder", "ENTSHADOWBUILDER", "ENTTYPICAL"},
      {"EcViewport", "Viewport", "ENTVIEWPORT", "ENTTYPICAL"},
  };
  // The loop runs to this count and indexes the table of cases with it, so a larger count has to
  // stop the test before it reads past the end.
  ASSERT_EQ(gEntEngineClassCount, 5);
  for (int i = 0; i < gEntEngineClassCount; ++i) {
    // The cases stand in the order of the engine's table, so the two are compared index by index.
    const Case &c = cases[i];
    EXPECT_STREQ(gEntEngineClasses[i].global, c.global);
    ASSERT_NE(EntFindClass(c.name), nullptr) << c.name;
    ENTBASE *e = EntCreate(c.name, root);
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_STREQ(e->GetClassName(), c.name);
    // A class has two names: the one it is created by, and the one in its type information, which
    // is also used to check the base.
    EXPECT_STREQ(e->GetClassInfo()->name, c.info);
    EXPECT_STREQ(e->GetClassInfo()->base->name, c.base);
    EXPECT_EQ(e->GetClassFlags(), 31) << c.name;
    EXPECT_FALSE(e->SetFloat("noSuchKey", 1)) << c.name;
  }
}

TEST_F(EngineClasses, ParticleEntitiesPassTheDrawWalkOnWhateverTheirFlags) {
  ENTBASE *quads = Make<ENTBASE>("Particles", "quads", nullptr);
  ENTBASE *groups = Make<ENTBASE>("Mdl3Particles", "groups", nullptr);
  Make<ENTTEST>("TestEnt", "a", quads);
  Make<ENTTEST>("TestEnt", "b", groups);
  // Only the quads' class loses its draw flag. Its child must still be drawn, because the walk
  // goes on below the entity whatever its own class draws.
  static_cast<ENTPARTICLES *>(quads)->SetClassFlags(ECF_DEFAULT & ~ECF_DRAW);
  EXPECT_EQ(quads->GetClassFlags(), ECF_DEFAULT & ~ECF_DRAW);
  EXPECT_EQ(groups->GetClassFlags(), ECF_DEFAULT) << "each class keeps its own word";
  root->DrawTree();
  EXPECT_EQ(Log(), "a:draw b:draw");
  // The flag word belongs to the class and outlives this entity, so it is put back for the tests
  // that follow.
  static_cast<ENTPARTICLES *>(quads)->SetClassFlags(ECF_DEFAULT);
}

class ParticleEntities : public EntEngineTest {
protected:
  void SetUp() override {
    EntEngineTest::SetUp();
    ASSERT_EQ(I3dParticlesInit(100, 4), 0);
    I3dParticlesSetCulling(0);
    // Draws recorded during the set-up are dropped, so the counts in the tests start from zero.
    record->draws.clear();
  }
  void TearDown() override {
    // The teardown runs in the reverse order of the set-up: the particles go while the engine is
    // still there.
    I3dParticlesShutdown();
    EntEngineTest::TearDown();
  }
};

// An emitter takes a callback for its render states; the tests need none, so this one does
// nothing.
void NoStates(void *) {}

TEST_F(ParticleEntities, QuadsDrawOnlyWhileTheClassDraws) {
  ENTPARTICLES *quads = Make<ENTPARTICLES>("Particles", "quads", nullptr);
  int slot = I3dParticlesAddEmitter(10, NoStates, nullptr);
  ASSERT_GE(slot, 0);
  const VECTOR3 p(0, 0, 5);
  I3dParticlesAddQuad(slot, &p, 1, 0xFFFFFFFFu);
  quads->SetClassFlags(ECF_DEFAULT & ~ECF_DRAW);
  // Draw returns 1 even when the class flag keeps it from drawing, so the result does not say
  // whether anything was drawn.
  EXPECT_EQ(quads->Draw(), 1);
  EXPECT_TRUE(record->draws.empty());
  EXPECT_EQ(I3dParticlesGetSlotQuads(slot), 1) << "the system keeps its quads";
  quads->SetClassFlags(ECF_DEFAULT);
  quads->Draw();
  ASSERT_EQ(record->draws.size(), 1u);
  // One quad is drawn as two triangles.
  EXPECT_EQ(record->draws[0].primCount, 2u);
  I3dParticlesRemoveEmitter(slot);
}

TEST_F(ParticleEntities, GroupsDrawOnceAFrameAndEmpty) {
  ENTMDL3PARTICLES *groups = Make<ENTMDL3PARTICLES>("Mdl3Particles", "groups", nullptr);
  I3DPARTICLEGROUP *group = I3DPARTICLEGROUP::Create("Glow", 8);
  // The group is filled by hand: inUse says how many entries of the particle array count, so it
  // has to match the single one set below.
  group->inUse = 1;
  group->particles[0] = {{0, 0, 5}, 1, 0xFFFFFFFFu, 0, 0, 1, 0};
  groups->SetClassFlags(ECF_DEFAULT & ~ECF_DRAW);
  groups->Draw();
  EXPECT_TRUE(record->draws.empty());
  EXPECT_EQ(group->inUse, 1);
  groups->SetClassFlags(ECF_DEFAULT);
  groups->Draw();
  // The first pass draws the particle and sets inUse back to 0, so this one has nothing to draw.
  // The pass with the flag off above left the count at 1.
  groups->Draw();
  EXPECT_EQ(record->draws.size(), 1u) << "the second pass finds the group empty";
  EXPECT_EQ(group->inUse, 0);
  group->Release();
}

TEST_F(EngineClasses, DeveloperBoxesDrawTwelveEdgesAndKeepTheFog) {
  ENTTESTTYPICAL *e = Placed("box");
  // Fog is switched on first, because otherwise the check at the end could not tell restored fog
  // from fog that was off all along.
  I3dSetFogEnable(1);
  record->Forget();
  ENTTESTTYPICAL::statics.classFlags = ECF_DEFAULT & ~ECF_DRAWDEV;
  e->DrawDev();
  EXPECT_EQ(record->Count(DX9CALL_DRAWINDEXEDPRIMITIVE), 0);
  ENTTESTTYPICAL::statics.classFlags = ECF_DEFAULT;
  e->DrawDev();
  EXPECT_EQ(record->Count(DX9CALL_DRAWINDEXEDPRIMITIVE, D3DPT_LINELIST), 2) << "world and local box";
  ASSERT_EQ(record->draws.size(), 2u);
  EXPECT_EQ(record->draws[0].primCount, 12u);
  // These are the two corners of the world box a new entity starts with, which is the first of the
  // two boxes drawn.
  const float corners[2][3] = {{0, 0, 0}, {0.1f, 0.1f, 0.1f}};
  for (int i = 0; i < 24; ++i) {  // every edge joins corners that differ on one axis
    DrawnVertex v = Vertex(record->draws[0], i);
    EXPECT_TRUE(v.x == corners[0][0] || v.x == corners[1][0]);
    EXPECT_TRUE(v.y == corners[0][1] || v.y == corners[1][1]);
  }
  DrawnVertex a = Vertex(record->draws[0], 0), b = Vertex(record->draws[0], 1);
  // The three comparisons add up to 1 when exactly one coordinate differs, so the line runs along
  // an edge and not across a face.
  EXPECT_EQ((a.x != b.x) + (a.y != b.y) + (a.z != b.z), 1);
  EXPECT_EQ(gDx9.cache.textureFactor, 0xFF00FF00u);
  EXPECT_EQ(gDx9.cache.fogEnable, 1u) << "fog put back";
  EXPECT_EQ(gDx9.cache.lighting, 0u);
}

TEST_F(EngineClasses, DeveloperLabelFacesTheScreenInFrontOfTheEye) {
  TmbTempDir dir;
  I3DTEXTURE2 *glyphs = I3DTEXTURE2::Create(4, 2, 1, TEXFMT_A8R8G8B8, "Label", 0);
  std::vector<uint8_t> abc = AbcFile();
  ASSERT_TRUE(TmbWriteFile(dir.File("Label.abc"), std::string(abc.begin(), abc.end())));
  CXBFont *font = new CXBFont;
  // The font is loaded by its path without the extension, while the metrics were written to
  // Label.abc and the texture carries the same name.
  ASSERT_EQ(font->Load(dir.File("Label").c_str()), 0);
  ENTTESTTYPICAL *e = Placed("A");
  e->SetPosXYZ(0, 0, 0.5f);
  MATRIX4 identity, projection;
  // The label changes both transforms while it draws, so known ones are set here to compare with
  // after each case.
  I3dSetViewTransform(Mat4Identity(&identity));
  I3dSetProjectionTransform(I3dPerspectiveMatrix(&projection, 1.570796f, 1, 1, 100), 0);

  struct Case {
    const char *what;
    bool withFont;
    float z;
    size_t glyphDraws;
  } cases[] = {
      {"no default font", false, 10, 0},
      {"too near the eye", true, 0.5f, 0},
      {"in front", true, 10, 1},
  };
  for (const Case &c : cases) {
    // Once set, the default font stays for the later cases, so the case without one has to come
    // first.
    if (c.withFont)
      font->SetDefault();
    e->position.z = c.z;
    record->draws.clear();
    e->DrawLabel("A");
    EXPECT_EQ(record->draws.size(), c.glyphDraws) << c.what;
    EXPECT_TRUE(Mat4IsIdentity(&gDx9.view)) << c.what;
    EXPECT_EQ(std::memcmp(&gDx9.projection, &projection, sizeof(projection)), 0) << c.what;
  }
  EXPECT_EQ(font->hAlign, 1);
  font->Release();
  // Releasing the font must also clear it as the default, or the default would point to a font
  // that is gone.
  EXPECT_EQ(CXBFont::GetDefault(), nullptr);
  glyphs->Release();
}

class ShadowBuilder : public EntEngineTest {
protected:
  void SetUp() override {
    EntEngineTest::SetUp();
    builder = Make<ENTSHADOWBUILDER>("ShadowBuilder", "Shadows", nullptr);
    EntShadowMapSetFolder(folder.Path().c_str());
  }
  void TearDown() override {
    // The base teardown runs first and the folder is put back last. A builder that goes while its
    // bake is running still writes its map, and that file must land in the temporary folder.
    EntEngineTest::TearDown();
    EntShadowMapSetFolder(nullptr);
  }
  // One frame of the bake: the builder's clear, then an occluder over the
  // whole target when covered.
  void Frame(bool covered) {
    // The order makes the frame: Draw clears the target, the black clear below stands for
    // something in the way of the light, and Update then judges what it sees.
    builder->Draw();
    if (covered) {
      I3dSetClearColor(0, 0, 0);
      I3dClear(D3DCLEAR_TARGET);
    }
    builder->Update(0.016f);
  }
  static int MapPixel(const IMAGE *map, int row, int col) {
    // The map has one byte per pixel, and pitch is the step from one row to the next.
    return map->pixels[row * map->pitch + col];
  }

  TmbTempDir folder;
  ENTSHADOWBUILDER *builder = nullptr;
};

TEST_F(ShadowBuilder, WithoutAViewportNothingStarts) {
  EXPECT_EQ(builder->Command("Do Shadow"), 0);
  EXPECT_EQ(builder->active, 0);
  EXPECT_EQ(builder->map, nullptr);
  EXPECT_EQ(ENTSHADOWBUILDER::statics.instances, nullptr);
}

TEST_F(ShadowBuilder, BakeCameraLooksAtTheSunAndHidesTheSky) {
  ENTVIEWPORT *viewport = Make<ENTVIEWPORT>("Viewport", "Viewport", nullptr);
  ENTBASE *sun = Make<ENTBASE>("Sun", "Sun", nullptr);
  VECTOR3 sunPos(100, 200, 300);
  sun->SetPos(&sunPos);
  Placed("Terrain");
  builder->Command("Do Shadow");
  EXPECT_EQ(viewport->camera, builder);
  EXPECT_EQ(builder->active, 1);
  ASSERT_NE(builder->map, nullptr);
  // The map starts out as all lit, shown here at its last pixel, so the bake only has to darken
  // the hidden cells.
  EXPECT_EQ(MapPixel(builder->map, 1023, 1023), 255);
  EXPECT_EQ(ENTTESTSUN::statics.classFlags, ECF_DEFAULT & ~(ECF_DRAW | 16));

  // A cell is half a unit wide, so cell 4, 6 lies at x = 2, z = 3. The ground there is 1, and the
  // eye sits 0.1 above it.
  builder->cellX = 4;  // x = 2, ground 1
  builder->cellZ = 6;
  EntView view{};
  EXPECT_EQ(builder->GetCameraView(&view), 1);
  EXPECT_FLOAT_EQ(view.eye.x, 2);
  EXPECT_FLOAT_EQ(view.eye.y, 1.1f);
  EXPECT_FLOAT_EQ(view.eye.z, 3);
  EXPECT_FLOAT_EQ(view.fov, 0.34906f);
  VECTOR3 inView;
  Mat4TransformPoint(&sunPos, &view.view, &inView);
  // Zero in x and y with a positive z puts the sun straight ahead, in the centre of the view.
  EXPECT_NEAR(inView.x, 0, 1e-3);
  EXPECT_NEAR(inView.y, 0, 1e-3);
  EXPECT_GT(inView.z, 0);
}

TEST_F(ShadowBuilder, CellWalkMarksHiddenCellsAndWritesEveryRow) {
  Make<ENTVIEWPORT>("Viewport", "Viewport", nullptr);
  builder->Command("Do Shadow");
  ASSERT_EQ(builder->active, 1);
  EXPECT_FLOAT_EQ(builder->lightPos.x, 10000) << "no sun";
  // The walk is cut down to three by two cells only after the command has started the bake; the
  // map keeps its full size.
  builder->mapWidth = 3;  // a small walk over the map's corner
  builder->mapHeight = 2;
  Frame(false);
  Frame(true);
  EXPECT_EQ(ImgLoadTga(EntShadowMapPath(), nullptr), nullptr) << "nothing written within a row";
  // The third frame ends the first row, and the end of a row is what writes the file.
  Frame(false);
  IMAGE *file = ImgLoadTga(EntShadowMapPath(), nullptr);
  ASSERT_NE(file, nullptr) << "written after the first row";
  EXPECT_EQ(MapPixel(file, 0, 1), 0);
  // Row 1 has not been walked yet, so the file already has it at its starting value.
  EXPECT_EQ(MapPixel(file, 1, 0), 255);
  ImgFree(file);
  EXPECT_EQ(builder->cellZ, 1);

  // The second row is covered, clear, clear, which gives 0, 255, 255; the first was clear,
  // covered, clear.
  Frame(true);
  Frame(false);
  Frame(false);
  EXPECT_EQ(builder->active, 0) << "the last row ends the bake";
  EXPECT_EQ(builder->map, nullptr);
  file = ImgLoadTga(EntShadowMapPath(), nullptr);
  ASSERT_NE(file, nullptr);
  // The file has the width of the whole map, not of the three columns walked.
  EXPECT_EQ(file->width, 1024);
  const int expected[2][3] = {{255, 0, 255}, {0, 255, 255}};
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col)
      EXPECT_EQ(MapPixel(file, row, col), expected[row][col]) << row << "," << col;
  ImgFree(file);
}

TEST_F(ShadowBuilder, DestroyedMidBakeWritesTheMap) {
  Make<ENTVIEWPORT>("Viewport", "Viewport", nullptr);
  builder->Command("Do Shadow");
  Frame(true);
  // Only one cell is done, so no row has ended and nothing has been written yet; the file read
  // below comes from the destruction. Cell 0 is dark and cell 1 still has its starting 255.
  builder->DestroyTree();
  IMAGE *file = ImgLoadTga(EntShadowMapPath(), nullptr);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(MapPixel(file, 0, 0), 0);
  EXPECT_EQ(MapPixel(file, 0, 1), 255);
  ImgFree(file);
}

}  // namespace
