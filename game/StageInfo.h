// Stage records read from "StageData.ini": 35 stages, record index =
// tournament x 7 + stage within the tournament. A stage is a shop record by
// kind, but its texts are its own (a longer description, a hint); the base
// record's texts stay empty.
#pragma once

#include <cstdint>

#include "game/EquipInfo.h"

enum { STAGE_TOURNAMENTS = 5, STAGES_PER_TOURNAMENT = 7, STAGE_COUNT = 35 };

class STAGEINFO : public BUYEQUIPINFO {
public:
  STAGEINFO();
  const BUYEQUIPCLASS *GetClassInfo() const override { return &gStageInfoClass; }
  void WidenTexts() override;  // the stage's own three texts

  char16_t name[64] = {};
  char16_t description[256] = {};  // loading screen
  char16_t shortName[32] = {};
  bool complete = false;  // shown as finished in the developer level menu
  bool debug = false;     // selectable in the developer level menu
  int32_t gold = 0;
  int32_t silver = 0;
  int32_t bronze = 0;  // also the score that unlocks equipment
  char hintTexFile[260] = {};
  char16_t hintText[256] = {};
};

extern const RECTABLE gStageInfoTable;  // "StageInfo"

class STAGEINFOLIST : public RECORDLIST<STAGEINFO, STAGEINFOLIST> {
public:
  static const RECORDKIND kKind;
};
