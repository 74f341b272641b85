// The HUD's timed texts with fixed steps: the caption's show and fade and
// its box, the flash message's pop over two seconds, the pool of six score
// blips, and the message burst's fades over its racing icons.
#include <algorithm>

#include "HudTestKit.h"
#include "Src/Dx9KernelState.h"
#include "gui/HudCaption.h"
#include "gui/HudFlashMessage.h"
#include "gui/HudMessageBurst.h"
#include "gui/HudScoreBlip.h"
#include "gui/TexFont2.h"

namespace {

class HudTextsTest : public HudTest {
protected:
  // Started in the test font, 100 above the bottom's centre.
  HUDCAPTION *BottomCaption() {
    auto *c = Make<HUDCAPTION>("HudCaption");
    c->SetFont("Fonts/Test");
    c->SetAnchor(CTL3A_CENTER, CTL3A_END);
    // The anchor is the bottom centre and y grows downward, so on a 640 x 480 screen the caption
    // stands at (320, 380).
    c->SetPosXYF(0, -100);
    c->Start();
    return c;
  }
};

// Steps of dt until `seconds` have passed.
void Advance(ENTBASE *e, float seconds, float dt = 0.125f) {
  // The margin keeps a rounding remainder from adding a step. Steps are never shortened, so 0.3 s
  // runs three steps of 0.125, which is 0.375 s; the default step is exact in binary and its
  // multiples add up without error.
  for (float t = 0; t < seconds - 1e-4f; t += dt)
    e->Update(dt);
}

TEST_F(HudTextsTest, CaptionShowsItsTimeThenFadesLinearlyOverTheFadePeriod) {
  auto *c = Make<HUDCAPTION>("HudCaption");
  c->Start();
  EXPECT_EQ(c->captionState, HUDCAPTION_HIDDEN);
  c->ShowText(u"First", 1);
  // Half a second of the first text is used up here, so a timer that was not restarted would start
  // the second one's fade too early for the rows below.
  Advance(c, 0.5f);
  c->ShowText(u"Second", 3);  // replaces the first and counts from now
  EXPECT_EQ(HudNarrow(c->captionText), "Second");
  // Times count from the second ShowText: 3 s shown, then a fade of 1 s, so 3.25 s leaves 0.75 and
  // 3.75 s leaves 0.25.
  const struct {
    float until;
    int state;
    float fade;
  } steps[] = {{2.875f, HUDCAPTION_SHOWING, 1}, {3.25f, HUDCAPTION_FADING, 0.75f},
               {3.75f, HUDCAPTION_FADING, 0.25f}, {4.0f, HUDCAPTION_HIDDEN, 0}};
  float now = 0;
  for (const auto &st : steps) {
    Advance(c, st.until - now);
    now = st.until;
    EXPECT_EQ(c->captionState, st.state) << st.until;
    EXPECT_NEAR(c->fadeFactor, st.fade, 1e-4f) << st.until;
  }
  c->fadePeriod = 0;
  c->ShowText(u"Now", 0);
  c->Update(0.125f);
  EXPECT_EQ(c->captionState, HUDCAPTION_FADING) << "0 seconds fade at the next update";
  c->Update(0.125f);
  EXPECT_EQ(c->captionState, HUDCAPTION_HIDDEN) << "no fade period: gone at once";
  EXPECT_EQ(c->fadeFactor, 0) << "not divided by 0";
}

TEST_F(HudTextsTest, CaptionBoxSitsAboveTheAnchoredPositionAroundItsText) {
  HUDCAPTION *c = BottomCaption();
  c->ShowText(u"AA", 2);  // 20 wide, one line of 16-texel cells
  // Half of the text's 20 is 10, and 6 of padding on each side make 16.
  EXPECT_FLOAT_EQ(c->boxLeft, -16);
  EXPECT_FLOAT_EQ(c->boxRight, 16);
  EXPECT_FLOAT_EQ(c->boxHeight, 16 + 4);
  const std::vector<Dx9Draw> draws = DrawOnly(c);
  ASSERT_EQ(draws.size(), 2u) << "box, then text";
  // Vertices 0 and 2 are opposite corners of the box. Which of them is the upper one is left open,
  // hence the min and max on y.
  const DrawnVertex a = Vertex(draws[0], 0), b = Vertex(draws[0], 2);
  EXPECT_FLOAT_EQ(a.x, 320 - 16);
  EXPECT_FLOAT_EQ(b.x, 320 + 16);
  EXPECT_NEAR(std::max(a.y, b.y), 380 - 2, 1e-3f) << "the box ends 2 above the anchored position";
  EXPECT_NEAR(std::min(a.y, b.y), 380 - 2 - 20, 1e-3f);
}

TEST_F(HudTextsTest, ACaptionWiderThanTheScreenWrapsAndItsBoxStaysOnIt) {
  HUDCAPTION *c = BottomCaption();
  // Ten words of 90 and their spaces: 945 wide, more than 640 less the
  // box's padding and edges.
  const char16_t kLong[] = u"AAAAAAAAA AAAAAAAAA AAAAAAAAA AAAAAAAAA AAAAAAAAA AAAAAAAAA AAAAAAAAA AAAAAAAAA "
                           u"AAAAAAAAA AAAAAAAAA";
  c->ShowText(kLong, 2);
  // The screen changes with no new ShowText, so the draw itself has to lay the text out again. At
  // 640 each line holds five words, 5 * 90 + 4 * 5 = 470 wide; at 1024 the whole 945 fits on one
  // line.
  const struct {
    int width, height;
    std::string shown;
  } screens[] = {
      {640, 480, std::string(5, '.') + "\n" + std::string(5, '.')},  // six would fit in 608: even lines
      {1024, 768, std::string(10, '.')},
      {640, 480, std::string(5, '.') + "\n" + std::string(5, '.')},  // laid out again when the screen changes
  };
  for (const auto &screen : screens) {
    SCOPED_TRACE(screen.width);
    gDx9.screenWidth = screen.width;
    gDx9.screenHeight = screen.height;
    const std::vector<Dx9Draw> draws = DrawOnly(c);
    ASSERT_EQ(draws.size(), 2u) << "box, then text";
    std::string words;  // a dot a word, a line feed a break
    // A word counts at its first A, the one with no A before it. The test for the start of the
    // text comes first, so t[-1] is never read in front of the buffer.
    for (const char16_t *t = c->shownText; *t; ++t)
      if (*t == u'\n' || (*t == u'A' && (t == c->shownText || t[-1] != u'A')))
        words += *t == u'\n' ? '\n' : '.';
    // Line breaks go into shownText only. If they went into captionText, the wider screen of the
    // second row could not join the lines again.
    EXPECT_EQ(words, screen.shown);
    EXPECT_EQ(c->captionText, std::u16string(kLong)) << "the text itself is kept";
    // The extent covers each triangle corner of both draws, so text that runs out of its box is
    // caught as well as a box that is too wide.
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const Dx9Draw &d : draws)
      for (uint32_t i = 0; i < d.primCount * 3; ++i) {
        const DrawnVertex v = Vertex(d, static_cast<int>(i));
        left = std::min(left, v.x), right = std::max(right, v.x);
        top = std::min(top, v.y), bottom = std::max(bottom, v.y);
      }
    EXPECT_GE(left, HUDCAPTION_EDGE - 0.5f);
    EXPECT_LE(right, screen.width - HUDCAPTION_EDGE + 0.5f);
    EXPECT_NEAR(bottom, screen.height - 100 - 2, 0.5f) << "the bottom edge stays; the box grows upward";
    // One line makes a box of 16 + 4 = 20 and each further line adds 20. On the 480 screen the two
    // lines reach from 378 up to 338, on the 768 screen the single line from 666 up to 646.
    const int lines = static_cast<int>(std::count(screen.shown.begin(), screen.shown.end(), '\n')) + 1;
    EXPECT_NEAR(top, screen.height - 100 - 2 - (16 + 20 * (lines - 1) + 4), 0.5f);
  }
}

TEST_F(HudTextsTest, FlashMessagePopsItsNameForTwoSeconds) {
  auto *f = Make<HUDFLASHMESSAGE>("HudFlashMessage");
  f->SetText("FISH ON!");
  f->SetFont("Fonts/Test");
  f->Start();
  EXPECT_TRUE(DrawOnly(f).empty()) << "nothing before the first flash";
  f->Flash();
  // The scale is back at 1 after 0.5 s. An alpha of 127 at 1.875 s fits a fade over the last 0.25
  // s: 255 * 0.125 / 0.25, cut to a whole number.
  const struct {
    float at;
    float scale;
    int alpha;  // -1: not drawn
  } steps[] = {{0.25f, 1.75f, 255}, {0.5f, 1.0f, 255}, {1.875f, 1.0f, 127}, {2.0f, 1.0f, -1}};
  float now = 0;
  for (const auto &st : steps) {
    Advance(f, st.at - now);
    now = st.at;
    EXPECT_NEAR(f->scale, st.scale, 1e-4f) << st.at;
    const bool drawn = !DrawOnly(f).empty();
    EXPECT_EQ(drawn, st.alpha >= 0) << st.at;
    if (drawn) {
      EXPECT_EQ(static_cast<int>(f->font->colour >> 24), st.alpha) << st.at;
    }
  }
}

TEST_F(HudTextsTest, SixBlipsWaitPopRiseAndFadeAndASeventhRestartsTheFirst) {
  auto *p = Make<HUDSCOREBLIP>("HudScoreBlip");
  p->SetFont("Fonts/Test");
  p->Start();
  // Fills the whole pool without an update between, so no slot can become free before the seventh
  // blip.
  for (int i = 0; i < HUDSCOREBLIP_COUNT; ++i) {
    p->Add(u"+100", 0.25f, 1.0f, 1.5f, 0xFF00FF00, nullptr, 1.0f);
    EXPECT_FLOAT_EQ(p->blips[i].y, 20.0f * i) << "one line lower per slot";
    EXPECT_GE(p->blips[i].x, -50);
    EXPECT_LT(p->blips[i].x, 50);
  }
  // With no slot idle the search answers 0 instead of failing, so the next text overwrites the
  // first blip, whatever phase that is in.
  EXPECT_EQ(p->FindFreeBlip(), 0);
  p->AddPlain(u"+7", 0, 1.0f, 1.0f, 0xFFFFFFFF, nullptr);
  // A reference into the pool, so the checks after later updates see the slot as it then is.
  const HUDBLIP &restarted = p->blips[0];
  EXPECT_EQ(HudNarrow(restarted.text), "+7");
  EXPECT_FLOAT_EQ(restarted.x, 0);
  p->Update(0.125f);
  EXPECT_EQ(restarted.phase, HUDBLIP_SHOW) << "delay 0 shows at the next update";

  const HUDBLIP &b = p->blips[1];
  const float y0 = b.y;
  // Blip 1 has a delay of 0.25 s, 1 s of show and a fade of 1.5 s. A timer has to fall below 0, so
  // with steps of 0.125 each phase takes one step more: show begins at 0.375 s, fade at 1.5 s, and
  // idle comes at 3.125 s.
  Advance(p, 0.25f);
  EXPECT_EQ(b.phase, HUDBLIP_SHOW);
  Advance(p, 0.25f);
  EXPECT_NEAR(b.scale, 1.75f, 1e-3f) << "at the middle of the pop";
  EXPECT_FLOAT_EQ(b.y, y0) << "it stands during the pop";
  Advance(p, 0.5f);
  EXPECT_FLOAT_EQ(b.scale, 1.0f);
  Advance(p, 0.375f);  // the phase ends once its timer is below 0
  EXPECT_EQ(b.phase, HUDBLIP_FADE);
  EXPECT_LT(b.y, y0 - 70) << "rising 300 a second after the pop";
  Advance(p, 0.75f);
  EXPECT_EQ(static_cast<int>(b.DrawColor() >> 24), 127) << "half way through the fade";
  // At 2.25 s the restarted blip is still in its shorter fade, which runs from 1.25 s to 2.375 s,
  // so all six slots draw.
  EXPECT_EQ(DrawOnly(p).size(), 6u);
  Advance(p, 0.875f);
  EXPECT_EQ(b.phase, HUDBLIP_IDLE);
  EXPECT_TRUE(DrawOnly(p).empty());
}

TEST_F(HudTextsTest, BurstStartsWithAnIconAndFadesInHoldsAndFadesOut) {
  HudTexture("TMB1HudParts", 128, 32);
  auto *m = Make<HUDMESSAGEBURST>("HudMessageBurst");
  EXPECT_STRNE(m->iconFile, "") << "created by a script, it has an icon";
  EXPECT_STRNE(m->soundFile, "");
  m->SetFont("Fonts/Test");
  m->SetTitleFont("Fonts/Test");
  m->Start();
  // The sheet is 128 x 32, so a width of 32 shows that the icon is one cell and not the whole
  // texture.
  EXPECT_EQ(m->iconImage.width, 32);
  EXPECT_EQ(m->iconImage.height, 32);
  m->Show(u"Elephant", u"Big five");
  for (const HUDBURSTICON &icon : m->icons) {
    EXPECT_TRUE(icon.speed == 600 || icon.speed == 1200 || icon.speed == 1800) << icon.speed;
    EXPECT_GE(icon.y, -25);
    EXPECT_LE(icon.y, 25);
  }
  // These are durations, not points in time as in the tables above. The fade-in takes 0.25 s, the
  // hold 16 s and the fade-out 0.5 s; the step that ends the hold still shows alpha 1.
  const struct {
    float seconds;
    int state;
    float alpha;
  } steps[] = {{0.125f, HUDBURST_FADEIN, 0.5f}, {0.125f, HUDBURST_HOLD, 1},  {15.875f, HUDBURST_HOLD, 1},
               {0.125f, HUDBURST_FADEOUT, 1},   {0.25f, HUDBURST_FADEOUT, 0.5f}, {0.25f, HUDBURST_IDLE, 0}};
  for (const auto &st : steps) {
    Advance(m, st.seconds);
    EXPECT_EQ(m->burstState, st.state);
    EXPECT_NEAR(m->alpha, st.alpha, 1e-3f);
  }
  m->Show(u"Again", u"");
  // Half of the fade-in reaches 0.5, and 0.125 s of the 0.5 s fade-out takes off 0.25. A fade-out
  // that began at 1 would stand at 0.75 instead.
  m->Update(0.125f);
  m->Hide();
  m->Update(0.125f);
  EXPECT_EQ(m->burstState, HUDBURST_FADEOUT);
  EXPECT_NEAR(m->alpha, 0.25f, 1e-4f) << "fades out from the alpha reached";
}

TEST_F(HudTextsTest, BurstDrawsItsTwentyIconsAdditivelyUnderTitleAndSubtitle) {
  HudTexture("TMB1HudParts", 128, 32);
  auto *m = Make<HUDMESSAGEBURST>("HudMessageBurst");
  m->SetFont("Fonts/Test");
  m->SetTitleFont("Fonts/Test");
  m->Start();
  EXPECT_TRUE(DrawOnly(m).empty()) << "idle";
  m->Show(u"A", u"A");
  // Runs the fade-in to its end, so the icons' alpha of 128 is checked at the burst's full alpha.
  Advance(m, 0.25f);
  // Drops the calls recorded so far, so the additive blend counted below must come from this draw.
  record->Forget();
  const std::vector<Dx9Draw> draws = DrawOnly(m);
  ASSERT_EQ(draws.size(), HUDBURST_ICONS + 2u);
  EXPECT_GE(record->Count(DX9CALL_SETRENDERSTATE, D3DRS_DESTBLEND, D3DBLEND_ONE), 1);
  // The icons are drawn first, so the two draws after them are the title and then the subtitle.
  // With lines of 20 the offsets are -30 and -10, which puts the subtitle 20 + 8 = 28 lower.
  const DrawnVertex title = Vertex(draws[HUDBURST_ICONS], 0), subtitle = Vertex(draws[HUDBURST_ICONS + 1], 0);
  EXPECT_FLOAT_EQ(subtitle.y - title.y, 30 - 10 + 8) << "offsets -1.5 and -0.5 lines, the subtitle 8 lower";
  EXPECT_EQ(static_cast<int>(m->iconColor >> 24), 128);
}

}  // namespace
