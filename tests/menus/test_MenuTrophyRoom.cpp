// The trophy room: forty identifiers in columns of thirteen, the earned
// ones highlighted, and the back targets kept from one opening to the next.
#include <gtest/gtest.h>

#include "HuntTestKit.h"
#include "game/Profile.h"
#include "gui/Ctl3StaticText.h"
#include "menus/MenuTrophyRoom.h"

namespace {

class TrophyRoomTest : public HuntTest {
protected:
  void TearDown() override {
    MENUTROPHYROOM::ClearTargets();
    HuntTest::TearDown();
  }
  void Press(int id) { PostAll(SL_CONTROL, id, CTL3N_ACTIVATED); }
};

TEST_F(TrophyRoomTest, FortyEntriesInColumnsOfThirteenEarnedOnesHighlighted) {
  rules->GetProfile()->UnlockAchievement(13);
  rules->GetProfile()->UnlockAchievement(39);
  auto *room = static_cast<MENUTROPHYROOM *>(MENUTROPHYROOM::Open(nullptr, nullptr, menus));
  ASSERT_NE(room, nullptr);
  struct Case {
    int id, x, y;
    bool earned;
  } const cases[] = {{0, 100, 50, false}, {12, 100, 350, false}, {13, 300, 50, true}, {39, 700, 50, true}};
  const uint32_t plain = room->entries[0]->color;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    const CTL3BASE *entry = room->entries[c.id];
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(std::u16string(static_cast<const CTL3STATICTEXT *>(entry)->GetShownText()),
              std::u16string(TrophyRoomName(c.id)));
    EXPECT_EQ(int(entry->position.x), c.x);
    EXPECT_EQ(int(entry->position.y), c.y);
    EXPECT_EQ(entry->horizAnchor, CTL3A_START);
    EXPECT_EQ(entry->color, c.earned ? uint32_t(TROPHYROOM_EARNED_COLOR) : plain);
  }
  EXPECT_NE(plain, uint32_t(TROPHYROOM_EARNED_COLOR));
  EXPECT_EQ(TrophyRoomName(40), nullptr);
}

TEST_F(TrophyRoomTest, BackOpensTheStoredTargetAndDoesNothingWithoutOne) {
  MENU3BASE *room = MENUTROPHYROOM::Open(nullptr, nullptr, menus);
  ASSERT_NE(room, nullptr);
  Press(TROPHYROOM_BACK);
  EXPECT_EQ(Screen("MenuTrophyRoom"), room) << "no back class: the room stays";
  room->DestroyTree();
  room = MENUTROPHYROOM::Open("TestMenu", nullptr, menus);
  ASSERT_NE(room, nullptr);
  room->DestroyTree();
  ASSERT_NE(MENUTROPHYROOM::Open(nullptr, nullptr, menus), nullptr);  // keeps "TestMenu"
  Press(TROPHYROOM_BACK);
  EXPECT_NE(Screen("TestMenu"), nullptr);
  EXPECT_EQ(Screen("MenuTrophyRoom"), nullptr);
}

}  // namespace
