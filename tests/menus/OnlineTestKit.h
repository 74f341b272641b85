// The high-score and online screens' setting: the game screens' setting
// with the rules entity's leaderboard client configured on a scratch SQLite
// file in the save folder (cheap password hashing, no faults), stage 1-1
// current, a profile counted as loaded (the stage picker keeps it), and the class settings of the name entry, the error notice and
// the leaderboard saved and restored. Pump runs the client and the menus
// frame by frame as the game loop does.
#pragma once

#include <string>

#include "HuntTestKit.h"
#include "game/Leaderboard.h"

class OnlineTest : public HuntTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // A round of the mode just played: player 0's score (and the team score),
  // the profile's best of stage 1-1 in both tables.
  void Round(int mode, int score, int best);
  // frames of 0.1 s each, stopping early once stop() holds.
  template <class STOP>
  void Pump(int frames, STOP stop) {
    for (int f = 0; f < frames && !stop(); ++f)
      Frame();
  }
  void Frame();
  void Press(int id);     // a key of the keyboard pressed
  void Activate(int id);  // a button of the top screen activated
  void SetTypedName(const char16_t *name);
  // The local table's entry holding name, or null.
  const HISCOREENTRY *LocalEntry(int table, const char16_t *name);
  // Whether a control of the screen is shown and usable.
  static bool Usable(MENU3BASE *screen, int id);
  static std::u16string TextOf(MENU3BASE *screen, int id);

  LEADERBOARD *board = nullptr;

private:
  std::u16string savedName;
  int savedCapacity = 0;
  std::string savedBackClass;
  int savedGroup = 0, savedNumber = 0;
};
