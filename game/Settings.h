// The player's options, the launcher's detail keys, developer switches and
// the local high-score tables, as one 15168-byte record.
//
// "Config.dat" in the save folder is the record's image (little-endian, no
// header), read only when its size is exact and written whole. The options
// also live in "Config.ini" (sections "Settings", "kZ Config", "Debug")
// through property tables shared by every record and counted; a key missing
// there gives the option its default. After either read every option is
// one the game could have set: the float options (volumes, visDist,
// sensitivities) are held to 0-1 (NaN and infinities take their defaults),
// an int option outside its few choices (curProfileSlot -1..4, language
// 0-9, ...) takes its default, flags are 0 or 1, and the high-score tables
// are repaired (HiScoreRepair).
// Building the tables acquires the stage list ("StageData.ini" of the data
// folder) for seeding; stages the list lacks seed from bronze 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/HighScores.h"

class VARDB2;
class STAGEINFOLIST;

enum { SETTINGS_FILE_SIZE = 15168 };

class SETTINGS {
public:
  SETTINGS();  // joins the shared tables, zeroes, then Reset
  ~SETTINGS();
  SETTINGS(const SETTINGS &) = delete;
  SETTINGS &operator=(const SETTINGS &) = delete;

  // Every option to its default, both high-score tables seeded.
  void Reset();
  // 0, or -1 with nothing changed when the file is missing or of another size.
  int LoadBinary(const char *fileName);
  int SaveBinary(const char *fileName);  // 0, or -1 (the previous file stays)
  int LoadIni(const char *fileName);     // 0
  // 0, or -1 when a section failed. A new file is private (0600); an
  // existing one keeps its mode.
  int SaveIni(const char *fileName);
  // The place (0-4) a score took in table 0 or 1 of a stage, or -1.
  int InsertHighScore(int stage, int score, int weapon, const char16_t *name, int table);
  bool QualifiesForHighScore(int stage, int score, int table) const;
  // Null for a table or stage outside the tables.
  const HISCOREENTRY *GetHighScores(int stage, int table) const;
  void Dump() const;

  uint8_t reserved0[12];
  int32_t curProfileSlot;  // -1 none
  float volMaster;
  float volSfx;
  float volMusic;
  float volVoice;
  float volEngine;
  uint8_t online;
  uint8_t reserved37[3];
  float visDist;
  uint8_t drawCloudShadows;
  uint8_t drawCaustics;
  uint8_t reserved46[2];
  int32_t panRange;
  uint8_t reserved52;
  uint8_t shakeToReload;
  uint8_t reserved54[2];
  int32_t controlStyle[4];
  float sensitivity[4];
  uint8_t invertCont[4];
  HISCOREENTRY hiScores[HISCORE_TABLES][HISCORE_STAGES][HISCORE_ENTRIES];
  int32_t runHwConfig;
  int32_t defaultDetail;
  int32_t detailOverride;
  uint8_t reserved14104[4];
  uint8_t disableEventTimer;
  uint8_t drawFishOBB;
  uint8_t drawFishStateLabel;
  uint8_t startAtMainMenu;
  uint8_t perfectCasts;
  uint8_t defaultAllUnlocked;
  uint8_t disableFishHints;
  uint8_t drawAllIndicators;
  uint8_t showScoreIcons;
  uint8_t reserved14117[3];
  int32_t showHelpIcons;
  uint8_t showEnglishUnits;
  uint8_t reserved14125[3];
  int32_t language;
  uint8_t hasBeenRun;
  uint8_t reserved14133[1035];

private:
  HISCOREENTRY *Entries(int stage, int table);
  void Repair();
};

static_assert(sizeof(SETTINGS) == SETTINGS_FILE_SIZE, "the settings are their file");
