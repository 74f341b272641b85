// The clickable controls: the button base's notifications, toggles, radio
// groups, focus handover and swell, and each button class's cells, rows and
// hit rectangles as the recording device sees them drawn.
#include <cmath>

#include "GuiTestKit.h"
#include "gui/Ctl3GraphicButton.h"
#include "gui/Ctl3GraphicCheckBox.h"
#include "gui/Ctl3IncDecButton.h"
#include "gui/Ctl3ScalableGraphicButton.h"
#include "gui/Ctl3TextButton.h"
#include "gui/Ctl3TextButton2.h"
#include "gui/Ctl3ZoneButton.h"
#include "gui/TexFont2.h"

namespace {

// Posts pointer, mouse and select messages to real controls and checks what comes back: the
// notifications, the state and checked fields, and the vertices and UVs the recording device kept
// from the last draws. Box builds a plain graphic button ready for input, while the other button
// classes are set up inside their own tests. Reading Notes() also empties it, so each comparison
// covers just what was posted since the previous read, and a bare call discards notes a test does
// not care about. Focus is shared by all controls, so tests that leave a button focused hand it
// back with Ctl3SetFocus(nullptr) at the end.
class Ctl3ButtonsTest : public GuiTest {
protected:
  // A 100 x 20 text-free button at (x, y) through the graphic button's layout.
  CTL3GRAPHICBUTTON *Box(int id, float x, float y) {
    // Position and size are set before Start, so the button is laid out where the test wants it
    // and can be hit before any Draw. Update(0) runs a frame without letting game time pass.
    auto *b = Make<CTL3GRAPHICBUTTON>("GraphicButton", id);
    b->SetWidthF(100)->SetHeightF(20);
    b->SetPosXYF(x, y);
    b->Start();
    b->Update(0);
    return b;
  }
};

TEST_F(Ctl3ButtonsTest, AClickNotifiesFocusPressReleaseActivateInOrder) {
  CTL3GRAPHICBUTTON *b = Box(7, 10, 10);
  Click(50, 20);  // the pointer came over it first: its focus is told as pointed
  EXPECT_EQ(Notes(), (std::vector<GuiNote>{{7, CTL3N_POINTED}, {7, CTL3N_PRESSED}, {7, CTL3N_RELEASED},
                                           {7, CTL3N_ACTIVATED}}));
  EXPECT_EQ(b->state, CTL3S_HIGHLIGHTED);
  EXPECT_TRUE(b->IsChecked()) << "a click toggles";

  // Down over it, up outside: pressed only, cancelled, checked unchanged.
  Post(SL_MOUSE0DOWN);
  // The pointer still rests at (50, 20) from the click, so the press lands on the button. (300,
  // 300) is outside its 10..110 by 10..30 rectangle, which turns the release into a cancel.
  PostPointer(300, 300);
  Post(SL_MOUSE0UP);
  EXPECT_EQ(Notes(), (std::vector<GuiNote>{{7, CTL3N_PRESSED}}));
  EXPECT_EQ(b->state, CTL3S_NORMAL);
  EXPECT_TRUE(b->IsChecked());
  Ctl3SetFocus(nullptr);
}

// A click lands where the pointer is now, also when the pointer came to rest
// before the button was first drawn there (a screen opened under a resting
// pointer) or while it was still disabled (a button enabled once loading
// ends): the first click is not lost.
TEST_F(Ctl3ButtonsTest, TheFirstClickOnAButtonUnderARestingPointerCounts) {
  // Each pass builds its own button and destroys it at the end; a survivor with the same id at the
  // same place would take part in the second pass.
  for (bool disabledFirst : {false, true}) {
    SCOPED_TRACE(disabledFirst ? "enabled under the pointer" : "first drawn under the pointer");
    CTL3GRAPHICBUTTON *b = Box(7, 10, 10);
    b->SetPosXYF(200, 200);  // where it is drawn, not yet where it was laid out
    if (disabledFirst)
      b->Disable();
    // Inside the rectangle the button will have once drawn, x 200..300 and y 200..220, but outside
    // the one Box laid out. No pointer message follows before the press, so the button has to find
    // the resting pointer by itself.
    PostPointer(250, 210);
    b->Enable();
    b->Draw();
    Notes();
    Post(SL_MOUSE0DOWN);
    Post(SL_MOUSE0UP);
    // FOCUSED here, not POINTED as in a click that begins with a pointer move: the pointer did not
    // move onto the button, so the focus is told as a plain one.
    EXPECT_EQ(Notes(), (std::vector<GuiNote>{{7, CTL3N_FOCUSED}, {7, CTL3N_PRESSED}, {7, CTL3N_RELEASED},
                                             {7, CTL3N_ACTIVATED}}));
    Post(SL_MOUSE0DOWN);
    // (20, 20) is off the drawn button but inside the old layout at 10..110 by 10..30. A release
    // tested against the stale rectangle would wrongly activate.
    PostPointer(20, 20);
    Post(SL_MOUSE0UP);
    EXPECT_EQ(Notes(), (std::vector<GuiNote>{{7, CTL3N_PRESSED}})) << "released elsewhere: cancelled";
    Ctl3SetFocus(nullptr);
    b->DestroyTree();
  }
}

// A click on the empty background leaves the focused button lit: the keys'
// focus and the pointer's alike, Enter presses the button that shows it
// (the light went off, and Enter still pressed it).
TEST_F(Ctl3ButtonsTest, AClickOnTheBackgroundKeepsTheLightWhereEnterActs) {
  for (bool pointed : {false, true}) {
    SCOPED_TRACE(pointed ? "lit by the pointer" : "focused by the keys");
    CTL3GRAPHICBUTTON *b = Box(3, 10, 10);
    if (pointed)
      PostPointer(20, 15);
    else
      Ctl3SetFocus(b);
    // Moves off the button before the click. With sticky focus on, the button stays focused, and
    // the press on empty ground must not take that away or change the lit state.
    PostPointer(300, 300);
    Post(SL_MOUSE0DOWN);
    Post(SL_MOUSE0UP);
    EXPECT_TRUE(b->HasFocus());
    EXPECT_EQ(b->state, CTL3S_HIGHLIGHTED);
    Notes();
    Post(SL_MENUSELECT);
    Post(SL_MENUSELECT_REL);
    EXPECT_EQ(Notes(), (std::vector<GuiNote>{{3, CTL3N_PRESSED}, {3, CTL3N_RELEASED}, {3, CTL3N_ACTIVATED}}));
    Ctl3SetFocus(nullptr);
    b->DestroyTree();
  }
}

TEST_F(Ctl3ButtonsTest, SelectActsOnlyOnTheFocusedButtonWithNavigationOn) {
  CTL3GRAPHICBUTTON *a = Box(1, 10, 10), *b = Box(2, 10, 40);
  Ctl3SetFocus(a);
  // Drops whatever the focus call posted, so that the next comparison holds the select notes
  // alone.
  Notes();
  Post(SL_MENUSELECT);
  Post(SL_MENUSELECT_REL);
  EXPECT_EQ(Notes(), (std::vector<GuiNote>{{1, CTL3N_PRESSED}, {1, CTL3N_RELEASED}, {1, CTL3N_ACTIVATED}}));
  Ctl3EnableNavigation(false);
  Post(SL_MENUSELECT);
  EXPECT_TRUE(Notes().empty());
  // Navigation is one switch for all controls, not a property of the button, so it is turned back
  // on before going further.
  Ctl3EnableNavigation(true);
  b->Disable();
  // The position travels in the message's integer arguments as the bits of two floats. (20, 45)
  // lies on the second button, which covers y 40 to 60.
  Post(SL_MOUSEPOS, SlFloatBits(20), SlFloatBits(45));
  Post(SL_MOUSE0DOWN);
  EXPECT_TRUE(Notes().empty()) << "a disabled button takes nothing";
  Ctl3SetFocus(nullptr);
}

TEST_F(Ctl3ButtonsTest, FocusFollowsThePointerAndStaysWithStickyFocus) {
  CTL3GRAPHICBUTTON *a = Box(1, 10, 10), *b = Box(2, 10, 40);
  PostPointer(20, 15);
  EXPECT_TRUE(a->HasFocus());
  PostPointer(20, 45);
  EXPECT_TRUE(b->HasFocus());
  EXPECT_EQ(a->state, CTL3S_NORMAL);
  PostPointer(400, 400);
  EXPECT_TRUE(b->HasFocus()) << "sticky focus keeps it";
  EXPECT_EQ(b->state, CTL3S_HIGHLIGHTED);
  // With sticky focus off, a pointer position over no control clears the focus. The move by one
  // unit supplies that fresh position, and the final Notes() shows that losing focus posts
  // nothing.
  Ctl3SetStickyFocus(false);
  PostPointer(401, 400);
  EXPECT_EQ(Ctl3GetFocus(), nullptr);
  EXPECT_EQ(b->state, CTL3S_NORMAL);
  // Told apart from a focus the keys move: a screen that acts on a chosen
  // control is not retargeted by the pointer's way across others.
  EXPECT_EQ(Notes(), (std::vector<GuiNote>{{1, CTL3N_POINTED}, {2, CTL3N_POINTED}}));
}

TEST_F(Ctl3ButtonsTest, ToggleAndRadioGroups) {
  CTL3GRAPHICBUTTON *plain = Box(1, 10, 10), *r1 = Box(2, 10, 40), *r2 = Box(3, 10, 70);
  // The two radio buttons share group 1, while the plain one stays outside it and toggles on its
  // own.
  for (CTL3GRAPHICBUTTON *r : {r1, r2}) {
    r->SetRadio(true);
    r->SetGroup(1);
  }
  // The state expected after each click. y 20 hits the plain button twice, on and off again; y 50
  // hits the first radio button twice, and the second click leaves it checked; y 80 checks the
  // other one, which clears the first.
  struct Step {
    float y;
    bool plain, r1, r2;
  } steps[] = {{20, true, false, false}, {20, false, false, false}, {50, false, true, false},
               {50, false, true, false}, {80, false, false, true}};
  for (const Step &s : steps) {
    Click(50, s.y);
    EXPECT_EQ(plain->IsChecked(), s.plain) << s.y;
    EXPECT_EQ(r1->IsChecked(), s.r1) << s.y;
    EXPECT_EQ(r2->IsChecked(), s.r2) << s.y;
  }
  Ctl3SetFocus(nullptr);
}

TEST_F(Ctl3ButtonsTest, FocusSwellsForAQuarterSecondOfGameTime) {
  CTL3GRAPHICBUTTON *b = Box(1, 10, 10);
  Ctl3SetFocus(b);
  // Growth follows 4 sin(4 pi t) over the quarter second. After 0.125 s the sine is 1 and the
  // growth 4; a step of 0 holds it there; after 0.1875 s, with 0.0625 s left, it is about 2.83; at
  // 0.25 s it is back to 0, and a further step must not start it again.
  struct Case {
    float dt, growth;
  } cases[] = {{0, 0}, {0.125f, 4}, {0, 4}, {0.0625f, 4 * std::sin(4 * 3.141592f * 0.0625f)}, {0.0625f, 0},
               {0.01f, 0}};
  for (const Case &c : cases) {
    b->Update(c.dt);
    EXPECT_NEAR(b->GetPulseGrowth(), c.growth, 1e-4) << b->pulseTimer;
  }
  EXPECT_LT(b->pulseTimer, 0);
  // Replaces the source of real time with a fixed half second, so that Update(0), a paused frame,
  // still has real time to hand to the throb's timer.
  gCtl3RealDelta = [](float) { return 0.5f; };
  const float before = b->timer;
  b->Update(0);
  EXPECT_FLOAT_EQ(b->timer, before + 0.5f) << "the highlight throb runs on real time while paused";
  Ctl3SetFocus(nullptr);
}

TEST_F(Ctl3ButtonsTest, GraphicButtonCellsPerState) {
  Texture("Cells", 64, 256);
  auto *b = Make<CTL3GRAPHICBUTTON>("GraphicButton", 1);
  // The texture is listed as plain Cells but asked for with a folder and an extension. The UVs
  // below, divided by its 64 x 256 texels, come out right when the lookup goes by the bare name.
  b->SetTexture("Menu\\Cells.dds");
  // Both corners are inclusive: 0..63 by 0..31 is a cell of 64 x 32, and the cells for the other
  // states follow below it.
  b->SetSpriteRect(0, 0, 63, 31);
  b->Start();
  // Disabled beats highlighted and takes cell 3, unless tinting is on: then the picture stays in
  // cell 0 and the colour tells the state. A checked radio button takes the pressed cell 2 even in
  // the normal state. UVs run between texel centres, so cell 2 spans 64.5 to 95.5 of 256.
  struct Case {
    int state;
    bool enabled, tint, radioChecked;
    int cell;
  } cases[] = {{CTL3S_NORMAL, true, false, false, 0},  {CTL3S_HIGHLIGHTED, true, false, false, 1},
               {CTL3S_PRESSED, true, false, false, 2}, {CTL3S_HIGHLIGHTED, false, false, false, 3},
               {CTL3S_NORMAL, false, true, false, 0},  {CTL3S_NORMAL, true, false, true, 2}};
  for (const Case &c : cases) {
    b->state = c.state;
    b->enabled = c.enabled;
    b->SetTintByState(c.tint);
    b->SetRadio(c.radioChecked);
    b->checked = c.radioChecked;
    record->draws.clear();
    b->Draw();
    ASSERT_FALSE(record->draws.empty());
    const COLOR4F uv = LastUv();
    EXPECT_FLOAT_EQ(uv.g, (32 * c.cell + 0.5f) / 256) << c.cell;
    EXPECT_FLOAT_EQ(uv.a, (32 * c.cell + 31.5f) / 256) << c.cell;
    EXPECT_FLOAT_EQ(uv.r, 0.5f / 64);
    EXPECT_FLOAT_EQ(uv.b, 63.5f / 64);
  }
  // The last case left the button a checked radio button, so this also shows the disabled tint
  // winning over the pressed look.
  b->SetTintByState(true);
  b->enabled = false;
  b->Draw();
  EXPECT_EQ(gDx9.cache.textureFactor, CTL3_COLOR_DISABLED) << "tinted by the disabled colour";
}

TEST_F(Ctl3ButtonsTest, CheckedRadioGraphicButtonDrawsItsTextPressed) {
  auto *b = Make<CTL3GRAPHICBUTTON>("GraphicButton", 1);
  b->SetWidthF(100)->SetHeightF(40);
  b->SetFont("Fonts/Test");
  b->SetText("A");
  b->Start();
  b->Draw();
  // The unpressed draw is the baseline: alignment cancels out of the difference, leaving just the
  // pressed offset.
  const COLOR4F plain = LastRect();
  b->SetRadio(true);
  b->checked = true;
  b->Draw();
  const COLOR4F pressed = LastRect();
  EXPECT_FLOAT_EQ(b->GetTextOffsetFor(CTL3S_PRESSED), 1.6f) << "0.08 x the 20-unit line";
  EXPECT_FLOAT_EQ(pressed.r - plain.r, 1) << "glyphs land on whole pixels";
  EXPECT_FLOAT_EQ(pressed.g - plain.g, 1);
}

TEST_F(Ctl3ButtonsTest, CheckBoxTickCellAndLabelPlace) {
  Texture("Ticks", 32, 256);
  auto *c = Make<CTL3GRAPHICCHECKBOX>("GraphicCheckBox", 1);
  c->SetCheckTexture("Ticks");
  c->SetCheckRect(0, 0, 23, 23);
  c->SetFont("Fonts/Test");
  c->SetText("A");
  c->SetPosXYF(100, 50);
  c->SetWidthF(200)->SetHeightF(24);
  c->Start();
  c->state = CTL3S_HIGHLIGHTED;
  c->checked = true;
  record->draws.clear();
  c->Draw();
  ASSERT_GE(record->draws.size(), 2u);
  // The tick is drawn before the label, so it is the first recorded draw, while LastRect() reads
  // the label's glyph.
  const Dx9Draw tick = record->draws.front();
  EXPECT_FLOAT_EQ(Vertex(tick, 0).v, (5 * 24 + 0.5f) / 256) << "cell 4 + highlighted";
  EXPECT_FLOAT_EQ(Vertex(tick, 0).x, 100) << "textAlign 2: the tick at the left";
  EXPECT_FLOAT_EQ(Vertex(tick, 2).y, 50 + 20) << "standing on the first line";
  EXPECT_NEAR(LastRect().r, 100 + 24 + 5, 0.5) << "the label one space right of the tick";
  EXPECT_EQ(c->Shutdown(), 0);
  EXPECT_EQ(menu->GetChild(), c) << "Shutdown keeps it";
}

TEST_F(Ctl3ButtonsTest, ScalableButtonRowsCapsAndSwell) {
  Texture("Rows", 128, 256);
  auto *b = Make<CTL3SCALABLEGRAPHICBUTTON>("ScalableGraphicButton", 1);
  b->SetTexture("Rows");
  // Inclusive corners again: 49 x 42 texels, with caps 21 wide. At a button width of 200 the caps
  // keep their 21 each and the middle gets 200 - 42 = 158. Piece 0 is the middle, 1 the left cap
  // and 2 the right cap.
  b->SetSpriteRect(0, 0, 48, 41, 21, 0);
  b->SetButtonWidth(200);
  b->SetPosXYF(10, 10);
  b->Start();
  CTL3RECT pieces[3];
  b->GetPieces(pieces);
  EXPECT_FLOAT_EQ(pieces[0].bottom - pieces[0].top, 42);
  EXPECT_FLOAT_EQ(pieces[1].right - pieces[1].left, 21);
  EXPECT_FLOAT_EQ(pieces[2].right - pieces[2].left, 21);
  EXPECT_FLOAT_EQ(pieces[0].right - pieces[0].left, 158);
  EXPECT_FLOAT_EQ(b->rowUv[2][0].g, 82.5f / 256) << "the pressed look is the band 82 to 123";
  EXPECT_FLOAT_EQ(b->rowUv[2][0].a, 123.5f / 256);

  b->Disable();
  EXPECT_EQ(b->GetRow(), 3);
  b->Enable();
  b->SetRadio(true);
  b->checked = true;
  EXPECT_EQ(b->GetRow(), 2) << "a checked radio button looks pressed";

  b->pulseTimer = 0.125f;  // the swell's peak: 4 units each side
  // GetPieces works the swell out from pulseTimer at each call, so setting the timer is enough and
  // no Update is needed.
  b->GetPieces(pieces);
  EXPECT_FLOAT_EQ(pieces[1].left, 10 - 4);
  EXPECT_FLOAT_EQ(pieces[2].right, 210 + 4);
  EXPECT_FLOAT_EQ(pieces[1].right, pieces[0].left) << "the joins move with the middle";
  EXPECT_FLOAT_EQ(pieces[0].top, 10 - 4);
}

TEST_F(Ctl3ButtonsTest, TextButtonHitRectangleIsItsTextByOneLine) {
  auto *b = Make<CTL3TEXTBUTTON>("TextButton", 1);
  b->SetFont("Fonts/Test");
  b->SetText("AA");
  b->SetHorizAlign(CTL3AL_CENTER);
  b->SetPosXYF(100, 40);
  b->Start();
  // Two glyphs of 10 units make the text 20 wide; centred on x 100 that is 90 to 110. No width or
  // height was set, so the rectangle comes from the text and its 20-unit line.
  EXPECT_FLOAT_EQ(b->screenRect.left, 90);
  EXPECT_FLOAT_EQ(b->screenRect.right, 110);
  EXPECT_FLOAT_EQ(b->screenRect.top, 40);
  EXPECT_FLOAT_EQ(b->screenRect.bottom, 60);
  // Anchoring to the centre adds half of the 640 x 480 screen, 320 and 240, to the position.
  b->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
  b->Refresh();
  EXPECT_FLOAT_EQ(b->screenRect.left, 90 + 320);
  EXPECT_FLOAT_EQ(b->screenRect.top, 40 + 240);

  // Pressed text sits 0.08 line heights right and down; a checked radio
  // button draws pressed (in colorPressed) whatever its state.
  b->Draw();
  const COLOR4F normal = LastRect();
  b->SetRadio(true);
  b->checked = true;
  b->Draw();
  EXPECT_FLOAT_EQ(LastRect().r - normal.r, 1) << "1.6 units, on whole pixels";
  EXPECT_EQ(b->font->colour, CTL3_COLOR_PRESSED);
}

TEST_F(Ctl3ButtonsTest, TextButton2DrawsDisabledWhateverThePointer) {
  auto *b = Make<CTL3TEXTBUTTON2>("TextButton2", 1);
  b->SetFont("Fonts/Test");
  b->SetText("A");
  b->Start();
  b->Disable();
  PostPointer(2, 2);
  // Set by hand because a disabled button does not react to the pointer; the draw itself must put
  // disabled ahead of the state.
  b->state = CTL3S_HIGHLIGHTED;
  b->Draw();
  EXPECT_EQ(b->font->colour, CTL3_COLOR_DISABLED);
}

TEST_F(Ctl3ButtonsTest, ZoneButtonCoversItsNormalisedZone) {
  gDx9.screenWidth = 1024;
  gDx9.screenHeight = 768;
  auto *z = Make<CTL3ZONEBUTTON>("ZoneButton", 9);
  // Zone coordinates run from -1 to 1 across the screen, so a corner at (-1, -1) and a size of 2
  // cover all 1024 x 768 pixels.
  z->SetPosXYF(-1, -1);
  z->SetWidthF(2)->SetHeightF(2);
  z->Start();
  EXPECT_FLOAT_EQ(z->screenRect.right, 1024);
  EXPECT_FLOAT_EQ(z->screenRect.bottom, 768);
  Click(1000, 700);
  Click(3, 5);
  // 1 + 2 x 3 = 7: the second click is still inside the zone, so the focus does not change and is
  // not told again.
  EXPECT_EQ(Notes().size(), 7u) << "focus once, then press, release, activate twice";
  record->draws.clear();
  EXPECT_EQ(z->Draw(), 1);
  EXPECT_TRUE(record->draws.empty());
  z->Shutdown();
  EXPECT_EQ(menu->GetChild(), z);
  Ctl3SetFocus(nullptr);
}

TEST_F(Ctl3ButtonsTest, SpinnerStepsWithinItsBounds) {
  auto *s = Make<CTL3INCDECBUTTON>("IncDecButton", 4);
  s->SetSpriteRect(0, 0, 99, 39);
  s->SetArrowRect(0, 0, 19, 39);
  s->Start();  // arrows at x 80..100, y 0..40, middle 20
  s->SetRange(9, 1, 0, 10);
  // The value starts at 9 with step 1 and bounds 0 to 10. The first click reaches 10 and the
  // second is held there; y 20, the middle line, still counts as up, and y 21 is the first that
  // steps down.
  struct Click {
    float y;
    int value;
  } clicks[] = {{5, 10}, {5, 10}, {20, 10}, {21, 9}, {39, 8}};
  for (const Click &c : clicks) {
    PostPointer(90, c.y);
    Post(SL_MOUSE0DOWN);
    Post(SL_MOUSE0UP);
    EXPECT_EQ(s->value, c.value) << c.y;
  }
  // With bounds this wide, value minus bound need not fit an int: 0 - INT32_MIN is one more than
  // INT32_MAX. A bounds check written that way would overflow and refuse or misplace the step.
  s->SetRange(0, 1, INT32_MIN, INT32_MAX);
  s->Decrement();
  EXPECT_EQ(s->value, -1);
  // Adding 5 first and comparing afterwards would overflow here, so the step must be limited
  // before the sum is formed.
  s->SetRange(INT32_MAX, 5, INT32_MIN, INT32_MAX);
  s->Increment();
  EXPECT_EQ(s->value, INT32_MAX) << "never wraps past the bound";
  PostPointer(500, 10);
  EXPECT_EQ(s->direction, -1) << "sticky focus keeps the lit arrow";
  Ctl3SetFocus(nullptr);
}

}  // namespace
