// The player's career record: name, profile id, achievements and treasures,
// unlocked and purchased weapons and accessories, unlocked stages, carried
// equipment, credits, career counters, best scores and per-stage flags.
//
// The record is its save file: "save01.sav" to "save05.sav" hold its 2400
// bytes, little-endian, no other framing. Read refuses a file that is not a
// record the game could have written: one of another size or magic number,
// or whose name does not end within its field in printable Latin-1
// characters, or with equipment and weapon indices outside their tables,
// counters, credits and best scores outside 0 .. PROFILE_COUNT_MAX, the
// meter outside 0-100 or flags other than 0 and 1. Three fields that only
// feed a notice or the leaderboard are mended instead, since a career the
// game saved can hold any value there (its reset leaves two of them as
// memory held them and draws the id from a range holding 0): a profile id
// below 1 gets a new id, a leaderboard id below 0 and a last achievement
// outside 0-199 become 0. Write mends and holds the record to the same, so
// the game never writes a save it would refuse. Index arguments
// outside their arrays are ignored (reads answer 0). Profile ids never
// repeat within one run: the id is the leaderboard key. Every live profile
// is known by its address (window thread only).
#pragma once

#include <cstddef>
#include <cstdint>

enum {
  PROFILE_MAGIC = 0x12345678,
  PROFILE_FILE_SIZE = 2400,
  PROFILE_SLOTS = 5,
  PROFILE_NAME_LEN = 16,  // UTF-16 code units, terminator included
  PROFILE_ACHIEVEMENTS = 200,
  PROFILE_TREASURE_BASE = 100,  // treasure i is achievement 100 + i
  PROFILE_WEAPONS = 40,
  PROFILE_ITEMS = 128,
  PROFILE_STAGES = 35,
  PROFILE_TOURNAMENTS = 5,
  PROFILE_STAGES_PER_TOURNAMENT = 7,
  PROFILE_PLAYERS = 4,
  PROFILE_EQUIP_SLOTS = 6,
  PROFILE_ANIMALS = 34,
  PROFILE_NAME_STRING_ID = 141,  // default player name in the string table
  PROFILE_COUNT_MAX = 1000000000,  // counters, credits and best scores stay within 0 ..
};

class PROFILE {
public:
  PROFILE();  // zeroed, then Reset
  PROFILE(const PROFILE &other);
  PROFILE &operator=(const PROFILE &other);
  ~PROFILE();

  void Reset();
  // "save%02i.sav" of slot 0-4 into out (16 bytes); false for another slot.
  static bool SlotFileName(int slot, char *out, size_t size);
  // True when the file in the save folder was accepted (valid = 1); a file
  // refused leaves the record as it was, with valid 0.
  bool Read(const char *fileName);
  // True when Read would take the file.
  static bool IsProfileFile(const char *fileName);
  // Holds the record to what the game makes, stamps magic and size and
  // writes it whole: 0, or -1 (the previous file stays).
  int Write(const char *fileName);

  bool IsAchievementUnlocked(int id) const { return Flag(achievements, PROFILE_ACHIEVEMENTS, id); }
  bool IsStageUnlocked(int stage) const { return Flag(stageUnlocked, PROFILE_STAGES, stage); }
  bool IsWeaponUnlocked(int i) const { return Flag(weaponUnlocked, PROFILE_WEAPONS, i); }
  bool IsWeaponPurchased(int i) const { return Flag(weaponPurchased, PROFILE_WEAPONS, i); }
  bool IsItemUnlocked(int i) const { return Flag(itemUnlocked, PROFILE_ITEMS, i); }
  bool IsItemPurchased(int i) const { return Flag(itemPurchased, PROFILE_ITEMS, i); }
  bool IsTreasureFound(int i) const;
  bool IsGoldStage(int stage) const { return Flag(goldStage, PROFILE_STAGES, stage); }

  void UnlockAchievement(int id);
  void FindTreasure(int i);
  void UnlockWeapon(int i);
  void UnlockItem(int i);
  void PurchaseWeapon(int i);
  void PurchaseItem(int i);
  void UnlockStage(int stage);
  void SetGoldStage(int stage);
  void UnlockAllStages();
  void UnlockAllWeapons();
  void UnlockAllItems();
  void PurchaseAllWeapons();
  void PurchaseAllItems();
  void FindAllTreasures();
  void UnlockAllAchievements();

  // Player 0 carries weapon i as the primary or the secondary one.
  void EquipWeapon(int i, bool primary);
  // Accessory i goes into equipment slot slot; false (nothing) outside 0-5.
  bool EquipItem(int i, int slot);

  int GetPrimaryWeapon(int player) const { return Value(primaryWeapons, PROFILE_PLAYERS, player); }
  int GetSecondaryWeapon(int player) const { return Value(secondaryWeapons, PROFILE_PLAYERS, player); }
  int GetStageBest(int stage) const { return Value(stageBest, PROFILE_STAGES, stage); }
  int GetTeamBest(int stage) const { return Value(teamBest, PROFILE_STAGES, stage); }
  // Held within 0 .. PROFILE_COUNT_MAX, as a saved file reads back.
  void SetStageBest(int stage, int score);
  void SetTeamBest(int stage, int score);
  int GetProfileId() const { return profileId; }
  int GetAnimalKills(int record) const { return Value(careerKills, PROFILE_ANIMALS, record); }
  void IncAnimalKills(int record);

  int GetCredits() const { return credits; }
  int GetHeadShots() const { return headShots; }
  int GetVitalShots() const { return vitalShots; }
  int GetRifleKills() const { return rifleKills; }
  int GetPistolKills() const { return pistolKills; }
  int GetGoldTrophies() const { return goldTrophies; }
  int GetEquipPurchased() const { return equipPurchased; }
  int GetGunsPurchased() const { return gunsPurchased; }
  int GetDeaths() const { return deaths; }
  int GetTreasures() const { return treasures; }
  int GetRoundsAccurate() const { return roundsAccurate; }
  int GetTourneyNoDamage() const { return tourneyNoDamage; }
  int GetTourneyNoFemKill() const { return tourneyNoFemKill; }

  void IncHeadShots() { ++headShots; }
  void IncVitalShots() { ++vitalShots; }
  void IncRifleKills() { ++rifleKills; }
  void IncPistolKills() { ++pistolKills; }
  void IncGoldTrophies() { ++goldTrophies; }
  void IncGunsPurchased() { ++gunsPurchased; }
  void IncEquipPurchased() { ++equipPurchased; }
  void IncDeaths() { ++deaths; }
  void IncTreasures() { ++treasures; }
  void IncRoundsAccurate() { ++roundsAccurate; }
  void IncTourneyNoDamage() { ++tourneyNoDamage; }
  void IncTourneyNoFemKill() { ++tourneyNoFemKill; }
  void AddHeadShots(int n) { headShots += n; }
  void AddVitalShots(int n) { vitalShots += n; }
  void AddRifleKills(int n) { rifleKills += n; }
  void AddPistolKills(int n) { pistolKills += n; }
  // Held within 0 .. PROFILE_COUNT_MAX, the range a saved file reads back
  // in: a huge score saturates instead of turning the credits negative.
  void AddCredits(int n);

  // The file image, field by field.
  uint32_t magic;
  uint32_t size;
  uint8_t reserved8[4];
  uint8_t valid;
  uint8_t reserved13[3];
  int32_t profileId;
  char16_t name[PROFILE_NAME_LEN];
  uint8_t reserved52;
  uint8_t achievements[PROFILE_ACHIEVEMENTS];
  uint8_t weaponUnlocked[PROFILE_WEAPONS];
  uint8_t weaponPurchased[PROFILE_WEAPONS];
  uint8_t itemUnlocked[PROFILE_ITEMS];
  uint8_t itemPurchased[PROFILE_ITEMS];
  uint8_t stageUnlocked[PROFILE_STAGES];
  int32_t primaryWeapons[PROFILE_PLAYERS];
  int32_t secondaryWeapons[PROFILE_PLAYERS];
  int32_t equipped[PROFILE_EQUIP_SLOTS];  // accessory index per slot, -1 empty
  int32_t credits;
  int32_t hunterMeter;  // player 0's meter at the end of the last round
  int32_t lastAchievement;
  int32_t lastWeapon;  // -1 none
  int32_t lastItem;    // -1 none
  int32_t careerKills[PROFILE_ANIMALS];
  int32_t headShots;
  int32_t vitalShots;
  int32_t rifleKills;
  int32_t pistolKills;
  int32_t goldTrophies;
  int32_t equipPurchased;
  int32_t gunsPurchased;
  int32_t deaths;
  int32_t treasures;
  int32_t roundsAccurate;
  int32_t tourneyNoDamage;
  int32_t tourneyNoFemKill;
  int32_t stageBest[PROFILE_STAGES];
  int32_t teamBest[PROFILE_STAGES];
  uint8_t goldStage[PROFILE_STAGES];
  uint8_t accurateStage[PROFILE_STAGES];
  uint8_t noDamageStage[PROFILE_TOURNAMENTS][PROFILE_STAGES_PER_TOURNAMENT];
  uint8_t noFemaleStage[PROFILE_TOURNAMENTS][PROFILE_STAGES_PER_TOURNAMENT];
  uint8_t treasureCounted[PROFILE_STAGES];
  uint8_t reserved1339;
  int32_t leaderboardId;
  uint8_t saved;
  uint8_t reserved1345[1024];
  uint8_t reserved2369[31];

private:
  static bool Flag(const uint8_t *flags, int n, int i) { return i >= 0 && i < n && flags[i]; }
  static int Value(const int32_t *values, int n, int i) { return i >= 0 && i < n ? values[i] : 0; }
  // The fields a file may hold as memory held them, set to what the game
  // makes (never a refusal).
  void Mend();
  // Holds every other field to what the game makes; true when each already
  // was.
  bool Hold();
  bool HoldFlags(size_t from, size_t to);  // byte offsets in the record
  void ZeroFields(size_t from, size_t to);  // byte offsets in the record
};

static_assert(sizeof(PROFILE) == PROFILE_FILE_SIZE, "the profile is its save file");

// A fresh profile id: positive, never the same twice within one run.
int32_t ProfileNewId();
// The profile at that address when one lives there, else null: scripts hand
// profiles back as bare addresses.
PROFILE *ProfileLiveFind(const void *address);
