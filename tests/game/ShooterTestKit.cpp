/*
 * Sets up a shooting range on the animal world and reports what a shot did. Open writes the weapon
 * table and sounds, starts the sound layer and the world, then adds an event recorder, a camera
 * and a fixed pick view. MakePlayer, Target and Rock place the actors, and Frame moves time on.
 * Events sent to the tree land in one list that EventIds and Last read, while the voice helpers
 * inspect the sound layer directly. Close puts the process-wide settings back for the next test.
 */
#include "ShooterTestKit.h"

#include <cstring>

#include "Src/Ds2Device.h"
#include "Src/Ds2TestAudio.h"
#include "Src/Ds2Voice.h"
#include "Src/MathPick.h"
#include "Src/SlPad.h"
#include "entity/EntClass.h"
#include "entity/EntTree.h"
#include "entity/GameEvents.h"
#include "game/EntReticleCursor1.h"
#include "game/EntTmb1Camera.h"
#include "world/StaticObject.h"

const EntClassInfo ENTTESTTARGET::classInfo("ENTTESTTARGET", &ENTANIMAL1::classInfo);
ENTCLASSSTATICS ENTTESTTARGET::statics("TestTarget");

// The ray itself is ignored. The scale is noted before the range check, so a miss records it too,
// while zone and distance are written on a hit alone. A range of 0 counts as a hit.
bool ENTTESTTARGET::RayTest(const VECTOR3 *, const VECTOR3 *, float *distance) {
  scaleSeen = ENTANIMAL1::GetHitSphereScale();
  if (range < 0)
    return false;
  hitZone = zone;
  *distance = range;
  return true;
}

namespace {

// Shared by the file because the recorder is created by class name and has no link to its
// ShotWorld; Open and Close both empty it.
std::vector<ShotEvent> gShotEvents;

// Keeps every game event that reaches it, in order.
class ENTSHOTLOG : public ENTBASE {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  ENT_CLASS_SLOTS(classInfo, statics)
  int GameEvent(int id, GAMEEVENT *e) override {
    // The record is copied, since the sender's event need not outlive the call; the empty braces
    // leave zeros when none came.
    ShotEvent kept{id, {}};
    if (e)
      kept.record = *e;
    gShotEvents.push_back(kept);
    return 1;
  }
};
const EntClassInfo ENTSHOTLOG::classInfo("ENTSHOTLOG", &ENTBASE::classInfo);
ENTCLASSSTATICS ENTSHOTLOG::statics("TestShotLog");

intptr_t EcShotLog(EntNode *node, int kind, int a, void *p, int b) {
  return EntClassProcCommon(&ENTSHOTLOG::statics, EntMake<ENTSHOTLOG>, node, kind, a, p, b);
}

intptr_t EcTestTarget(EntNode *node, int kind, int a, void *p, int b) {
  return EntClassProcCommon(&ENTTESTTARGET::statics, EntMake<ENTTESTTARGET>, node, kind, a, p, b);
}

// Record 1 leaves its first shot sound empty and has no chamber period, so tests can compare it
// with the rifle's two sounds and one-second chambering.
const char kWeaponTable[] =
    "[Weapon]\nnumWeapons=2\n"
    "[Weapon000]\nmodelFile=Models\\Weapons\\TestRifle.ini\nshellModelFile=Models\\Weapons\\Shell.md3\n"
    "sfxShotFile.0=Sound\\Weapons\\ShotA.wav\nsfxShotFile.1=Sound\\Weapons\\ShotB.wav\n"
    "sfxReloadFile=Sound\\Weapons\\Reload.wav\nsfxChamberFile=Sound\\Weapons\\Chamber.wav\n"
    "reloadRepeat=1\ndamageNear=100\ndamageMid=80\ndamageFar=60\npostShotPeriod=0.25\nchamberPeriod=1\n"
    "reloadPeriod=1\nviewRecoilMag=0.02\ngunRecoilMag=0.1\nclipCapacity=5\nejectMode=1\nhitZoneScale=1.5\n"
    "offset=0.1 -0.1 0.3\n"
    "[Weapon001]\nsfxShotFile.0=\nsfxShotFile.1=Sound\\Weapons\\ShotB.wav\nsfxReloadFile=Sound\\Weapons\\Reload.wav\n"
    "damageNear=30\ndamageMid=20\ndamageFar=10\npostShotPeriod=0.1\nchamberPeriod=0\nreloadPeriod=0.5\n"
    "clipCapacity=2\nejectMode=3\nhitZoneScale=1\nweaponType=1\n";

const char *const kSounds[] = {"Sound/Weapons/ShotA.wav",      "Sound/Weapons/ShotB.wav",
                               "Sound/Weapons/Reload.wav",     "Sound/Weapons/Chamber.wav",
                               "Sound/Weapons/GunDry1.wav",    "Sound/Weapons/ShellFall1.wav",
                               "Sound/Weapons/ShellFall2.wav", "Sound/Weapons/ShellFall3.wav",
                               "Sound/Qvr1LandedFish.wav",     "Sound/413226_FOLEYBANK__ca edit.wav"};

}  // namespace

void ShotWorld::Open() {
  ASSERT_TRUE(TmbWriteFile(data.File("WeaponData.ini"), weaponTable.empty() ? std::string(kWeaponTable) : weaponTable));
  for (const char *sound : kSounds)  // two seconds each: still playing when the test looks
    ASSERT_TRUE(TmbWriteFile(data.File(sound), Ds2TestWav(1, 16, 22050, 44100)));
  // Sound starts before the world opens and, in Close, stops after the world is gone, so entities
  // have it for their whole life.
  ASSERT_EQ(Ds2Init("", 32), 0);
  AnimalWorld::Open();
  ASSERT_EQ(EntCreateClass(EcShotLog, nullptr, 0), 0);
  ASSERT_EQ(EntCreateClass(EcTestTarget, data.Path().c_str(), 0), 0);
  gShotEvents.clear();
  EntCreate("TestShotLog", root);
  camera = EntCreate("Tmb1Camera", root);
  camera->SetName("MainCamera");
  camera->Start();
  MATRIX4 view;
  Mat4Identity(&view);
  // Moves the world by -100 in x, so a point at (100, 0, z) lands on the view axis at (0, 0, z).
  view.m[3][0] = -kShotEyeX;
  PickSetView(&view);
  // A third of pi, in radians.
  PickSetFov(1.0471976f);
  PickSetAspectValue(1);
  ReticleSetSharedCell(0);
  ShooterSetAimPoint(0, 0);
}

// Entities go first, while the sound layer still runs. The rest resets values held outside this
// object, which would otherwise leak into later tests.
void ShotWorld::Close() {
  AnimalWorld::Close();
  Ds2Shutdown();
  MATRIX4 identity;
  PickSetView(Mat4Identity(&identity));
  PickSetFov(0);
  PickSetAspectValue(1);
  ReticleSetSharedCell(0);
  ShooterSetAimPoint(0, 0);
  ENTSHOOTERPLAYER::SetReloadRateFactor(1);
  ENTSHOOTERPLAYER::SetManualZoomFactor(1);
  GameSetFrameTimes(0, 0, 0);
  SlPadsClear();
  gShotEvents.clear();
}

// The reticle is configured and started before the player is given it, and the player gets its
// index, settings and weapons before its own Start.
ENTSHOOTERPLAYER *ShotWorld::MakePlayer(int index, int primary, int secondary) {
  auto *reticle = static_cast<ENTRETICLECURSOR1 *>(EntCreate("ReticleCursor1", root));
  reticle->SetName("Cursor");
  reticle->SetTextureFile("Menu\\TMB1Cursors.dds");
  reticle->SetCellRect(0, 0, 75, 75);
  reticle->SetLimits(0, 0, 60, 44);
  reticle->SetCellCount(10);
  reticle->SetCellHotSpot(1, 38, 40);
  reticle->SetCellHotSpot(2, 38, 40);
  reticle->Start();
  auto *player = static_cast<ENTSHOOTERPLAYER *>(EntCreate("ShooterPlayer", root));
  char name[32];
  // Names count from one: index 0 becomes "Player1".
  snprintf(name, sizeof name, "Player%d", index + 1);
  player->SetName(name);
  player->SetReticle(reticle);
  player->SetPlayerIndex(index);
  player->SetSettings(&settings);
  player->SetPrimaryWeaponIndex(primary);
  player->SetSecondaryWeaponIndex(secondary);
  player->Start();
  player->DisableControl();
  // (0, 0) is the screen centre, so an unmoved reticle aims down the axis where Rock puts its
  // objects.
  reticle->SetNormalizedPos(0, 0);
  return player;
}

// Needs no position, because its ray test answers with range alone. Its 1000 hit points stand well
// above the built-in table's highest damage value, 100.
ENTTESTTARGET *ShotWorld::Target(float range, int zone) {
  auto *target = static_cast<ENTTESTTARGET *>(EntCreate("TestTarget", root));
  target->SetName("Target");
  target->SetHitPoints(1000);
  target->headShotDamage = 7;
  target->heartShotDamage = 5;
  target->range = range;
  target->zone = zone;
  return target;
}

STATICOBJECT *ShotWorld::Rock(float z, const char *className) {
  auto *rock = static_cast<STATICOBJECT *>(EntCreate(className, root));
  rock->SetName("Rock");
  VECTOR3 at(kShotEyeX, 0, z);
  rock->SetPos(&at);
  rock->agl = 0;
  rock->Start();
  return rock;
}

// The clock and frame times are set before the tree updates, so entities see this frame's values.
// Both deltas are dt: no time scale applies here.
void ShotWorld::Frame(float dt) {
  clock += dt;
  GameSetFrameTimes(dt, dt, clock);
  root->UpdateTree(dt);
}

// The half-step margin absorbs rounding: 0.25 seconds at the default 1/32 runs eight frames.
void ShotWorld::Frames(float seconds, float dt) {
  for (float t = 0; t < seconds - dt / 2; t += dt)
    Frame(dt);
}

std::vector<int> ShotWorld::EventIds() const {
  std::vector<int> ids;
  for (const ShotEvent &e : gShotEvents)
    ids.push_back(e.id);
  return ids;
}

// Searches from the newest back. The pointer leads into the event list, so use it before another
// event is recorded or the list is cleared.
const ShotEvent *ShotWorld::Last(int id) const {
  for (auto e = gShotEvents.rbegin(); e != gShotEvents.rend(); ++e)
    if (e->id == id)
      return &*e;
  return nullptr;
}

void ShotWorld::ClearEvents() { gShotEvents.clear(); }

// A null sample counts as 0 rather than matching voices that have no sample.
int ShotWorld::Voices(const DS2SAMPLE *sample) {
  int n = 0;
  for (int i = 0; i < Ds2GetNumVoices(); ++i)
    n += sample && Ds2GetVoices()[i].sample == sample;
  return n;
}

// Later matches overwrite earlier ones, so the highest-numbered voice decides; -1 means none has
// the sample.
int ShotWorld::LoopsOf(const DS2SAMPLE *sample) {
  int loops = -1;
  for (int i = 0; i < Ds2GetNumVoices(); ++i)
    if (sample && Ds2GetVoices()[i].sample == sample)
      loops = Ds2GetVoices()[i].loopsLeft;
  return loops;
}

// Picks its voice as LoopsOf does, with 0 when none matches.
float ShotWorld::PitchOf(const DS2SAMPLE *sample) {
  float pitch = 0;
  for (int i = 0; i < Ds2GetNumVoices(); ++i)
    if (sample && Ds2GetVoices()[i].sample == sample)
      pitch = Ds2GetVoices()[i].GetPitch();
  return pitch;
}

// The limit passed must match the array's size; counts beyond 64 need both raised.
int ShotWorld::CountClass(const char *className, ENTBASE *under) const {
  ENTBASE *found[64];
  return (under ? under : root)->CollectClass(className, found, 64);
}
