// A world for the shooting tests, built on the animal world: a weapon table
// of two records (a rifle and a one-sound pistol) with synthetic sounds in
// the scratch data folder, the sound layer open, a rail camera named
// "MainCamera", picking through an eye looking along +z (60 degrees,
// square), and a recorder of every game event in the order
// sent. The eye stands off the animal world's path, at (kShotEyeX, 0, 0).
// Targets: stand-in animals that report a fixed ray distance, rocks
// (static objects without a model), coins and treasures.
#pragma once

#include <string>
#include <vector>

#include "AnimalTestKit.h"
#include "entity/EntGameEvent.h"
#include "game/EntShooterPlayer.h"
#include "game/Settings.h"

class ENTCOIN;
class ENTRETICLECURSOR1;
class ENTTREASURE;
class ENTWEAPON1;
class STATICOBJECT;

const float kShotEyeX = 100;

struct ShotEvent {
  int id;
  GAMEEVENT record;  // zeros when the event carried none
};

// An animal whose ray test answers a set distance (none while below 0) and
// zone, and records the hit-sphere scale the pick ran with. It never updates.
class ENTTESTTARGET : public ENTANIMAL1 {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)
  int Update(float) override { return 1; }
  bool RayTest(const VECTOR3 *origin, const VECTOR3 *direction, float *distance) override;

  float range = -1;
  int zone = 0;
  float scaleSeen = 0;
};

class ShotWorld : public AnimalWorld {
public:
  void Open();
  void Close();

  // A started player of that index with its own reticle (texture of ten
  // 76 x 76 cells, hot spot (38, 40) for cells 1 and 2), control off.
  ENTSHOOTERPLAYER *MakePlayer(int index = 0, int primary = 0, int secondary = 1);
  ENTTESTTARGET *Target(float range, int zone = 0);
  // A model-less static object (a unit box) on the eye's axis at z.
  STATICOBJECT *Rock(float z, const char *className = "StaticObject");
  // One frame: the game's frame times, then the tree's update.
  void Frame(float dt = 1.0f / 32);
  void Frames(float seconds, float dt = 1.0f / 32);
  std::vector<int> EventIds() const;
  const ShotEvent *Last(int id) const;  // null when never sent
  void ClearEvents();
  // Voices busy with the sample, and the plays left on the newest of them.
  static int Voices(const DS2SAMPLE *sample);
  static int LoopsOf(const DS2SAMPLE *sample);
  static float PitchOf(const DS2SAMPLE *sample);
  int CountClass(const char *className, ENTBASE *under = nullptr) const;

  SETTINGS settings;
  std::string weaponTable;  // "WeaponData.ini" as Open writes it; empty: the two records above
  ENTBASE *camera = nullptr;
  float clock = 0;
};

using ShooterTest = ImmediateWorldTest<ShotWorld>;
