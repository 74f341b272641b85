#include "menus/MenuMultiGrid.h"

#include "Src/Rumble.h"
#include "Src/SlSys.h"
#include "Src/SwPrintf.h"
#include "game/EntTmb1Game.h"
#include "game/PlayerState.h"
#include "game/VoiceLines.h"
#include "gui/Ctl3TickerText.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuCareer.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFormat.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHunt.h"
#include "menus/Tmb1MenuBase.h"

void MultiPlayerName(char16_t *out, int size, int player) {
  SwPrintf(out, size, u"%s%d", GameGetString(164), player + 1);
}

int MultiWinners(const bool active[MULTI_PLAYERS], const int scores[MULTI_PLAYERS], int winners[MULTI_PLAYERS]) {
  int count = 0;
  for (int i = 0; i < MULTI_PLAYERS; ++i) {
    if (!active[i])
      continue;
    if (count > 0 && scores[i] > scores[winners[0]])
      count = 0;
    if (count == 0 || scores[i] == scores[winners[0]])
      winners[count++] = i;
  }
  return count;
}

void MultiWinnerText(char16_t *out, int size, const int *winners, int count) {
  int numbers[MULTI_PLAYERS] = {};
  for (int i = 0; i < count && i < MULTI_PLAYERS; ++i)
    numbers[i] = winners[i] + 1;
  static const int kStrings[MULTI_PLAYERS + 1] = {0, 224, 9, 10, 11};
  if (count < 1 || count > MULTI_PLAYERS) {
    out[0] = 0;
    return;
  }
  MenuFormatInts(out, size, GameGetString(kStrings[count]), count, numbers);
}

// Each label stands on its tickers' row, 30 apart (the body font's lines
// are closer, so one text of three lines drifted off the rows), and the
// slash between the hit and fired counts is placed between them, not
// spaced out over the counts. The labels start 5 units left of their fixed
// place and the two counts 5 units right of theirs, where "Shots hit" ran
// into a three-digit count.
static const int kLabelX = -285, kSlashFromLabels = 143, kHitX = -150, kFiredX = -135;

static void MultiLabels(TMB1MENUBASE *menu, int x, int y) {
  static const int kLabels[3] = {219, 17, 236};
  for (int row = 0; row < 3; ++row)
    MenuAddText(GameGetString(kLabels[row]), x, y + 30 * row, CTL3AL_NEAR, menu);
  MenuAddText(u"/", x + kSlashFromLabels, y, CTL3AL_CENTER, menu);
}

static void MultiTicker(TMB1MENUBASE *menu, int x, int y, int value, float a, float b, int align, bool percent,
                        DS2SAMPLE *tick) {
  CTL3BASE *t = MenuAddTicker(x, y, 0, value, SlRandFloatRange(a, b) * 0.5f, align, menu);
  if (!t)
    return;
  static_cast<CTL3TICKERTEXT *>(t)->SetPercentage(percent)->SetTickSample(tick);
  t->Start();
}

void MultiStatsGrid(TMB1MENUBASE *menu, ENTTMB1GAME *rules, DS2SAMPLE *tick, bool labelsFirst) {
  for (int i = 0; rules && i < MULTI_PLAYERS; ++i) {
    const PLAYERSTATE *s = rules->GetPlayerState(i);
    if (!s || !rules->IsPlayerActive(i))
      continue;
    const int c = i % 2, r = i / 2, x = c * 300, y = r * 200;
    if (labelsFirst)
      MultiLabels(menu, x + kLabelX, y - 150);
    MultiTicker(menu, x + kHitX, y - 150, s->GetShotsHit(), 0.5f, 0.75f, CTL3AL_FAR, false, nullptr);
    MultiTicker(menu, x + kFiredX, y - 150, s->GetShotsFired(), 0.5f, 0.75f, CTL3AL_NEAR, false, nullptr);
    MultiTicker(menu, x - 25, y - 120, s->kills, 0.5f, 0.75f, CTL3AL_FAR, false, nullptr);
    MultiTicker(menu, x - 25, y - 150, CareerPercent(s->GetShotsHit(), s->GetShotsFired()), 0.5f, 0.75f, CTL3AL_FAR,
                true, nullptr);
    MultiTicker(menu, x - 25, y - 90, s->score, 1.0f, 1.25f, CTL3AL_FAR, false, tick);
    if (!labelsFirst)
      MultiLabels(menu, x + kLabelX, y - 150);
    char16_t name[64];
    MultiPlayerName(name, 64, i);
    // A row's two names stand level (the right column's stood 4 units lower).
    if (CTL3BASE *line = MenuAddText(name, c == 0 ? -150 : 150, r * 194 - 206, CTL3AL_CENTER, menu))
      line->SetColor(rules->GetPlayerColor(i));
  }
}

ENTTMB1GAME *MultiRoundOverBegin(TMB1MENUBASE *menu, DS2SAMPLE **tick) {
  ENTTMB1GAME *rules = MenuRules(menu);
  MenuEnablePlayerControl(rules, false);
  RumbleStopAll();
  *tick = MenuLoadTickSample();
  return rules;
}

void MultiRoundOverBuild(TMB1MENUBASE *menu, ENTTMB1GAME *rules, DS2SAMPLE *tick, bool labelsFirst, int acceptY) {
  MenuAddDialog4PlayerJoin(menu);
  MultiStatsGrid(menu, rules, tick, labelsFirst);
  MenuAddAcceptButton(0, 0, acceptY, menu);
  menu->LinkVertical(0, 0);
  menu->SetDefaultFocus(0);
  MouseCursorSetShape(0);
  menu->PlaySongRow(VOX_MUSIC_FIRST + 1);
}
