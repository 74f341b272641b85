/*
 * Sets up and tears down tests that play a finished round through the score screens and the
 * leaderboard client. Static menu settings outlive a test, so SetUp copies them and TearDown puts
 * them back. In between, a test stages a result with Round, sends input through PostAll and
 * advances time with Frame, then reads controls or the local table.
 */
#include "OnlineTestKit.h"

#include <algorithm>
#include <cstring>

#include "Src/SlEvent.h"
#include "game/PlayerState.h"
#include "game/Profile.h"
#include "game/Settings.h"
#include "game/StageInfo.h"
#include "gui/Ctl3Base.h"
#include "menus/MenuHighScoreName.h"
#include "menus/MenuLeaderboard.h"
#include "menus/MenuWfcError.h"
#include "platform/online/PlatOnline.h"
#include "tests/game/LeaderboardTestKit.h"

void OnlineTest::SetUp() {
  HuntTest::SetUp();
  PlatOnlineFaultClearAll();
  PlatOnlineCoreSetHashCost(32);
  savedName = MENUHIGHSCORENAME::nameBuffer;
  savedCapacity = MENUHIGHSCORENAME::capacitySetting;
  savedBackClass = MENULEADERBOARD::backClass;
  savedGroup = MENULEADERBOARD::stageGroup;
  savedNumber = MENULEADERBOARD::stageNumber;
  board = rules->GetLeaderboard();
  board->SetConfig(LbTestConfig());
  rules->SetStageGroup(0);
  rules->SetStageNumber(0);
  rules->SetStageInfo(rules->GetStageList()->GetItem(0));
  rules->SetProfileLoaded(1);  // the stage picker keeps the profile
}

void OnlineTest::TearDown() {
  // The screens go first, while the client and the base fixture they may use still exist.
  if (menus)
    menus->DestroyChildren();
  if (board)
    board->Logout();
  PlatOnlineFaultClearAll();
  PlatOnlineCoreSetHashCost(0);
  SetTypedName(savedName.c_str());
  MENUHIGHSCORENAME::SetCapacity(savedCapacity);
  snprintf(MENULEADERBOARD::backClass, sizeof MENULEADERBOARD::backClass, "%s", savedBackClass.c_str());
  MENULEADERBOARD::stageGroup = savedGroup;
  MENULEADERBOARD::stageNumber = savedNumber;
  // These two flags have no saved copy; they are set to false whatever they held before.
  MENUWFCERROR::SetDimBackdrop(false);
  MENUWFCERROR::afterSend = false;
  HuntTest::TearDown();
}

void OnlineTest::Round(int mode, int score, int best) {
  rules->SetGameMode(mode);
  rules->ActivatePlayer(0);
  // Must precede SumTeamScore, or the team score would be summed from the old value.
  rules->GetPlayerState(0)->score = score;
  rules->SumTeamScore();
  rules->GetProfile()->SetStageBest(0, best);
  rules->GetProfile()->SetTeamBest(0, best);
}

void OnlineTest::Frame() {
  // The client steps before the menus, so a result it finishes now can be seen by them in the same
  // frame.
  board->Think(0.1f);
  Update(0.1f);
}

void OnlineTest::Press(int id) { PostAll(SL_CONTROL, id, CTL3N_PRESSED); }
void OnlineTest::Activate(int id) { PostAll(SL_CONTROL, id, CTL3N_ACTIVATED); }

void OnlineTest::SetTypedName(const char16_t *name) {
  const size_t n = std::char_traits<char16_t>::length(name);
  // Copies n + 1 units to include the terminator; the name must fit the buffer with it.
  std::copy(name, name + n + 1, MENUHIGHSCORENAME::nameBuffer);
}

const HISCOREENTRY *OnlineTest::LocalEntry(int table, const char16_t *name) {
  const HISCOREENTRY *entries = rules->GetSettings()->GetHighScores(0, table);
  // A null table skips the loop and gives null; among duplicate names the first entry wins.
  for (int i = 0; entries && i < HISCORE_ENTRIES; ++i)
    if (std::u16string(entries[i].name) == name)
      return &entries[i];
  return nullptr;
}

bool OnlineTest::Usable(MENU3BASE *screen, int id) {
  CTL3BASE *control = screen ? screen->FindControl(id) : nullptr;
  return control && control->visible && control->state != CTL3S_DISABLED;
}

std::u16string OnlineTest::TextOf(MENU3BASE *screen, int id) {
  CTL3BASE *control = screen ? screen->FindControl(id) : nullptr;
  // A missing screen or control reads as an empty string, just like a control without text.
  return control ? std::u16string(control->text) : std::u16string();
}
