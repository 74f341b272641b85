// The HUD's screen overlays with fixed steps: the strike's fade at 0.5, 1.0
// and 1.5 s and its guarded short periods, the scope mask centred on the aim
// point with its fades, the warning glow on real time, and the glare flash.
#include "HudTestKit.h"
#include "Graphics/I3dShaderParams.h"
#include "Src/Dx9KernelState.h"
#include "Src/SlSys.h"
#include "gui/HudFlash.h"
#include "gui/HudStrike.h"
#include "gui/HudWarn.h"
#include "gui/HudZoom.h"

namespace {

class HudOverlaysTest : public HudTest {};

TEST_F(HudOverlaysTest, StrikeIsOpaqueHalfASecondThenFadesOverThePeriod) {
  HudTexture("Tmb1HudDamageSlash", 64, 32);
  HudTexture("Tmb1HudDamageSpatter", 64, 32);
  auto *s = Make<HUDSTRIKE>("HudStrike");
  s->Start();
  EXPECT_FLOAT_EQ(s->halfWidth, 32);
  s->Trigger();
  ASSERT_TRUE(s->TestFlag(EF_VISIBLE));
  // The rows fit a period of 2 s whose last 1.5 s are the fade: 255 * (2.0 - 1.0) / 1.5 = 170 and
  // 255 * (2.0 - 1.5) / 1.5 = 85. The times are absolute, so the loop hands Update the difference
  // from the row before.
  const struct {
    float at;
    int alpha;
  } steps[] = {{0.25f, 255}, {0.5f, 255}, {1.0f, 170}, {1.5f, 85}};
  float now = 0;
  for (const auto &st : steps) {
    s->Update(st.at - now);
    now = st.at;
    EXPECT_EQ(s->Alpha(), st.alpha) << st.at;
  }
  EXPECT_EQ(DrawOnly(s).size(), 1u + HUDSTRIKE_SPATTERS) << "the slash and five spatters";
  s->Update(0.5f);
  EXPECT_FALSE(s->TestFlag(EF_VISIBLE)) << "gone after the period";
  // Half of any period above 0 leaves half the alpha, 255 / 2 cut to 127. With a period of 0 the
  // alpha must come out as 0 instead of resting on a division by 0.
  for (float period : {0.5f, 0.25f, 0.0f}) {
    s->period = period;
    s->Trigger();
    s->Update(period / 2);
    EXPECT_EQ(s->Alpha(), period > 0 ? 127 : 0) << "short periods fade over the whole period: " << period;
  }
}

TEST_F(HudOverlaysTest, StrikeSpattersLieWithinReachAndTheSmallOnesComeTwiceAsOften) {
  auto *s = Make<HUDSTRIKE>("HudStrike");
  // A fixed state makes the spatters, and so the share measured below, the same on each run.
  SlRandSetState(12345);
  int small = 0, total = 0;
  for (int i = 0; i < 400; ++i) {
    s->Trigger();
    EXPECT_GE(s->angle, 0);
    EXPECT_LT(s->angle, HUD_PI);
    for (int k = 0; k < HUDSTRIKE_SPATTERS; ++k)
      for (int v : {s->spatterX[k], s->spatterY[k]}) {
        EXPECT_GE(v, -205);
        EXPECT_LE(v, 255);
        // From -205 to 255 there are 461 values; counting the 51 from 0 to 50 twice gives the 512
        // of the expected share. Ten values a trigger make 4000 samples, whose spread of about
        // 0.006 lies well within the 0.03 allowed.
        small += v >= 0 && v <= 50;
        ++total;
      }
  }
  // 51 of 512 values, each doubled: about 20 %.
  EXPECT_NEAR(static_cast<double>(small) / total, 102.0 / 512, 0.03);
  SlRandSeed();
}

TEST_F(HudOverlaysTest, ScopeMaskFollowsTheAimPointAndFadesInAndOut) {
  HudTexture("ZoomMask1", 256, 128);
  auto *z = Make<HUDZOOM>("HudZoom");
  z->Start();
  static float aimX, aimY;
  // The lambda captures nothing and reads statics, so the loop can move the aim without installing
  // a new function.
  gHudAimPoint = [](float *x, float *y) { *x = aimX, *y = aimY; };
  // The aim runs from -1 to 1 with y upward, on a 640 x 480 frame: x = -1 gives (-1 + 1) * 320 =
  // 0, and y = -0.5 gives (1 + 0.5) * 240 = 360.
  const struct {
    float x, y, cx, cy;
  } aims[] = {{0, 0, 320, 240}, {1, 1, 640, 0}, {-1, -0.5f, 0, 360}};
  for (const auto &a : aims) {
    aimX = a.x, aimY = a.y;
    const CTL3RECT r = z->MaskRect();
    EXPECT_FLOAT_EQ((r.left + r.right) / 2, a.cx) << a.x;
    EXPECT_FLOAT_EQ((r.top + r.bottom) / 2, a.cy) << a.y;
    EXPECT_FLOAT_EQ(r.right - r.left, 256);
  }
  aimX = aimY = 0;
  z->Show();
  EXPECT_FLOAT_EQ(z->Alpha(), 0);
  // Half of the 0.5 s fade-in gives half of 0.85. The next step overshoots the end, so the alpha
  // must stop at 0.85.
  z->Update(0.25f);
  EXPECT_FLOAT_EQ(z->Alpha(), 0.425f);
  z->Update(0.5f);
  EXPECT_EQ(z->mode, HUDZOOM_STEADY);
  EXPECT_FLOAT_EQ(z->Alpha(), 0.85f);
  const std::vector<Dx9Draw> draws = DrawOnly(z);
  ASSERT_EQ(draws.size(), 5u) << "the mask and four black sides";
  EXPECT_FLOAT_EQ(Vertex(draws[0], 0).x, 320 - 128);
  EXPECT_FLOAT_EQ(Vertex(draws[1], 2).y, 240 - 64) << "black above the mask";
  // Show starts again from alpha 0 and StartHide follows with no update between, so an alpha of
  // 0.85 can't have been carried over from the fade-in.
  z->Show();
  z->StartHide();
  EXPECT_FLOAT_EQ(z->Alpha(), 0.85f) << "fades out from the fade-out's own start";
  z->Update(0.5f);
  z->Update(0.125f);
  EXPECT_FALSE(z->TestFlag(EF_VISIBLE));
  z->Show();
  z->Hide();
  EXPECT_FALSE(z->TestFlag(EF_VISIBLE)) << "hidden at once";
}

TEST_F(HudOverlaysTest, WarningGlowPulsesOnRealTimeAndLeavesTheFrameAsItWas) {
  HudTexture("TMB1HudOuterGlowStrip", 32, 32);
  auto *w = Make<HUDWARN>("HudWarn");
  w->Start();
  ASSERT_NE(w->mesh, nullptr);
  w->Stop();
  EXPECT_TRUE(DrawOnly(w).empty());
  w->StartGlow();
  w->SetColor(255, 128, 0);
  EXPECT_EQ(w->GlowColor(), 0x33FF8000u) << "20 % at phase 0";
  // A step of pi / 6 at rate 3 brings the phase to pi / 2, the sine's peak. Update gets 0 as game
  // time, so only the real delta can have moved it.
  gCtl3RealDelta = [](float) { return 3.1415920f / 6; };  // real time runs while the game is paused
  w->Update(0);
  EXPECT_EQ(w->GlowColor() >> 24, 255u) << "full at a quarter turn of rate 3";
  HudSetFrame();
  const MATRIX4 before = gDx9.projection;
  EXPECT_EQ(DrawOnly(w).size(), 1u);
  EXPECT_EQ(memcmp(&before, &gDx9.projection, sizeof before), 0);
  w->StartGlow();
  EXPECT_FLOAT_EQ(w->phase, 0) << "each start from phase 0";
}

TEST_F(HudOverlaysTest, FlashGlareFadesOverItsPeriodAndAZeroPeriodShowsNothing) {
  HudTexture("Glare", 16, 16);
  auto *f = static_cast<HUDFLASH *>(EntCreate("HudFlash", menu));
  ASSERT_NE(f, nullptr);
  f->Start();
  EXPECT_FLOAT_EQ(f->halfSize, 1.0f);
  EXPECT_TRUE(DrawOnly(f).empty());
  f->Flash(1.0f, 0xFFFFFFFF);
  f->Update(0.5f);
  const std::vector<Dx9Draw> draws = DrawOnly(f);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(I3dGetShaderColorArgb(0) >> 24, 127u);
  EXPECT_FLOAT_EQ(Vertex(draws[0], 0).x, -1);
  // Drawn with no update between, so the zero period itself must suppress the glare.
  f->Flash(0, 0xFFFFFFFF);
  EXPECT_TRUE(DrawOnly(f).empty());
}

}  // namespace
