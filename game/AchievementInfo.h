// Achievement records read from "Achievements.ini": one per achievement or
// treasure (id 100 + i is treasure i) with its texts and its trophy in the
// hunting lodge. None of its keys is localised.
#pragma once

#include <cstdint>

#include "game/RecordList.h"

enum { ACHIEVEMENT_ID_MAX = 200, ACHIEVEMENT_TREASURE_BASE = 100 };

struct AchievementInfo {
  AchievementInfo();

  int GetId() const { return id; }
  const char16_t *GetName() const { return name; }
  const char16_t *GetDescription() const { return description; }

  int32_t id;
  char16_t name[64];
  char16_t description[128];  // for a treasure also the caption when it is shot
  char modelFile[260];        // trophy model
  float yaw;
  float yOffset;
  int32_t type;  // 0: the trophy's frame is hidden while locked
  float viewDist;
  char lodgeName[64];       // lodge entity showing the trophy
  char lodgeFrameName[64];  // lodge entity of its frame
};

extern const RECTABLE gAchievementInfoTable;  // "AchievementInfo"

class ACHIEVEMENTINFOLIST : public RECORDLIST<AchievementInfo, ACHIEVEMENTINFOLIST> {
public:
  static const RECORDKIND kKind;
  // The first record in list order carrying id; null for none and for ids
  // outside 0 to 199.
  AchievementInfo *FindById(int id) const;
};
