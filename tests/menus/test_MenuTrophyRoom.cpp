// The trophy room: the achievements of "Achievements.ini" by name, the
// earned ones highlighted, achievements and treasures on two pages laid
// out inside 640 x 480, and the back targets kept from one opening to the
// next.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "HuntTestKit.h"
#include "game/Profile.h"
#include "gui/Ctl3StaticText.h"
#include "menus/MenuTrophyRoom.h"

namespace {

// 37 achievements (one more than a page holds) and two treasures.
std::string Records() {
  // numAchs has to match the loop count. Section numbers run on without a gap while ids jump:
  // section 36 has id 36, section 37 has 100 + 37 - 37 = 100, and section 38 has 101. The ids from
  // 100 up are the treasures.
  std::string ini = "[Achievement]\nnumAchs=39\n";
  for (int i = 0; i < 39; ++i) {
    const int id = i < 37 ? i : 100 + i - 37;
    char section[32];
    snprintf(section, sizeof section, "[Achievement%03d]\n", i);
    ini += section + std::string("id=") + std::to_string(id) + "\nname=Trophy " +
           std::to_string(id) + "\n";
  }
  return ini;
}

class TrophyRoomTest : public HuntTest {
protected:
  void SetUp() override {
    // The records are set before the base SetUp runs, so that they are already there for whatever
    // it starts.
    achievementsIni = Records();
    HuntTest::SetUp();
  }
  void TearDown() override {
    // The back targets outlive the room, so the "TestMenu" stored by one test would otherwise give
    // Back somewhere to go in the next.
    MENUTROPHYROOM::ClearTargets();
    HuntTest::TearDown();
  }
  void Press(int id) { PostAll(SL_CONTROL, id, CTL3N_ACTIVATED); }
  static std::u16string Shown(const CTL3BASE *entry) {
    return static_cast<const CTL3STATICTEXT *>(entry)->GetShownText();
  }
};

TEST_F(TrophyRoomTest, NamesFromTheAchievementListEarnedOnesHighlightedOnTwoPages) {
  // One id from each page is unlocked, so the highlight is checked on both.
  rules->GetProfile()->UnlockAchievement(13);
  rules->GetProfile()->UnlockAchievement(101);
  auto *room = static_cast<MENUTROPHYROOM *>(MENUTROPHYROOM::Open(nullptr, nullptr, menus));
  ASSERT_NE(room, nullptr);
  struct Case {
    // Names run down a column before starting the next, 12 to a column: id 13 is at 1 * 12 + 1 and
    // id 35 at 2 * 12 + 11, the last place of the page.
    int id, column, row;
    bool earned;
  } const cases[] = {{0, 0, 0, false}, {11, 0, 11, false}, {13, 1, 1, true}, {35, 2, 11, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    const CTL3BASE *entry = room->EntryFor(c.id);
    ASSERT_NE(entry, nullptr);
    const std::string number = std::to_string(c.id);
    EXPECT_EQ(Shown(entry), u"Trophy " + std::u16string(number.begin(), number.end()));
    EXPECT_EQ(entry, room->entries[c.column * TROPHYROOM_ROWS + c.row]);
    EXPECT_EQ(entry->color, c.earned ? uint32_t(TROPHYROOM_EARNED_COLOR) : uint32_t(TROPHYROOM_PLAIN_COLOR));
  }
  EXPECT_EQ(room->EntryFor(36), nullptr) << "a page holds 36 names";
  EXPECT_EQ(room->EntryFor(100), nullptr) << "treasures are on the second page";
  EXPECT_FALSE(room->FindControl(TROPHYROOM_PREV)->visible);

  Press(TROPHYROOM_NEXT);
  EXPECT_EQ(room->page, 1);
  ASSERT_NE(room->EntryFor(101), nullptr);
  EXPECT_EQ(room->EntryFor(101)->color, uint32_t(TROPHYROOM_EARNED_COLOR));
  // The 37th achievement does not spill over to this page: its first entry is already treasure
  // 100.
  EXPECT_EQ(room->EntryFor(100), room->entries[0]);
  EXPECT_EQ(Shown(room->entries[2]), u"") << "the rest of the page is empty";
  // EntryFor looks only at the page being shown, so id 0, found before the turn, now gives null.
  EXPECT_EQ(room->EntryFor(0), nullptr);
  EXPECT_FALSE(room->FindControl(TROPHYROOM_NEXT)->visible);
  Press(TROPHYROOM_PREV);
  EXPECT_EQ(room->page, 0);
}

// Every name's column, as wide as a name may be drawn, lies on the smallest
// screen (640 x 480 about the centre), above the buttons.
TEST_F(TrophyRoomTest, TheColumnsFitTheSmallestScreen) {
  auto *room = static_cast<MENUTROPHYROOM *>(MENUTROPHYROOM::Open(nullptr, nullptr, menus));
  ASSERT_NE(room, nullptr);
  const CTL3BASE *back = room->FindControl(TROPHYROOM_BACK);
  ASSERT_NE(back, nullptr);
  // Positions count from the screen centre, so the limits are half of 640 and 480. With a width of
  // 190 a name may start at x = 130 at the furthest, since 130 + 190 = 320.
  for (const CTL3BASE *entry : room->entries) {
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->horizAnchor, CTL3A_CENTER);
    EXPECT_GE(entry->position.x, -320.0f);
    EXPECT_LE(entry->position.x + 190, 320.0f);
    EXPECT_GE(entry->position.y, -240.0f);
    EXPECT_LE(entry->position.y + 21, back->position.y - 30);
  }
}

TEST_F(TrophyRoomTest, BackOpensTheStoredTargetAndDoesNothingWithoutOne) {
  MENU3BASE *room = MENUTROPHYROOM::Open(nullptr, nullptr, menus);
  ASSERT_NE(room, nullptr);
  Press(TROPHYROOM_BACK);
  EXPECT_EQ(Screen("MenuTrophyRoom"), room) << "no back class: the room stays";
  room->DestroyTree();
  room = MENUTROPHYROOM::Open("TestMenu", nullptr, menus);
  ASSERT_NE(room, nullptr);
  // This room goes without Back being pressed, so only the stored target carries "TestMenu" on to
  // the next opening.
  room->DestroyTree();
  ASSERT_NE(MENUTROPHYROOM::Open(nullptr, nullptr, menus), nullptr);  // keeps "TestMenu"
  Press(TROPHYROOM_BACK);
  // A null class passed to Open leaves the stored one in place, and Back both opens it and closes
  // the room.
  EXPECT_NE(Screen("TestMenu"), nullptr);
  EXPECT_EQ(Screen("MenuTrophyRoom"), nullptr);
}

}  // namespace
