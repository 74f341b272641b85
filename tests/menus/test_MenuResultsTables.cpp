// Tables behind the result and notice screens: the weapon list's rows and
// the weapon ids they stand for when weapons not owned leave gaps, and the
// winners of a versus round with the line that names them.
#include <gtest/gtest.h>

#include <string>

#include "game/Profile.h"
#include "menus/MenuMultiGrid.h"
#include "menus/MenuWeaponChange.h"

namespace {

TEST(MenuWeaponChange, RowsStandForTheOwnedWeaponsAcrossGaps) {
  PROFILE profile;
  for (int id = 0; id < PROFILE_WEAPONS; ++id)
    profile.weaponUnlocked[id] = profile.weaponPurchased[id] = 0;
  for (int id : {0, 3, 4, 9})
    profile.weaponUnlocked[id] = profile.weaponPurchased[id] = 1;
  profile.weaponUnlocked[1] = 1;  // unlocked, not bought: not carried
  int rows[WEAPONCHANGE_ROWS];
  const int n = WeaponChangeRows(profile, 12, rows);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(rows[1], 3) << "row 1 is weapon 3, not weapon 1";
  EXPECT_EQ(rows[3], 9);
  const int cases[][2] = {{0, 0}, {3, 1}, {4, 2}, {9, 3}, {5, 0}, {-1, 0}};
  for (const auto &c : cases)
    EXPECT_EQ(WeaponChangeRowOf(rows, n, c[0]), c[1]) << "weapon " << c[0];
  EXPECT_EQ(WeaponChangeRows(profile, 4, rows), 2) << "only the listed records count";
}

struct WinnerCase {
  bool active[MULTI_PLAYERS];
  int scores[MULTI_PLAYERS];
  int count;
  int first, second;
};

TEST(MenuMultiResults, WinnersAreTheActivePlayersWithTheTopScore) {
  const WinnerCase cases[] = {
      {{true, true, false, false}, {10, 30, 99, 0}, 1, 1, -1},
      {{true, true, true, true}, {5, 5, 5, 5}, 4, 0, 1},
      {{true, false, true, true}, {40, 90, 40, 10}, 2, 0, 2},
      {{false, false, false, true}, {0, 0, 0, 7}, 1, 3, -1},
      {{false, false, false, false}, {1, 2, 3, 4}, 0, -1, -1},
  };
  for (const WinnerCase &c : cases) {
    int winners[MULTI_PLAYERS] = {-1, -1, -1, -1};
    EXPECT_EQ(MultiWinners(c.active, c.scores, winners), c.count);
    if (c.count > 0) {
      EXPECT_EQ(winners[0], c.first);
    }
    if (c.count > 1) {
      EXPECT_EQ(winners[1], c.second);
    }
  }
}

TEST(MenuMultiResults, WithoutItsTableStringsAFourWayTieNamesThePlayersPlainly) {
  const int winners[MULTI_PLAYERS] = {0, 1, 2, 3};
  char16_t text[64];
  MultiWinnerText(text, 64, winners, 4);
  EXPECT_EQ(std::u16string(text), u"1 2 3 4");
  MultiWinnerText(text, 64, winners, 0);
  EXPECT_EQ(std::u16string(text), u"");
}

}  // namespace
