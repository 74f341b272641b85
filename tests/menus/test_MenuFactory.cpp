// The control factory's looks and the dialog frames: what each look sets,
// the offsets of text buttons and titles, thumbnail UV edges, the piece
// frame's geometry, and what happens when a class or a font is missing.
#include <gtest/gtest.h>

#include "MenuTestKit.h"
#include "entity/EntClass.h"
#include "gui/Ctl3GraphicButton.h"
#include "gui/Ctl3Model2.h"
#include "gui/Ctl3MultiStaticGraphic.h"
#include "gui/Ctl3Slider.h"
#include "gui/Ctl3StaticGraphic.h"
#include "gui/Ctl3StaticText.h"
#include "gui/Ctl3StaticTextBox.h"
#include "gui/Ctl3TextButton.h"
#include "gui/HudVision.h"
#include "gui/TexFont2.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFrames.h"

namespace {

// The tests use m as the parent of what the factory makes, so its child list shows what a call
// added and in which order.
class MenuFactoryTest : public MenuTest {
protected:
  void SetUp() override {
    MenuTest::SetUp();
    m = Open<TESTMENU>("TestMenu");
    ASSERT_NE(m, nullptr);
  }
  TESTMENU *m = nullptr;
};

TEST_F(MenuFactoryTest, TheAcceptButtonIsAGoldCentredSpriteWithTheButtonSounds) {
  auto *b = static_cast<CTL3GRAPHICBUTTON *>(MenuAddAcceptButton(3, 10, 75, m));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetParent(), m);
  EXPECT_EQ(b->id, 3);
  EXPECT_STREQ(b->textureName, "Menu\\TMB1NavigationButtons.dds");
  // The four edges cut an 88 by 79 sprite; they are separate from the 10, 75 passed in as the
  // button's place.
  EXPECT_EQ(b->left, 224);
  EXPECT_EQ(b->top, 0);
  EXPECT_EQ(b->right, 312);
  EXPECT_EQ(b->bottom, 79);
  EXPECT_EQ(b->colorNormal, MENU_GOLD_NORMAL);
  EXPECT_EQ(b->colorHighlight, MENU_GOLD_HIGHLIGHT);
  EXPECT_EQ(b->colorDisabled, MENU_GOLD_DISABLED);
  EXPECT_EQ(b->horizAnchor, CTL3A_CENTER);
  EXPECT_EQ(b->horizAlign, CTL3AL_CENTER);
  EXPECT_STREQ(b->hoverSoundName, "Sound\\MenuHover.wav");
  EXPECT_STREQ(b->pressSoundName, "Sound\\MenuPress.wav");
  EXPECT_STREQ(b->releaseSoundName, "Sound\\MenuRelease.wav");
}

// A screen that shows its buttons again (the lodge at every station) keeps
// the focused one highlighted; the others come back plain.
TEST_F(MenuFactoryTest, AllowingTheFocusedButtonAgainKeepsItsHighlight) {
  CTL3BASE *focused = MenuAddAcceptButton(1, 0, 0, m), *other = MenuAddBackButton(2, 0, 100, m);
  ASSERT_TRUE(focused && other);
  // The focus must be set before the buttons are allowed again, because that call picks the
  // highlighted or the plain state by who holds it.
  Ctl3SetFocus(focused);
  for (CTL3BASE *b : {focused, other})
    MenuAllowControl(b, true);
  EXPECT_EQ(focused->state, CTL3S_HIGHLIGHTED);
  EXPECT_EQ(other->state, CTL3S_NORMAL);
  // The focus is held outside the screen, so it is given up here rather than left pointing at a
  // button that goes with the screen.
  Ctl3SetFocus(nullptr);
}

// The join screens place each pad's spinning weapon in its quadrant by an
// offset from the screen centre, whatever the screen's size.
TEST_F(MenuFactoryTest, ASpinningModelStandsAtItsOffsetFromTheScreenCentre) {
  auto *view = static_cast<CTL3MODEL2 *>(MenuAddSpinningModel(0, -158, -95, 308, 215, m));
  ASSERT_NE(view, nullptr);
  const VECTOR3 origin{0, 0, 0};
  VECTOR3 centre, at;
  // The expected point is worked out from the anchor of a zero offset, not from fixed numbers, so
  // the check holds for whatever screen size is set.
  Ctl3AnchorPoint(&centre, &origin, CTL3A_CENTER, CTL3A_CENTER);
  view->AnchorPoint(&at, &view->position);
  EXPECT_FLOAT_EQ(at.x, centre.x - 158);
  EXPECT_FLOAT_EQ(at.y, centre.y - 95);
  EXPECT_EQ(view->viewport[2], 308);
  EXPECT_EQ(view->viewport[3], 215);
}

TEST_F(MenuFactoryTest, TextButtonsStandNineUnitsAboveAndTitlesTwentyTwo) {
  // All five are asked for at y 100. The large and medium buttons land at 100 - 9 = 91, the title
  // at 100 - 22 = 78; the small button and the body text stay where they were put.
  struct Case {
    CTL3BASE *control;
    float y;
  } cases[] = {
      {MenuAddTextButton(0, u"A", 5, 100, m), 91},
      {MenuAddTextButtonMedium(1, u"A", 5, 100, m), 91},
      {MenuAddTextButtonSmall(2, u"A", 5, 100, m), 100},
      {MenuAddTitle(u"A", 5, 100, CTL3AL_CENTER, m), 78},
      {MenuAddText(u"A", 5, 100, CTL3AL_CENTER, m), 100},
  };
  for (const Case &c : cases) {
    ASSERT_NE(c.control, nullptr);
    EXPECT_EQ(c.control->position.x, 5);
    EXPECT_EQ(c.control->position.y, c.y) << c.control->GetClassName();
    EXPECT_NE(c.control->font, nullptr) << c.control->GetClassName();
  }
  // The indexes pick rows of the table above: 0 the text button, 3 the title, 4 the body text. A
  // row added in between would shift them and make the static casts wrong.
  EXPECT_EQ(static_cast<CTL3TEXTBUTTON *>(cases[0].control)->charSpacing, -2);
  EXPECT_EQ(static_cast<CTL3STATICTEXT *>(cases[3].control)->charSpacing, -7);
  EXPECT_EQ(cases[4].control->color, MENU_TEXT_COLOR);
}

// The hunter-vision meter makes its prompt with the body-text look.
TEST_F(MenuFactoryTest, TheHunterVisionPromptHasTheBodyTextLook) {
  // A body text made directly by the factory serves as the pattern that the meter's prompt is
  // compared with, so a change of that look has to reach both.
  CTL3BASE *text = MenuAddText(u"A", 0, -100, CTL3AL_CENTER, m);
  auto *meter = static_cast<HUDVISION *>(EntCreate("HudVision", m));
  ASSERT_NE(meter, nullptr);
  CTL3BASE *prompt = meter->GetPrompt();
  ASSERT_NE(prompt, nullptr);
  // The prompt hangs beside the meter under the same parent, not under the meter itself.
  EXPECT_EQ(prompt->GetParent(), m);
  EXPECT_STREQ(prompt->GetClassName(), text->GetClassName());
  EXPECT_EQ(prompt->font, text->font);
  EXPECT_EQ(prompt->color, MENU_TEXT_COLOR);
  EXPECT_EQ(static_cast<CTL3STATICTEXT *>(prompt)->charSpacing, 0);
  EXPECT_EQ(prompt->position.y, -100);
  EXPECT_EQ(prompt->horizAlign, CTL3AL_CENTER);
}

TEST_F(MenuFactoryTest, ThumbnailUvEdgesFollowTheSmallestTextureWidthThatHoldsIt) {
  const struct {
    int w;
    float right;
  } cases[] = {{64, 1.0f}, {65, 0.5078125f}, {128, 1.0f}, {129, 0.50390625f}, {300, 300.0f / 256}};
  for (const auto &c : cases) {
    auto *g = static_cast<CTL3STATICGRAPHIC *>(MenuAddThumbnail(0, 0, c.w, 32, "Thumb.dds", m));
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->uv.b, c.right) << c.w;
    EXPECT_FLOAT_EQ(g->uv.a, 0.5f);
    EXPECT_FLOAT_EQ(g->width, static_cast<float>(c.w));
  }
}

TEST_F(MenuFactoryTest, TheSliderSizesItsTrackFromItsFont) {
  auto *s = static_cast<CTL3SLIDER *>(MenuAddSlider(4, u"Volume", 0, 0, 150, 0.25f, m));
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->font, nullptr);
  // The height is 0.8 of the font's 20, while the width and the value are taken as passed in.
  EXPECT_FLOAT_EQ(s->trackHeight, 0.8f * 20);
  EXPECT_FLOAT_EQ(s->labelGap, 5);
  EXPECT_FLOAT_EQ(s->trackWidth, 150);
  EXPECT_FLOAT_EQ(s->value, 0.25f);
  EXPECT_EQ(s->fillColor, MENU_GOLD_NORMAL);
}

TEST_F(MenuFactoryTest, ATextTooWideShrinksToFitAndANarrowOneKeepsItsScale) {
  for (float width : {1000.0f, 100.0f, 50.0f}) {
    CTL3BASE *title = MenuAddTitle(u"ABCDEFGHIJKLMNOPQRST", 0, 0, CTL3AL_CENTER, m);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->font, nullptr);
    // The font carries its own scale and spacing, so both are set before measuring; the spacing of
    // 5 is the same one handed to MenuFitTextWidth, or the two widths would not compare.
    title->font->SetScale(1, 1);
    title->font->SetCharSpacing(5);
    const float natural = title->font->GetTextWidth(title->text);
    // These bounds make the widths cover both branches: 1000 leaves the text alone, 100 and 50
    // shrink it.
    ASSERT_GT(natural, 100.0f);
    ASSERT_LT(natural, 1000.0f);
    MenuFitTextWidth(title, width, 5);
    // One factor goes to both axes, so the letters keep their shape. A text 400 wide in a space of
    // 100 would get 0.25.
    const float scale = natural > width ? width / natural : 1.0f;
    EXPECT_FLOAT_EQ(title->horizScale, scale) << width;
    EXPECT_FLOAT_EQ(title->vertScale, scale) << width;
    title->DestroyTree();
  }
  // A null control must be accepted, since the factory calls give null when a class is missing.
  MenuFitTextWidth(nullptr, 10, 0);
}

TEST_F(MenuFactoryTest, AMissingClassGivesNullAndLeavesNothingAndAMissingNamedFontLeavesNone) {
  ASSERT_EQ(EntUnregisterClass("StaticGraphic"), 0);
  EXPECT_EQ(MenuAddBackground("Menu\\Tmb1Background.dds", m), nullptr);
  EXPECT_EQ(MenuAddDialogBig(m), nullptr);
  // The big dialog is made of two static graphics, so with the class gone neither a pattern nor a
  // frame may stay behind.
  EXPECT_EQ(m->CountChildren(), 0);
  // The loop takes each entry by reference, so the array itself is set to null and keeps no
  // pointer to a released font.
  for (TEXFONT2 *&f : fonts) {
    f->Release();
    f = nullptr;
  }
  CTL3BASE *debug = MenuAddDebugButton(13, u"", 10, 206, m);
  ASSERT_NE(debug, nullptr);
  EXPECT_EQ(debug->font, nullptr);
}

TEST_F(MenuFactoryTest, BackdropsMakeAScrollingPatternUnderTheFrame) {
  auto *frame = static_cast<CTL3STATICGRAPHIC *>(MenuAddDialogBig(m));
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(m->CountChildren(), 2);
  // The pattern is the first child and the frame comes after it. The call returns the frame, so
  // the pattern has to be reached through the parent.
  auto *pattern = static_cast<CTL3STATICGRAPHIC *>(m->GetChild());
  EXPECT_STREQ(pattern->textureName, "Menu\\Tmb1DialogZebraPattern.dds");
  EXPECT_FLOAT_EQ(pattern->scrollRate, 0.01f);
  // The starting offset is not a fixed number, so the test holds it to its range, from 0 up to but
  // not including 1.
  EXPECT_GE(pattern->scrollOffset, 0.0f);
  EXPECT_LT(pattern->scrollOffset, 1.0f);
  EXPECT_EQ(pattern->position.y, 18);
  EXPECT_FLOAT_EQ(pattern->uv.b, 1.5f);
  EXPECT_STREQ(frame->textureName, "Menu\\Tmb1DialogFrameBigNoBkg.dds");
  EXPECT_EQ(frame->width, 854);
  EXPECT_EQ(frame->height, 480);
  EXPECT_NE(MenuAddDialogHugeBare(m), nullptr);
  EXPECT_EQ(m->CountChildren(), 3) << "the bare frame alone";
}

TEST_F(MenuFactoryTest, ThePieceFrameOfTheNoticeSize) {
  // One entry per piece, ten in both arrays. The size asked for is not the frame's own: 400
  // becomes 428 and 300 becomes 260.
  MENURECT texels[10], rects[10];
  MenuFramePieces(400, 300, texels, rects);
  // W = 428, H = 260.
  EXPECT_EQ(rects[1].top, -2);
  // The far edges follow from that size: 260 - 20 = 240 here, 428 - 21 = 407 and 428 - 2 = 426
  // below.
  EXPECT_EQ(rects[1].bottom, 240);
  EXPECT_EQ(rects[3].left, 21);
  EXPECT_EQ(rects[3].right, 407);
  EXPECT_EQ(rects[6].left, 20);
  EXPECT_EQ(rects[8].right, 426);
  EXPECT_EQ(rects[4].left, 407);
  EXPECT_EQ(texels[7].left, 64);
  EXPECT_EQ(texels[7].right, 66);

  CTL3BASE *title = MenuAddFramedNotice(nullptr, u"Body text", m);
  // Null here means that no title text was given, not that the notice failed: its other three
  // parts are still made.
  EXPECT_EQ(title, nullptr);
  ASSERT_EQ(m->CountChildren(), 3) << "panel, frame, body";
  auto *frame = static_cast<CTL3MULTISTATICGRAPHIC *>(m->GetChild()->GetNext());
  EXPECT_EQ(frame->pieceCount, 10);
  // Half the frame's size to the left and up, 428 / 2 and 260 / 2, which centres it on its anchor.
  EXPECT_FLOAT_EQ(frame->position.x, -214);
  EXPECT_FLOAT_EQ(frame->position.y, -130);
  auto *body = static_cast<CTL3STATICTEXTBOX *>(m->GetLastChild());
  EXPECT_EQ(std::u16string(body->GetLine(0)), u"Body text");
  EXPECT_NE(MenuAddFramedTitle(u"Title", m), nullptr);
}

}  // namespace
