// Hunter vision (the slow-motion bonus bought with the meter) and the coins
// the rules drop: one from a killed animal, twenty from a treasure's
// fountain.
#include "Src/Ds2Device.h"
#include "Src/Ds2Sample.h"
#include "Src/Ds2Voice.h"
#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "entity/EntLive.h"
#include "entity/EntTree.h"
#include "entity/GameEvents.h"
#include "game/EntTmb1Camera.h"
#include "game/EntTmb1Game.h"
#include "game/EquipInfo.h"
#include "game/EntCoin.h"
#include "game/EntShooterPlayer.h"
#include "game/HuntScreen.h"
#include "game/Profile.h"
#include "game/Tmb1GameLists.h"
#include "game/VoiceLines.h"

namespace {

// Length of a vision started on a meter of 100 with a duration factor of 1.
const float kVisionSeconds = 3.6f;
const float kVisionClockScale = 0.3f;
// Fields of view in radians, about 52 degrees during vision and 60 otherwise.
const float kVisionFov = 0.90755695f;
const float kNormalFov = 1.0471799f;
// Alpha in the top byte, then red, green and blue, the layout StartHunterVision builds for
// equipped glasses.
const uint32_t kDefaultTint = 0x40D29402;
const float kFountainStep = 0.1f;

bool VisionMode(int mode) { return mode == GM_PROFILE || mode == GM_SINGLE; }

}  // namespace

void ENTTMB1GAME::PlaySample(int slot, int group, int loops, float volume) {
  Ds2Play2d(group, static_cast<DS2SAMPLE *>(GetResource(slot)), loops, volume, 0, 1.0f);
}

// Only player 0's full meter counts, but every shooter is zoomed out before vision starts.
void ENTTMB1GAME::OnHunterVisionRequest() {
  if (!VisionMode(gameMode) || players[0].hunterMeter < PLAYER_METER_MAX)
    return;
  for (int i = 0; i < TMB1_PLAYERS; ++i) {
    if (ENTSHOOTERPLAYER *player = GetShooter(i))
      player->ZoomOut();
    if (HUNTSCREEN *screen = GetMenuGameRunning())
      screen->FlashZoom();
  }
  StartHunterVision();
}

// Looks the camera up among the live entities before its class is tested, so one that is gone, or
// of another class, gives null and the view is left alone.
static ENTTMB1CAMERA *RailCamera(ENTBASE *camera) {
  ENTBASE *live = EntLiveFind(camera);
  return EntIsClass(&ENTTMB1CAMERA::classInfo, live) ? static_cast<ENTTMB1CAMERA *>(live) : nullptr;
}

// A second start while vision runs is ignored, so it can't restart the time or the meter. The
// meter isn't tested here; a partly filled one gives a shorter vision.
void ENTTMB1GAME::StartHunterVision() {
  if (visionOn)
    return;
  if (HUNTSCREEN *screen = GetMenuGameRunning())
    screen->ShowVisionPrompt(false);
  visionOn = 1;
  visionMeterAtStart = players[0].hunterMeter;
  // With a duration factor of 1, a meter of 100 gives 3.6 s and one of 50 gives 1.8 s.
  visionTime = (float)visionMeterAtStart / 100.0f * (GameGetTourneyFactors()->hvDuration * kVisionSeconds);
  visionFullTime = visionTime;
  SetTimeScale(kVisionClockScale);
  if (!visionVoice) {
    visionVoice = Ds2Play2d(2, static_cast<DS2SAMPLE *>(GetResource(TMB1RES_VISION_LOOP)), 0, 1.0f, 0, 1.0f);
    // The serial is kept beside the pointer so that ReleaseVisionVoice can tell whether the voice
    // is still the one started here.
    visionVoiceSerial = visionVoice ? visionVoice->serial : 0;
  }
  if (ENTTMB1CAMERA *camera = RailCamera(cameraEntity))
    camera->SetFovTarget(kVisionFov, 0.15f);
  GameSendHunterVisionOn();
  uint32_t tint = kDefaultTint;
  const ACCINFOLIST *list = Tmb1GameLists()->accessories;
  if (const ACCINFO *glasses = profile && list ? list->GetItem(profile->equipped[0]) : nullptr) {
    // Turns a colour share into a byte, dropping the fraction: 1.0 gives 255 and 0.5 gives 127.
    // The colour (1, 0.5, 0) makes the tint 0x3FFF7F00.
    auto byte = [](float v) { return (uint32_t)(int)(255.0f * v) & 0xFF; };
    tint = 0x3F000000 | byte(glasses->hVColorOverlay[0]) << 16 | byte(glasses->hVColorOverlay[1]) << 8 |
           byte(glasses->hVColorOverlay[2]);
  }
  if (HUNTSCREEN *screen = GetMenuGameRunning())
    screen->SetVisionActive(true, tint);
}

void ENTTMB1GAME::ReleaseVisionVoice() {
  // A different serial means the voice no longer plays this sound, and releasing it would cut off
  // another one.
  if (visionVoice && visionVoice->serial == visionVoiceSerial)
    visionVoice->Release();
  visionVoice = nullptr;
}

// Undoes what StartHunterVision set up: clock, sound, field of view and screen tint. The meter is
// left to UpdateHunterVision.
void ENTTMB1GAME::StopHunterVision() {
  visionOn = 0;
  SetTimeScale(1.0f);
  ReleaseVisionVoice();
  if (ENTTMB1CAMERA *camera = RailCamera(cameraEntity))
    camera->SetFovTarget(kNormalFov, 0.5f);
  GameSendHunterVisionOff();
  if (HUNTSCREEN *screen = GetMenuGameRunning())
    screen->SetVisionActive(false, 0);
}

// While vision runs, the meter drains with the time left; otherwise the prompt follows whether the
// meter is full.
void ENTTMB1GAME::UpdateHunterVision(float dt) {
  if (visionOn) {
    visionTime -= dt;
    if (visionTime <= 0) {
      // Clamped before the meter is worked out, so the last frame leaves it at exactly 0.
      visionTime = 0;
      StopHunterVision();
    }
    // Started at 100 with 3.6 s, 0.9 s left shows 25. The test avoids dividing by zero when the
    // vision had no length.
    int meter = visionFullTime > 0 ? (int)((float)visionMeterAtStart * visionTime / visionFullTime) : 0;
    players[0].SetHunterMeter(meter);
    return;
  }
  HUNTSCREEN *screen = GetMenuGameRunning();
  if (screen && VisionMode(gameMode))
    screen->ShowVisionPrompt(players[0].hunterMeter >= PLAYER_METER_MAX);
}

float ENTTMB1GAME::GetScoreMultiplier() const {
  return visionOn ? GameGetTourneyFactors()->hvScoreMult : 1.0f;
}

void ENTTMB1GAME::CheckMeterFull(int meterBefore, int gain) {
  if (gameMode == GM_COOP || gameMode == GM_VERSUS)
    return;
  // Speaks only on the gain that fills the meter: one point short plus a gain of 1 does, a meter
  // already full doesn't.
  if (meterBefore >= PLAYER_METER_MAX || meterBefore + gain < PLAYER_METER_MAX)
    return;
  PlaySample(TMB1RES_METER_FULL, 2, 3, 1.5f);
  PlayVoice(VOX_TARVO_VISION_READY);
}

// A coin under parent with the values every coin takes; null when coins are
// off, the parent is gone or the class is missing.
static ENTCOIN *CreateCoin(bool enabled, ENTBASE *parent, const VECTOR3 *pos, int value, int heightMode,
                           float heightOffset) {
  // The fountain keeps its parent over many frames, so the parent may have gone by the time a coin
  // is due.
  parent = EntLiveFind(parent);
  if (!enabled || !parent)
    return nullptr;
  auto *coin = static_cast<ENTCOIN *>(EntCreate("Coin", parent));
  if (!EntIsKindOf(&ENTCOIN::classInfo, coin)) {
    SlLog(SLLOG_INFO, "Tmb1Game: no Coin class, no coin dropped\n");
    return nullptr;
  }
  coin->SetName("Coin");
  coin->SetPos(pos);
  coin->SetGroundMode(heightMode);
  coin->SetValue(value);
  coin->SetRestHeight(heightOffset);
  coin->Start();
  return coin;
}

// Unlike SpawnCoin, this leaves player 0's coin count alone and sets neither velocity nor rest
// time.
ENTBASE *ENTTMB1GAME::SpawnCoins(const VECTOR3 *pos, int value, int heightMode, float heightOffset,
                                 ENTBASE *parent) {
  return CreateCoin(coinsEnabled, parent, pos, value, heightMode, heightOffset);
}

ENTBASE *ENTTMB1GAME::SpawnCoin(const VECTOR3 *pos, const VECTOR3 *velocity, int value, int heightMode,
                                float heightOffset, ENTBASE *parent) {
  ENTCOIN *coin = CreateCoin(coinsEnabled, parent, pos, value, heightMode, heightOffset);
  if (!coin)
    return nullptr;
  // Counted only once the coin exists.
  players[0].IncCoins();
  coin->SetVelocity(velocity);
  coin->SetRestTime(6.0f);
  return coin;
}

// A new call replaces a fountain still running. Without a position the previous one is used again.
void ENTTMB1GAME::StartCoinFountain(const VECTOR3 *pos, ENTBASE *parent, int coins) {
  fountainCoins = coins;
  fountainTimer = kFountainStep;
  if (pos)
    fountainPos = *pos;
  fountainParent = parent;
}

void ENTTMB1GAME::UpdateCoinFountain(float dt) {
  if (fountainCoins < 1)
    return;
  fountainTimer -= dt;
  if (fountainTimer >= 0)
    return;
  // The last coins are worth more. Twenty coins give 11 at 100, 7 at 200 and 2 at 400, together
  // 3300.
  const int value = fountainCoins > 9 ? 100 : fountainCoins >= 3 ? 200 : 400;
  VECTOR3 velocity;
  velocity.x = SlRandFloatRange(-5, 5);
  velocity.z = SlRandFloatRange(-5, 5);
  velocity.y = SlRandFloatRange(10, 15);
  SpawnCoin(&fountainPos, &velocity, value, 0, 0.5f, fountainParent);
  fountainTimer = kFountainStep;
  // Counts down even if no coin could be made, so the fountain still ends.
  fountainCoins--;
}
