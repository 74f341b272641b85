// The profile screens on crafted save files: how each kind of slot file
// lists and where accept leads (a damaged save is kept as ".bad" beside the
// slot before it goes), the gliding bar, creating, deleting with its
// confirmation and note, and the summary's links and test actions.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "HuntTestKit.h"
#include "Src/Dx9KernelState.h"
#include "Src/SlFile.h"
#include "Src/StrTable.h"
#include "game/Profile.h"
#include "gui/Ctl3Base.h"
#include "menus/MenuLodge.h"
#include "menus/MenuProfileCorrupt.h"
#include "menus/MenuProfileDelNote.h"
#include "menus/MenuProfileDelete.h"
#include "menus/MenuProfileSummary.h"
#include "menus/MenuProfiles.h"
#include "menus/MenuTrail.h"
#include "menus/MenuVKeyboard.h"

namespace {

// FILE_DAMAGED_EMPTY is the record's size with a saved byte of 0 and all else
// wrong (magic, name, credits); FILE_JUNK_NAME has the right magic and size
// and a name of no text; FILE_BAD_VALUE the right magic, size and name and a
// flag the game never writes.
enum SlotFile {
  FILE_MISSING,
  FILE_VALID,
  FILE_RESET,
  FILE_BAD_MAGIC,
  FILE_SHORT,
  FILE_DAMAGED_EMPTY,
  FILE_JUNK_NAME,
  FILE_BAD_VALUE
};

class ProfilesTest : public HuntTest {
protected:
  void SetUp() override {
    HuntTest::SetUp();
    std::string csv = "Id,English\n";
    for (int i = 0; i <= 250; ++i)
      csv += "S" + std::to_string(i) + ",s" + std::to_string(i) + "\n";
    csv.replace(csv.find("S0,s0"), 5, "S0,Empty");
    csv.replace(csv.find("S1,s1\n"), 5, "S1,Damaged");
    ASSERT_TRUE(TmbWriteFile(dir.File("Strings.csv"), csv));
    strings = std::make_unique<STRTABLE>();
    ASSERT_EQ(strings->CompileCsv(dir.File("Strings.csv").c_str(), "English"), 0);
    rules->SetSavingEnabled(true);
  }
  void TearDown() override {
    HuntTest::TearDown();
    strings.reset();
  }

  static std::string SavePath(int slot, const char *suffix = "") {
    return std::string(SlSaveGetFolder()) + "save0" + std::to_string(slot + 1) + ".sav" + suffix;
  }
  // A profile named name in slot as the file kind says; its bytes.
  static std::string Store(int slot, SlotFile kind, const char16_t *name = u"anna") {
    if (kind == FILE_MISSING)
      return "";
    PROFILE record;
    int n = 0;
    for (; name[n]; ++n)
      record.name[n] = name[n];
    record.name[n] = 0;
    record.credits = kind == FILE_DAMAGED_EMPTY ? 777777 : 777;
    record.saved = kind == FILE_RESET || kind == FILE_DAMAGED_EMPTY ? 0 : 1;
    record.magic = PROFILE_MAGIC;
    record.size = PROFILE_FILE_SIZE;
    if (kind == FILE_JUNK_NAME)
      for (int i = 0; i < PROFILE_NAME_LEN - 1; ++i)
        record.name[i] = static_cast<char16_t>(0x9E37 * (i + 1));
    std::string bytes(reinterpret_cast<const char *>(&record), sizeof record);
    if (kind == FILE_BAD_MAGIC || kind == FILE_DAMAGED_EMPTY)
      bytes[0] ^= 0x5A;
    if (kind == FILE_BAD_VALUE)
      bytes[offsetof(PROFILE, goldStage) + 3] = 2;
    if (kind == FILE_SHORT)
      bytes.resize(1000);
    EXPECT_TRUE(TmbWriteFile(SavePath(slot), bytes));
    return bytes;
  }
  MENUPROFILES *OpenProfiles() {
    auto *list = static_cast<MENUPROFILES *>(MENUPROFILES::Open(menus));
    EXPECT_NE(list, nullptr);
    return list;
  }
  static std::u16string Label(MENU3BASE *menu, int id) {
    CTL3BASE *c = menu->FindControl(id);
    return c ? std::u16string(c->text) : u"<none>";
  }
  void Press(int id) { PostAll(SL_CONTROL, id, CTL3N_ACTIVATED); }
  // The slot chosen as the keys choose it: the focus to its row (as the
  // arrows and Tab move it), then Enter.
  void KeyChoose(int slot) {
    ASSERT_TRUE(Screen("MenuProfiles")->FocusControl(slot));
    PostAll(SL_SPENT);
    Press(slot);
  }

  std::unique_ptr<STRTABLE> strings;
};

TEST_F(ProfilesTest, SlotsListByTheirFilesAndAcceptLeadsByKind) {
  const struct {
    SlotFile file;
    const char16_t *label;
    bool deletable;
    const char *acceptLeadsTo;
  } slots[] = {
      {FILE_VALID, u"ANNA", true, "MenuMain"},
      {FILE_BAD_MAGIC, u"Damaged", true, "MenuProfileCorrupt"},
      {FILE_RESET, u"EMPTY", false, "MenuVKeyboard"},
      {FILE_MISSING, u"EMPTY", false, "MenuVKeyboard"},
      {FILE_SHORT, u"Damaged", true, "MenuProfileCorrupt"},
      {FILE_DAMAGED_EMPTY, u"Damaged", true, "MenuProfileCorrupt"},
      {FILE_JUNK_NAME, u"Damaged", true, "MenuProfileCorrupt"},
      {FILE_BAD_VALUE, u"Damaged", true, "MenuProfileCorrupt"},
  };
  std::string bytes[PROFILE_SLOTS];
  int keptCopies[PROFILE_SLOTS] = {};
  for (int s = 0; s < PROFILE_SLOTS; ++s)
    bytes[s] = Store(s, slots[s].file);
  // The rows past the fifth go into slots 0-2 once their first rows are done.
  for (int row = 0; row < static_cast<int>(sizeof slots / sizeof *slots); ++row) {
    SCOPED_TRACE(row);
    const int s = row % PROFILE_SLOTS;
    if (row >= PROFILE_SLOTS)
      bytes[s] = Store(s, slots[row].file);
    rules->SetProfileSlot(s);
    MENUPROFILES *list = OpenProfiles();
    ASSERT_NE(list, nullptr);
    for (int i = 0; row == 0 && i < PROFILE_SLOTS; ++i) {
      EXPECT_EQ(Label(list, i), slots[i].label) << i;
    }
    EXPECT_EQ(Label(list, s), slots[row].label);
    EXPECT_EQ(list->currentSlot, s);
    EXPECT_EQ(list->deleteButton->enabled, slots[row].deletable);
    Press(PROFILES_ACCEPT);
    EXPECT_EQ(Screen("MenuProfiles"), nullptr);
    MENU3BASE *next = Screen(slots[row].acceptLeadsTo);
    ASSERT_NE(next, nullptr);
    if (slots[row].file == FILE_VALID) {
      EXPECT_EQ(std::u16string(rules->GetProfile()->name), u"anna");  // stored as typed
      EXPECT_EQ(rules->GetProfile()->credits, 777);
      EXPECT_EQ(rules->IsProfileLoaded(), 1);
    }
    if (slots[row].acceptLeadsTo == std::string("MenuProfileCorrupt")) {
      EXPECT_FALSE(SlFileExists(SavePath(s).c_str()));
      // Kept whole beside the slot, a second one beside the first.
      const std::string kept = ++keptCopies[s] == 1 ? ".bad" : ".bad" + std::to_string(keptCopies[s]);
      EXPECT_EQ(TmbReadFile(SavePath(s, kept.c_str())), bytes[s]);
      Press(0);
      ASSERT_NE(Screen("MenuProfiles"), nullptr);
      EXPECT_EQ(Label(Screen("MenuProfiles"), s), u"EMPTY");
      next = Screen("MenuProfiles");
    }
    next->DestroyTree();
  }
}

TEST_F(ProfilesTest, TheBarGlidesToTheSlotChosenAndOnlyALoadIsKept) {
  Store(3, FILE_VALID);
  MENUPROFILES *list = OpenProfiles();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(rules->GetProfileSlot(), 0);  // none chosen before: slot 0
  EXPECT_FLOAT_EQ(list->highlight.GetValue(), 0.0f);
  EXPECT_FLOAT_EQ(list->highlight.target, -104.0f);
  list->Update(0.05f);
  const float midway = list->highlightBar->GetPos()->y;
  EXPECT_LT(midway, 0.0f);
  EXPECT_GT(midway, -104.0f);
  KeyChoose(3);
  EXPECT_FLOAT_EQ(list->highlight.target, 16.0f);
  EXPECT_EQ(rules->GetProfileSlot(), 0) << "chosen, not loaded";
  for (int i = 0; i < 60; ++i)
    list->Update(0.05f);
  EXPECT_NEAR(list->highlightBar->GetPos()->y, 16.0f, 0.5f);
  const uint32_t alpha = list->highlightBar->color >> 24;
  EXPECT_GE(alpha, 51u);
  EXPECT_LE(alpha, 153u);
  list->DestroyTree();
  list = OpenProfiles();
  EXPECT_EQ(list->currentSlot, 0);
  KeyChoose(3);
  Press(PROFILES_ACCEPT);
  EXPECT_EQ(rules->GetProfileSlot(), 3);
  menus->DestroyChildren();
  MENUPROFILES *again = OpenProfiles();
  EXPECT_EQ(again->currentSlot, 3);
  EXPECT_FLOAT_EQ(again->highlight.target, 16.0f);
}

// One row is marked: the focus starts on the chosen slot, under the bar.
TEST_F(ProfilesTest, TheFocusStartsOnTheChosenSlot) {
  Store(3, FILE_VALID);
  for (int slot : {0, 3}) {
    SCOPED_TRACE(slot);
    rules->SetProfileSlot(slot);
    MENUPROFILES *list = OpenProfiles();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentSlot, slot);
    EXPECT_EQ(Ctl3GetFocus(), list->FindControl(slot));
    list->DestroyTree();
  }
}

// The chosen row's gold (the bar's), against any other light.
bool Gold(uint32_t argb) {
  const int r = argb >> 16 & 0xFF, g = argb >> 8 & 0xFF, b = argb & 0xFF;
  return r > 0xC0 && g > 0xA0 && b < 0x80;
}

// The arrows move the focus and light the rows it passes, not in the bar's
// gold: the bar stays on the chosen slot, so the keys' way from it to
// Accept or Delete, which crosses the rows below, chooses nothing (the bar
// followed the focus, and Accept loaded the last row crossed). Enter on a
// slot chooses it (it loaded it at once); Accept loads the chosen slot.
TEST_F(ProfilesTest, TheArrowsLightTheRowsAndEnterChoosesTheSlot) {
  Store(0, FILE_VALID, u"Anna");
  Store(2, FILE_VALID, u"Bert");
  rules->SetProfileSlot(0);
  MENUPROFILES *list = OpenProfiles();
  ASSERT_NE(list, nullptr);
  menus->DrawTree();
  auto key = [this](int type) {
    PostAll(type);
    menus->DrawTree();
  };
  const struct {
    int arrow, focus;
  } moves[] = {{SL_MENUDOWN, 1}, {SL_MENUDOWN, 2}, {SL_MENUDOWN, 3}, {SL_MENUUP, 2},
               {SL_MENULEFT, PROFILES_DELETE}, {SL_MENURIGHT, PROFILES_ACCEPT}};
  for (const auto &m : moves) {
    SCOPED_TRACE(m.focus);
    key(m.arrow);
    ASSERT_NE(Ctl3GetFocus(), nullptr);
    EXPECT_EQ(Ctl3GetFocus()->id, m.focus);
    EXPECT_EQ(list->currentSlot, 0);
    EXPECT_FLOAT_EQ(list->highlight.target, static_cast<float>(PROFILES_BAR_TOP));
    if (m.focus < PROFILE_SLOTS) {
      EXPECT_FALSE(Gold(Ctl3GetFocus()->GetStateColor())) << "lit by the keys, not chosen";
    }
  }
  ASSERT_TRUE(list->FocusControl(2));
  key(SL_MENUSELECT);
  key(SL_MENUSELECT_REL);
  ASSERT_EQ(Screen("MenuProfiles"), list) << "Enter on a slot only chooses it";
  EXPECT_EQ(list->currentSlot, 2);
  EXPECT_TRUE(Gold(list->FindControl(2)->GetStateColor()));
  EXPECT_EQ(rules->GetProfileSlot(), 0);
  while (Ctl3GetFocus() && Ctl3GetFocus()->id != PROFILES_ACCEPT)
    key(SL_MENUDOWN);  // across slots 3 and 4
  EXPECT_EQ(list->currentSlot, 2);
  key(SL_MENUSELECT);
  key(SL_MENUSELECT_REL);
  EXPECT_EQ(Screen("MenuProfiles"), nullptr);
  EXPECT_NE(Screen("MenuMain"), nullptr);
  EXPECT_EQ(rules->GetProfileSlot(), 2);
  EXPECT_EQ(std::u16string(rules->GetProfile()->name), u"Bert");
}

// A mouse player chooses Bert's slot, then moves the pointer in a straight
// line to a button, crossing the slots below (Accept stands under the list):
// the button acts on Bert's slot, at both window sizes. The pointer only
// lit the slots it crossed; the bar followed it and Accept loaded the last.
TEST_F(ProfilesTest, ThePointersWayToAButtonKeepsTheSlotItActsOn) {
  const struct {
    int width, height;
  } sizes[] = {{640, 480}, {1024, 768}};
  const float oldX = gDx9.projection.m[0][0], oldY = gDx9.projection.m[1][1];
  for (const auto &size : sizes) {
    for (int button : {PROFILES_ACCEPT, PROFILES_DELETE}) {
      SCOPED_TRACE(std::to_string(size.width) + (button == PROFILES_ACCEPT ? " accept" : " delete"));
      gDx9.projection.m[0][0] = 2.0f / static_cast<float>(size.width);
      gDx9.projection.m[1][1] = -2.0f / static_cast<float>(size.height);
      // Names as long as the keyboard takes: wide slots the way to Delete crosses.
      const char16_t *names[PROFILE_SLOTS] = {u"Annabellas", u"Bertramsen", u"Carolinesk", u"Dirkjanszo",
                                              u"Emmanuelle"};
      for (int slot = 0; slot < PROFILE_SLOTS; ++slot)
        Store(slot, FILE_VALID, names[slot]);
      rules->SetProfileSlot(0);
      MENUPROFILES *list = OpenProfiles();
      ASSERT_NE(list, nullptr);
      menus->DrawTree();
      PostAll(SL_MENUDOWN);  // Bert's slot chosen by the keys
      PostAll(SL_MENUSELECT);
      PostAll(SL_MENUSELECT_REL);
      ASSERT_EQ(list->currentSlot, 1);
      const CTL3RECT from = list->FindControl(1)->screenRect, to = list->FindControl(button)->screenRect;
      std::vector<int> crossed;
      const int steps = 40;
      for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const float x = (from.left + from.right) / 2 * (1 - t) + (to.left + to.right) / 2 * t;
        const float y = (from.top + from.bottom) / 2 * (1 - t) + (to.top + to.bottom) / 2 * t;
        PostAll(SL_MOUSEPOS, SlFloatBits(x), SlFloatBits(y));
        const CTL3BASE *focus = Ctl3GetFocus();
        if (focus && focus->id > 1 && focus->id < PROFILE_SLOTS &&
            (crossed.empty() || crossed.back() != focus->id))
          crossed.push_back(focus->id);
      }
      EXPECT_FALSE(crossed.empty()) << "the way crosses no other slot";
      EXPECT_EQ(list->currentSlot, 1);
      PostAll(SL_MOUSE0DOWN);
      PostAll(SL_MOUSE0UP);
      if (button == PROFILES_ACCEPT) {
        ASSERT_NE(Screen("MenuMain"), nullptr);
        EXPECT_EQ(rules->GetProfileSlot(), 1);
        EXPECT_EQ(std::u16string(rules->GetProfile()->name), names[1]);
      } else {
        ASSERT_NE(Screen("MenuProfileDelete"), nullptr);
        Press(PROFDEL_YES);
        auto *note = static_cast<MENUPROFILEDELNOTE *>(Screen("MenuProfileDelNote"));
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(std::u16string(note->deletedName), names[1]);
      }
      menus->DestroyChildren();
    }
  }
  gDx9.projection.m[0][0] = oldX;
  gDx9.projection.m[1][1] = oldY;
}

// Anna's profile (slot 0) is in play when the list is opened from the main
// menu. Whatever is only chosen, or left by Back or Cancel, she stays the
// player (a delete asked and taken back made Bert's the profile in
// play, so her next hunts went into his career), her career reaches slot 0
// when the game ends, Bert's slot keeps Bert's and the damaged save in slot
// 3 stays as it is.
TEST_F(ProfilesTest, ChoosingAnotherSlotNeverMovesThePlayersSaves) {
  const struct {
    const char *what;
    std::vector<std::pair<int, int>> events;  // (control id, notification), in order
  } cases[] = {
      {"Bert chosen", {{1, CTL3N_ACTIVATED}}},
      {"Bert's delete asked, then Back",
       {{1, CTL3N_ACTIVATED}, {PROFILES_DELETE, CTL3N_ACTIVATED}, {PROFDEL_BACK, CTL3N_ACTIVATED}}},
      {"the empty slot's keyboard cancelled",
       {{2, CTL3N_ACTIVATED}, {PROFILES_ACCEPT, CTL3N_ACTIVATED}, {VKEY_CANCEL, CTL3N_PRESSED}}},
      {"the damaged save's delete asked, then Back",
       {{3, CTL3N_ACTIVATED}, {PROFILES_DELETE, CTL3N_ACTIVATED}, {PROFDEL_BACK, CTL3N_ACTIVATED}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Store(1, FILE_VALID, u"Bert");
    SlSaveDelete("save03.sav");
    const std::string damaged = Store(3, FILE_BAD_MAGIC);
    Store(0, FILE_VALID, u"Anna");
    rules->LoadProfile(0);
    rules->GetProfile()->credits = 5150;  // earned since the last save
    OpenProfiles();
    for (const auto &e : c.events)
      PostAll(SL_CONTROL, e.first, e.second);
    ASSERT_NE(Screen("MenuProfiles"), nullptr);
    EXPECT_EQ(rules->GetProfileSlot(), 0);
    EXPECT_TRUE(rules->IsProfileLoaded());
    EXPECT_EQ(std::u16string(rules->GetProfile()->name), u"Anna");
    menus->DestroyChildren();
    rules->DestroyTree();  // the game ends: its profile is saved
    rules = static_cast<ENTTMB1GAME *>(EntCreate("Tmb1Game", menu));
    ASSERT_NE(rules, nullptr);
    rules->Start();
    EXPECT_FALSE(SlFileExists(SavePath(2).c_str()));
    EXPECT_EQ(TmbReadFile(SavePath(3)), damaged);
    const struct {
      int slot;
      const char16_t *name;
      int credits;
    } kept[] = {{0, u"Anna", 5150}, {1, u"Bert", 777}};
    for (const auto &k : kept) {
      std::unique_ptr<PROFILE> saved(rules->ReadSaveSlot(k.slot));
      ASSERT_NE(saved, nullptr);
      EXPECT_EQ(std::u16string(saved->name), k.name);
      EXPECT_EQ(saved->credits, k.credits);
      EXPECT_EQ(saved->saved, 1);
    }
  }
}

TEST_F(ProfilesTest, AnEmptySlotIsNamedOnTheKeyboardAndSavedAsANewProfile) {
  Store(0, FILE_VALID);
  const struct {
    const char *what;
    std::vector<int> keys;  // pressed on the keyboard, the last one leaves it
    const char16_t *stored;  // null: the slot stays empty
  } cases[] = {
      {"preset kept", {VKEY_DONE}, u"s141"},
      {"typed, first letter a capital", {VKEY_ROW4 + 5, VKEY_ROW3 + 4, VKEY_DONE}, u"Zo"},
      {"cancelled", {VKEY_ROW4 + 5, VKEY_CANCEL}, nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(rules->DeleteSaveSlot(2) == 0);
    OpenProfiles();
    KeyChoose(2);
    Press(PROFILES_ACCEPT);
    ASSERT_NE(Screen("MenuVKeyboard"), nullptr);
    EXPECT_EQ(std::u16string(MENUVKEYBOARD::textBuffer), u"s141");
    EXPECT_EQ(MENUVKEYBOARD::capacitySetting, PROFILES_NAME_CAPACITY);
    for (int key : c.keys)
      PostAll(SL_CONTROL, key, CTL3N_PRESSED);
    EXPECT_EQ(Screen("MenuVKeyboard"), nullptr);
    std::unique_ptr<PROFILE> stored(rules->ReadSaveSlot(2));
    if (!c.stored) {
      EXPECT_TRUE(stored == nullptr);
      ASSERT_NE(Screen("MenuProfiles"), nullptr);
      menus->DestroyChildren();
      continue;
    }
    ASSERT_NE(Screen("MenuProfileCreated"), nullptr);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->valid, 1);
    EXPECT_EQ(stored->saved, 1);
    EXPECT_EQ(std::u16string(stored->name), c.stored);
    EXPECT_EQ(stored->credits, 500);
    Press(0);
    EXPECT_EQ(Screen("MenuProfileCreated"), nullptr);
    EXPECT_NE(Screen("MenuMain"), nullptr);
    menus->DestroyChildren();
  }
}

TEST_F(ProfilesTest, DeletingAsksFirstThenEmptiesTheSlotAndNamesWhatWent) {
  Store(1, FILE_VALID, u"Bert");
  rules->SetProfileSlot(1);
  OpenProfiles();
  Press(PROFILES_DELETE);
  MENU3BASE *ask = Screen("MenuProfileDelete");
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(Ctl3GetFocus(), ask->FindControl(PROFDEL_BACK));
  Press(PROFDEL_BACK);
  ASSERT_NE(Screen("MenuProfiles"), nullptr);
  EXPECT_EQ(Label(Screen("MenuProfiles"), 1), u"BERT");

  Press(PROFILES_DELETE);
  Press(PROFDEL_YES);
  auto *note = static_cast<MENUPROFILEDELNOTE *>(Screen("MenuProfileDelNote"));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(std::u16string(note->deletedName), u"Bert");  // not the reset profile's name
  std::unique_ptr<PROFILE> stored(rules->ReadSaveSlot(1));
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->saved, 0);
  EXPECT_EQ(stored->valid, 1);
  PostAll(SL_KEYDOWN, 1);  // Esc is OK here
  auto *list = static_cast<MENUPROFILES *>(Screen("MenuProfiles"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Label(list, 1), u"EMPTY");
  EXPECT_FALSE(list->deleteButton->enabled);
}

// Anna plays; Bert's profile, pointed at in the list, is deleted: his slot
// empties and she stays the player, her career as it was (the delete loaded
// his profile to ask about it and reset it, leaving no profile in play).
TEST_F(ProfilesTest, DeletingAnotherSlotLeavesTheProfileInPlay) {
  Store(1, FILE_VALID, u"Bert");
  Store(0, FILE_VALID, u"Anna");
  rules->LoadProfile(0);
  rules->GetProfile()->credits = 5150;
  OpenProfiles();
  KeyChoose(1);
  Press(PROFILES_DELETE);
  Press(PROFDEL_YES);
  auto *note = static_cast<MENUPROFILEDELNOTE *>(Screen("MenuProfileDelNote"));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(std::u16string(note->deletedName), u"Bert");
  std::unique_ptr<PROFILE> stored(rules->ReadSaveSlot(1));
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->saved, 0);
  EXPECT_EQ(rules->GetProfileSlot(), 0);
  ASSERT_TRUE(rules->IsProfileLoaded());
  EXPECT_EQ(std::u16string(rules->GetProfile()->name), u"Anna");
  EXPECT_EQ(rules->GetProfile()->credits, 5150);
}

TEST_F(ProfilesTest, TheSummaryLinksItsScreensAndItsTestActionsSave) {
  rules->SetProfileSlot(4);
  ASSERT_EQ(rules->NewProfile(u"Cleo"), 0);
  const struct {
    int id;
    const char *leadsTo;
  } links[] = {{PROFSUM_PROFILES, "MenuProfiles"},
               {PROFSUM_DELETE, "MenuProfileDelete"},
               {PROFSUM_MAIN, "MenuMain"},
               {PROFSUM_LODGE, "MenuLodge"}};
  for (const auto &link : links) {
    SCOPED_TRACE(link.id);
    MENU3BASE *summary = MENUPROFILESUMMARY::Open(menus);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(Ctl3GetFocus(), summary->FindControl(PROFSUM_MAIN));
    EXPECT_EQ(summary->FindControl(PROFSUM_LODGE)->neighbourDown, summary->FindControl(PROFSUM_MAIN));
    Press(link.id);
    MENU3BASE *next = Screen(link.leadsTo);
    ASSERT_NE(next, nullptr);
    menus->DestroyChildren();
  }
  EXPECT_STREQ(MENULODGE::GetReturnClass(), "MenuProfileSummary") << "the lodge's exit comes back";
  MENULODGE::SetReturnClass(nullptr);

  const struct {
    int id;
    bool (*check)(const PROFILE &);
  } actions[] = {
      {PROFSUM_TEST_STAGES, [](const PROFILE &p) { return p.IsStageUnlocked(34); }},
      {PROFSUM_TEST_WEAPONS, [](const PROFILE &p) { return p.IsWeaponPurchased(39); }},
      {PROFSUM_TEST_TREASURES, [](const PROFILE &p) { return p.IsTreasureFound(0); }},
      {PROFSUM_TEST_ITEMS, [](const PROFILE &p) { return p.IsItemPurchased(127); }},
      {PROFSUM_TEST_ACHIEVEMENTS, [](const PROFILE &p) { return p.IsAchievementUnlocked(50); }},
      {PROFSUM_TEST_CREDITS, [](const PROFILE &p) { return p.credits == 600; }},
  };
  MENUPROFILESUMMARY::Open(menus);
  for (const auto &action : actions) {
    SCOPED_TRACE(action.id);
    std::unique_ptr<PROFILE> before(rules->ReadSaveSlot(4));
    EXPECT_FALSE(action.check(*before));
    Press(action.id);
    std::unique_ptr<PROFILE> after(rules->ReadSaveSlot(4));
    EXPECT_TRUE(action.check(*after));
    EXPECT_TRUE(action.check(*rules->GetProfile()));
  }
  PROFILE all;
  EXPECT_TRUE(MENUPROFILESUMMARY::ApplyTestAction(PROFSUM_TEST_ALL, &all));
  EXPECT_TRUE(all.IsStageUnlocked(34) && all.IsWeaponPurchased(39) && all.IsItemPurchased(127) &&
              all.IsAchievementUnlocked(50) && all.IsTreasureFound(0));
  EXPECT_FALSE(MENUPROFILESUMMARY::ApplyTestAction(12, &all));
}

// How a player acts: by the keys (arrows, Enter, Esc as the keyboard
// sends them), by a pad's d-pad, A and B, or by the pointer, moved in steps
// to a control's middle and clicked.
enum Hand { KEYS, PAD, POINTER };

class ProfilesWayBackTest : public ProfilesTest {
protected:
  // The screen taking input: the last one made.
  MENU3BASE *Top() const {
    MENU3BASE *last = nullptr;
    for (ENTBASE *m = menus->GetChild(); m; m = m->GetNext())
      last = static_cast<MENU3BASE *>(m);
    return last;
  }
  void Tap(Hand hand, int key, int padEvent) {
    if (hand == KEYS) {
      PostAll(SL_KEYDOWN, key);
      PostAll(SL_KEYUP, key);
    } else {
      PostAll(padEvent, 0);
      PostAll(padEvent + 1, 0);
    }
    menus->DrawTree();
  }
  // The focus to target by the arrows, the way the keys take it, passing
  // no slot row on the way to a button.
  void FocusBy(Hand hand, CTL3BASE *target) {
    const struct {
      int key, event;
    } arrows[] = {{200, SL_MENUUP}, {208, SL_MENUDOWN}, {203, SL_MENULEFT}, {205, SL_MENURIGHT}};
    const bool toRow = target->id >= 0 && target->id < PROFILE_SLOTS;
    for (int step = 0; step < 8 && Ctl3GetFocus() != target; ++step) {
      const CTL3BASE *from = Ctl3GetFocus();
      ASSERT_NE(from, nullptr);
      // The arrow that reaches target, else one that leads on past no row.
      int chosen = -1;
      for (int a = 0; a < 4; ++a) {
        const CTL3BASE *next = from->NavTarget(arrows[a].event);
        if (next == target) {
          chosen = a;
          break;
        }
        const bool row = next && next->id >= 0 && next->id < PROFILE_SLOTS;
        if (next && chosen < 0 && (toRow ? row && std::abs(next->id - target->id) < std::abs(from->id - target->id)
                                         : !row))
          chosen = a;
      }
      ASSERT_GE(chosen, 0) << "no arrow leads on from " << from->id;
      Tap(hand, arrows[chosen].key, arrows[chosen].event);
    }
    ASSERT_EQ(Ctl3GetFocus(), target);
  }
  void PointTo(const CTL3BASE *target) {
    const float x = (target->screenRect.left + target->screenRect.right) / 2;
    const float y = (target->screenRect.top + target->screenRect.bottom) / 2;
    const int steps = 12;
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / steps;
      PostAll(SL_MOUSEPOS, SlFloatBits(pointerX + (x - pointerX) * t), SlFloatBits(pointerY + (y - pointerY) * t));
    }
    pointerX = x;
    pointerY = y;
  }
  // The control id of the screen on top pressed by hand.
  void PressBy(Hand hand, int id) {
    menus->DrawTree();
    CTL3BASE *target = Top()->FindControl(id);
    ASSERT_NE(target, nullptr) << id;
    if (hand == POINTER) {
      PointTo(target);
      PostAll(SL_MOUSE0DOWN);
      PostAll(SL_MOUSE0UP);
      return;
    }
    FocusBy(hand, target);
    Tap(hand, 28, SL_MENUSELECT);
  }
  // Back from the screen on top: Esc, pad B, or a click on its back button.
  void BackBy(Hand hand, int backId) {
    if (hand == POINTER)
      PressBy(hand, backId);
    else
      Tap(hand, 1, SL_MENUBACK);
  }

  float pointerX = 0, pointerY = 0;
};

// Bo's career (slot 1) is in play; the player chooses another slot on the
// list and leaves it for a screen that slot opens, then comes back by each
// way there is, with the keys, a pad or the pointer. The list comes back
// with that slot chosen (it came back on Bo's, and Accept loaded Bo's
// career without a word), the game's profile slot still Bo's and nothing
// written to a slot not loaded; Accept then acts on the chosen slot.
TEST_F(ProfilesWayBackTest, TheChosenSlotStaysChosenOnEveryWayBack) {
  enum { ADA = 0, BO = 1, EMPTY = 2, DAMAGED = 3 };
  enum Step { PRESS, BACK };
  const struct {
    const char *way;
    int slot, leaveBy;
    std::vector<std::pair<Step, int>> steps;  // on the screens it opens, in turn
    bool emptied;  // the slot is empty when the list comes back
  } ways[] = {
      {"delete's Back", ADA, PROFILES_DELETE, {{PRESS, PROFDEL_BACK}}, false},
      {"delete's Esc, pad B or Back", ADA, PROFILES_DELETE, {{BACK, PROFDEL_BACK}}, false},
      {"delete's Yes, then the note's OK", ADA, PROFILES_DELETE, {{PRESS, PROFDEL_YES}, {PRESS, DELNOTE_OK}}, true},
      {"the keyboard's cancel", EMPTY, PROFILES_ACCEPT, {{BACK, VKEY_CANCEL}}, true},
      {"the damaged-save notice's OK", DAMAGED, PROFILES_ACCEPT, {{PRESS, CORRUPT_OK}}, true},
  };
  const struct {
    Hand hand;
    const char *name;
  } hands[] = {{KEYS, "keys"}, {PAD, "pad"}, {POINTER, "pointer"}};
  for (const auto &way : ways)
    for (const auto &hand : hands) {
      SCOPED_TRACE(std::string(way.way) + " by " + hand.name);
      rules->SetProfileSlot(-1);  // the last case's profile goes to its slot, then the files are laid anew
      Store(ADA, FILE_VALID, u"Ada");
      Store(BO, FILE_VALID, u"Bo");
      SlSaveDelete("save03.sav");
      const std::string damaged = Store(DAMAGED, FILE_BAD_MAGIC);
      SlSaveDelete("save04.sav.bad");
      rules->LoadProfile(BO);
      const std::string bo = TmbReadFile(SavePath(BO));
      MENUPROFILES *list = OpenProfiles();
      ASSERT_NE(list, nullptr);
      menus->DrawTree();
      pointerX = pointerY = 0;
      // Chosen: by the arrows and Enter (or pad A), or by a click on its row.
      PressBy(hand.hand, way.slot);
      ASSERT_EQ(list->currentSlot, way.slot);
      PressBy(hand.hand, way.leaveBy);
      ASSERT_EQ(Screen("MenuProfiles"), nullptr);
      for (const auto &step : way.steps) {
        if (step.first == PRESS)
          PressBy(hand.hand, step.second);
        else
          BackBy(hand.hand, step.second);
      }
      list = static_cast<MENUPROFILES *>(Screen("MenuProfiles"));
      ASSERT_NE(list, nullptr);
      ASSERT_EQ(Top(), list);
      EXPECT_EQ(list->currentSlot, way.slot);
      EXPECT_FLOAT_EQ(list->highlight.target,
                      static_cast<float>(PROFILES_SLOT_STEP * way.slot + PROFILES_BAR_TOP));
      EXPECT_EQ(Label(list, way.slot), way.emptied ? u"EMPTY" : u"ADA");
      EXPECT_EQ(rules->GetProfileSlot(), BO) << "only a load makes a slot the game's";
      EXPECT_TRUE(rules->IsProfileLoaded()) << "Bo's career stays in play";
      EXPECT_EQ(TmbReadFile(SavePath(BO)), bo);
      // Accept acts on the chosen slot: Ada's career loads, an empty slot
      // takes the new profile.
      PressBy(hand.hand, PROFILES_ACCEPT);
      if (way.emptied) {
        ASSERT_NE(Screen("MenuVKeyboard"), nullptr);
        PostAll(SL_CONTROL, VKEY_DONE, CTL3N_PRESSED);
        ASSERT_NE(Screen("MenuProfileCreated"), nullptr);
        std::unique_ptr<PROFILE> made(rules->ReadSaveSlot(way.slot));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(std::u16string(made->name), u"s141");
      } else {
        ASSERT_NE(Screen("MenuMain"), nullptr);
        EXPECT_EQ(std::u16string(rules->GetProfile()->name), u"Ada");
      }
      EXPECT_EQ(rules->GetProfileSlot(), way.slot);
      std::unique_ptr<PROFILE> kept(rules->ReadSaveSlot(BO));
      ASSERT_NE(kept, nullptr);
      EXPECT_EQ(std::u16string(kept->name), u"Bo") << "Bo's career stays his";
      menus->DestroyChildren();
      MenuTrailClear();
    }
}

// The row under the pointer is lit, but not in the bar's gold (both rows
// turned the same yellow, and two rows looked chosen); once clicked it is
// the chosen row, gold under the bar.
TEST_F(ProfilesWayBackTest, TheRowUnderThePointerDoesNotLookChosen) {
  rules->SetProfileSlot(1);
  MENUPROFILES *list = OpenProfiles();
  ASSERT_NE(list, nullptr);
  menus->DrawTree();
  CTL3BASE *chosen = list->FindControl(1), *pointed = list->FindControl(3);
  EXPECT_TRUE(Gold(chosen->GetStateColor())) << "the chosen row, focused by the keys, is gold";
  PointTo(pointed);
  ASSERT_EQ(Ctl3GetFocus(), pointed);
  EXPECT_EQ(list->currentSlot, 1);
  EXPECT_FALSE(Gold(pointed->GetStateColor())) << std::hex << pointed->GetStateColor();
  EXPECT_NE(pointed->GetStateColor() & 0xFFFFFF, chosen->GetStateColor() & 0xFFFFFF) << "lit unlike a plain row";
  PostAll(SL_MOUSE0DOWN);
  PostAll(SL_MOUSE0UP);
  EXPECT_EQ(list->currentSlot, 3);
  EXPECT_EQ(Screen("MenuProfiles"), list) << "a click chooses, Accept loads";
  EXPECT_TRUE(Gold(pointed->GetStateColor()));
}

}  // namespace
