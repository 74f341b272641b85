// The graphic controls: the static graphic's size, screen cover and
// fade-out, the multi static graphic's piece limit, the animation's frames,
// the custom control, the slide show's hold and fade sequence, the stat bar
// and the model view's change sequence and fitted distance.
#include <cmath>

#include "Graphics/I3dTexture2.h"
#include "Graphics/Mdl3Bounds.h"
#include "Graphics/Mdl3TestModel.h"
#include "GuiTestKit.h"
#include "Src/D3dTex.h"
#include "gui/Ctl3AnimGraphic.h"
#include "gui/Ctl3Custom.h"
#include "gui/Ctl3Model2.h"
#include "gui/Ctl3MultiStaticGraphic.h"
#include "gui/Ctl3SlideShow.h"
#include "gui/Ctl3StatBar3Color.h"
#include "gui/Ctl3StaticGraphic.h"

namespace {

// Steps the graphic controls through time by hand and checks their rectangles, frames, blends and
// recorded draws after each step. The argument of Update is game time, so 0 stands for a paused
// frame; what must go on during a pause takes its time from gCtl3RealDelta instead. The slide show
// and the model view both work with a shown and a coming item, and their tests follow the change
// from one to the other as a table of steps in which each row builds on the one before. Model
// files are written to the test's directory first, since the view loads them by name.
class Ctl3GraphicsTest : public GuiTest {};

TEST_F(Ctl3GraphicsTest, StaticGraphicTakesItsSizeFromTheTextureAndCentres) {
  Texture("Wide", 512, 256);
  auto *g = Make<CTL3STATICGRAPHIC>("StaticGraphic");
  g->SetTexture("Wide.dds");
  // A width of 0 asks for the texture's size. With the UVs cut to half the width, 512 x 256
  // becomes 256 x 256, hence 128 to each side of the position, which is the centre. SetUv comes
  // after Start, so the rectangle has to follow it.
  g->SetWidthF(0);
  g->SetPosXYF(300, 200);
  g->Start();
  g->SetUv(0, 0, 0.5f, 1);
  EXPECT_FLOAT_EQ(g->screenRect.left, 300 - 128);
  EXPECT_FLOAT_EQ(g->screenRect.right, 300 + 128);
  EXPECT_FLOAT_EQ(g->screenRect.top, 200 - 128);

  auto *missing = Make<CTL3STATICGRAPHIC>("StaticGraphic");
  missing->SetTexture("Nowhere.dds");
  missing->SetWidthF(40)->SetHeightF(30);
  missing->Start();
  EXPECT_EQ(missing->texture, nullptr) << "no default texture: a plain rectangle";
  EXPECT_FLOAT_EQ(missing->screenRect.right - missing->screenRect.left, 40);
}

TEST_F(Ctl3GraphicsTest, FitToScreenCoversTheScreenAtFourThirdsAndWide) {
  auto *g = Make<CTL3STATICGRAPHIC>("StaticGraphic");
  g->SetWidthF(854)->SetHeightF(480);
  g->SetFitToScreen(true);
  g->Start();
  // The picture is scaled to the screen's height and centred: at 1024 x 768 the factor is 1.6, the
  // width 1366.4, and 171.2 hang over at each side. At 1600 x 720 the scaled width of 1281 would
  // leave gaps, so it is stretched to 1600 while the height stays 720.
  struct Case {
    int w, h;
    float left, right;
  } cases[] = {{1024, 768, -171.2f, 1195.2f}, {1280, 720, -0.5f, 1280.5f}, {1600, 720, 0, 1600}};
  for (const Case &c : cases) {
    gDx9.screenWidth = c.w;
    gDx9.screenHeight = c.h;
    // The rectangle is worked out from the current screen size at each call, so a changed
    // resolution needs no new Start.
    const CTL3RECT r = g->GetDrawRect();
    EXPECT_NEAR(r.left, c.left, 1e-3) << c.w;
    EXPECT_NEAR(r.right, c.right, 1e-3) << c.w;
    EXPECT_FLOAT_EQ(r.bottom, static_cast<float>(c.h)) << c.w;
  }
}

TEST_F(Ctl3GraphicsTest, FadeOutRunsOnGameTimeThenDestroys) {
  auto *g = Make<CTL3STATICGRAPHIC>("StaticGraphic");
  g->SetWidthF(10)->SetHeightF(10);
  // With a period set, Shutdown begins a fade and the control stays in the tree until the fade has
  // run.
  g->fadeOutPeriod = 1;
  g->Start();
  g->Shutdown();
  UpdateAll(0.5f);
  // No game time passes here, so the second argument must not move the fade. Half of 255 is 127.5,
  // cut to 127.
  UpdateAll(0, 10);
  g->Draw();
  EXPECT_EQ(gDx9.cache.textureFactor >> 24, 127u) << "paused half way: half alpha";
  // Completes the one-second fade and destroys the control; g must not be used after this line.
  UpdateAll(0.5f);
  EXPECT_EQ(menu->GetChild(), nullptr);

  auto *now = Make<CTL3STATICGRAPHIC>("StaticGraphic");
  now->Shutdown();
  EXPECT_EQ(menu->GetChild(), nullptr) << "without a fade-out it goes at once";
}

TEST_F(Ctl3GraphicsTest, MultiStaticGraphicKeepsAtMostSixteenPieces) {
  auto *m = Make<CTL3MULTISTATICGRAPHIC>("MultiStaticGraphic");
  std::vector<float> rects(4 * 20);
  std::vector<int> texels(4 * 20);
  // Leaves the first two numbers of each group of four at zero and sets the last two to 1, giving
  // twenty small pieces, four more than the control keeps.
  for (int i = 0; i < 20; ++i) {
    rects[4 * i + 2] = rects[4 * i + 3] = 1;
    texels[4 * i + 2] = texels[4 * i + 3] = 1;
  }
  m->SetPieces(rects.data(), texels.data(), 20);
  EXPECT_EQ(m->pieceCount, 16);
  m->Start();
  record->draws.clear();
  EXPECT_EQ(m->Draw(), 1);
  ASSERT_EQ(record->draws.size(), 1u) << "all pieces in one call, untextured without a texture";
  // Sixteen pieces of two triangles each.
  EXPECT_EQ(record->draws[0].primCount, 32u);
  m->SetVisible(false);
  EXPECT_EQ(m->Draw(), 0);
}

TEST_F(Ctl3GraphicsTest, AnimatedGraphicStepsAtItsFrameRate) {
  // The texture module is started before the control exists and shut down after it is destroyed,
  // so the control does not outlive it.
  ASSERT_EQ(D3dTexInit(4), 0);
  auto *a = Make<CTL3ANIMGRAPHIC>("AnimGraphic");
  a->SetFrames(4)->SetFrameRate(2);
  std::vector<int> shown;
  // The frame is noted before each update. At two frames a second, each half second moves one
  // frame on; the fifth update steps from the wrapped frame 0 to 1, which is where the paused
  // check finds it.
  for (int i = 0; i < 5; ++i) {
    shown.push_back(a->frame);
    a->Update(0.5f);
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 0}));
  a->Update(0);
  EXPECT_EQ(a->frame, 1) << "a paused game holds the frame";
  a->Destroy();
  D3dTexShutdown();
}

TEST_F(Ctl3GraphicsTest, CustomControlWithoutCallbacksDoesNothing) {
  auto *c = Make<CTL3CUSTOM>("Custom");
  EXPECT_EQ(c->Update(1), 1);
  EXPECT_EQ(c->Draw(), 1);
  // The callbacks are lambdas without captures, which can still reach a static. It is reset by
  // hand because a static keeps its value if the test runs again in the same process.
  static int drawn;
  drawn = 0;
  c->SetCallbacks([](void *, float) { return 7; }, [](void *) { return ++drawn; }, nullptr);
  EXPECT_EQ(c->Update(1), 7);
  c->Draw();
  c->SetVisible(false);
  c->Draw();
  EXPECT_EQ(drawn, 1);
}

class Ctl3SlideShowTest : public GuiTest {
protected:
  // Each slide needs both a file and a listed texture: the show counts its images by the numbered
  // files, and the pictures come from the list, so the content of the files does not matter.
  void Series(int count) {
    for (int i = 0; i < count; ++i) {
      char name[16];
      snprintf(name, sizeof name, "Slide%02d", i);
      slides.push_back(Texture(name, 8, 8));
      ASSERT_TRUE(TmbWriteFile(dir.File(std::string(name) + ".dds"), "x"));
    }
  }
  CTL3SLIDESHOW *Show(float hold, float fade) {
    auto *s = Make<CTL3SLIDESHOW>("Ctl3SlideShow");
    s->SetTexture("Slide")->SetTimes(hold, fade);
    s->Start();
    return s;
  }
  // Identifies a slide by its pointer; -1 means a texture from outside the series.
  int Index(const I3DTEXTURE2 *t) const {
    for (size_t i = 0; i < slides.size(); ++i)
      if (slides[i] == t)
        return static_cast<int>(i);
    return -1;
  }
  std::vector<I3DTEXTURE2 *> slides;
};

TEST_F(Ctl3SlideShowTest, HoldsThenFadesTheNextImageOver) {
  Series(3);
  CTL3SLIDESHOW *s = Show(3, 1);
  EXPECT_EQ(s->imageCount, 3);
  // Hold 3 s, fade 1 s. The third second ends the hold and starts the fade at blend 0; half a
  // second gives 0.5; the next half makes the coming image current, and the one after it becomes
  // next, wrapping from 2 to 0. The last step of 1.5 s is dropped whole.
  struct Step {
    float dt;
    int current, next;
    bool fading;
    float blend;
  } steps[] = {{1.0f, 0, 1, false, 0}, {1.0f, 0, 1, false, 0}, {1.0f, 0, 1, true, 0},
               {0.5f, 0, 1, true, 0.5f}, {0.5f, 1, 2, false, 0}, {1.0f, 1, 2, false, 0},
               {1.0f, 1, 2, false, 0},   {1.0f, 1, 2, true, 0},  {1.0f, 2, 0, false, 0},
               {1.5f, 2, 0, false, 0}};
  for (const Step &st : steps) {
    s->Update(st.dt);
    EXPECT_EQ(Index(s->current), st.current) << s->timer;
    EXPECT_EQ(Index(s->next), st.next) << s->timer;
    EXPECT_EQ(s->fading, st.fading) << s->timer;
    EXPECT_FLOAT_EQ(s->blend, st.blend) << s->timer;
  }
  // The timer counts down, so 3 is a hold that has not begun to run.
  EXPECT_FLOAT_EQ(s->timer, 3) << "a stall of more than a second counts as nothing";
}

TEST_F(Ctl3SlideShowTest, WithoutFadeTimeItCutsAndWithoutFilesItShowsTheDefault) {
  Series(2);
  CTL3SLIDESHOW *s = Show(2, 0);
  std::vector<int> shown;
  for (int i = 0; i < 4; ++i) {
    shown.push_back(Index(s->current));
    // The two-second hold is passed in two steps because a single step longer than a second would
    // be ignored.
    s->Update(1);
    s->Update(1);
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 0, 1}));

  I3DTEXTURE2 *fallback = Texture("Fallback", 2, 2);
  // The default texture is global, so it is set before Start looks for files and cleared only
  // after the control that shows it is gone.
  I3dSetDefaultTexture(fallback);
  auto *none = Make<CTL3SLIDESHOW>("Ctl3SlideShow");
  none->SetTexture("Nothing")->SetTimes(1, 1);
  none->Start();
  EXPECT_EQ(none->imageCount, 0);
  EXPECT_EQ(none->current, fallback);
  EXPECT_EQ(none->next, fallback);
  none->Update(0.9f);
  EXPECT_EQ(none->Draw(), 1);
  none->Destroy();
  I3dSetDefaultTexture(nullptr);
}

TEST_F(Ctl3GraphicsTest, StatBarTakesItsRectangleByAlignment) {
  auto *b = Make<CTL3STATBAR3COLOR>("Ctl3StatBar3Color");
  b->SetWidthF(100)->SetHeightF(10);
  b->SetPosXYF(200, 50);
  b->SetHorizAlign(CTL3AL_CENTER);
  b->Start();
  // Centred on x 200 with a width of 100, the bar runs from 150 to 250.
  EXPECT_FLOAT_EQ(b->bar.x0, 150);
  EXPECT_FLOAT_EQ(b->bar.x1, 250);
  b->Shutdown();
  EXPECT_EQ(menu->GetChild(), b) << "it stays until its parent goes";
}

class Ctl3ModelTest : public GuiTest {
protected:
  // A model whose box is 1 wide, 2 high and 1 deep, written as path + ".md3".
  void WriteBox(const std::string &stem) {
    Mdl3TestModel b;
    const int root = b.AddNode("Root", -1);
    // One triangle is enough for the box: its corners span 0..1 in x, 0..2 in y and 0..1 in z.
    b.AddTriangle(root, VECTOR3(0, 0, 0), VECTOR3(1, 2, 0), VECTOR3(1, 0, 1));
    b.Node(root).materialId = b.AddMaterial("Paint");
    MDL3 *built = b.Finish();
    // The exporter data is completed on the finished model before it is written, so that the file
    // carries it.
    Mdl3CompleteExporterData(built);
    ASSERT_EQ(Mdl3Write(built, dir.File(stem + ".md3").c_str()), 0);
  }
};

TEST_F(Ctl3ModelTest, ChangesFadeOutSwapAndFadeInOnGameTime) {
  WriteBox("Box");
  auto *m = Make<CTL3MODEL2>("Ctl3Model2");
  m->SetSpinRate(1);
  m->SetModel("Box");
  // The view has two slots, and a new model is loaded into the one not shown; current moves to it
  // when the change is made.
  ASSERT_NE(m->models[1], nullptr);
  m->Update(0.01f);
  EXPECT_EQ(m->current, 1) << "a new view shows its first model at once";
  EXPECT_EQ(m->state, CTL3MODEL_FADEIN);
  m->Update(0.5f);
  EXPECT_EQ(m->state, CTL3MODEL_IDLE);
  // Half of the largest extent, the height of 2, over the tangent of 30 degrees: 1 / 0.577, about
  // 1.73.
  EXPECT_NEAR(m->GetCameraDistance(), 1 / std::tan(0.5235988f), 1e-5) << "fitted to the largest extent";

  m->SetModel("Box");
  // Each fade lasts half a second. 0.25 s out leaves a blend of 0.5; another 0.25 s ends the fade,
  // swaps to slot 0 and starts in from 0; 0.3 s in gives 0.3 / 0.5 = 0.6.
  struct Step {
    float dt;
    int state, current;
    float blend;
  } steps[] = {{0.25f, CTL3MODEL_FADEOUT, 1, 0.5f}, {0.25f, CTL3MODEL_FADEIN, 0, 0},
               {0.3f, CTL3MODEL_FADEIN, 0, 0.6f}};
  for (const Step &s : steps) {
    m->Update(s.dt);
    EXPECT_EQ(m->state, s.state) << m->timer;
    EXPECT_EQ(m->current, s.current) << m->timer;
    EXPECT_NEAR(m->blend, s.blend, 1e-5) << m->timer;
  }
  m->SetModel("Box");  // turns round with 0.2 s left: fades out from 0.3
  EXPECT_EQ(m->state, CTL3MODEL_FADEOUT);
  EXPECT_NEAR(m->timer, 0.3f, 1e-5);
  m->Update(0);
  EXPECT_NEAR(m->blend, 0.6f, 1e-5) << "no jump in brightness";

  const float angle = m->spinAngle;
  // Half a second of real time at a spin rate of 1 turns the model by 0.5, though the game time
  // passed is 0.
  gCtl3RealDelta = [](float) { return 0.5f; };
  m->Update(0);
  EXPECT_FLOAT_EQ(m->spinAngle, angle + 0.5f) << "the turntable turns while paused";
  EXPECT_NEAR(m->timer, 0.3f, 1e-5) << "the change does not";
  // Finishes the running change at once, without waiting for the fades.
  m->SwapModel();
  EXPECT_EQ(m->state, CTL3MODEL_IDLE);
  m->SetAutoFit(false);
  // Distances are kept per slot, so the one for the current slot is set; it counts only with the
  // automatic fit switched off.
  m->viewDistance[m->current] = 4;
  EXPECT_FLOAT_EQ(m->GetCameraDistance(), 4);
  m->SetLightColor(1, 1, 1);
  record->draws.clear();
  m->Draw();
  EXPECT_FALSE(record->draws.empty());
  EXPECT_EQ(gDx9.cache.ambient, 0xFFFFFFFFu) << "lit by the current slot's colour";
}

// A model view bound to a share of its height sees a model too tall for
// its distance from further back, so that the model takes at most that
// share turning; a model short enough keeps its distance.
TEST_F(Ctl3ModelTest, AHeightShareKeepsATallModelWithinIt) {
  WriteBox("Box");  // 1 wide, 2 high, 1 deep
  auto *m = Make<CTL3MODEL2>("Ctl3Model2");
  m->SetViewport(0, 0, 200, 400);
  m->SetAutoFit(false);
  m->SetFov(0.785385f);
  m->SetHeightShare(0.25f);
  // A quarter of the 400-pixel view is 100 pixels. From 1 unit away the box would stand taller
  // than that, so the camera must go further back; from 40 it is small enough and the distance is
  // kept.
  for (float distance : {1.0f, 40.0f}) {
    SCOPED_TRACE(distance);
    m->SetModel("Box");
    m->SetViewDistance(distance);
    // Makes the model just set the current one, so the bounds and the distance read below belong
    // to it and not to the previous pass.
    m->SwapModel();
    CTL3RECT sweep;
    ASSERT_TRUE(m->GetModelBounds(&sweep));
    EXPECT_LE(sweep.bottom - sweep.top, 0.25f * 400 + 0.01f);
    // Compares two truths: the distance must be unchanged for 40 and must differ for 1.
    EXPECT_EQ(m->GetCameraDistance() == distance, distance == 40.0f);
  }
}

}  // namespace
