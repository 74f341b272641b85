/*
 * Ties each key of an achievement record to its member and finds a record by its id. The
 * constructor fills a new record from the same table, so defaults are kept in one place.
 */
#include "game/AchievementInfo.h"

static const RECFIELD kAchievementFields[] = {
    RF_I(AchievementInfo, "id", id, 0),
    RF_W(AchievementInfo, "name", name, false),
    RF_W(AchievementInfo, "description", description, false),
    RF_S(AchievementInfo, "modelFile", modelFile),
    RF_F(AchievementInfo, "yaw", yaw, 0.0f),
    RF_F(AchievementInfo, "yOffset", yOffset, 0.0f),
    RF_F(AchievementInfo, "viewDist", viewDist, 0.5f),
    RF_I(AchievementInfo, "type", type, 0),
    RF_S(AchievementInfo, "lodgeName", lodgeName),
    RF_S(AchievementInfo, "lodgeFrameName", lodgeFrameName),
};
const RECTABLE gAchievementInfoTable = {"AchievementInfo", kAchievementFields, RF_COUNT(kAchievementFields)};

AchievementInfo::AchievementInfo() { RecordSetDefaults(&gAchievementInfoTable, this); }

const RECORDKIND ACHIEVEMENTINFOLIST::kKind = {"Achievement", "numAchs", &gAchievementInfoTable, false};

// A linear scan, as nothing here ties an id to a list position; the range check means a record
// numbered 200 is never found.
AchievementInfo *ACHIEVEMENTINFOLIST::FindById(int id) const {
  if (id < 0 || id >= ACHIEVEMENT_ID_MAX)
    return nullptr;
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->id == id)
      return GetItem(i);
  return nullptr;
}
