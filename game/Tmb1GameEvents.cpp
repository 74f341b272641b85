// The rules entity's game events: scoring of hits with kill chains, the
// hit texts, voices and score blips, coins, treasures and the player's
// wounds.
#include <cstdint>
#include <cstring>

#include "Src/Ds2Device.h"
#include "Src/I3dViewport.h"
#include "Src/SlDataPath.h"
#include "Src/SlLog.h"
#include "Src/SlPad.h"
#include "Src/SlSys.h"
#include "Src/SwPrintf.h"
#include "entity/EntLive.h"
#include "entity/GameEvents.h"
#include "game/AchievementInfo.h"
#include "game/AnimalInfo.h"
#include "game/EntAnimal1.h"
#include "game/EntTmb1Game.h"
#include "game/EquipInfo.h"
#include "game/EntCoin.h"
#include "game/EntScoreBlip.h"
#include "game/EntShooterPlayer.h"
#include "game/EntTreasure.h"
#include "game/EntWeapon1.h"
#include "game/HuntScreen.h"
#include "game/Profile.h"
#include "game/Tmb1GameLists.h"
#include "game/VoiceLines.h"
#include "gui/Ctl3Base.h"

namespace {

// Turns game events into points, kill chains, texts, voices and wounds. GameEvent sends each event
// to its handler, which makes sure that the entity the event names is still alive, changes the
// player's state and then shows the result through the shared blip pool. Kill and coin blips go
// through PlaceBlip, which fits them into the view; the centred texts use fixed places. When
// player 0 loses the last heart, the round is only marked as lost and booked; the rules entity's
// PostUpdate later calls EndLostRound to leave the stage.
enum {
  STR_FEMALE = 77,
  STR_CHAIN_2 = 78,
  STR_HEAD_SHOT = 103,
  STR_VITAL_SHOT = 105,
  STR_LONG_SHOT = 119,
  STR_CHAIN_4 = 191,
  STR_RELOADING = 198,
  STR_CHAIN_3 = 237,
  STR_CHAIN_N = 264,
  STR_EXTREME_LONG_SHOT = 265,
};

// In seconds. PlayChainVoice and PlayLongShotVoice both set it and both keep silent while it runs.
const float kChainVoiceCooldown = 4.0f;
// Both limits must be exceeded: a hit at exactly 25 is not a long shot, one at 30 is, and one at
// 36 is an extreme one.
const float kLongShot = 25.0f;
const float kExtremeLongShot = 35.0f;
const int kWoundedFine = 50;  // a female that survives the hit
// A blip's three shown phases may each end up to a frame late: three
// frames at 30 a second.
const float kBlipLateEnds = 0.1f;

// The animal an event names, when it is a live animal with a record.
ENTANIMAL1 *EventAnimal(const GAMEEVENT *e) {
  ENTBASE *entity = e ? EntLiveFind(e->animal) : nullptr;
  return EntIsKindOf(&ENTANIMAL1::classInfo, entity) ? static_cast<ENTANIMAL1 *>(entity) : nullptr;
}

// Null when the list is not loaded or has no such record. OnAnimalHit tests this once, and the two
// scoring methods rely on it when they use the record unchecked.
const AnimalInfo *AnimalRecord(const ENTANIMAL1 *animal) {
  const ANIMALINFOLIST *list = Tmb1GameLists()->animals;
  return list ? list->GetItem(animal->recordIndex) : nullptr;
}

}  // namespace

// The values of one blip for the pool.
struct TMB1BLIP {
  // Borrowed, not owned: the text has to stay valid until ShowBlip has passed it on.
  const char16_t *text;
  // In seconds; the delay comes before the three shown phases.
  float delay, fadeIn, hold, fadeOut;
  uint32_t color, burstColor;
  float fontScale, riseSpeed, burstRate;  // burstRate: the scale rate of a text blip
  float x, y;
  int hAnchor, vAnchor;
};

namespace {

TMB1BLIP BlipOf(const char16_t *text, float hold, uint32_t color, uint32_t burst) {
  TMB1BLIP blip;
  blip.text = text;
  blip.delay = 0;
  blip.fadeIn = 0.2f;
  blip.hold = hold;
  blip.fadeOut = 0.4f;
  blip.color = color;
  blip.burstColor = burst;
  blip.fontScale = 1;
  blip.riseSpeed = -100;
  blip.burstRate = 4;
  blip.x = blip.y = 0;
  blip.hAnchor = blip.vAnchor = CTL3A_START;
  return blip;
}

}  // namespace

int ENTTMB1GAME::GameEvent(int id, GAMEEVENT *e) {
  // A booked round's gate (see IsRoundBooked).
  if (roundBooked && id != TMB1_READYTOSTART)
    return 1;
  switch (id) {
  case GE_SHOTMISSED:
    OnMiss(e);
    break;
  case GE_SHOTFIRED:
    OnShotFired(e);
    break;
  case GE_ANIMALHIT:
    OnAnimalHit(e);
    break;
  case GE_SHOWMESSAGE:
    // Of the message event only the player and the time are used; the text shown is the reloading
    // one.
    OnReload(e);
    break;
  case TMB1_READYTOSTART:
    OnReadyToStart();
    break;
  case GE_COINHIT:
    OnCoinHit(e);
    break;
  case GE_TREASUREHIT:
    OnTreasureHit(e);
    break;
  case GE_HUNTERVISION:
    OnHunterVisionRequest();
    break;
  case GE_PLAYERHIT:
    OnPlayerHit();
    break;
  default:
    break;
  }
  return 1;
}

void ENTTMB1GAME::PlayVoice(int row) {
  const char *file = VoxGetFileName(row);
  SlLog(SLLOG_INFO, "Tmb1Game: voice %d %s\n", row, file);
  char path[SL_MAX_PATH];
  Ds2PlayFile(6, Tmb1GameDataPath(file, path), 1.0f, false);
}

// Picks between first and last, both included, so the rows of such a group must stay next to each
// other in the voice list. Two rows ask for SlRand(2).
void ENTTMB1GAME::PlayRandomVoice(int first, int last) { PlayVoice(first + SlRand(last - first + 1)); }

void ENTTMB1GAME::OnMiss(const GAMEEVENT *e) {
  if (PLAYERSTATE *p = e ? GetPlayerState(e->player) : nullptr)
    p->ResetChain();
}

void ENTTMB1GAME::OnShotFired(const GAMEEVENT *e) {
  if (PLAYERSTATE *p = e ? GetPlayerState(e->player) : nullptr)
    p->IncShotsFired();
}

// The one check for both scoring methods: past it the animal is alive and has a record, and the
// player's state exists.
void ENTTMB1GAME::OnAnimalHit(const GAMEEVENT *e) {
  ENTANIMAL1 *animal = EventAnimal(e);
  PLAYERSTATE *p = e ? GetPlayerState(e->player) : nullptr;
  if (!animal || !p || !AnimalRecord(animal)) {
    SlLog(SLLOG_INFO, "Tmb1Game: animal hit without a live animal, its record or a player 0-3\n");
    return;
  }
  if (animal->male)
    ScoreMaleHit(e->player, p, animal, e);
  else
    ScoreFemaleHit(e->player, p, animal, e);
}

// Holds only while hunter vision is on and one of the profile's equipped items carries coinsInHv.
// -1 marks an empty equipment slot.
bool ENTTMB1GAME::CoinsForcedByEquipment() const {
  const ACCINFOLIST *list = Tmb1GameLists()->accessories;
  if (!visionOn || !profile || !list)
    return false;
  for (int32_t record : profile->equipped) {
    const ACCINFO *item = record != -1 ? list->GetItem(record) : nullptr;
    if (item && item->coinsInHv)
      return true;
  }
  return false;
}

void ENTTMB1GAME::DropCoin(PLAYERSTATE *p, ENTANIMAL1 *animal) {
  bool forced = CoinsForcedByEquipment();
  // Forced coins skip the roll; otherwise the animal's own probability, out of 100, decides.
  if (!forced && SlRand(100) > animal->coinProbability)
    return;
  // Counts the coin as dropped. OnCoinHit counts it as shot, separately.
  p->IncCoins();
  SpawnCoins(&animal->position, animal->coinValue, animal->coinMode, animal->coinOffset, animal->GetParent());
}

void ENTTMB1GAME::ScoreMaleHit(int player, PLAYERSTATE *p, ENTANIMAL1 *animal, const GAMEEVENT *e) {
  const AnimalInfo *r = AnimalRecord(animal);
  const float multiplier = GetScoreMultiplier();
  const int zone = animal->hitZone;
  const int zoneDamage = animal->GetZoneDamage();
  // The chain is raised before the voices and texts below read it, so the hit that makes a third
  // in a row is already announced as three.
  p->IncChain();
  p->IncShotsHit();
  // An animal that survives pays 10 times the multiplier. A kill pays the zone's damage and the
  // record's score together: 50 and 200 at a multiplier of 1.5 give 375. Fractions are cut off.
  if (animal->hitPoints > 0) {
    p->AddScore((int)(10 * multiplier), true);
  } else {
    // The meter gains nothing while hunter vision is on. In profile mode the gain goes to the
    // shooter, in the other modes to player 0, whoever shot.
    if (!visionOn) {
      int gain = (int)(r->huntvision * GameGetTourneyFactors()->hvFillRate);
      CheckMeterFull(p->hunterMeter, gain);
      (gameMode == GM_PROFILE ? p : &players[0])->AddHunterMeter(gain);
    }
    p->AddScore((int)((zoneDamage + r->score) * multiplier), true);
    p->AddKill(animal->recordIndex);
    if (animal->killedWhileAttacking)
      p->SetJawsOfDeath();
    // The weapon may have gone since the shot; the kill then still scores but is not credited to a
    // weapon type.
    if (const ENTWEAPON1 *weapon = Tmb1LiveAs<ENTWEAPON1>(e->weapon))
      p->AddWeaponKill(weapon->GetWeaponType());
    DropCoin(p, animal);
  }
  PlayHeadShotVoice(zone);
  // One voice at most comes from this ladder: a vital hit goes before distance, and distance
  // before the chain. The head shot's voice above is apart from it, so a long head shot asks for
  // two.
  if (zone == 2)
    PlayVoice(VOX_HEART_SHOT);
  else if (e->distance > kExtremeLongShot)
    PlayVoice(VOX_EXTREME_LONG_SHOT);
  else if (e->distance > kLongShot)
    PlayRandomVoice(VOX_LONG_SHOT_A, VOX_LONG_SHOT_B);
  else
    PlayChainVoice(p->chain);
  // The text carries the points for the zone alone, while the blip below shows the whole amount
  // that AddScore last booked.
  ShowHitTexts(player, zone, (int)(zoneDamage * multiplier), e->distance, p->chain);
  p->AddZoneHit(zone);
  ShowKillBlip(player, p->GetLastPoints(), e->screenX, e->screenY);
}

// The texts share one place on the screen and so start half a second apart. A head shot at
// distance 30 that makes a chain of 3 shows them at 0, 0.5 and 1.0 seconds; a text that does not
// apply leaves no gap.
void ENTTMB1GAME::ShowHitTexts(int player, int zone, int zonePoints, float distance, int chain) {
  const uint32_t color = GetPlayerTextColor(player, 0xFF00FF00);
  char16_t text[CTL3_TEXT_MAX + 1];
  float delay = 0;
  auto show = [&]() {
    ShowTextBlip(text, delay, color);
    delay += 0.5f;
  };
  if (zone == 1 || zone == 2) {
    SwPrintf(text, CTL3_TEXT_MAX + 1, u"%s", GameGetString(zone == 1 ? STR_HEAD_SHOT : STR_VITAL_SHOT));
    // Adds the number to the words already in the buffer, so it must follow the SwPrintf.
    GameFormatNumber(text, CTL3_TEXT_MAX + 1, zonePoints);
    show();
  }
  if (distance > kLongShot) {
    SwPrintf(text, CTL3_TEXT_MAX + 1, u"%s", GameGetString(distance > kExtremeLongShot ? STR_EXTREME_LONG_SHOT : STR_LONG_SHOT));
    show();
  }
  if (chain >= 2) {
    // Chains of 2, 3 and 4 have strings of their own; from 5 on the count is put in front of a
    // common one. A chain of 1 shows nothing.
    if (chain > 4)
      SwPrintf(text, CTL3_TEXT_MAX + 1, u"%d%s", chain, GameGetString(STR_CHAIN_N));
    else
      SwPrintf(text, CTL3_TEXT_MAX + 1, u"%s",
               GameGetString(chain == 2 ? STR_CHAIN_2 : chain == 3 ? STR_CHAIN_3 : STR_CHAIN_4));
    show();
  }
}

void ENTTMB1GAME::ScoreFemaleHit(int player, PLAYERSTATE *p, ENTANIMAL1 *animal, const GAMEEVENT *e) {
  const AnimalInfo *r = AnimalRecord(animal);
  // Rolls of 0, 1 and 2 take the general warning whatever the animal; the others take the one for
  // its femaleType, where there is one.
  if (SlRand(5) <= 2)
    PlayRandomVoice(VOX_DO_NOT_SHOOT_FEMALES, VOX_YOU_SHOT_FEMALE);
  else if (animal->femaleType == 1)
    PlayRandomVoice(VOX_DO_NOT_SHOOT_DOES, VOX_YOU_SHOT_DOE);
  else if (animal->femaleType == 2)
    PlayRandomVoice(VOX_DO_NOT_SHOOT_COWS, VOX_YOU_SHOT_COW);
  else
    PlayRandomVoice(VOX_DO_NOT_SHOOT_FEMALES, VOX_YOU_SHOT_FEMALE);
  ShowTextBlip(GameGetString(STR_FEMALE), 0, 0xFFFF0000);
  p->ResetChain();
  p->AddFemaleHit();
  // A wounded female costs 50 and a killed one books her record's score as it stands. The score
  // multiplier is not applied to either.
  p->AddScore(animal->hitPoints > 0 ? -kWoundedFine : r->score, true);
  ShowPenaltyBlip(player, p->GetLastPoints(), e->screenX, e->screenY);
}

void ENTTMB1GAME::OnReload(const GAMEEVENT *e) {
  if (!e || gameMode == GM_SINGLE || gameMode == GM_COOP)
    return;
  // Stays for the event's time between two fades of 0.1 seconds. The two zero colours are filled
  // in by GetPlayerBlipColors below.
  TMB1BLIP blip = BlipOf(GameGetString(STR_RELOADING), e->time, 0, 0);
  blip.fadeIn = 0.1f;
  blip.fadeOut = 0.1f;
  GetPlayerBlipColors(e->player, 0xFFFED946, 0xFFFED946, &blip.color, &blip.burstColor);
  blip.riseSpeed = 0;
  blip.burstRate = 1;
  blip.x = 0;
  blip.y = 50;
  blip.hAnchor = CTL3A_CENTER;
  blip.vAnchor = CTL3A_START;
  ShowBlip(true, blip);
}

// Hands control to the active players and takes it from the rest, undoing the DisableControl that
// CreatePlayerEntities left on them.
void ENTTMB1GAME::OnReadyToStart() {
  for (int i = 0; i < TMB1_PLAYERS; ++i) {
    ENTSHOOTERPLAYER *player = GetShooter(i);
    if (players[i].active) {
      if (player) {
        player->Refresh();
        player->EnableControl();
      }
      SlPadSetEnabled(i, 1);
    } else if (player) {
      player->DisableControl();
    }
  }
  for (int i = 0; i < TMB1_PLAYERS; ++i)
    if (ENTSHOOTERPLAYER *player = GetShooter(i))
      player->AllowWeaponSwitch(gameMode == GM_PROFILE);
  // Player 0 takes the input; the view stays with a camera the stage bound,
  // which the players follow (binding player 0 there too would leave the
  // players following themselves and the view standing still).
  if (ENTBASE *first = GetPlayerEntity(0)) {
    if (!GetCameraEntity())
      BindCameraToEntity(first);
    BindInputToEntity(first);
  }
  tickCountdown = 0;
}

void ENTTMB1GAME::OnCoinHit(const GAMEEVENT *e) {
  ENTCOIN *coin = e ? Tmb1LiveAs<ENTCOIN>(e->coin) : nullptr;
  if (!coin) {
    SlLog(SLLOG_INFO, "Tmb1Game: coin hit without a live coin\n");
    return;
  }
  // Read before Collect, which comes last because the coin may not be usable after it.
  const int value = coin->GetValue();
  ShowCoinBlip(e->player, value, e->screenX, e->screenY);
  if (PLAYERSTATE *p = GetPlayerState(e->player)) {
    p->AddCoinValue(value);
    p->AddScore(value, true);
    // A coin already juggled still pays its value and counts as a hit, but not as one more coin
    // shot.
    if (coin->GetJuggles() == 0)
      p->IncCoinsShot();
    p->IncShotsHit();
  }
  coin->Collect();
}

void ENTTMB1GAME::OnTreasureHit(const GAMEEVENT *e) {
  ENTTREASURE *treasure = e ? Tmb1LiveAs<ENTTREASURE>(e->treasure) : nullptr;
  if (!treasure) {
    SlLog(SLLOG_INFO, "Tmb1Game: treasure hit without a live treasure\n");
    return;
  }
  const int id = treasure->GetId();
  // Stored even for a treasure found before, so treasureHit names the last one hit; the reward
  // below is given once.
  treasureHit = id;
  if (treasure->IsFound())
    return;
  // Set before the rewards, so another hit on the same treasure stops at the test above.
  treasure->found = true;
  const ACHIEVEMENTINFOLIST *achievements = Tmb1GameLists()->achievements;
  // Achievement ids for treasures are the treasure's id plus a fixed base. Without a record only
  // the text is left out; the coins and the find still count.
  const AchievementInfo *record = achievements ? achievements->FindById(id + ACHIEVEMENT_TREASURE_BASE) : nullptr;
  if (record)
    ShowTreasureBlip(e->player, record->GetDescription(), e->screenX, e->screenY);
  else
    SlLog(SLLOG_INFO, "Tmb1Game: no achievement record %d for treasure %d\n", id + ACHIEVEMENT_TREASURE_BASE, id);
  StartCoinFountain(treasure->GetPos(), treasure->GetParent(), 20);
  // The find is booked on player 0 whoever fired, while the hit counts for the shooter.
  players[0].SetTreasureHit(id);
  if (PLAYERSTATE *p = GetPlayerState(e->player))
    p->IncShotsHit();
  PlayRandomVoice(VOX_YOU_FOUND_MASK, VOX_YOU_FOUND_TREASURE);
  treasure->Find();
}

void ENTTMB1GAME::OnPlayerHit() {
  PLAYERSTATE &p = players[0];
  // Wounds go to player 0 alone. Strikes that come without a hunt's screen, after the last heart
  // or after the round's end are ignored, so one death is not counted twice.
  if (p.hearts <= 0 || !GetMenuGameRunning() || roundOver)
    return;
  GetMenuGameRunning()->FlashStrike();
  PlayRandomVoice(VOX_SCREAM_A, VOX_SCREAM_G);
  // From 2 hearts to 1 the player only grunts; from 1 to 0 the round is lost below.
  p.RemoveHearts(1);
  if (p.hearts > 0) {
    PlayRandomVoice(VOX_WOUNDED_GRUNT_A, VOX_WOUNDED_GRUNT_F);
    return;
  }
  if (profile)
    profile->IncDeaths();
  // The strike comes from inside the attacking animal's update, where the
  // stage's end (whose PostStage may destroy the world) must not run. The
  // round is over at once: the countdown, should it end later in this
  // walk, no longer opens the results. A lost round pays nothing; its death
  // is on disk before its screen shows.
  roundOver = 1;
  roundLost = 1;
  SetRoundBooked();
  SaveProfile();
}

bool ENTTMB1GAME::EndLostRound() {
  // Cleared first, so that PostUpdate starts this ending only once.
  roundLost = 0;
  // The in-hunt screen went since (the menus were torn down): the stage has
  // ended by that way.
  if (!GetMenuGameRunning())
    return true;
  // Taken before the stage's script runs, because that script may destroy this entity. When the
  // watch fails, no member may be touched any more. The last script can do the same, so the answer
  // checks it again.
  const ENTWATCH self = EntLiveWatch(this);
  RunPostStage();
  if (!EntLiveWatched(self))
    return false;  // the stage's PostStage destroyed the rules entity
  PushMenu("MenuRoundDead");
  RunScript("AchInGame.lua");
  return EntLiveWatched(self) != nullptr;
}

// Outside the profile mode a player's colour is that player's own.
uint32_t ENTTMB1GAME::GetPlayerTextColor(int player, uint32_t def) const {
  bool colored = gameMode == GM_COOP || gameMode == GM_SINGLE;
  return colored && player >= 0 && player < TMB1_PLAYERS ? GetPlayerColor(player) : def;
}

// In the co-op and single modes both results are the player's one colour; in the others each keeps
// its own default.
void ENTTMB1GAME::GetPlayerBlipColors(int player, uint32_t defA, uint32_t defB, uint32_t *outA,
                                      uint32_t *outB) const {
  *outA = GetPlayerTextColor(player, defA);
  *outB = GetPlayerTextColor(player, defB);
}

bool ENTTMB1GAME::PlayChainVoice(int chain) {
  if (chainVoiceCooldown > 0)
    return false;
  // From 5 on only odd chains speak: 5, 7 and 9 do, 6 and 8 do not. Chains of 3 and 4 have their
  // own voices below.
  if (chain >= 5 && chain % 2 == 1) {
    PlayVoice(VOX_EXTREME_CHAIN);
    chainVoiceCooldown = kChainVoiceCooldown;
    return false;
  }
  if (chain != 3 && chain != 4)
    return false;
  PlayVoice(chain == 3 ? VOX_TRIPLE_CHAIN : VOX_QUAD_CHAIN);
  chainVoiceCooldown = kChainVoiceCooldown;
  return true;
}

// Uses the same cooldown as the chain voices, so the two kinds do not talk over each other.
bool ENTTMB1GAME::PlayLongShotVoice(float distance) {
  if (chainVoiceCooldown > 0)
    return false;
  if (distance > kExtremeLongShot)
    PlayVoice(VOX_EXTREME_LONG_SHOT);
  else if (distance > kLongShot)
    PlayRandomVoice(VOX_LONG_SHOT_A, VOX_LONG_SHOT_B);
  else
    return false;
  chainVoiceCooldown = kChainVoiceCooldown;
  return true;
}

// Neither waits for the chain cooldown nor starts it.
bool ENTTMB1GAME::PlayHeadShotVoice(int zone) {
  if (zone != 1)
    return false;
  PlayVoice(VOX_HEAD_SHOT);
  return true;
}

// A short text's middle keeps 100 from the sides, room for its echo to
// grow, and from the bottom, above the HUD's bottom panel.
void ENTTMB1GAME::PlaceBlip(TMB1BLIP *blip, char16_t *laidOut) const {
  int left, top, width, height;
  float zMin, zMax;
  I3dGetViewport(&left, &top, &width, &height, &zMin, &zMax);
  // The offset is mirrored about the view's middle. With a view 1280 wide from 0 and the default
  // of -30, a blip at 500 moves to 470 and one at 900 to 930, both away from the centre.
  blip->x += blip->x < left + width / 2.0f ? (float)blipOffsetX : -(float)blipOffsetX;
  blip->y -= (float)blipOffsetY;
  // The whole time the blip may climb, used to keep room above it. For a kill this is 1.35 + 0.1 =
  // 1.45 seconds, so at 100 a second Place is told of a rise of 145.
  const float life = blip->fadeIn + blip->hold + blip->fadeOut + kBlipLateEnds;
  const float counters = gameRunning ? gameRunning->GetCountersBottom() : 0.0f;
  const ENTSCOREBLIP *pool = GetScoreBlips();
  if (pool)
    pool->Place(blip->text, -blip->riseSpeed * life, counters, 100, &blip->x, &blip->y, laidOut);
  // The blip now points into the caller's buffer, which must outlast the ShowBlip that follows.
  blip->text = laidOut;
}

// A score blip has a second colour for its burst, which a text blip does not take. Without a live
// pool the blip is dropped.
void ENTTMB1GAME::ShowBlip(bool scoreBlip, const TMB1BLIP &b) {
  ENTSCOREBLIP *pool = GetScoreBlips();
  if (!pool)
    return;
  if (scoreBlip)
    pool->AddScoreBlip(b.text, b.delay, b.fadeIn, b.hold, b.fadeOut, b.color, b.burstColor, b.fontScale, b.riseSpeed,
                       b.burstRate, b.x, b.y, b.hAnchor, b.vAnchor);
  else
    pool->AddTextBlip(b.text, b.delay, b.fadeIn, b.hold, b.fadeOut, b.color, b.fontScale, b.riseSpeed, b.burstRate,
                      b.x, b.y, b.hAnchor, b.vAnchor);
}

// A two-layer blip at a hit's screen point, in the player's colours.
void ENTTMB1GAME::ShowPlacedBlip(int player, const char16_t *text, float hold, uint32_t colorA, uint32_t colorB,
                                 float x, float y) {
  TMB1BLIP blip = BlipOf(text, hold, 0, 0);
  GetPlayerBlipColors(player, colorA, colorB, &blip.color, &blip.burstColor);
  blip.x = x;
  blip.y = y;
  // Kept here and not in PlaceBlip, so the laid out text is still valid when ShowBlip hands it
  // over.
  char16_t laidOut[SCOREBLIP_TEXT_MAX] = {};
  PlaceBlip(&blip, laidOut);
  ShowBlip(true, blip);
}

void ENTTMB1GAME::ShowKillBlip(int player, int points, float x, float y) {
  // GameFormatNumber adds to what the buffer holds, so a gain starts with its plus sign; zero and
  // losses start from an empty text.
  char16_t text[32] = {points > 0 ? u'+' : u'\0'};
  GameFormatNumber(text, 32, points);
  ShowPlacedBlip(player, text, 0.75f, 0xFF00FF00, 0xFF008000, x, y);
}

void ENTTMB1GAME::ShowPenaltyBlip(int player, int points, float x, float y) {
  char16_t text[32] = {};
  GameFormatNumber(text, 32, points);
  ShowPlacedBlip(player, text, 0.75f, 0xFFFF0000, 0xFF800000, x, y);
}

void ENTTMB1GAME::ShowCoinBlip(int player, int value, float x, float y) { ShowKillBlip(player, value, x, y); }

void ENTTMB1GAME::ShowTreasureBlip(int player, const char16_t *text, float x, float y) {
  ShowPlacedBlip(player, text, 1.5f, 0xFF00FF00, 0xFF008000, x, y);
}

// Centred and 120 above the bottom edge. It lasts 0.1 + 0.1 + 0.75 = 0.95 seconds, so of texts
// started half a second apart one is still fading as the next appears.
void ENTTMB1GAME::ShowTextBlip(const char16_t *text, float delay, uint32_t color) {
  TMB1BLIP blip = BlipOf(text, 0.1f, color, color);
  blip.delay = delay;
  blip.fadeIn = 0.1f;
  blip.fadeOut = 0.75f;
  blip.burstRate = 0.4f;
  blip.y = -120;
  blip.hAnchor = CTL3A_CENTER;
  blip.vAnchor = CTL3A_END;
  ShowBlip(false, blip);
}

// Adds the active players only. The sum is made in 64 bits and capped: two scores of 2,000,000,000
// give 2,147,483,647 instead of overflowing.
int ENTTMB1GAME::SumTeamScore() {
  int64_t sum = 0;
  for (const PLAYERSTATE &p : players)
    if (p.active)
      sum += p.score;
  teamScore = sum > INT32_MAX ? INT32_MAX : (int32_t)sum;
  return teamScore;
}
