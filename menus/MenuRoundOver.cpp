#include "menus/MenuRoundOver.h"

#include <cstdio>

#include "Src/Dx9KernelState.h"
#include "Src/Rumble.h"
#include "Src/I3dViewport.h"
#include "Src/I3dWideScale.h"
#include "Src/SlSys.h"
#include "game/EntTmb1Game.h"
#include "game/PlayerState.h"
#include "game/Settings.h"
#include "game/StageInfo.h"
#include "game/VoiceLines.h"
#include "gui/Ctl3Model2.h"
#include "gui/Ctl3TickerText.h"
#include "gui/MouseCursor1.h"
#include "menus/MenuCareer.h"
#include "menus/MenuFactory.h"
#include "menus/MenuFormat.h"
#include "menus/MenuFrames.h"
#include "menus/MenuHighScore.h"
#include "menus/MenuHunt.h"
#include "menus/MenuScoreRecord.h"
#include "menus/MenuUnlockNotice.h"
#include "menus/MenuWideText.h"

const EntClassInfo MENUROUNDOVER::classInfo("MENUROUNDOVER", &TMB1MENUBASE::classInfo);
ENTCLASSSTATICS MENUROUNDOVER::statics("MenuRoundOver");

namespace {

const char *const kMedalModels[4] = {nullptr, "Models\\Props\\Treasure\\MedalGold.MD3",
                                     "Models\\Props\\Treasure\\MedalSilver.MD3",
                                     "Models\\Props\\Treasure\\MedalBronze.MD3"};
const int kMedalStrings[4] = {0, 269, 270, 268};
// The medal turns right of the figures, under the total score and clear
// of the OK button.
const int kMedalX = 165, kMedalY = 25, kMedalHeight = 120;

// A ticker counting to value over a random duration in [a, b) x 0.5 s.
CTL3BASE *Ticker(ENTBASE *menu, int x, int y, int value, float a, float b, int align, uint32_t color, bool large = false,
                 bool percent = false) {
  const float duration = SlRandFloatRange(a, b) * 0.5f;
  CTL3BASE *t = large ? MenuAddTickerLarge(x, y, 0, value, duration, align, menu)
                      : MenuAddTicker(x, y, 0, value, duration, align, menu);
  if (t) {
    if (color)
      t->SetColor(color);
    static_cast<CTL3TICKERTEXT *>(t)->SetPercentage(percent);
    t->Start();
  }
  return t;
}

}  // namespace

intptr_t EcMenuRoundOver(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUROUNDOVER::statics, EntMake<MENUROUNDOVER>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

MENU3BASE *MENUROUNDOVER::Open(ENTBASE *parent) { return MenuOpen(statics.name, parent); }

// The medal model (ribbon to rim 0.44 tall) seen from this far fills three
// quarters of its view's height at any turn; the trophies' half light.
const float kMedalViewDistance = 0.7f, kMedalLight = 0.5f;

CTL3MODEL2 *MENUROUNDOVER::AddMedalView(ENTBASE *menu, int x, int y, int height) {
  const int width = static_cast<int>(static_cast<float>(height) * I3dGetAspect() / I3dGetWideScale());
  CTL3BASE *c = MenuAddModel(0, 0, width, height, nullptr, menu);
  if (!c)
    return nullptr;
  auto *view = static_cast<CTL3MODEL2 *>(c);
  view->SetAnchor(CTL3A_CENTER, CTL3A_CENTER);
  view->SetPosXY(x, y);
  view->spinAngle = 1.570796f;
  view->SetSpinRate(0.392699f)->SetFadeTime(0.25f);
  view->SetLightColor(kMedalLight, kMedalLight, kMedalLight);
  view->SetOtherLightColor(kMedalLight, kMedalLight, kMedalLight)->SetFov(0.785385f);
  view->SetAutoFit(false);
  view->SetViewDistance(kMedalViewDistance);
  view->Refresh();
  return view;
}

int MENUROUNDOVER::ShowMedal(CTL3MODEL2 *view, int score, const STAGEINFO &stage) {
  const int medal = CareerMedalOf(score, stage);
  if (view && kMedalModels[medal]) {
    view->SetModel(kMedalModels[medal]);  // the control finds it in the data folder
    view->Refresh();
  }
  return kMedalStrings[medal];
}

void MENUROUNDOVER::SpeakMedal(int medal) {
  static const int kFirst[4] = {0, VOX_GOLD, VOX_SILVER, VOX_BRONZE};
  static const int kLast[4] = {0, VOX_GOLD_MEDAL_SMASHING_JOB, VOX_SILVER_MEDAL_B, VOX_BRONZE_MEDAL_AHH};
  if (medal == MEDAL_NONE) {
    PlayVoice(SlRand(5) > 2 ? VOX_BETTER_LUCK_NEXT_TIME : VOX_NO_GOOD);
    return;
  }
  if (SlRand(5) > 2)
    PlayRandomVoice(kFirst[medal], kLast[medal]);
  else if (SlRand(5) > 2)
    PlayRandomVoice(VOX_GOOD_JOB, VOX_GREAT_SHOOTING);
  else if (medal == MEDAL_GOLD && SlRand(5) > 2)
    PlayRandomVoice(VOX_BRILLIANT_SHOW_A, VOX_BRILLIANT_SHOW_B);
  else
    PlayVoice(VOX_MEDAL_EARNED);
}

// Each label stands on its tickers' row, 30 apart (the body font's lines are
// closer, so one text of four lines drifted off the rows), and the slash
// between the two counts of the first two rows is placed, not spaced out.
// The labels start further left and the first counts end further right
// than their fixed places, where "Shots hit" ran into three-digit counts.
const int kLabelX = -240, kCountX = -95;
void MENUROUNDOVER::AddStatistics() {
  static const int kLabels[4] = {219, 34, 16, 33};
  for (int row = 0; row < 4; ++row) {
    const int y = -110 + 30 * row;
    MenuAddText(GameGetString(kLabels[row]), kLabelX, y, CTL3AL_NEAR, this);
    if (row < 2)
      MenuAddText(u"/", -82, y, CTL3AL_CENTER, this);
  }
  MenuAddText(GameGetString(236), 88, -110, CTL3AL_NEAR, this);
  const PLAYERSTATE &s = *state;
  const uint32_t gold = 0xFFFED946;
  Ticker(this, kCountX, -110, s.GetShotsHit(), 0.5f, 0.75f, CTL3AL_FAR, 0);
  Ticker(this, -70, -110, s.GetShotsFired(), 0.5f, 0.75f, CTL3AL_NEAR, 0);
  hitTicker = Ticker(this, -20, -110, CareerPercent(s.GetShotsHit(), s.GetShotsFired()), 0.75f, 1.0f, CTL3AL_NEAR,
                     gold, false, true);
  Ticker(this, kCountX, -80, s.GetCoinsShot(), 0.5f, 0.75f, CTL3AL_FAR, 0);
  Ticker(this, -70, -80, s.GetCoins(), 0.5f, 0.75f, CTL3AL_NEAR, 0);
  coinTicker = Ticker(this, -20, -80, CareerPercent(s.GetCoinsShot(), s.GetCoins()), 0.75f, 1.0f, CTL3AL_NEAR, gold,
                      false, true);
  Ticker(this, -20, -50, s.score - s.coinValue, 1.0f, 1.25f, CTL3AL_NEAR, gold);
  Ticker(this, -20, -20, s.coinValue, 1.0f, 1.25f, CTL3AL_NEAR, gold);
  totalTicker = Ticker(this, 150, -75, s.score, 1.25f, 1.5f, CTL3AL_CENTER, 0xFF00FF00, true);
  tickSample = MenuLoadTickSample();
  if (totalTicker)
    static_cast<CTL3TICKERTEXT *>(totalTicker)->SetTickSample(tickSample);
}

int MENUROUNDOVER::Init(EntNode *entityNode) {
  TMB1MENUBASE::Init(entityNode);
  totalTicker = hitTicker = coinTicker = nullptr;
  tickSample = nullptr;
  medalView = nullptr;
  highScore = false;
  ENTTMB1GAME *rules = MenuRules(this);
  MenuEnablePlayerControl(rules, false);
  RumbleStopAll();
  profile = rules ? rules->GetProfile() : nullptr;
  state = rules ? rules->GetPlayerState(0) : nullptr;
  STAGEINFO *stage = rules ? rules->GetStageInfo() : nullptr;
  if (!profile || !state || !stage) {
    MenuAddDialogBig(this);
    MenuAddAcceptButton(0, 0, 85, this);
    SetDefaultFocus(0);
    return 0;
  }
  const int index = rules->GetStageIndex();
  char16_t title[32];
  const int stageNumbers[2] = {rules->GetStageGroup() + 1, rules->GetStageNumber() + 1};
  MenuFormatInts(title, 32, GameGetString(227), 2, stageNumbers);
  // Booked as the time ran out (or now, for results opened on their own);
  // saved again with what the stage's PostStage added since.
  MenuBookRound(rules);
  MenuAddDialogBig(this);
  MenuAddTitle(title, 0, -190, CTL3AL_CENTER, this);
  medalView = AddMedalView(this, kMedalX, kMedalY, kMedalHeight);
  const int text = ShowMedal(medalView, state->score, *stage);
  if (text) {
    MenuAddText(GameGetString(text), -180, 70, CTL3AL_NEAR, this);
  } else {
    char16_t line[160];
    MenuTextCopy(line, 160, GameGetString(114));
    GameFormatNumber(line, 160, stage->bronze);
    MenuTextAppend(line, 160, GameGetString(115));
    MenuAddText(line, -180, 40, CTL3AL_NEAR, this);
  }
  // A new medal is the one reached or none, so the reached one speaks.
  SpeakMedal(CareerMedalOf(state->score, *stage));
  AddStatistics();
  highScore = rules->GetSettings()->QualifiesForHighScore(index, state->score, 0);
  MenuAddAcceptButton(0, 0, 85, this);
  SetDefaultFocus(0);
  MouseCursorSetShape(0);
  PlaySongRow(VOX_MUSIC_FIRST + 1);
  return 0;
}

int MENUROUNDOVER::Start() {
  TMB1MENUBASE::Start();
  MENUUNLOCKNOTICE::AnnounceOver(this);
  return 1;
}

int MENUROUNDOVER::Destroy() {
  MenuReleaseTickSample(&tickSample);
  return TMB1MENUBASE::Destroy();
}

int MENUROUNDOVER::OnInput(SLEVENT *ev) {
  int result = 0;
  if (!MenuAcceptInput(active, ev, true, &result))
    return result;
  ENTBASE *parent = GetParent();
  ENTTMB1GAME *rules = MenuRules(this);
  MenuLeaveRound(this);
  if (highScore)
    return MenuReplace(this, MENUHIGHSCORE::ClassName());
  parent->DestroyChildren();
  MenuFinishCareerRound(rules, parent);
  return 0;
}
