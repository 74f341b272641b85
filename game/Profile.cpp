#include "game/Profile.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "Src/SlFile.h"
#include "Src/StrTable.h"
#include "game/PlayerState.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the save file is the record's image");
static_assert(offsetof(PROFILE, valid) == 12 && offsetof(PROFILE, profileId) == 16 &&
                  offsetof(PROFILE, name) == 20 && offsetof(PROFILE, achievements) == 53 &&
                  offsetof(PROFILE, weaponUnlocked) == 253 && offsetof(PROFILE, itemUnlocked) == 333 &&
                  offsetof(PROFILE, stageUnlocked) == 589 && offsetof(PROFILE, primaryWeapons) == 624 &&
                  offsetof(PROFILE, equipped) == 656 && offsetof(PROFILE, credits) == 680 && offsetof(PROFILE, hunterMeter) == 684 &&
                  offsetof(PROFILE, lastAchievement) == 688 && offsetof(PROFILE, careerKills) == 700 &&
                  offsetof(PROFILE, headShots) == 836 && offsetof(PROFILE, tourneyNoFemKill) == 880 &&
                  offsetof(PROFILE, stageBest) == 884 && offsetof(PROFILE, teamBest) == 1024 &&
                  offsetof(PROFILE, goldStage) == 1164 && offsetof(PROFILE, noDamageStage) == 1234 &&
                  offsetof(PROFILE, treasureCounted) == 1304 && offsetof(PROFILE, leaderboardId) == 1340 &&
                  offsetof(PROFILE, saved) == 1344 && offsetof(PROFILE, reserved2369) == 2369,
              "save file layout");

static uint64_t ProfileMix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// A bijection of the 31-bit numbers: each step (an odd multiplier, a
// shifted xor) can be undone on 31 bits.
static uint32_t ProfilePermute(uint32_t x) {
  const uint32_t mask = 0x7FFFFFFFu;
  x &= mask;
  x ^= x >> 16;
  x = (x * 0x45D9F3Bu) & mask;
  x ^= x >> 15;
  x = (x * 0x2C1B3C6Du) & mask;
  x ^= x >> 16;
  return x;
}

// Reseeding from a clock in seconds gave profiles made within one second the
// same id. Ids walk the permutation above from a start drawn from the clocks
// once a run: no id repeats before all 2^31 - 1 have been given, runs are
// unlikely to meet, and nothing is kept for each id given.
int32_t ProfileNewId() {
  static std::atomic<uint32_t> next{(uint32_t)ProfileMix(
      (uint64_t)std::chrono::steady_clock::now().time_since_epoch().count() ^
      (uint64_t)std::chrono::system_clock::now().time_since_epoch().count())};
  for (;;) {
    const uint32_t id = ProfilePermute(next++);
    if (id != 0)
      return (int32_t)id;
  }
}

static std::unordered_set<const void *> gLiveProfiles;

PROFILE *ProfileLiveFind(const void *address) {
  return gLiveProfiles.count(address) ? static_cast<PROFILE *>(const_cast<void *>(address)) : nullptr;
}

PROFILE::PROFILE() {
  memset(static_cast<void *>(this), 0, sizeof *this);
  Reset();
  gLiveProfiles.insert(this);
}

PROFILE::PROFILE(const PROFILE &other) {
  memcpy(static_cast<void *>(this), &other, sizeof *this);
  gLiveProfiles.insert(this);
}

PROFILE &PROFILE::operator=(const PROFILE &other) {
  if (this != &other)
    memcpy(static_cast<void *>(this), &other, sizeof *this);
  return *this;
}

PROFILE::~PROFILE() { gLiveProfiles.erase(this); }

// The flag arrays and best scores lie in two unbroken runs of the record.
void PROFILE::ZeroFields(size_t from, size_t to) {
  memset(reinterpret_cast<uint8_t *>(this) + from, 0, to - from);
}

void PROFILE::Reset() {
  const char16_t *defaultName = LocGetString(PROFILE_NAME_STRING_ID);
  memset(name, 0, sizeof name);
  for (int i = 0; i < PROFILE_NAME_LEN - 1 && defaultName[i]; ++i)
    name[i] = defaultName[i];
  reserved52 = 0;
  ZeroFields(offsetof(PROFILE, achievements), offsetof(PROFILE, primaryWeapons));
  weaponUnlocked[0] = weaponUnlocked[8] = 1;
  weaponPurchased[0] = weaponPurchased[8] = 1;
  itemUnlocked[0] = itemPurchased[0] = 1;
  stageUnlocked[0] = 1;
  for (int p = 0; p < PROFILE_PLAYERS; ++p) {
    primaryWeapons[p] = 0;
    secondaryWeapons[p] = 8;
  }
  equipped[0] = 0;
  for (int s = 1; s < PROFILE_EQUIP_SLOTS; ++s)
    equipped[s] = -1;
  credits = 500;
  hunterMeter = 0;
  lastWeapon = lastItem = -1;
  memset(careerKills, 0, sizeof careerKills);
  headShots = vitalShots = rifleKills = pistolKills = goldTrophies = 0;
  equipPurchased = 1;
  gunsPurchased = 2;
  deaths = treasures = roundsAccurate = tourneyNoDamage = tourneyNoFemKill = 0;
  ZeroFields(offsetof(PROFILE, stageBest), offsetof(PROFILE, reserved1339));
  saved = 0;
  memset(reserved2369, 0, sizeof reserved2369);
  profileId = ProfileNewId();
}

bool PROFILE::SlotFileName(int slot, char *out, size_t size) {
  if (slot < 0 || slot >= PROFILE_SLOTS || !out || size < 11)
    return false;
  snprintf(out, size, "save%02i.sav", slot + 1);
  return true;
}

static int32_t ProfileCount(int32_t value) {
  return value < 0 ? 0 : value > PROFILE_COUNT_MAX ? PROFILE_COUNT_MAX : value;
}

// value held within low .. high, fallback outside; true when it was inside.
static bool ProfileHold(int32_t &value, int32_t low, int32_t high, int32_t fallback) {
  if (value >= low && value <= high)
    return true;
  value = fallback;
  return false;
}

static bool ProfileHoldCount(int32_t &value) { return ProfileHold(value, 0, PROFILE_COUNT_MAX, ProfileCount(value)); }

// Names are typed on the name keyboard (printable ASCII) or come from the
// string tables (Latin-1): a code unit outside the printable Latin-1
// characters is none the game makes.
static bool ProfileNameUnit(char16_t c) { return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF); }

// A name ends within its field and holds only such units; what does not is
// cut or shown as "?". True when nothing had to change.
static bool ProfileHoldName(char16_t *name) {
  bool text = true;
  int n = 0;
  for (; n < PROFILE_NAME_LEN - 1 && name[n]; ++n)
    if (!ProfileNameUnit(name[n])) {
      name[n] = u'?';
      text = false;
    }
  if (name[n]) {
    name[n] = 0;
    text = false;
  }
  return text;
}

// Flag bytes are 0 or 1, from one field to another in the record.
bool PROFILE::HoldFlags(size_t from, size_t to) {
  uint8_t *record = reinterpret_cast<uint8_t *>(this);
  bool flags = true;
  for (size_t i = from; i < to; ++i)
    if (record[i] > 1) {
      record[i] = 1;
      flags = false;
    }
  return flags;
}

// Careers saved by a reset that drew the id from a range holding 0 and left
// the last achievement and the leaderboard copy as memory held them: the
// values are taken, mended. A negative id would make the leaderboard's
// search for the player's own row find anyone's, and 0 is no id the game
// gives.
void PROFILE::Mend() {
  if (profileId < 1)
    profileId = ProfileNewId();
  ProfileHold(leaderboardId, 0, INT32_MAX, 0);
  ProfileHold(lastAchievement, 0, PROFILE_ACHIEVEMENTS - 1, 0);
}

// The one account of what the game makes: Read takes only a record this
// leaves as it is, and Write saves nothing else. Equipment indices outside
// their tables would index past the record lists, and a counter near the
// int maximum would overflow at its next step.
bool PROFILE::Hold() {
  bool held = ProfileHoldName(name);
  held &= HoldFlags(offsetof(PROFILE, achievements), offsetof(PROFILE, primaryWeapons));
  held &= HoldFlags(offsetof(PROFILE, goldStage), offsetof(PROFILE, reserved1339));
  held &= HoldFlags(offsetof(PROFILE, saved), offsetof(PROFILE, saved) + 1);
  for (int p = 0; p < PROFILE_PLAYERS; ++p) {
    held &= ProfileHold(primaryWeapons[p], 0, PROFILE_WEAPONS - 1, 0);
    held &= ProfileHold(secondaryWeapons[p], 0, PROFILE_WEAPONS - 1, 8);
  }
  for (int32_t &item : equipped)
    held &= ProfileHold(item, -1, PROFILE_ITEMS - 1, -1);
  held &= ProfileHold(lastWeapon, -1, PROFILE_WEAPONS - 1, -1);
  held &= ProfileHold(lastItem, -1, PROFILE_ITEMS - 1, -1);
  int32_t *counters[] = {&credits,        &headShots, &vitalShots, &rifleKills,      &pistolKills,
                         &goldTrophies,   &equipPurchased, &gunsPurchased, &deaths, &treasures,
                         &roundsAccurate, &tourneyNoDamage, &tourneyNoFemKill};
  for (int32_t *counter : counters)
    held &= ProfileHoldCount(*counter);
  for (int32_t &kills : careerKills)
    held &= ProfileHoldCount(kills);
  for (int stage = 0; stage < PROFILE_STAGES; ++stage) {
    held &= ProfileHoldCount(stageBest[stage]);
    held &= ProfileHoldCount(teamBest[stage]);
  }
  held &= ProfileHold(hunterMeter, 0, PLAYER_METER_MAX, hunterMeter < 0 ? 0 : PLAYER_METER_MAX);
  return held;
}

bool PROFILE::Read(const char *fileName) {
  alignas(PROFILE) uint8_t image[PROFILE_FILE_SIZE];
  uint32_t fileMagic = 0;
  bool accepted = fileName && SlSaveRead(fileName, image, PROFILE_FILE_SIZE) == 0;
  if (accepted) {
    memcpy(&fileMagic, image, sizeof fileMagic);
    accepted = fileMagic == PROFILE_MAGIC;
  }
  if (accepted) {
    PROFILE record(*this);
    memcpy(static_cast<void *>(&record), image, sizeof record);
    record.Mend();
    accepted = record.Hold();
    if (accepted)
      *this = record;
  }
  valid = accepted ? 1 : 0;
  return accepted;
}

bool PROFILE::IsProfileFile(const char *fileName) {
  PROFILE probe;
  return probe.Read(fileName);
}

int PROFILE::Write(const char *fileName) {
  Mend();
  Hold();
  magic = PROFILE_MAGIC;
  size = PROFILE_FILE_SIZE;
  return fileName ? SlSaveWrite(fileName, this, PROFILE_FILE_SIZE) : -1;
}

// Sets one flag; false for an index outside the array.
static bool ProfileSetFlag(uint8_t *flags, int n, int i) {
  if (i < 0 || i >= n)
    return false;
  flags[i] = 1;
  return true;
}

bool PROFILE::IsTreasureFound(int i) const {
  return i >= 0 && i < PROFILE_ACHIEVEMENTS - PROFILE_TREASURE_BASE && achievements[PROFILE_TREASURE_BASE + i];
}

void PROFILE::AddCredits(int n) {
  const int64_t sum = (int64_t)credits + n;
  credits = sum < 0 ? 0 : sum > PROFILE_COUNT_MAX ? PROFILE_COUNT_MAX : (int32_t)sum;
}

void PROFILE::UnlockAchievement(int id) {
  if (ProfileSetFlag(achievements, PROFILE_ACHIEVEMENTS, id))
    lastAchievement = id;
}

void PROFILE::FindTreasure(int i) {
  if (i >= 0 && i < PROFILE_ACHIEVEMENTS - PROFILE_TREASURE_BASE)
    UnlockAchievement(PROFILE_TREASURE_BASE + i);
}

void PROFILE::UnlockWeapon(int i) {
  if (ProfileSetFlag(weaponUnlocked, PROFILE_WEAPONS, i))
    lastWeapon = i;
}

void PROFILE::UnlockItem(int i) {
  if (ProfileSetFlag(itemUnlocked, PROFILE_ITEMS, i))
    lastItem = i;
}

void PROFILE::PurchaseWeapon(int i) {
  if (ProfileSetFlag(weaponPurchased, PROFILE_WEAPONS, i))
    ++gunsPurchased;
}

void PROFILE::PurchaseItem(int i) {
  if (ProfileSetFlag(itemPurchased, PROFILE_ITEMS, i))
    ++equipPurchased;
}

void PROFILE::EquipWeapon(int i, bool primary) { (primary ? primaryWeapons : secondaryWeapons)[0] = i; }

bool PROFILE::EquipItem(int i, int slot) {
  if (slot < 0 || slot >= PROFILE_EQUIP_SLOTS)
    return false;
  equipped[slot] = i;
  return true;
}

void PROFILE::UnlockStage(int stage) { ProfileSetFlag(stageUnlocked, PROFILE_STAGES, stage); }

void PROFILE::SetGoldStage(int stage) { ProfileSetFlag(goldStage, PROFILE_STAGES, stage); }

void PROFILE::UnlockAllStages() { memset(stageUnlocked, 1, sizeof stageUnlocked); }

void PROFILE::UnlockAllWeapons() {
  for (int i = 0; i < PROFILE_WEAPONS; ++i)
    UnlockWeapon(i);
  lastWeapon = -1;
}

void PROFILE::UnlockAllItems() {
  for (int i = 0; i < PROFILE_ITEMS; ++i)
    UnlockItem(i);
  lastItem = -1;
}

void PROFILE::PurchaseAllWeapons() {
  for (int i = 0; i < PROFILE_WEAPONS; ++i)
    PurchaseWeapon(i);
}

void PROFILE::PurchaseAllItems() {
  for (int i = 0; i < PROFILE_ITEMS; ++i)
    PurchaseItem(i);
}

void PROFILE::FindAllTreasures() {
  memset(achievements + PROFILE_TREASURE_BASE, 1, PROFILE_ACHIEVEMENTS - PROFILE_TREASURE_BASE);
}

void PROFILE::UnlockAllAchievements() {
  memset(achievements, 1, sizeof achievements);
  lastAchievement = PROFILE_TREASURE_BASE + PROFILE_STAGES - 1;
}

void PROFILE::SetStageBest(int stage, int score) {
  if (stage >= 0 && stage < PROFILE_STAGES)
    stageBest[stage] = ProfileCount(score);
}

void PROFILE::SetTeamBest(int stage, int score) {
  if (stage >= 0 && stage < PROFILE_STAGES)
    teamBest[stage] = ProfileCount(score);
}

void PROFILE::IncAnimalKills(int record) {
  if (record >= 0 && record < PROFILE_ANIMALS)
    ++careerKills[record];
}
