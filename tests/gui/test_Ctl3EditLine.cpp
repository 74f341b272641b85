// The edit line: editing through capture, its key and character table, the
// capacity limit, refused characters and the text kept for an empty line.
#include "GuiTestKit.h"
#include "gui/Ctl3EditLine.h"
#include "gui/TexFont2.h"

namespace {

class Ctl3EditLineTest : public GuiTest {
protected:
  CTL3EDITLINE *Line(const char *text) {
    auto *e = Make<CTL3EDITLINE>("EditLine", 3);
    e->SetFont("Fonts/Test");
    e->SetEditText(text);
    e->Start();
    return e;
  }
  void Edit(CTL3EDITLINE *e) {
    e->Press();
    Notes();
  }
  void Type(const char *chars) {
    for (; *chars; ++chars)
      Post(SL_CHAR, static_cast<unsigned char>(*chars));
  }
};

TEST_F(Ctl3EditLineTest, KeysAndCharactersWhileEditing) {
  struct Case {
    const char *start;
    int caret;
    bool overwrite;
    int key;           // scan code, or 0 for none
    const char *typed;  // characters after the key
    const char *text;
    int caretAfter;
    size_t notes;
  } cases[] = {
      {"abc", 3, false, 0, "a", "abca", 4, 1},
      {"abc", 1, true, 0, "x", "axc", 2, 1},
      {"abc", 3, true, 0, "d", "abcd", 4, 1},
      {"abc", 0, false, 0, " ", "abc", 0, 1},      // no leading space
      {"abc", 1, false, 0, " ", "a bc", 2, 1},
      {"abc", 3, false, 0, "\x7f\x1f", "abc", 3, 0},  // outside 32-126
      {"abc", 3, false, 14, "", "ab", 2, 0},       // Backspace
      {"abc", 0, false, 14, "", "abc", 0, 0},
      {"abc", 0, false, 211, "", "bc", 0, 0},      // Delete
      {"abc", 3, false, 83, "", "abc", 3, 0},
      {"abc", 3, false, 199, "x", "xabc", 1, 1},   // Home
      {"abc", 0, false, 207, "x", "abcx", 4, 1},   // End
      {"abc", 2, false, 203, "x", "axbc", 2, 1},   // Left
      {"abc", 2, false, 205, "x", "abcx", 4, 1},   // Right
      {"abc", 1, false, 210, "x", "axc", 2, 1},    // Insert toggles overwrite
  };
  for (const Case &c : cases) {
    CTL3EDITLINE *e = Line(c.start);
    Edit(e);
    e->caret = c.caret;
    e->overwrite = c.overwrite;
    if (c.key)
      Post(SL_KEYDOWN, c.key);
    Type(c.typed);
    EXPECT_STREQ(e->GetEditText(), c.text) << c.start << " key " << c.key << " " << c.typed;
    EXPECT_EQ(e->caret, c.caretAfter) << c.text;
    EXPECT_EQ(Notes().size(), c.notes) << c.text;
    Ctl3ReleaseCapture();
    e->Destroy();
  }
}

TEST_F(Ctl3EditLineTest, CapacityAndRefusedCharacters) {
  CTL3EDITLINE *e = Line("ab");
  e->SetCapacity(300);
  EXPECT_EQ(e->capacity, 256) << "never beyond the buffer";
  e->SetCapacity(4);
  e->SetInvalidChars("q");
  Edit(e);
  Type("cde");
  EXPECT_STREQ(e->GetEditText(), "abc") << "three characters and the terminator";
  EXPECT_EQ(Notes().size(), 3u) << "a character offered to a full line still notifies";
  Type("q");
  EXPECT_TRUE(Notes().empty()) << "a refused character posts nothing";
  EXPECT_EQ(e->HandleChar('q'), 0);

  // The box's width also limits: 'A' is 10 units, the box 35 less one 'W'
  // (the font's '?', 7 or 8 units) takes a third 'A' but not a fourth.
  e->SetCapacity(256);
  e->SetBoxWidth(35);
  Post(SL_KEYDOWN, 14);
  Post(SL_KEYDOWN, 14);
  Post(SL_KEYDOWN, 14);
  Type("AAAA");
  EXPECT_STREQ(e->GetEditText(), "AAA");
  Ctl3ReleaseCapture();
  Ctl3SetFocus(nullptr);
}

TEST_F(Ctl3EditLineTest, AnEmptyLineGetsItsTextBackWhenEditingEnds) {
  CTL3EDITLINE *e = Line("abc");
  Ctl3SetFocus(e);
  Post(SL_MENUSELECT);
  EXPECT_TRUE(e->HasCapture()) << "select on the focused line starts editing";
  for (int i = 0; i < 3; ++i)
    Post(SL_KEYDOWN, 14);
  EXPECT_STREQ(e->GetEditText(), "");
  Post(SL_MENUSELECT);
  EXPECT_FALSE(e->HasCapture());
  EXPECT_STREQ(e->GetEditText(), "abc");
  EXPECT_EQ(e->caret, 3);

  Edit(e);
  Post(SL_KEYDOWN, 14);
  Type("xy");
  Post(SL_KEYDOWN, 1);  // Escape ends editing too
  EXPECT_FALSE(e->HasCapture());
  EXPECT_STREQ(e->GetEditText(), "abxy") << "a non-empty edit stays";
  EXPECT_EQ(e->state, CTL3S_HIGHLIGHTED);

  // Another control's press ends editing as well.
  auto *other = Make<CTL3EDITLINE>("EditLine", 4);
  Edit(e);
  other->Press();
  EXPECT_FALSE(e->HasCapture());
  EXPECT_TRUE(other->HasCapture());
  Ctl3ReleaseCapture();
  Ctl3SetFocus(nullptr);
}

TEST_F(Ctl3EditLineTest, TheCaretFlashesOnGameTime) {
  CTL3EDITLINE *e = Line("A");
  auto caretDrawn = [&] {
    record->draws.clear();
    e->Draw();
    return record->draws.size() == 3;  // box, caret, text
  };
  EXPECT_FALSE(caretDrawn());
  e->Update(0.6f);
  EXPECT_TRUE(caretDrawn());
  e->Update(0);
  EXPECT_TRUE(caretDrawn()) << "a paused game freezes the flashing";
  e->Update(0.5f);
  EXPECT_FALSE(caretDrawn());
}

}  // namespace
