// The HUD's image rows with pushed values and fixed steps: the cartridge row
// per calibre with its count, the ten health pips growing and collapsing,
// the six thumbnails of the icon bar, and the hunter-vision meter's fill on
// its spring, its glow and its prompt.
#include "HudTestKit.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dTexture2.h"
#include "gui/HudAmmo.h"
#include "gui/HudHealth.h"
#include "gui/HudIconBar.h"
#include "gui/HudVision.h"

namespace {

// Registers the cartridge images at 33 by 33 for each test, so that the drawn widths can be
// checked against a known size.
class HudBarsTest : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    for (const char *name : {"ThumbShell300WinMag", "ThumbShell50AE", "ThumbShell20Gauge", "ThumbArrow"})
      HudTexture(name, 33, 33);
  }
};

TEST_F(HudBarsTest, AmmoRowShowsAtMostTenCartridgesSpacedByCalibreAndTheCount) {
  auto *a = Make<HUDAMMO>("HudAmmo");
  a->SetFont("Fonts/Test");
  a->SetPosXYF(100, 200);
  a->Start();
  // Twelve rounds still draw ten images, but the text gives the real count. Calibre 0 stands 6
  // apart and calibre 3 stands 32 apart, so its third cartridge is at 100 + 2 * 32 = 164. Zero and
  // negative counts draw neither images nor text.
  const struct {
    int count, calibre;
    size_t thumbnails;
    float step;
    const char *text;  // null: no text
  } cases[] = {{12, 0, 10, 6, "x12"}, {3, 3, 3, 32, "x3"}, {0, 0, 0, 0, nullptr}, {-4, 0, 0, 0, nullptr}};
  for (const auto &c : cases) {
    a->SetCalibre(c.calibre);
    a->SetAmmo(c.count);
    const std::vector<Dx9Draw> draws = DrawOnly(a);
    // One draw is made for each cartridge and one for the text, which comes last; the checks below
    // rely on that order.
    ASSERT_EQ(draws.size(), c.thumbnails + (c.text ? 1 : 0)) << c.count;
    const std::vector<DrawnVertex> at = Corners(draws);
    for (size_t i = 0; i < c.thumbnails; ++i) {
      EXPECT_FLOAT_EQ(at[i].x, 100 + c.step * static_cast<float>(i)) << c.count;
      EXPECT_FLOAT_EQ(Vertex(draws[i], 2).x - at[i].x, 33);
    }
    if (c.text) {
      EXPECT_EQ(HudNarrow(a->countText), c.text);
      // The images of calibre 0 overlap, so its row is taken to end 7 past the last left corner
      // and not a full image width, as it is for calibre 3.
      const float rowEnd = at[c.thumbnails - 1].x + (c.calibre == 3 ? 33 : 7);
      EXPECT_GE(at.back().x, rowEnd) << "the count stands after the row, not over it";
    }
  }
  // The last case left the calibre at 0, so a refused value shows as no change.
  a->SetCalibre(7);
  EXPECT_EQ(a->calibre, 0) << "an unknown calibre is refused";
}

TEST_F(HudBarsTest, HealthPipsGrowAndCollapseTogetherOverASecond) {
  auto *h = Make<HUDHEALTH>("HudHealth");
  h->Start();
  // Writes the row as one letter a pip, with the state as an index into the string: h for 0, s for
  // 1, c for 2 and g for 3. The enumeration and this string must keep the same order.
  auto states = [h]() {
    std::string s;
    for (const HUDPIP &p : h->pips)
      s += "hscg"[p.state];
    return s;
  };
  EXPECT_EQ(states(), "sssshhhhhh") << "four by default";
  // Going from 4 to 7 touches just pips 4 to 6. They start together and reach half scale after
  // half a second, full scale after one.
  h->SetHealth(7);
  EXPECT_EQ(states(), "ssssggghhh");
  h->Update(0.5f);
  EXPECT_FLOAT_EQ(h->pips[5].scale, 0.5f);
  h->Update(0.5f);
  EXPECT_EQ(states(), "sssssssh" "hh");
  h->SetHealth(5);
  // Going down from 7 to 5 collapses pips 5 and 6; those below keep still.
  EXPECT_EQ(states(), "ssssscchhh");
  h->Update(0.5f);
  // A change in the middle of an animation: pips 3 and 4 start to collapse while 5 and 6 are
  // already on their way, and a quarter second later the health goes back up.
  h->SetHealth(3);
  h->Update(0.25f);
  h->SetHealth(5);  // pips 3 and 4 were collapsing, 5 and 6 still are
  EXPECT_EQ(states(), "sssggcchhh");
  EXPECT_FLOAT_EQ(h->pips[3].scale, 0) << "restarts growing from nothing";
  // -1 and 11 lie outside the ten pips, and 5 is the health already set; none of them may change
  // the health.
  for (int refused : {-1, 11, 5}) {
    h->SetHealth(refused);
    EXPECT_EQ(h->health, 5) << refused;
  }
  h->Update(2);
  EXPECT_EQ(states(), "ssssshhhhh");
}

TEST_F(HudBarsTest, HealthDrawsShownPipsRightToLeftTenApartWithTheGameSpacing) {
  HudTexture("TMB1HudParts", 128, 32);
  auto *h = Make<HUDHEALTH>("HudHealth");
  h->SetAnchor(CTL3A_CENTER, CTL3A_END);
  h->SetPosXYF(223, -34);
  h->SetSpacing(-18);
  h->Start();
  EXPECT_FLOAT_EQ(h->width, 24);
  EXPECT_FLOAT_EQ(h->height, 21);
  h->SetHealth(3);
  // The default of four pips drops to three, and a collapsing pip is still drawn, so a full second
  // has to pass before three draws can be expected.
  h->Update(1);
  const std::vector<DrawnVertex> at = Corners(DrawOnly(h));
  ASSERT_EQ(at.size(), 3u);
  // The anchor puts the first pip at 320 + 223 = 543; the next two follow to its left at 533 and
  // 523, on the same height.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(at[i].x, 320 + 223 - 10.0f * i);
    EXPECT_FLOAT_EQ(at[i].y, 480 - 34);
  }
}

TEST_F(HudBarsTest, IconBarDrawsSixThumbnailsSideBySide) {
  HudTexture("ThumbWide", 85, 43);
  HudTexture("ThumbSmall", 43, 43);
  HudTexture("ThumbOther", 43, 43);
  auto *bar = Make<HUDICONBAR>("HudIconBar");
  bar->SetAnchor(CTL3A_CENTER, CTL3A_END);
  bar->SetPosXYF(0, -54);
  bar->Start();
  // Slots 0 and 5 take the 85-wide image and the four between them a 43-wide one, which the
  // positions below depend on.
  for (int slot = 0; slot < HUDICONBAR_SLOTS; ++slot)
    bar->SetIcon(slot, slot == 0 || slot == 5 ? "ThumbWide" : "ThumbSmall");
  bar->SetIcon(2, "ThumbOther");  // replaces the thumbnail
  EXPECT_EQ(bar->textures[2]->width, 43);
  const std::vector<Dx9Draw> draws = DrawOnly(bar);
  ASSERT_EQ(draws.size(), 6u);
  // In slot order, not screen order: slots 1 to 4 come first from the left, then slot 0, then slot
  // 5. Each starts where its neighbour ends plus 4: -181 + 43 + 4 = -134, and 7 + 85 + 4 = 96.
  const float xs[6] = {7, -181, -134, -87, -40, 96};  // side by side, 4 apart
  for (int i = 0; i < 6; ++i) {
    const DrawnVertex a = Vertex(draws[i], 0), b = Vertex(draws[i], 2);
    EXPECT_FLOAT_EQ(a.x, 320 + xs[i]);
    EXPECT_FLOAT_EQ(a.y, 480 - 54 + 8);
    EXPECT_FLOAT_EQ(b.x - a.x, i == 0 || i == 5 ? 85 : 43);
    EXPECT_FLOAT_EQ(b.y - a.y, 43);
  }
  bar->SetIcon(1, nullptr);
  EXPECT_EQ(DrawOnly(bar).size(), 5u) << "an emptied slot";
  bar->SetShown(false);
  EXPECT_TRUE(DrawOnly(bar).empty());
}

class HudVisionTest : public HudTest {
protected:
  void TearDown() override {
    // The hook is global and would outlast the test, so it is cleared here for tests that expect
    // no menus.
    gCtl3AddText = nullptr;
    HudTest::TearDown();
  }
  // The menus' body-text look as far as the meter needs it.
  static CTL3BASE *MenuText(const char16_t *text, int x, int y, int align, ENTBASE *parent) {
    auto *t = static_cast<CTL3BASE *>(EntCreate("StaticText", parent));
    if (t) {
      t->SetTextW(text);
      t->SetPosXY(x, y);
      t->SetHorizAlign(align);
      t->Start();
    }
    return t;
  }
  // Builds a started meter 592 wide with insets of 42 and value 0. The text hook is chosen before
  // the meter exists, so its prompt comes from MenuText, or there is none.
  HUDVISION *Meter(int threshold = 100, bool menus = true) {
    gCtl3AddText = menus ? MenuText : nullptr;
    for (const char *name : {"TMB1HudDashboardBlack", "TMB1HudDashboardRed", "TMB1HudDashboardGlow"})
      HudTexture(name, 600, 136);
    auto *v = Make<HUDVISION>("HudVision");
    v->threshold = threshold;
    v->SetAnchor(CTL3A_CENTER, CTL3A_END);
    v->SetPosXY(-296, -116);
    v->SetWidth(592)->SetHeight(128);
    v->SetValue(0);
    v->SetGlowOffset(0, 0);
    v->SetLeftInset(42);
    v->SetRightInset(42);
    v->Start();
    return v;
  }
};

TEST_F(HudVisionTest, FillFollowsTheValueOnItsSpringFromTheLeftInsetToTheRightOne) {
  HUDVISION *v = Meter();
  v->Update(0.1f);
  // An empty meter still shows the left inset of 42. A full one reaches 592 - 42 = 550, so the
  // value moves the edge over 508 units.
  EXPECT_EQ(v->FillWidth(), 42);
  v->SetValue(100);
  int last = 42;
  // Half a second must widen the fill at each step without arriving; two more seconds then let the
  // spring settle exactly on the end.
  for (int i = 0; i < 10; ++i) {
    v->Update(0.05f);
    EXPECT_GT(v->FillWidth(), last) << "widens smoothly";
    last = v->FillWidth();
  }
  EXPECT_LT(last, 550);
  for (int i = 0; i < 40; ++i)
    v->Update(0.05f);
  EXPECT_EQ(v->FillWidth(), 550);
  EXPECT_EQ(v->fillImage.width, 551) << "texels 0 to 550";
  v->capacity = 0;
  EXPECT_EQ(v->FillWidth(), 42) << "no capacity: the empty fill";
}

TEST_F(HudVisionTest, GlowAndPromptPulseFromTheThresholdOnTheValueNotTheLevel) {
  HUDVISION *v = Meter(80);
  CTL3BASE *prompt = v->GetPrompt();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->GetParent(), menu) << "the prompt belongs to the meter's parent";
  EXPECT_FALSE(prompt->visible);
  EXPECT_FLOAT_EQ(prompt->position.y, -100);
  EXPECT_EQ(prompt->vertAnchor, CTL3A_END);
  EXPECT_EQ(HudNarrow(prompt->text), "Press [SPACEBAR] for Tarvo Vision");
  v->ShowPrompt();
  EXPECT_TRUE(prompt->visible);
  EXPECT_EQ(DrawOnly(v).size(), 2u) << "backdrop and fill";
  // The value equals the threshold, which is enough. No update runs in between, so the spring's
  // level is still low and the third draw can come only from the value.
  v->SetValue(80);
  EXPECT_EQ(DrawOnly(v).size(), 3u) << "the glow shows at once";
  EXPECT_EQ(I3dGetShaderColorArgb(0) >> 24, 128u) << "at half opacity";
  // A tenth of 255 is 25.5, cut to 25.
  EXPECT_EQ(prompt->color >> 24, 25u) << "the prompt at 10 %";
  v->Update(0.25f);
  EXPECT_FLOAT_EQ(v->timer, 0.25f) << "the pulse runs while full";
  v->SetValue(0);
  v->Update(0.25f);
  EXPECT_FLOAT_EQ(v->timer, 0.25f) << "and keeps its phase below";
  EXPECT_EQ(DrawOnly(v).size(), 2u);
  v->HidePrompt();
  EXPECT_FALSE(prompt->visible);
  prompt->DestroyTree();
  EXPECT_EQ(v->GetPrompt(), nullptr) << "a prompt destroyed by others is let go";
  // With its prompt gone the meter must accept the call and do nothing.
  v->ShowPrompt();
}

// Without the menus' text look the meter has no prompt to show.
TEST_F(HudVisionTest, WithoutTheMenusTheMeterHasNoPrompt) {
  HUDVISION *v = Meter(100, false);
  EXPECT_EQ(v->GetPrompt(), nullptr);
  // The menu's one child is the meter; a prompt would have been a second, as it hangs from the
  // meter's parent.
  EXPECT_EQ(menu->CountChildren(), 1);
  v->ShowPrompt();
  v->SetValue(100);
  EXPECT_EQ(DrawOnly(v).size(), 3u) << "the meter draws on without it";
}

}  // namespace
