// The on-screen keyboard: typing rules (preset replaced or edited, shift and
// caps lock, capacity), the done key's state, physical keys through hot
// keys, and where done and cancel lead with the class settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuTestKit.h"
#include "Src/SlEvent.h"
#include "gui/Ctl3Base.h"
#include "gui/Ctl3EditLine.h"
#include "menus/MenuVKeyboard.h"

namespace {

std::u16string Wide(const char *text) { return std::u16string(text, text + strlen(text)); }

class KeyboardTest : public MenuTest {
protected:
  void SetUp() override {
    MenuTest::SetUp();
    saved = Settings();
  }
  void TearDown() override {
    Restore(saved);
    MenuTest::TearDown();
  }

  struct SETTINGSCOPY {
    std::u16string text;
    int capacity;
    bool cancel;
    std::string accept, cancelTarget;
  };
  static SETTINGSCOPY Settings() {
    return {MENUVKEYBOARD::textBuffer, MENUVKEYBOARD::capacitySetting, MENUVKEYBOARD::cancelAllowed,
            MENUVKEYBOARD::acceptTarget, MENUVKEYBOARD::cancelTarget};
  }
  static void Restore(const SETTINGSCOPY &s) {
    std::copy(s.text.c_str(), s.text.c_str() + s.text.size() + 1, MENUVKEYBOARD::textBuffer);
    MENUVKEYBOARD::SetCapacity(s.capacity);
    MENUVKEYBOARD::cancelAllowed = s.cancel;
    MENUVKEYBOARD::SetAcceptTarget(s.accept.c_str());
    MENUVKEYBOARD::SetCancelTarget(s.cancelTarget.c_str());
  }

  MENUVKEYBOARD *Keyboard(const char *preset, int capacity = 256) {
    const std::u16string text = Wide(preset);
    std::copy(text.c_str(), text.c_str() + text.size() + 1, MENUVKEYBOARD::textBuffer);
    MENUVKEYBOARD::SetCapacity(capacity);
    return static_cast<MENUVKEYBOARD *>(MENUVKEYBOARD::Open("TestMenu", "TestMenu", menus));
  }
  void Press(int id) { PostAll(SL_CONTROL, id, CTL3N_PRESSED); }
  void PressAll(const std::vector<int> &ids) {
    for (int id : ids)
      Press(id);
  }
  bool DoneEnabled(MENUVKEYBOARD *k) { return k->FindControl(VKEY_DONE)->state != CTL3S_DISABLED; }

  SETTINGSCOPY saved;
};

TEST_F(KeyboardTest, TypingReplacesOrEditsThePreset) {
  enum { A = VKEY_ROW2, B = VKEY_ROW2 + 1, ONE = VKEY_ROW1, U = VKEY_ROW4 };
  const struct {
    const char *name;
    std::vector<int> keys;
    const char *text;
  } cases[] = {
      {"a letter first replaces the preset", {A, B}, "Ab"},
      {"backspace first edits the preset", {VKEY_BACKSPACE, A}, "HunteA"},
      {"a space first is ignored but ends shift", {VKEY_SPACE, A}, "a"},
      {"shift gives the upper set once", {A, VKEY_SHIFT, B, U}, "ABu"},
      {"digits and their shifted signs", {VKEY_SHIFT, ONE, VKEY_SHIFT, ONE, VKEY_SPACE, ONE}, "1! 1"},
      {"caps lock holds the upper set", {VKEY_CAPS, A, B, VKEY_CAPS, U}, "ABu"},
      {"shift cannot switch on under caps lock", {VKEY_CAPS, VKEY_SHIFT, VKEY_CAPS, A}, "a"},
      {"arrow left then typing inserts", {A, B, VKEY_LEFT, U}, "Aub"},
      {"a posted id outside the rows types nothing", {999}, "Hunter"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    MENUVKEYBOARD *k = Keyboard("Hunter");
    ASSERT_NE(k, nullptr);
    PressAll(c.keys);
    EXPECT_STREQ(k->GetEditText(), c.text);
    k->DestroyTree();
  }
}

TEST_F(KeyboardTest, LabelsFollowShiftAndCapsLock) {
  MENUVKEYBOARD *k = Keyboard("Hunter");
  auto label = [k](int id) { return std::u16string(k->FindControl(id)->text); };
  EXPECT_TRUE(k->IsShift()) << "the first letter is a capital";
  EXPECT_EQ(label(VKEY_ROW2), u"A");
  EXPECT_EQ(label(VKEY_ROW1 + 9), u")");
  Press(VKEY_ROW2);
  EXPECT_FALSE(k->IsShift());
  EXPECT_EQ(label(VKEY_ROW2), u"a");
  EXPECT_EQ(label(VKEY_ROW4 + 5), u"z");
  EXPECT_EQ(label(VKEY_ROW1 + 9), u"0");
  Press(VKEY_CAPS);
  EXPECT_TRUE(k->IsCapsLock());
  EXPECT_EQ(label(VKEY_ROW3), u"K");
  Press(VKEY_ROW3);
  EXPECT_EQ(label(VKEY_ROW3), u"K") << "caps lock outlasts a key";
}

TEST_F(KeyboardTest, CapacityCountsTheTerminatorAndDoneFollowsTheText) {
  MENUVKEYBOARD *k = Keyboard("Hunter", 10);
  EXPECT_TRUE(DoneEnabled(k)) << "enabled whatever the preset";
  for (int i = 0; i < 12; ++i)
    Press(VKEY_ROW2 + i % 10);
  EXPECT_EQ(strlen(k->GetEditText()), 9u);
  for (int i = 0; i < 9; ++i)
    Press(VKEY_BACKSPACE);
  EXPECT_STREQ(k->GetEditText(), "");
  EXPECT_FALSE(DoneEnabled(k));
  Press(VKEY_ROW2);
  EXPECT_TRUE(DoneEnabled(k));
}

TEST_F(KeyboardTest, PhysicalKeysPressTheirKeys) {
  MENUVKEYBOARD *k = Keyboard("Hunter");
  PostAll(SL_KEYDOWN, 30);  // A
  PostAll(SL_KEYUP, 30);
  PostAll(SL_KEYDOWN, 48);  // B
  PostAll(SL_KEYUP, 48);
  PostAll(SL_KEYDOWN, 54);  // right Shift
  PostAll(SL_KEYDOWN, 46);  // C
  PostAll(SL_KEYDOWN, 57);  // space
  PostAll(SL_KEYDOWN, 2);   // 1
  PostAll(SL_KEYDOWN, 14);  // backspace
  EXPECT_STREQ(k->GetEditText(), "AbC ");
}

// A preset name is taken with Enter (or pad A) as it stands: the focus
// starts on done, not on a key that would type over it; without a preset
// it starts on the first key.
TEST_F(KeyboardTest, EnterOnAFreshBoxTakesThePresetName) {
  MENUVKEYBOARD *k = Keyboard("Hunter");
  EXPECT_EQ(Ctl3GetFocus(), k->FindControl(VKEY_DONE));
  PostAll(SL_KEYDOWN, 28);  // Enter
  PostAll(SL_KEYUP, 28);
  EXPECT_EQ(std::u16string(MENUVKEYBOARD::textBuffer), u"Hunter");
  EXPECT_EQ(menus->FindClass("MenuVKeyboard"), nullptr);
  EXPECT_NE(menus->FindClass("TestMenu"), nullptr);
  while (ENTBASE *left = menus->GetChild())
    left->DestroyTree();
  k = Keyboard("");
  EXPECT_EQ(Ctl3GetFocus(), k->FindControl(VKEY_ROW1));
}

// A physical Shift gives the upper set while it is held, as on any
// keyboard: held from the first letter on it keeps the capital the
// keyboard starts with, and every letter typed while it is down.
TEST_F(KeyboardTest, AHeldShiftTypesCapitalsUntilItIsReleased) {
  MENUVKEYBOARD *k = Keyboard("Hunter");
  PostAll(SL_KEYDOWN, 42);  // left Shift
  PostAll(SL_KEYDOWN, 35);  // H
  PostAll(SL_KEYUP, 35);
  PostAll(SL_KEYDOWN, 23);  // I
  PostAll(SL_KEYUP, 23);
  EXPECT_EQ(std::u16string(k->KeyLabel(VKEY_ROW2)), u"A") << "the keys show the upper set while it is held";
  PostAll(SL_KEYUP, 42);
  EXPECT_EQ(std::u16string(k->KeyLabel(VKEY_ROW2)), u"a");
  PostAll(SL_KEYDOWN, 24);  // O
  PostAll(SL_KEYUP, 24);
  EXPECT_STREQ(k->GetEditText(), "HIo");
  // A quick hand lets Shift go in the frame the letter went down.
  PostAll(SL_KEYDOWN, 42);
  SlAddEvent(SL_KEYDOWN, 38, 0);  // L
  SlAddEvent(SL_KEYUP, 42, 0);
  PostAll(SL_KEYUP, 38);
  EXPECT_STREQ(k->GetEditText(), "HIoL");
}

// After a name typed on the physical keys, Enter (select) takes the name
// instead of pressing the key typed last again; a key chosen on screen
// with select keeps the focus, so it can be pressed again.
TEST_F(KeyboardTest, EnterAfterPhysicalKeysAcceptsTheName) {
  MENUVKEYBOARD *k = Keyboard("Hunter");
  k->FocusControl(VKEY_ROW2 + 1);
  PostAll(SL_MENUSELECT);
  PostAll(SL_MENUSELECT_REL);
  EXPECT_EQ(Ctl3GetFocus(), k->FindControl(VKEY_ROW2 + 1));
  PostAll(SL_KEYDOWN, 19);  // R
  PostAll(SL_KEYUP, 19);
  EXPECT_EQ(Ctl3GetFocus(), k->FindControl(VKEY_DONE));
  PostAll(SL_KEYDOWN, 30);  // A
  EXPECT_EQ(Ctl3GetFocus(), k->FindControl(VKEY_DONE));
  PostAll(SL_MENUSELECT);
  PostAll(SL_MENUSELECT_REL);
  EXPECT_EQ(std::u16string(MENUVKEYBOARD::textBuffer), u"Bra");
  EXPECT_EQ(menus->FindClass("MenuVKeyboard"), nullptr);
  EXPECT_NE(menus->FindClass("TestMenu"), nullptr);
  while (ENTBASE *left = menus->GetChild())
    left->DestroyTree();
}

TEST_F(KeyboardTest, ErasingEveryCharacterOnTheKeysLeavesTheFocusOffTheDisabledDone) {
  MENUVKEYBOARD *k = Keyboard("Hi");
  PostAll(SL_KEYDOWN, 14);  // backspace
  EXPECT_EQ(Ctl3GetFocus(), k->FindControl(VKEY_DONE));
  PostAll(SL_KEYDOWN, 14);
  EXPECT_FALSE(DoneEnabled(k));
  EXPECT_NE(Ctl3GetFocus(), k->FindControl(VKEY_DONE));
}

TEST_F(KeyboardTest, NavigationFollowsTheKeyRows) {
  MENUVKEYBOARD *k = Keyboard("Hunter");
  menus->DrawTree();  // the arrows go by the keys as they are drawn
  const struct {
    int from, event, to;
  } cases[] = {
      {VKEY_ROW1, SL_MENUDOWN, VKEY_ROW2},          {VKEY_ROW3, SL_MENUDOWN, VKEY_ROW4},
      {VKEY_ROW3 + 5, SL_MENUDOWN, VKEY_ROW4 + 5},  {VKEY_ROW3 + 9, SL_MENUDOWN, VKEY_BACKSPACE},
      {VKEY_ROW4, SL_MENUUP, VKEY_ROW3},            {VKEY_ROW4 + 5, SL_MENURIGHT, VKEY_BACKSPACE},
      {VKEY_ROW4 + 2, SL_MENUDOWN, VKEY_SPACE},     {VKEY_BACKSPACE, SL_MENUDOWN, VKEY_CAPS},
      {VKEY_CAPS, SL_MENUDOWN, VKEY_DONE},          {VKEY_SHIFT, SL_MENUDOWN, VKEY_CANCEL},
      {VKEY_CANCEL, SL_MENURIGHT, VKEY_DONE},       {VKEY_DONE, SL_MENUUP, VKEY_CAPS},
      {VKEY_SPACE, SL_MENULEFT, VKEY_SHIFT},        {VKEY_ROW1, SL_MENULEFT, VKEY_ROW1},
      {VKEY_ROW3 + 7, SL_MENUDOWN, VKEY_SPACE},     {VKEY_ROW3 + 8, SL_MENUDOWN, VKEY_BACKSPACE},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " " << c.event);
    ASSERT_TRUE(k->FocusControl(c.from));
    PostAll(c.event);
    EXPECT_EQ(Ctl3GetFocus(), k->FindControl(c.to));
  }
}

TEST_F(KeyboardTest, DoneAndCancelFillTheBufferAndOpenTheirTargets) {
  const struct {
    const char *name;
    std::vector<int> keys;
    bool cancelAllowed;
    const char16_t *buffer;
    bool closes;
  } cases[] = {
      {"done with the untouched preset keeps it", {VKEY_DONE}, true, u"Hunter", true},
      {"done takes the typed name", {VKEY_ROW2, VKEY_DONE}, true, u"A", true},
      {"cancel copies the text, also empty", {VKEY_BACKSPACE, VKEY_BACKSPACE, VKEY_BACKSPACE, VKEY_BACKSPACE,
                                              VKEY_BACKSPACE, VKEY_BACKSPACE, VKEY_CANCEL},
       true, u"", true},
      {"cancel does nothing unless allowed", {VKEY_ROW2, VKEY_CANCEL}, false, u"Hunter", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    MENUVKEYBOARD::cancelAllowed = c.cancelAllowed;
    MENUVKEYBOARD *k = Keyboard("Hunter");
    EXPECT_EQ(k->FindControl(VKEY_CANCEL)->state == CTL3S_DISABLED, !c.cancelAllowed);
    PressAll(c.keys);
    EXPECT_EQ(std::u16string(MENUVKEYBOARD::textBuffer), c.buffer);
    EXPECT_EQ(menus->FindClass("MenuVKeyboard") == nullptr, c.closes);
    EXPECT_EQ(menus->FindClass("TestMenu") != nullptr, c.closes);
    while (ENTBASE *left = menus->GetChild())
      left->DestroyTree();
  }
}

}  // namespace
