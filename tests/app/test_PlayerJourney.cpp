// A player's first evening, the whole program in this process from the
// build's data folder, driven by keys pushed through the input layer: a new
// profile named on the on-screen keyboard, a music volume turned down in
// the options, stage 1-1 of the career played to its bronze score with
// head-shot kills (the hunt announcing the achievement of the head shot,
// then the rifle its bronze score hands over, with the weapon list to carry
// it), the results, then the lodge: the first rifle equipped again in its
// shop, and the achievement the hunt earned shown by its trophy in the
// lodge and in the trophy room. On each screen
// the driver moves the focus with the arrow keys along the controls' links
// to the button a player would choose and presses Enter on it. The shots
// are placed rather than played: the test aims each onto the head of a male
// in the hunt and fires it through the shooter's damage and the rules'
// scoring, with the hunt's clock sped up while it waits for the next male.
// The files are read back from the save folder: the profile, "Config.ini"
// and "Config.dat". The last frame is kept as an artefact
// ("tests/artefacts/PlayerJourney.tga" in the build folder).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "GameDriveKit.h"
#include "Graphics/Hyp2Inst.h"
#include "Graphics/Hyp2Model.h"
#include "Src/SlNumText.h"
#include "entity/EntBase.h"
#include "entity/GameEvents.h"
#include "game/EntAnimal1.h"
#include "game/EntShooterPlayer.h"
#include "game/EntTmb1Game.h"
#include "game/EntWeapon1.h"
#include "game/PlayerState.h"
#include "game/Profile.h"
#include "game/Settings.h"
#include "game/StageInfo.h"
#include "gui/Ctl3Base.h"
#include "menus/MenuBuyEquip.h"
#include "menus/MenuKeyboardBase.h"
#include "menus/MenuLodge.h"
#include "menus/MenuMain.h"
#include "menus/MenuOptions.h"
#include "menus/MenuOptionsGame.h"
#include "menus/MenuPlay.h"
#include "menus/MenuPrepareHunt.h"
#include "menus/MenuProfiles.h"
#include "menus/MenuStages.h"
#include "menus/MenuTournaments.h"
#include "menus/MenuTrophyRoom.h"
#include "support/LogRestore.h"
#include "world/EntCameraWaypoint.h"

namespace {

// A value as it reads back from an ".ini" file.
float AsIniText(float value) {
  char text[64];
  SlFloatToText(text, sizeof text, value);
  return static_cast<float>(SlTextToDouble(text));
}

enum {
  FRAME_LIMIT = 3000,
  HANDED_WEAPON = 1,  // the carbine, a rifle stage 1-1 hands over
  FIRST_WEAPON = 0,   // a new profile's rifle
  HUNT_TIME_SCALE = 4,  // the hunt's clock while the test waits for males
  HEAD_ZONE = 1,
  EARNED_ACHIEVEMENT = 0,  // head shots in a hunt
};

// The name typed on the on-screen keyboard, by scan code; shift is on for
// the first letter.
const int kNameKeys[] = {19, 30, 49, 34, 18, 19};
const char16_t kName[] = u"Ranger";

class JOURNEYGAME : public SCENEGAME {
public:
  JOURNEYGAME();

private:
  ENTTMB1GAME *Rules() { return GetRules(); }
  PROFILE *Profile() { return Rules() ? Rules()->GetProfile() : nullptr; }
  bool ReadSavedProfile(PROFILE *out);
  ENTANIMAL1 *FindMale(ENTBASE *entity) const;
  bool ShootHead();
  ENTBASE *Find(const char *name) { return root ? root->FindName(name) : nullptr; }

  int creditsBefore = 0;
  float musicBefore = 0;
};

JOURNEYGAME::JOURNEYGAME() {
  std::vector<STEP> naming;
  for (int key : kNameKeys)
    naming.push_back(Key(key));
  naming.push_back(Check([this] {
    auto *keyboard = static_cast<MENUKEYBOARDBASE *>(TopMenu());
    EXPECT_STREQ(keyboard->GetEditText(), "Ranger");
    return true;
  }));
  naming.push_back(Button(VKEY_DONE));
  scenes = {
      // Enter on the empty slot chooses it, Accept names a new profile there.
      {"MenuProfiles", {Button(0), Button(PROFILES_ACCEPT)}},
      {"MenuVKeyboard", naming},
      {"MenuProfileCreated",
       {Check([this] {
          PROFILE saved;
          EXPECT_TRUE(ReadSavedProfile(&saved));
          EXPECT_EQ(std::u16string(saved.name), kName);
          EXPECT_EQ(saved.saved, 1);
          return true;
        }),
        Button(0)}},
      {"MenuMain", {Button(MAINMENU_OPTIONS)}},
      {"MenuOptions", {Button(OPTIONS_GAME)}},
      {"MenuOptionsGame",
       {Check([this] {
          musicBefore = Rules()->GetSettings()->volMusic;
          return true;
        }),
        Button(OPTGAME_MUSIC), Hold(KEY_LEFT, 12), Check([this] { return !KeyDown(); }),
        Button(OPTGAME_ACCEPT)}},
      {"MenuOptions", {Button(OPTIONS_ACCEPT)}},
      {"MenuMain",
       {Check([this] {
          const SETTINGS *live = Rules()->GetSettings();
          EXPECT_LT(live->volMusic, musicBefore);
          SETTINGS fromIni, fromDat;
          EXPECT_EQ(fromIni.LoadIni("Config.ini"), 0);
          EXPECT_EQ(fromDat.LoadBinary("Config.dat"), 0);
          // "Config.ini" holds each value as the engine's number text does.
          EXPECT_FLOAT_EQ(fromIni.volMusic, AsIniText(live->volMusic));
          EXPECT_FLOAT_EQ(fromIni.volSfx, AsIniText(live->volSfx));
          EXPECT_FLOAT_EQ(fromDat.volMusic, live->volMusic);
          EXPECT_FLOAT_EQ(fromDat.volSfx, live->volSfx);
          return true;
        }),
        Button(MAINMENU_PLAY)}},
      {"MenuPlay", {Button(PLAY_CAREER)}},
      {"MenuTournaments", {Button(TOURNEY_ACCEPT)}},
      {"MenuStages", {Button(STAGES_ACCEPT)}},
      {"MenuPrepareHunt", {Button(PREPARE_START)}},
      {"MenuGameRunning",
       {Check([this] {
          Rules()->SetTimeScale(HUNT_TIME_SCALE);
          return true;
        }),
        Check([this] {
          ShootHead();
          return Rules()->GetPlayerState(0)->score >= Rules()->GetStageInfo()->bronze;
        }),
        // The hunt announces the carbine at its next send (the driver
        // confirms the notices and the weapon list on the way).
        Check([this] { return Profile()->IsWeaponUnlocked(HANDED_WEAPON) && Profile()->lastItem < 0; }),
        Check([this] {
          const PLAYERSTATE *round = Rules()->GetPlayerState(0);
          EXPECT_GE(round->kills, 1);
          EXPECT_GE(round->headShots, 1);
          Rules()->SetStageTimer(-0.01f);  // the time is up
          Rules()->SetTimeScale(8);        // the post-stage pause, shortened
          return true;
        })}},
      {"MenuRoundOver",
       {Check([this] {
          Rules()->SetTimeScale(1);
          EXPECT_GT(Rules()->GetPlayerState(0)->score, 0);
          return true;
        }),
        Button(0)}},
      {"MenuStages",
       {Check([this] {
          EXPECT_TRUE(Profile()->IsAchievementUnlocked(EARNED_ACHIEVEMENT));
          PROFILE saved;
          EXPECT_TRUE(ReadSavedProfile(&saved));
          EXPECT_TRUE(saved.IsAchievementUnlocked(EARNED_ACHIEVEMENT));
          EXPECT_GT(saved.GetCredits(), Rules()->GetStageInfo()->bronze) << "the score is paid out";
          EXPECT_TRUE(saved.IsWeaponUnlocked(HANDED_WEAPON));
          EXPECT_TRUE(saved.IsWeaponPurchased(HANDED_WEAPON)) << "the bronze score hands the carbine over";
          EXPECT_EQ(saved.GetPrimaryWeapon(0), HANDED_WEAPON) << "carried, as the weapon list kept it";
          const std::string seen = GameScreensSeen(*this);
          for (const char *notice : {"MenuAchieveNotice", "MenuUnlockNotice", "MenuWeaponChange"})
            EXPECT_NE(seen.find(notice), std::string::npos) << notice << ": " << seen;
          creditsBefore = saved.GetCredits();
          return true;
        }),
        Button(STAGES_ACCEPT)}},
      {"MenuPrepareHunt", {Button(PREPARE_LODGE)}},
      {"MenuLodge",
       {Check([this] {
          auto *lodge = static_cast<MENULODGE *>(TopMenu());
          EXPECT_EQ(lodge->currentStation, Find("WptRifles")) << "the loadout enters at the armory";
          ENTBASE *earned = Find("Trophy000"), *unearned = Find("Trophy001");
          EXPECT_TRUE(earned && (earned->flags & EF_VISIBLE)) << "the trophy of the head shot";
          EXPECT_TRUE(unearned && !(unearned->flags & EF_VISIBLE));
          return true;
        }),
        Button(LODGE_SELECT)}},
      {"MenuBuyEquip",
       {Check([this] {
          EXPECT_EQ(static_cast<MENUBUYEQUIP *>(TopMenu())->category, 0) << "the rifles";
          return true;
        }),
        Button(SHOP_EQUIP),
        Check([this] {
          PROFILE saved;
          EXPECT_TRUE(ReadSavedProfile(&saved));
          EXPECT_EQ(saved.GetCredits(), creditsBefore);
          EXPECT_EQ(saved.GetPrimaryWeapon(0), FIRST_WEAPON) << "equipped again";
          return true;
        }),
        Button(SHOP_BACK)}},
      {"MenuLodge", {Button(LODGE_TROPHY_ROOM)}},
      {"MenuTrophyRoom",
       {Check([this] {
          auto *room = static_cast<MENUTROPHYROOM *>(TopMenu());
          const CTL3BASE *earned = room->EntryFor(EARNED_ACHIEVEMENT), *other = room->EntryFor(EARNED_ACHIEVEMENT + 1);
          EXPECT_TRUE(earned && other) << "both listed by name";
          if (earned && other) {
            EXPECT_EQ(earned->color, TROPHYROOM_EARNED_COLOR);
            EXPECT_NE(other->color, TROPHYROOM_EARNED_COLOR);
          }
          return true;
        }),
        Button(TROPHYROOM_BACK)}},
      {"MenuLodge", {Button(LODGE_EXIT)}},
      {"MenuPrepareHunt", {Check([this] {
         finished = true;
         return true;
       })}},
  };
}

bool JOURNEYGAME::ReadSavedProfile(PROFILE *out) {
  char name[16];
  ENTTMB1GAME::FormatSaveName(name, Rules()->GetProfileSlot());
  return out->Read(name);
}

ENTANIMAL1 *JOURNEYGAME::FindMale(ENTBASE *entity) const {
  for (; entity; entity = entity->GetNext()) {
    if (EntIsKindOf(&ENTANIMAL1::classInfo, entity)) {
      auto *animal = static_cast<ENTANIMAL1 *>(entity);
      if (animal->male && animal->hitPoints > 0 && animal->instance && animal->zoneCount > HEAD_ZONE &&
          animal->zones[HEAD_ZONE]->bone >= 0)
        return animal;
    }
    if (ENTANIMAL1 *found = FindMale(entity->GetChild()))
      return found;
  }
  return nullptr;
}

// The shooter's shot with the ray placed by the test: straight down onto
// the head zone's centre of a male; true once the animal is down.
bool JOURNEYGAME::ShootHead() {
  ENTSHOOTERPLAYER *shooter = Rules()->GetShooter(0);
  ENTWEAPON1 *weapon = shooter ? shooter->GetCurrentWeapon() : nullptr;
  ENTANIMAL1 *animal = FindMale(root);
  if (!weapon || !animal)
    return false;
  const HYP2ZONE *zone = animal->zones[HEAD_ZONE];
  VECTOR3 bone, centre;
  animal->instance->GetBonePosition(zone->bone, &bone);
  const VECTOR3 local(bone.x + zone->x, bone.y + zone->y, bone.z + zone->z);
  Mat4TransformPoint(&local, &animal->matrix, &centre);
  const VECTOR3 origin(centre.x, centre.y + 5, centre.z), down(0, -1, 0);
  float distance = 1000;
  if (!animal->RayTest(&origin, &down, &distance) || animal->hitZone != HEAD_ZONE)
    return false;
  animal->TakeDamage(shooter->GetDamageAtDistance(distance) + animal->GetZoneDamage());
  GameSendAnimalHit(0, animal, weapon, 0, 0, distance);
  GameSendShotFired(0);
  return animal->hitPoints <= 0;
}

TEST(PlayerJourney, NewProfileOptionsHuntResultsShopAndTheTrophy) {
  ASSERT_FALSE(GameBinaryDir().empty());
  TmbLogRestore logRestore;
  ScratchSaveHome home;
  const std::string shot = GameArtefact("PlayerJourney.tga");
  GameDataLink data;
  JOURNEYGAME game;
  game.noInstanceCheck = true;
  game.SetFrameLimit(FRAME_LIMIT);
  game.SetExitScreenshot(shot.c_str());
  EXPECT_EQ(game.Run(), 0);
  EXPECT_TRUE(game.finished) << "stopped before " << game.stuck << "; screens: " << GameScreensSeen(game);
}

}  // namespace
