/*
 * Builds a set of HUD elements as children of one node and drives them with a scripted loop of 30
 * seconds. Start calls Build once; after that Update turns the time step into a window of loop
 * time, lets Play fire the events inside it, and then pushes the resulting score, coins,
 * ammunition and health into the elements. An element that could not be created leaves its pointer
 * null, so each use tests the pointer first.
 */
#include "gui/HudDevScreen.h"

#include <cmath>

#include "entity/EntTree.h"
#include "gui/HudAmmo.h"
#include "gui/HudCaption.h"
#include "gui/HudCoins.h"
#include "gui/HudFlash.h"
#include "gui/HudFlashMessage.h"
#include "gui/HudHealth.h"
#include "gui/HudIconBar.h"
#include "gui/HudLayout.h"
#include "gui/HudMessageBurst.h"
#include "gui/HudScore.h"
#include "gui/HudScoreBlip.h"
#include "gui/HudStrike.h"
#include "gui/HudTimer.h"
#include "gui/HudVision.h"
#include "gui/HudWarn.h"
#include "gui/HudZoom.h"

const EntClassInfo ENTDEVHUD::classInfo("ENTDEVHUD", &ENTBASE::classInfo);
ENTCLASSSTATICS ENTDEVHUD::statics("DevHud");

intptr_t EcDevHud(EntNode *node, int kind, int a, void *p, int b) {
  return EntClassProcCommon(&ENTDEVHUD::statics, EntMake<ENTDEVHUD>, node, kind, a, p, b);
}

namespace {

const uint32_t kGold = 0xFFFED946;
const char kCounterFont[] = "Fonts\\Mafuta28o";
const char kSmallFont[] = "Fonts\\Hard Compound_20";
// The stage time the demonstration counts down, round after round.
const float kStageSeconds = 40;

// The cast is unchecked, so className has to name the class registered for T. The element is
// returned placed but not started, which lets the caller set fonts, texts and sizes before Start.
template <class T>
T *Add(ENTBASE *parent, const char *className, int hAnchor, int vAnchor, float x, float y) {
  T *e = static_cast<T *>(EntCreate(className, parent));
  if (!e)
    return nullptr;
  e->SetAnchor(hAnchor, vAnchor);
  e->SetPosXYF(x, y);
  return e;
}

// The five empty-slot thumbnails of the equipment bar and no weapon.
const char *const kNoneThumbs[5] = {"Models\\Accessories\\ThumbBrelinNone.dds",
                                    "Models\\Accessories\\ThumbGlassesNone.dds",
                                    "Models\\Accessories\\ThumbGloveNone.dds",
                                    "Models\\Accessories\\ThumbScentNone.dds",
                                    "Models\\Accessories\\ThumbCamoNone.dds"};

}  // namespace

int ENTDEVHUD::Start() {
  // A second Start must not create the children again, since the member pointers would then lose
  // the first set.
  if (!built) {
    built = true;
    Build();
  }
  return 0;
}

void ENTDEVHUD::Build() {
  if ((vision = Add<HUDVISION>(this, "HudVision", CTL3A_CENTER, CTL3A_END, HUDLAYOUT_METER_X, HUDLAYOUT_METER_Y))) {
    vision->SetText("huntervision");
    vision->SetWidthF(HUDLAYOUT_METER_WIDTH)->SetHeightF(HUDLAYOUT_METER_HEIGHT);
    vision->SetGlowOffset(0, 0);
    vision->SetLeftInset(HUDLAYOUT_METER_LEFT_INSET);
    vision->SetRightInset(HUDLAYOUT_METER_RIGHT_INSET);
    vision->Start();
  }
  if (auto *bar = Add<HUDICONBAR>(this, "HudIconBar", CTL3A_CENTER, CTL3A_END, HUDLAYOUT_ICONS_X, HUDLAYOUT_ICONS_Y)) {
    for (int slot = 0; slot < 5; ++slot)
      bar->SetIcon(slot, kNoneThumbs[slot]);
    bar->SetIcon(5, "Models\\Accessories\\ThumbArrow.dds");
    bar->Start();
  }
  if ((ammoHud = Add<HUDAMMO>(this, "HudAmmo", CTL3A_CENTER, CTL3A_END, HUDLAYOUT_AMMO_X, HUDLAYOUT_AMMO_Y))) {
    ammoHud->SetFont(kSmallFont);
    ammoHud->SetTextColor(kGold);
    ammoHud->Start();
  }
  if ((healthHud = Add<HUDHEALTH>(this, "HudHealth", CTL3A_CENTER, CTL3A_END, HUDLAYOUT_HEALTH_X, HUDLAYOUT_HEALTH_Y))) {
    healthHud->SetSpacing(HUDLAYOUT_HEALTH_SPACING);
    healthHud->Start();
  }
  if ((scoreHud = Add<HUDSCORE>(this, "HudScore", CTL3A_END, CTL3A_START, -24, 12))) {
    scoreHud->SetFont(kCounterFont);
    scoreHud->SetColor(kGold);
    scoreHud->Start();
  }
  if ((coinsHud = Add<HUDCOINS>(this, "HudCoins", CTL3A_START, CTL3A_START, 24, 12))) {
    coinsHud->SetFont(kCounterFont);
    coinsHud->SetColor(kGold);
    coinsHud->Start();
  }
  if ((timerHud = Add<HUDTIMER>(this, "HudTimer", CTL3A_CENTER, CTL3A_START, 0, 12))) {
    timerHud->SetFont(kCounterFont);
    timerHud->SetColor(kGold);
    timerHud->SetHorizAlign(CTL3AL_CENTER);
    timerHud->Start();
  }
  if ((caption = Add<HUDCAPTION>(this, "HudCaption", CTL3A_CENTER, CTL3A_END, 0, -170))) {
    caption->SetFont(kSmallFont);
    caption->Start();
  }
  if ((blips = Add<HUDSCOREBLIP>(this, "HudScoreBlip", CTL3A_CENTER, CTL3A_CENTER, 0, 40))) {
    blips->SetFont("Fonts\\Mafuta20o");
    blips->SetHorizAlign(CTL3AL_CENTER);
    blips->Start();
  }
  if ((burst = Add<HUDMESSAGEBURST>(this, "HudMessageBurst", CTL3A_CENTER, CTL3A_START, 0, 150))) {
    burst->SetTitleFont("Fonts\\Mafuta_32");
    burst->SetFont(kSmallFont);
    burst->Start();
  }
  if ((flashMessage = Add<HUDFLASHMESSAGE>(this, "HudFlashMessage", CTL3A_CENTER, CTL3A_CENTER, 0, -80))) {
    flashMessage->SetText("NICE SHOT!");
    flashMessage->SetFont("Fonts\\AvantGardeMd24");
    flashMessage->Start();
  }
  if ((warn = Add<HUDWARN>(this, "HudWarn", CTL3A_CENTER, CTL3A_CENTER, 0, 0))) {
    warn->SetText("Warn");
    warn->Start();
    // Started but left idle; Play turns the glow on at 18 s and off at 24 s.
    warn->Stop();
  }
  if ((zoom = Add<HUDZOOM>(this, "HudZoom", CTL3A_CENTER, CTL3A_CENTER, 0, 0))) {
    zoom->Start();
    zoom->Hide();
  }
  if ((strike = Add<HUDSTRIKE>(this, "HudStrike", CTL3A_CENTER, CTL3A_CENTER, -128, -128))) {
    strike->Start();
    strike->ClearFlag(EF_VISIBLE);
  }
  // HUDFLASH is not a control and has no anchor to set, so it is created without Add.
  if ((glare = static_cast<HUDFLASH *>(EntCreate("HudFlash", this))))
    glare->Start();
  if (scoreHud)
    scoreHud->SetScore(0);
  if (vision)
    vision->SetValue(0);
}

// One loop of the demonstration: a shot every 2.5 s, the vision meter
// filling over 12 s and used at 18 s, two strikes, a scope view, captions.
void ENTDEVHUD::Play(float from, float to) {
  // The window excludes its start and includes its end, so an event lying on the border of two
  // successive windows belongs to the earlier one.
  auto at = [from, to](float t) { return from < t && t <= to; };
  // Shots fall at 1.5, 4, 6.5 and so on up to 29, twelve in a loop.
  for (float shot = 1.5f; shot < kLoop; shot += 2.5f)
    if (at(shot)) {
      // An empty magazine turns this shot into a reload with the next of four calibres, scoring
      // nothing. In the first loop the six rounds go between 1.5 and 14 s, and the shot at 16.5 s
      // reloads.
      if (ammo == 0) {
        ammo = 6;
        calibre = (calibre + 1) % 4;
        if (ammoHud)
          ammoHud->SetCalibre(calibre);
        continue;
      }
      --ammo;
      // The chain counts 0 to 4 and wraps, so five shots in a row add 150, 300, 450, 600 and 750.
      score += 150 * (chain + 1);
      chain = chain == 4 ? 0 : chain + 1;
      coins += 25;
      if (blips)
        blips->Add(u"+150", 0.25f, 1.0f, 1.5f, kGold, nullptr, 1.0f);
    }
  // The strikes at 8 and 20 s go with the two falls in health, from 7 to 5 and from 10 to 3; the
  // other steps raise it. The times are small whole numbers, which float holds exactly, so the
  // equality tests below are reliable.
  const struct {
    float t;
    int health;
  } healthSteps[] = {{3, 7}, {8, 5}, {14, 10}, {20, 3}, {26, 4}};
  for (const auto &h : healthSteps)
    if (at(h.t)) {
      health = h.health;
      if (strike && (h.t == 8 || h.t == 20))
        strike->Trigger();
    }
  if (caption && at(0.5f))
    caption->ShowText(u"Track the herd along the trail", 4);
  if (caption && at(12))
    caption->ShowText(u"Hunter vision is ready", 3);
  if (flashMessage && at(10))
    flashMessage->Flash();
  if (burst && at(0.25f))
    burst->Show(u"THE PLAIN", u"Hunt the herd before the time runs out");
  if (vision && at(12))
    vision->ShowPrompt();
  if (at(18)) {
    if (vision)
      vision->HidePrompt();
    if (zoom)
      zoom->Hide();
    if (warn) {
      warn->StartGlow();
      warn->SetColor(0x40, 0xC0, 0xFF);
    }
  }
  if (warn && at(24))
    warn->Stop();
  if (zoom && at(4))
    zoom->Show();
  if (zoom && at(7))
    zoom->StartHide();
  if (glare && at(27))
    glare->Flash(1.0f, 0xFFFFF0C0);
}

int ENTDEVHUD::Update(float dt) {
  if (!built)
    return 1;
  const float before = elapsed;
  elapsed += dt;
  // The step is taken as the change in elapsed, not as dt, so that the window follows the rounding
  // of the sum. From 29.9 with a step of 0.4, to is 30.3: the first Play covers 29.9 to 30 and the
  // second reaches 0.3, firing the opening burst at 0.25.
  const float from = std::fmod(before, kLoop), to = from + (elapsed - before);
  // A step over the loop's end plays the rest of this loop and the start of the next.
  Play(from, to < kLoop ? to : kLoop);
  if (to >= kLoop)
    Play(-1, to - kLoop);
  const float inLoop = std::fmod(elapsed, kLoop);
  if (scoreHud) {
    scoreHud->SetScore(score);
    scoreHud->SetChain(chain);
  }
  if (coinsHud)
    coinsHud->SetValue(coins);
  if (timerHud)
    timerHud->SetTime(static_cast<int>(kStageSeconds - std::fmod(elapsed, kStageSeconds) + 0.5f));
  if (ammoHud)
    ammoHud->SetAmmo(ammo);
  if (healthHud)
    healthHud->SetHealth(health);
  if (vision)
    vision->SetValue(inLoop < 12 ? static_cast<int>(inLoop / 12 * 100) : inLoop < 18 ? 100 : 0);
  return 1;
}
