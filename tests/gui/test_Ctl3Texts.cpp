// The text controls: the ticker's count, the text box's wrap, the
// teletype's reveal, the scrolling text's fade bands and tag colours, and
// the slider's value from keys and clicks.
#include <algorithm>
#include <string>

#include "GuiTestKit.h"
#include "Src/Loc.h"
#include "gui/Ctl3ScrollingText.h"
#include "gui/Ctl3Slider.h"
#include "gui/Ctl3StaticText.h"
#include "gui/Ctl3StaticTextBox.h"
#include "gui/Ctl3Teletype.h"
#include "gui/Ctl3TickerText.h"
#include "gui/TexFont2.h"

namespace {

class Ctl3TextsTest : public GuiTest {};

// Keeps just the low byte of each character, so it suits plain ASCII results; a null pointer gives
// an empty string.
std::string Narrow(const char16_t *s) {
  std::string out;
  for (; s && *s; ++s)
    out += static_cast<char>(*s);
  return out;
}

TEST_F(Ctl3TextsTest, TickerCountsTruncatingWithSeparatorsAndPercent) {
  // The value is interpolated and then cut, not rounded: 1000 * 0.9999 / 2 is 499.95 and shows
  // 499. Past the duration the final value stays. A duration of 0 and a final value below the
  // start both show the final value on the first step.
  struct Case {
    int language, start, final;
    bool percent;
    float duration, at;
    const char *text;
  } cases[] = {
      {LANG_ENGLISH, 0, 1000, false, 2, 0.5f, "250"},     {LANG_ENGLISH, 0, 1000, false, 2, 0.9999f, "499"},
      {LANG_ENGLISH, 0, 1000, false, 2, 2, "1,000"},      {LANG_ENGLISH, 0, 1000, false, 2, 3, "1,000"},
      {LANG_GERMAN, 0, 1234567, false, 1, 1, "1.234.567"}, {LANG_ENGLISH, 0, 75, true, 1, 1, "75%"},
      {LANG_ENGLISH, 0, 1000, false, 0, 0.1f, "1,000"},   {LANG_ENGLISH, 50, 10, false, 1, 0.1f, "10"},
  };
  for (const Case &c : cases) {
    // The language picks the thousands separator, a comma in English and a full stop in German.
    LocSetLanguageId(c.language);
    auto *t = Make<CTL3TICKERTEXT>("TickerText");
    EXPECT_EQ(t->GetShownText()[0], 0) << "blank until the text source is cleared";
    t->SetTextSource(nullptr);
    t->SetStartValue(c.start)->SetFinalValue(c.final)->SetCurValue(c.start)->SetDuration(c.duration);
    t->SetPercentage(c.percent);
    // Steps of at most a quarter second, the last one landing on `at`.
    for (float done = 0; done < c.at;) {
      // For 0.9999 the steps are three of 0.25 and one of 0.2499, so the ticker has to add up
      // several updates to arrive at the expected value.
      const float step = c.at - done < 0.25f ? c.at - done : 0.25f;
      t->Update(step);
      done += step;
    }
    EXPECT_EQ(Narrow(t->text), c.text) << c.final << " at " << c.at;
    t->Destroy();
  }
  // The language is global, so it is put back for whatever runs next.
  LocSetLanguageId(LANG_ENGLISH);
}

TEST_F(Ctl3TextsTest, StaticTextDrawsAtItsAnchoredPointOnlyWithAFont) {
  auto *t = Make<CTL3STATICTEXT>("StaticText");
  t->SetText("A");
  t->SetPosXYF(10, 20);
  t->SetAnchor(CTL3A_END, CTL3A_START);
  // Drops draws recorded so far, so that an empty record proves this Draw made none.
  record->draws.clear();
  t->Draw();
  EXPECT_TRUE(record->draws.empty()) << "no font, no text";
  // An end anchor adds the position to the right side of the 640-wide screen: 640 + 10 = 650.
  EXPECT_FLOAT_EQ(t->screenRect.left, 650);
  EXPECT_FLOAT_EQ(t->screenRect.right, 650) << "a single point";
  t->SetFont("Fonts/Test");
  t->Draw();
  ASSERT_FALSE(record->draws.empty());
  // The glyph ends at the anchored point instead of starting there.
  EXPECT_NEAR(LastRect().r, 650, 0.5);
}

// A line wider than the room between its point and the screen's sides, 8
// kept free at each, is drawn smaller, as wide as the room; one that fits,
// or one whose point is off the screen (sliding in), keeps its size. The
// screen is 640 wide.
TEST_F(Ctl3TextsTest, StaticTextShrinksALineThatWouldLeaveTheScreen) {
  const std::u16string hundred(100, u'A');  // 1000 wide at scale 1
  // The room depends on the alignment. Centred at 320 it is twice the 312 units to the nearer
  // margin, so 1000 becomes 624, from 8 to 632. Near at 600 it is 632 - 600 = 32, and far at 30 it
  // is 30 - 8 = 22. Four letters at 30 need 40 units, end at 70 and stay as they are.
  const struct {
    std::u16string text;
    float x;
    int align;
    float left, right;  // what the glyphs cover
  } cases[] = {
      {hundred, 320, CTL3AL_CENTER, 8, 632},
      {u"AAAA\n" + hundred, 320, CTL3AL_CENTER, 8, 632},  // the widest line decides
      {u"AAAAAAAA", 600, CTL3AL_NEAR, 600, 632},           // 80 into 32
      {u"AAAAAAAA", 30, CTL3AL_FAR, 8, 30},
      {u"AAAA", 30, CTL3AL_NEAR, 30, 70},
      {u"AAAA", -50, CTL3AL_NEAR, -50, -10},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(Narrow(c.text.c_str()) + " at " + std::to_string(c.x));
    auto *t = Make<CTL3STATICTEXT>("StaticText");
    t->SetFont("Fonts/Test");
    t->SetTextW(c.text.c_str());
    t->SetPosXYF(c.x, 100);
    t->SetHorizAlign(c.align);
    record->draws.clear();
    t->Draw();
    // Starts inverted, so the first vertex sets both sides. If nothing were drawn, the values
    // would stay far out and the checks below would fail.
    float left = 1e9f, right = -1e9f;
    // Takes in the triangles of each draw, three vertices apiece, because a text with a line feed
    // may be recorded as more than one draw.
    for (const Dx9Draw &d : record->draws)
      for (uint32_t i = 0; i < d.primCount * 3; ++i) {
        left = std::min(left, Vertex(d, static_cast<int>(i)).x);
        right = std::max(right, Vertex(d, static_cast<int>(i)).x);
      }
    EXPECT_NEAR(left, c.left, 1);
    EXPECT_NEAR(right, c.right, 1);
    EXPECT_FLOAT_EQ(t->horizScale, 1) << "the control keeps its own scale";
    t->Destroy();
  }
}

TEST_F(Ctl3TextsTest, TextBoxWrapsWithoutLosingACharacter) {
  auto *b = Make<CTL3STATICTEXTBOX>("StaticTextBox");
  b->SetFont("Fonts/Test");
  b->SetHitBox(0, 0, 32, 100);  // three 'A' fit in 32 units, not four
  // A line breaks at a space, which is then dropped; a word too long for the box is split at three
  // letters. In "A AAAAA" the long word does not join the first line but starts its own and splits
  // 3 + 2.
  struct Case {
    const char16_t *text;
    std::vector<std::string> lines;
  } cases[] = {
      {u"AA AA", {"AA", "AA"}},
      {u"AAAAAAA", {"AAA", "AAA", "A"}},
      {u"A AAAAA", {"A", "AAA", "AA"}},
      {u"A\nA", {"A", "A"}},
      {u"A\n\nA", {"A", "", "A"}},  // a line feed opening a line gives an empty one
      {u"\nA", {"", "A"}},
      {u"", {""}},
  };
  for (const Case &c : cases) {
    // The new text goes into the hidden buffer and is wrapped there; the line calls see it after
    // the swap.
    b->FadeToText(c.text);
    b->SwapText();
    std::vector<std::string> lines;
    for (int i = 0; i < b->GetLineCount(); ++i)
      lines.push_back(Narrow(b->GetLine(i)));
    EXPECT_EQ(lines, c.lines) << Narrow(c.text);
  }
  // The shown text is still the empty one of the last case, which counts as one line. The two
  // buffers then trade places with each swap, giving 2 and then 1 again.
  b->FadeToText(u"AA AA");
  EXPECT_EQ(b->GetLineCount(), 1) << "the shown text changes only with SwapText";
  b->SwapText();
  EXPECT_EQ(b->GetLineCount(), 2);
  b->SwapText();
  EXPECT_EQ(b->GetLineCount(), 1) << "swapping back shows the older text";
}

// Centring uses the left edge of the hit box as the middle of the line, not the middle of the box:
// with the edge at 100 the 20-wide line starts at 90 and the 10-wide ones at 95.
TEST_F(Ctl3TextsTest, TextBoxCentresEachLineOnItsLeftEdge) {
  auto *b = Make<CTL3STATICTEXTBOX>("StaticTextBox");
  b->SetFont("Fonts/Test");
  b->SetHitBox(100, 50, 500, 200);
  b->SetHorizAlign(CTL3AL_CENTER);
  b->FadeToText(u"A\nAA\nA");
  b->SwapText();
  record->draws.clear();
  b->Draw();
  ASSERT_EQ(record->draws.size(), 3u);
  // Heights are compared with the first line, so the test does not depend on where the glyphs sit
  // inside their line.
  const float firstY = Vertex(record->draws[0], 0).y;
  for (int i = 0; i < 3; ++i) {
    const Dx9Draw &d = record->draws[i];
    EXPECT_FLOAT_EQ(Vertex(d, 0).y - firstY, 20.0f * i) << "one line height apart";
    const float width = i == 1 ? 20 : 10;
    EXPECT_NEAR(Vertex(d, 0).x, 100 - width / 2, 0.5) << i;
  }
}

TEST_F(Ctl3TextsTest, TeletypeRevealsOneCharacterPerStepAfterItsDelay) {
  auto *t = Make<CTL3TELETYPE>("Teletype");
  t->SetFont("Fonts/Test");
  t->SetText("AAAA");
  t->SetPreDelay(1);
  t->charDelay = 0.05f;
  t->Start();
  // Counts the visible glyphs from the last draw: a glyph is a quad of two triangles, so half the
  // primitives. No draw means no character yet.
  auto shown = [&] {
    record->draws.clear();
    t->Draw();
    return record->draws.empty() ? 0 : static_cast<int>(record->draws.back().primCount / 2);
  };
  // After 0.99 seconds the delay of 1 is not over; the next 0.02 crosses it and shows the first
  // character. A further 0.01 is short of the 0.05 step. The 0.5 frames are ten steps long yet
  // reveal one character each, so a slow frame cannot make the text jump, and the count stops at
  // 4.
  struct Frame {
    float dt;
    int chars;
  } frames[] = {{0.5f, 0}, {0.49f, 0}, {0.02f, 1}, {0.01f, 1}, {0.05f, 2}, {0.5f, 3}, {0.5f, 4}, {0.5f, 4}};
  for (const Frame &f : frames) {
    t->Update(f.dt);
    EXPECT_EQ(shown(), f.chars) << t->preTimer;
  }
  EXPECT_EQ(Narrow(t->text), "AAAA") << "its text is never cut";
}

TEST_F(Ctl3TextsTest, ScrollingTextFadesAtTheBandsAndColoursByTag) {
  const char16_t *lines[] = {u"<bold, color:0xFFFED946>A", u"<color:80FF0000, italic>A", u"<bold A", u"A",
                             nullptr};
  auto *s = Make<CTL3SCROLLINGTEXT>("ScrollingText");
  // The list has no count and ends at the null pointer. Tags may come in either order, and the
  // colour is read as hexadecimal with or without the 0x prefix.
  ASSERT_EQ(s->SetLines(lines), 0);
  EXPECT_EQ(s->lines[0].color, 0xFFFED946u);
  EXPECT_TRUE(s->lines[0].bold);
  EXPECT_EQ(s->lines[1].color, 0x80FF0000u);
  EXPECT_TRUE(s->lines[1].italic);
  EXPECT_EQ(s->lines[2].text[0], 0) << "a tag list without its end leaves an empty line";
  EXPECT_EQ(s->lines[3].color, 0xFFFFFFFFu);

  s->SetTopLimit(-150)->SetBottomLimit(150)->SetFadeHeight(50);
  // The fade bands lie inside the limits, 50 high. At 125 a line is 25 units from the edge: 255 *
  // 25 / 50 is 127.5, cut to 127. At a limit itself the line is fully transparent.
  struct Band {
    float y;
    int alpha;
  } bands[] = {{150, 0}, {125, 127}, {100, 255}, {0, 255}, {-100, 255}, {-125, 127}, {-150, 0}};
  for (const Band &b : bands)
    EXPECT_EQ(s->LineAlpha(b.y), b.alpha) << b.y;

  s->SetFont("Fonts/Test");
  s->SetSpeed(35)->SetLineSpacing(30)->SetMaxLines(11)->SetLoop(true);
  s->SetPosXYF(0, 150);
  s->Start();
  record->draws.clear();
  s->Draw();
  EXPECT_EQ(s->lines[0].color >> 24, 0u) << "entering at the bottom edge invisible";
  // Scrolling takes its time from this hook, which is why Update can be passed 0 and still move
  // the text by 35 * 10 units. From 150 the first line goes to -200, and the others follow 30
  // apart. The next frame puts the first at -550, with the last at -460, above the limit of -150.
  gCtl3RealDelta = [](float) { return 10.0f; };  // 350 units a frame
  s->Update(0);
  s->Draw();
  EXPECT_EQ(s->firstLine, 2) << "lines at -200 and -170 have left, -140 and -110 show";
  s->Update(0);
  s->Draw();
  EXPECT_EQ(s->firstLine, 4) << "every line has left at the top";
  // The restart comes on the update after the last line has left, not in the frame in which it
  // leaves.
  s->Update(0);
  EXPECT_EQ(s->firstLine, 0) << "looping starts over";
  EXPECT_FLOAT_EQ(s->position.y, 150);
}

TEST_F(Ctl3TextsTest, SliderFollowsHeldKeysAndClicksOnItsTrack) {
  auto *s = Make<CTL3SLIDER>("Slider", 5);
  s->SetFont("Fonts/Test");
  s->SetText("A");  // label 10 units, gap 5
  s->SetTrackWidth(100)->SetTrackHeight(16);
  s->SetPosXYF(0, 0);
  s->Start();
  // The track begins after the label and the gap, 10 + 5, and runs for its width of 100. A click
  // at x therefore means (x - 15) / 100.
  EXPECT_FLOAT_EQ(s->trackLeft, 15);
  EXPECT_FLOAT_EQ(s->trackRight, 115);

  PostPointer(15, 5);
  Post(SL_MOUSE0DOWN);
  EXPECT_FLOAT_EQ(s->value, 0);
  PostPointer(115, 5);
  EXPECT_FLOAT_EQ(s->value, 1) << "dragging follows the pointer";
  // The release ends the drag; without it the move to 5 would still pull the value down.
  Post(SL_MOUSE0UP);
  PostPointer(5, 5);
  Post(SL_MOUSE0DOWN);
  EXPECT_FLOAT_EQ(s->value, 1) << "a click on the label changes nothing";
  Post(SL_MOUSE0UP);
  EXPECT_TRUE(s->HasFocus());
  // Empties the notifications gathered by the clicks, so that the count further down starts from
  // zero.
  Notes();

  s->SetValue(0.25f);
  EXPECT_EQ(Post(SL_MENURIGHT), 0) << "spent on the focused slider";
  // Ten steps of 0.1 make one second, in which a held key adds half the range: 0.25 becomes 0.75.
  // The second run would reach 1.25 and is held at 1.
  for (int frame = 0; frame < 10; ++frame)
    s->Update(0.1f);
  EXPECT_NEAR(s->value, 0.75f, 1e-5);
  for (int frame = 0; frame < 10; ++frame)
    s->Update(0.1f);
  EXPECT_FLOAT_EQ(s->value, 1);
  EXPECT_EQ(Notes().size(), 20u) << "one notification a frame while held, also at the end";
  // Releasing the key stops the change and its notifications from the next update on.
  Post(SL_MENURIGHT_REL);
  s->Update(0.1f);
  EXPECT_TRUE(Notes().empty());

  Ctl3SetFocus(nullptr);
  // The state is set by hand along with the focus, so the slider counts as neither focused nor
  // highlighted when the key arrives.
  s->state = CTL3S_NORMAL;
  EXPECT_EQ(Post(SL_MENULEFT), 1) << "another control's keys pass on";
  EXPECT_EQ(s->keyDir, 0);
}

}  // namespace
