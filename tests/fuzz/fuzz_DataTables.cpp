// Data tables: the input is read as each of the five record tables (weapons,
// accessories, stages, animals, achievements), every record dumped and the
// lists written as CSV; then, as "StageData.ini" of the data folder, it
// seeds a fresh settings record's high scores.
#include "Src/SlDataPath.h"
#include "game/AchievementInfo.h"
#include "game/AnimalInfo.h"
#include "game/EquipInfo.h"
#include "game/Settings.h"
#include "game/StageInfo.h"
#include "fuzz/FuzzSupport.h"

namespace {

template <class LIST>
void FuzzReadTable(const std::string &path) {
  LIST *list = LIST::Acquire(path.c_str());
  if (!list)
    return;
  list->DumpAll();
  list->WriteCsv((FuzzFolder() + "table.csv").c_str());
  list->Reload(path.c_str());
  list->Release();
}

}  // namespace

TMB_FUZZ_TARGET(DataTables) {
  FuzzQuiet();
  std::string path = FuzzWriteFile("StageData.ini", data, size);
  FuzzReadTable<WEAPONINFOLIST>(path);
  FuzzReadTable<ACCINFOLIST>(path);
  FuzzReadTable<STAGEINFOLIST>(path);
  FuzzReadTable<ANIMALINFOLIST>(path);
  ACHIEVEMENTINFOLIST *achievements = ACHIEVEMENTINFOLIST::Acquire(path.c_str());
  if (achievements) {
    for (int id = -1; id < 210; ++id)
      achievements->FindById(id);
    achievements->Release();
  }
  gDp.SetPath(path.c_str());
  {
    SETTINGS settings;  // seeds from the stage table of the data folder
  }
  gDp.SetPath(nullptr);
  FuzzClearFolder();
}
