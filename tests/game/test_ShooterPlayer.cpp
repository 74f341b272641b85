// The shooter player: the road of one shot (what it hits, the damage band,
// the events in their order), mouse and key input, pad aim, zoom and the
// weapon switch. The eye looks along +z; targets report their distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "GameTestSupport.h"
#include "ShooterTestKit.h"
#include "Src/InputMap.h"
#include "Src/SlEvent.h"
#include "Src/SlInput.h"
#include "Src/SlPad.h"
#include "entity/EntTree.h"
#include "entity/GameEvents.h"
#include "game/EquipInfo.h"
#include "platform/input/PlatInput.h"
#include "platform/input/PlatInputVirtual.h"
#include "game/EntCoin.h"
#include "game/EntReticleCursor1.h"
#include "game/EntTmb1Camera.h"
#include "game/EntTreasure.h"
#include "game/EntWeapon1.h"
#include "world/ParticleSpray.h"
#include "world/StaticObject.h"

namespace {

SLEVENT Input(int type) { return SLEVENT{type, 0, 0, 0}; }

class ShooterPlayerTest : public ShooterTest {
protected:
  // Player one with control on, its clip full and ready; events cleared.
  ENTSHOOTERPLAYER *Ready(int index = 0) {
    ENTSHOOTERPLAYER *player = MakePlayer(index);
    player->EnablePlayerControl(true);
    ClearEvents();
    return player;
  }
  void Click(ENTSHOOTERPLAYER *player) {
    SLEVENT down = Input(SL_MOUSE0DOWN), up = Input(SL_MOUSE0UP);
    player->OnInput(&down);
    Frame();
    player->OnInput(&up);
  }
  // A coin lying on the ray (its own height is its ground) at z.
  ENTCOIN *Coin(float z) {
    auto *coin = static_cast<ENTCOIN *>(EntCreate("Coin", root));
    VECTOR3 at(kShotEyeX, -0.95f, z);
    coin->SetPos(&at);
    coin->SetGroundMode(COIN_GROUND_POSITION);
    coin->Start();
    return coin;
  }
  // The weapon ready again after a shot.
  void Recover() { Frames(1.25f + 1.0f / 32); }
  // Frames through the whole input path, as the game runs them.
  void InputFrames(int n) {
    for (int i = 0; i < n; ++i) {
      PlatInputPump();
      SlInputPoll();
      SLEVENT e;
      while (SlGetEvent(&e) == 0)
        root->OnInputTree(&e);
      Frame();
    }
  }
  int Shots() {
    std::vector<int> ids = EventIds();
    return int(std::count(ids.begin(), ids.end(), int(GE_SHOTFIRED)));
  }
  static const int kRecover = 42;  // frames of 1/32 s: past the 1.25 s shot cycle
  // Input started with a virtual controller; player one ready, the
  // controller opened by a first frame. The controller's id.
  int StartInput(ENTSHOOTERPLAYER **player) {
    EXPECT_EQ(SlInputStart(0, 1), 0);
    const int pad = PlatVirtualPadAttach("Test Pad");
    EXPECT_GE(pad, 0);
    *player = Ready();
    InputFrames(1);
    return pad;
  }
  void StopInput(int pad) {
    SlInputStop();
    PlatVirtualDetach(pad);
    SlFlushEvents();
  }
};

TEST_F(ShooterPlayerTest, EachKindOfHitSendsItsEventThenShotFired) {
  struct Case {
    const char *what;
    int reported;
  } cases[] = {{"nothing", GE_SHOTMISSED}, {"animal", GE_ANIMALHIT}, {"rock", GE_SHOTMISSED},
               {"coin", GE_COINHIT},       {"treasure", GE_TREASUREHIT}};
  for (const Case &c : cases) {
    ENTSHOOTERPLAYER *player = Ready();
    ENTBASE *target = nullptr;
    const std::string what = c.what;
    if (what == "animal")
      target = Target(15);
    else if (what == "rock")
      target = Rock(30.2f);
    else if (what == "coin")
      target = Coin(20);
    else if (what == "treasure")
      target = Rock(20, "Treasure");
    Click(player);
    EXPECT_EQ(EventIds(), std::vector<int>({c.reported, GE_SHOTFIRED})) << c.what;
    EXPECT_EQ(Last(GE_SHOTFIRED)->record.player, 0);
    EXPECT_EQ(CountClass("ParticleSpray", player), what == "rock" ? 1 : 0) << c.what << ": dust only off a rock";
    if (target)
      target->DestroyTree();
    player->DestroyTree();
  }
}

TEST_F(ShooterPlayerTest, AnAnimalHitCarriesPlayerWeaponScreenPointAndDistance) {
  ENTSHOOTERPLAYER *player = Ready();
  ENTTESTTARGET *animal = Target(15, 1);
  ENTRETICLECURSOR1 *reticle = player->GetReticle();
  Click(player);
  const ShotEvent *hit = Last(GE_ANIMALHIT);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->record.animal, animal);
  EXPECT_EQ(hit->record.weapon, player->GetCurrentWeapon());
  float px, py;
  reticle->GetPixelPos(&px, &py);
  EXPECT_EQ(hit->record.screenX, px);
  EXPECT_EQ(hit->record.screenY, py);
  EXPECT_EQ(hit->record.distance, 15.0f);
  EXPECT_EQ(animal->hitPoints, 1000 - 80 - 7) << "the middle band plus the head";
  EXPECT_FLOAT_EQ(animal->scaleSeen, 1.5f) << "the weapon's zone scale during the pick";
  EXPECT_FLOAT_EQ(ENTANIMAL1::GetHitSphereScale(), 1.0f) << "and back to 1 after it";
}

TEST_F(ShooterPlayerTest, DamageFallsOffInBandsAndZonesAddTheirShare) {
  struct Case {
    float distance;
    int zone, damage;
  } cases[] = {{5, 0, 100}, {10, 0, 100}, {10.01f, 0, 80}, {15, 0, 80}, {20, 0, 80},
               {20.01f, 0, 60}, {25, 1, 67}, {25, 2, 65}, {5, 3, 100}};
  ENTSHOOTERPLAYER *player = Ready();
  for (const Case &c : cases) {
    ENTTESTTARGET *animal = Target(c.distance, c.zone);
    player->GetCurrentWeapon()->ammo = 5;
    Click(player);
    EXPECT_EQ(1000 - animal->hitPoints, c.damage) << c.distance << " zone " << c.zone;
    animal->DestroyTree();
    Recover();
  }
}

TEST_F(ShooterPlayerTest, TheNearestHitWithinRangeWinsAndATieGoesToTheFirstMet) {
  ENTSHOOTERPLAYER *player = Ready();
  struct Case {
    float first, second;
    int winner;  // 0 first, 1 second, -1 none
  } cases[] = {{20, 20, 0}, {20, 19.99f, 1}, {19.99f, 20, 0}, {1000, 1000, -1}, {1000, 999.9f, 1}};
  for (const Case &c : cases) {
    ENTTESTTARGET *first = Target(c.first), *second = Target(c.second);
    ClearEvents();
    Click(player);
    const ShotEvent *hit = Last(GE_ANIMALHIT);
    if (c.winner < 0) {
      EXPECT_EQ(hit, nullptr) << "nothing at 1000 units or beyond";
      EXPECT_EQ(EventIds(), std::vector<int>({GE_SHOTMISSED, GE_SHOTFIRED}));
    } else {
      ASSERT_NE(hit, nullptr);
      EXPECT_EQ(hit->record.animal, c.winner == 0 ? first : second) << c.first << " " << c.second;
    }
    first->DestroyTree();
    second->DestroyTree();
    player->GetCurrentWeapon()->ammo = 5;
    Recover();
  }
}

// The player's gun stands at the eye here, so its fresh case flies in
// front of the ray's origin: the shot passes it.
TEST_F(ShooterPlayerTest, AShotNeverStopsAtTheShootersOwnCase) {
  ENTSHOOTERPLAYER *player = Ready();
  const VECTOR3 eye(kShotEyeX, 0, 0);
  player->SetPos(&eye);
  ENTTESTTARGET *animal = Target(30);
  Click(player);
  EXPECT_EQ(CountClass("BallisticObject", player), 1);
  ASSERT_NE(Last(GE_ANIMALHIT), nullptr);
  EXPECT_EQ(Last(GE_ANIMALHIT)->record.animal, animal);
}

TEST_F(ShooterPlayerTest, DustRisesJustBeforeTheRockAlongTheRay) {
  ENTSHOOTERPLAYER *player = Ready();
  Rock(30.2f);  // the ray starts on the near plane, 0.2 along z
  Click(player);
  ENTBASE *found[2];
  ASSERT_EQ(player->CollectClass("ParticleSpray", found, 2), 1);
  const VECTOR3 *at = found[0]->GetPos();
  EXPECT_NEAR(at->z, 0.2f + 29.9f, 1e-4f);
  EXPECT_NEAR(at->x, kShotEyeX, 1e-4f);
}

TEST_F(ShooterPlayerTest, AnEmptyClipOnlyReloadsAndABusyWeaponIgnoresTheTrigger) {
  ENTSHOOTERPLAYER *player = Ready();
  Target(15);
  ENTWEAPON1 *weapon = player->GetCurrentWeapon();
  Click(player);
  ASSERT_EQ(weapon->GetState(), WS_FIRE);
  ClearEvents();
  Click(player);
  EXPECT_TRUE(EventIds().empty()) << "busy: no event";
  EXPECT_EQ(weapon->GetAmmo(), 4);
  Recover();
  weapon->ammo = 0;
  Click(player);
  EXPECT_EQ(EventIds(), std::vector<int>({GE_SHOWMESSAGE})) << "empty: the reload's message, no shot";
  EXPECT_EQ(weapon->GetState(), WS_RELOAD);
  EXPECT_EQ(Voices(weapon->samples[WSAMPLE_DRY]), 0);
}

// A press fires once: holding does not repeat, the key's release is not
// handled, and only player one with control on listens to mouse and keys.
TEST_F(ShooterPlayerTest, OnePressOneShotAndOnlyPlayerOneListens) {
  ENTSHOOTERPLAYER *player = Ready();
  SLEVENT down = Input(SL_MOUSE0DOWN);
  player->OnInput(&down);
  Frames(3);
  EXPECT_EQ(player->GetCurrentWeapon()->GetAmmo(), 4) << "held for 3 s";
  SLEVENT fire = Input(GFN_FIRE), fireUp = Input(GFN_FIRE + 1);
  player->OnInput(&fire);
  player->OnInput(&fireUp);
  Frame();
  EXPECT_EQ(player->GetCurrentWeapon()->GetAmmo(), 3) << "a bound key fires on its press";

  player->EnablePlayerControl(false);
  player->OnInput(&fire);
  player->EnablePlayerControl(true);
  Recover();
  EXPECT_EQ(player->GetCurrentWeapon()->GetAmmo(), 3) << "ignored while control was off";

  ENTSHOOTERPLAYER *second = Ready(1);
  second->OnInput(&fire);
  SLEVENT reload = Input(SL_MOUSE1DOWN);
  second->GetCurrentWeapon()->ammo = 1;
  second->OnInput(&reload);
  Frames(2);
  EXPECT_EQ(second->GetCurrentWeapon()->GetAmmo(), 1) << "player two ignores mouse and keys";
}

// The whole input path as the game runs it: a virtual controller read by the
// pad poll and mouse buttons pushed through the platform queue into the
// tree. A held trigger or button fires once; each new press fires again.
TEST_F(ShooterPlayerTest, ScriptedPadAndMouseInputFireOncePerPress) {
  ENTSHOOTERPLAYER *player = nullptr;
  const int pad = StartInput(&player);
  PlatVirtualSetAxis(pad, PLATVPAD_AXIS_TRIGGERRIGHT, 32767);
  InputFrames(kRecover);
  EXPECT_EQ(Shots(), 1) << "a held trigger";
  PlatVirtualSetAxis(pad, PLATVPAD_AXIS_TRIGGERRIGHT, 0);
  InputFrames(1);
  PlatVirtualSetAxis(pad, PLATVPAD_AXIS_TRIGGERRIGHT, 32767);
  InputFrames(kRecover);
  EXPECT_EQ(Shots(), 2) << "a new pull";
  PlatVirtualSetAxis(pad, PLATVPAD_AXIS_TRIGGERRIGHT, 0);
  InputFrames(1);  // a trigger's release clears a press made in the same frame
  PlatVirtualMouseButton(0, 1);
  InputFrames(kRecover);
  EXPECT_EQ(Shots(), 3) << "a held left button";
  PlatVirtualMouseButton(0, 0);
  InputFrames(1);
  PlatVirtualMouseButton(0, 1);
  InputFrames(1);
  PlatVirtualMouseButton(0, 0);
  InputFrames(1);
  EXPECT_EQ(Shots(), 4) << "a click";
  EXPECT_EQ(player->GetCurrentWeapon()->GetAmmo(), 1);
  StopInput(pad);
}

// A tap whose press and release both come before a frame reads them (a
// touchpad's tap, a tool's click, a quick shoulder button) fires all the same.
TEST_F(ShooterPlayerTest, ATapWithinOneFrameFires) {
  ENTSHOOTERPLAYER *player = nullptr;
  const int pad = StartInput(&player);
  PlatVirtualMouseButton(0, 1);
  PlatVirtualMouseButton(0, 0);
  InputFrames(1);
  EXPECT_EQ(Shots(), 1) << "a click";
  InputFrames(kRecover);
  PlatVirtualSetButton(pad, PLATVPAD_RIGHTSHOULDER, 1);
  PlatInputPump();  // the window's pump between two frames
  PlatVirtualSetButton(pad, PLATVPAD_RIGHTSHOULDER, 0);
  InputFrames(1);
  EXPECT_EQ(Shots(), 2) << "a shoulder button";
  InputFrames(kRecover);
  EXPECT_EQ(Shots(), 2) << "one shot a tap";
  EXPECT_EQ(player->GetCurrentWeapon()->GetAmmo(), 3);
  StopInput(pad);
}

TEST_F(ShooterPlayerTest, ControlShowsAndHidesTheReticleAndItsCellMarksTheClip) {
  ENTSHOOTERPLAYER *player = MakePlayer();
  EXPECT_EQ(player->GetReticle()->GetWantedCell(), -1);
  EXPECT_FALSE(player->GetReticle()->draw);
  EXPECT_FALSE(player->GetPrimaryWeapon()->IsActive());
  player->EnablePlayerControl(true);
  EXPECT_EQ(player->GetReticle()->GetWantedCell(), 1);
  EXPECT_TRUE(player->GetReticle()->draw);
  EXPECT_TRUE(player->GetPrimaryWeapon()->IsActive());
  EXPECT_FALSE(player->GetSecondaryWeapon()->IsActive());
  player->GetCurrentWeapon()->ammo = 0;
  Frame();
  EXPECT_EQ(player->GetReticle()->GetWantedCell(), 2) << "an empty clip shows cell 2";
}

// In a hunt of several each reticle marks its own player's clip, whichever
// player the frame updated last.
TEST_F(ShooterPlayerTest, EachReticleMarksItsOwnPlayersClip) {
  ENTSHOOTERPLAYER *loaded = MakePlayer(0), *empty = MakePlayer(1);
  for (ENTSHOOTERPLAYER *player : {loaded, empty})
    player->EnablePlayerControl(true);
  empty->GetCurrentWeapon()->ammo = 0;
  Frame();
  EXPECT_EQ(loaded->GetReticle()->GetWantedCell(), 1);
  EXPECT_EQ(empty->GetReticle()->GetWantedCell(), 2);
  empty->GetCurrentWeapon()->ammo = 3;
  loaded->GetCurrentWeapon()->ammo = 0;
  Frame();
  EXPECT_EQ(loaded->GetReticle()->GetWantedCell(), 2);
  EXPECT_EQ(empty->GetReticle()->GetWantedCell(), 1);
  empty->EnablePlayerControl(false);
  EXPECT_EQ(empty->GetReticle()->GetWantedCell(), -1) << "control off hides only that reticle";
  EXPECT_EQ(loaded->GetReticle()->GetWantedCell(), 2);
}

TEST_F(ShooterPlayerTest, ZoomNeedsAScopeThePrimaryAndNoHunterVision) {
  ENTSHOOTERPLAYER *player = Ready();
  auto *cam = static_cast<ENTTMB1CAMERA *>(camera);
  SLEVENT zoom = Input(SL_MOUSE2DOWN), unzoom = Input(SL_MOUSE2UP);
  player->OnInput(&zoom);
  EXPECT_FALSE(player->zoomed) << "no zoom equipped";
  ENTSHOOTERPLAYER::SetManualZoomFactor(2);
  player->OnInput(&zoom);
  player->OnInput(&zoom);
  EXPECT_TRUE(player->zoomed);
  EXPECT_NEAR(cam->fovSpring.target, 30 * 0.017453f, 1e-6f);
  EXPECT_FLOAT_EQ(cam->fovSpring.smoothTime, 0.1f);
  player->OnInput(&unzoom);
  player->OnInput(&unzoom);
  EXPECT_NEAR(cam->fovSpring.target, 1.0471799f, 1e-6f);
  std::vector<int> expected = {GE_SCOPEIN, GE_SCOPEOUT};
  EXPECT_EQ(EventIds(), expected) << "each once";

  GameSendHunterVisionOn();
  player->OnInput(&zoom);
  EXPECT_FALSE(player->zoomed) << "no zoom during hunter vision";
  GameSendHunterVisionOff();

  player->OnInput(&zoom);
  SLEVENT change = Input(GFN_CHANGEWEAPON);
  player->OnInput(&change);
  EXPECT_EQ(player->GetCurrentWeapon(), player->GetSecondaryWeapon());
  EXPECT_FALSE(player->zoomed) << "a switch zooms out";
  player->OnInput(&zoom);
  EXPECT_FALSE(player->zoomed) << "no scope on the secondary";
}

TEST_F(ShooterPlayerTest, SwitchingNeedsBothWeaponsPermissionAndAReadyWeapon) {
  ENTSHOOTERPLAYER *player = Ready();
  SLEVENT change = Input(GFN_CHANGEWEAPON), cycle = Input(GFN_CYCLEPRIMARYWEAP);
  player->AllowWeaponSwitch(false);
  player->OnInput(&change);
  EXPECT_EQ(player->GetCurrentWeapon(), player->GetPrimaryWeapon()) << "not allowed";
  player->OnInput(&cycle);
  EXPECT_EQ(player->primaryIndex, 1) << "cycling still works";
  player->OnInput(&cycle);
  EXPECT_EQ(player->primaryIndex, 0) << "and wraps at the list's end";
  ASSERT_NE(Last(GE_PLAYERSTATE), nullptr);
  EXPECT_EQ(Last(GE_PLAYERSTATE)->record.weapon, player->GetPrimaryWeapon());

  player->AllowWeaponSwitch(true);
  player->GetCurrentWeapon()->TryFire();
  player->OnInput(&change);
  EXPECT_EQ(player->GetCurrentWeapon(), player->GetPrimaryWeapon()) << "busy";
  Recover();
  player->OnInput(&change);
  EXPECT_EQ(player->GetCurrentWeapon(), player->GetSecondaryWeapon());
  EXPECT_EQ(player->GetPrimaryWeapon()->GetState(), WS_HOLSTERED);
  EXPECT_FALSE(player->GetPrimaryWeapon()->IsActive());
  EXPECT_TRUE(player->GetSecondaryWeapon()->IsActive());
  EXPECT_EQ(Last(GE_PLAYERSTATE)->record.weapon, player->GetSecondaryWeapon());
}

// The stick moves the aim by dt x deflection x its length x the speed of
// the sensitivity, through a spring: after the spring has settled, the aim
// moves that much each frame.
TEST_F(ShooterPlayerTest, PadSensitivityAndInversionSetTheAimSpeed) {
  struct Case {
    float sensitivity;
    bool inverted;
    float speed;
  } cases[] = {{0, false, 0.5f}, {0.5f, false, 2}, {1, false, 3.5f}, {1, true, 3.5f}};
  const float dt = 1.0f / 64;
  for (const Case &c : cases) {
    ENTSHOOTERPLAYER *player = Ready(1);  // pad 1: the aim is the player's own
    player->SetSensitivity(c.sensitivity);
    settings.invertCont[1] = c.inverted;
    SLPAD *pad = SlGetPad(1);
    pad->leftX = 0.6f;
    pad->leftY = 0.8f;  // length 1
    player->aimX = -0.95f;
    player->aimY = c.inverted ? 0.95f : -0.95f;
    for (int i = 0; i < 24; ++i)  // the spring settles, short of the edges
      Frame(dt);
    const float x0 = player->aimX, y0 = player->aimY;
    Frame(dt);
    EXPECT_NEAR(player->aimX - x0, dt * 0.6f * c.speed, 1e-4f) << c.sensitivity;
    EXPECT_NEAR(player->aimY - y0, dt * 0.8f * c.speed * (c.inverted ? -1 : 1), 1e-4f) << c.sensitivity;
    float nx, ny;
    player->GetReticle()->GetNormalizedPos(&nx, &ny);
    EXPECT_NEAR(nx, player->aimX, 1e-5f) << "the reticle follows the aim";
    EXPECT_LE(std::fabs(player->aimY), 1.0f);
    pad->leftX = pad->leftY = 0;
    player->DestroyTree();
    player = nullptr;
  }
}

TEST_F(ShooterPlayerTest, PadButtonsFireOncePerPressReloadSwitchAndAskForVision) {
  ENTSHOOTERPLAYER *player = Ready();
  SLPAD *pad = SlGetPad(0);
  auto press = [&](uint32_t bits) {
    pad->prevButtons = pad->buttons;
    pad->buttons = bits;
    pad->pressedButtons = bits & ~pad->prevButtons;
    pad->releasedButtons = pad->prevButtons & ~bits;
    Frame();
  };
  press(SLPAD_RTRIGGER);
  press(SLPAD_RTRIGGER);
  Recover();
  EXPECT_EQ(player->GetCurrentWeapon()->GetAmmo(), 4) << "held: one shot";
  press(0);
  press(SLPAD_X);
  EXPECT_EQ(player->GetCurrentWeapon()->GetState(), WS_RELOAD);
  Frames(1.25f);
  press(SLPAD_A);
  EXPECT_NE(Last(GE_HUNTERVISION), nullptr);
  press(SLPAD_B);
  EXPECT_EQ(player->GetCurrentWeapon(), player->GetSecondaryWeapon());
  player->GetReticle()->SetNormalizedPos(0.25f, -0.5f);
  press(0);
  float x, y;
  HudGetAimPoint(&x, &y);
  float nx, ny;
  player->GetReticle()->GetNormalizedPos(&nx, &ny);
  EXPECT_FLOAT_EQ(x, nx) << "player one publishes the aim it took from the reticle";
  EXPECT_FLOAT_EQ(y, ny);
  EXPECT_NEAR(x, 0.25f, 1e-5f);
}

// A weapon index the list lacks takes record 0, with a log line.
TEST_F(ShooterPlayerTest, AMissingWeaponRecordFallsBackToTheFirst) {
  GameLogCapture log;
  ENTSHOOTERPLAYER *player = MakePlayer(0, 7, -3);
  EXPECT_EQ(player->primaryIndex, 0);
  EXPECT_EQ(player->secondaryIndex, 0);
  EXPECT_EQ(player->GetPrimaryWeapon()->GetState(), WS_READY);
  EXPECT_EQ(player->GetPrimaryWeapon()->GetClipCapacity(), 5);
  EXPECT_NE(log.Text().find("no weapon record 7, record 0 taken"), std::string::npos);
}

TEST_F(ShooterPlayerTest, ASensitivityEventReachesOnlyItsPlayer) {
  ENTSHOOTERPLAYER *first = Ready(0), *second = Ready(1);
  GameSendSensitivity(1, 0.9f);
  EXPECT_FLOAT_EQ(first->sensitivity, 0.5f);
  EXPECT_FLOAT_EQ(second->sensitivity, 0.9f);
  root->GameEventPre(GE_PLAYERSETTING, nullptr);  // a script's event has no record
  EXPECT_FLOAT_EQ(second->sensitivity, 0.9f);
}

// The hunt on the shipped weapon list, with the built sounds of its
// shotguns: every gun of the lodge's shotgun rack fires as its record says
// (its sound, a cartridge, the shells' calibre) and reloads to a full clip.
class ShippedShotgunTest : public ShooterPlayerTest {
protected:
  ShippedShotgunTest() { weaponTable = TmbReadFile(TmbSourceDir() + "/Data/WeaponData.ini"); }
  void CopyBuiltFile(std::string file) {
    std::replace(file.begin(), file.end(), '\\', '/');
    const char *binary = getenv("TMB_BINARY_DIR");
    const std::string built = TmbReadFile(std::string(binary ? binary : ".") + "/Data/" + file);
    ASSERT_FALSE(built.empty()) << file;
    ASSERT_TRUE(TmbWriteFile(data.File(file.c_str()), built));
  }
};

TEST_F(ShippedShotgunTest, EveryGunOfTheShotgunRackFiresAndReloadsInTheHunt) {
  const WEAPONINFOLIST *list = ENTSHOOTERPLAYER::GetWeaponList();
  ASSERT_NE(list, nullptr);
  int shotguns = 0;
  for (int index = 0; index < list->GetCount(); ++index) {
    const WEAPONINFO *record = list->GetItem(index);
    if (record->category != 2)
      continue;
    SCOPED_TRACE(index);
    ++shotguns;
    for (const char *file : {record->sfxShotFile[0], record->sfxShotFile[1], record->sfxReloadFile})
      CopyBuiltFile(file);
    ENTSHOOTERPLAYER *player = MakePlayer(0, index, 8);
    player->EnablePlayerControl(true);
    ENTWEAPON1 *gun = player->GetCurrentWeapon();
    ASSERT_EQ(player->primaryIndex, index);
    EXPECT_EQ(gun->GetWeaponType(), 2) << "shotgun shells on the HUD";
    ENTTESTTARGET *animal = Target(15);
    ClearEvents();
    Click(player);
    EXPECT_EQ(EventIds(), std::vector<int>({GE_ANIMALHIT, GE_SHOTFIRED}));
    EXPECT_EQ(gun->GetAmmo(), record->clipCapacity - 1);
    EXPECT_EQ(Voices(gun->samples[WSAMPLE_SHOT0]) + Voices(gun->samples[WSAMPLE_SHOT1]), 1) << "the shot is heard";
    Frames(record->postShotPeriod + record->chamberPeriod + 0.25f);
    SLEVENT reload = Input(SL_MOUSE1DOWN);
    player->OnInput(&reload);
    Frame();
    EXPECT_EQ(gun->GetState(), WS_RELOAD);
    EXPECT_GE(Voices(gun->samples[WSAMPLE_RELOAD]), 1);
    Frames(record->reloadPeriod + 0.25f);
    EXPECT_EQ(gun->GetAmmo(), record->clipCapacity);
    animal->DestroyTree();
    player->DestroyTree();
  }
  EXPECT_GE(shotguns, 1) << "the lodge's shotgun rack holds a gun";
}

}  // namespace
