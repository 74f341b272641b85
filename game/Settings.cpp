#include "game/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Src/Loc.h"
#include "Src/SlDataPath.h"
#include "Src/SlFile.h"
#include "Src/SlIniFile.h"
#include "Src/SlLog.h"
#include "entity/Var2.h"
#include "entity/VarDb2.h"
#include "game/Profile.h"
#include "game/StageInfo.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the settings file is the record's image");
static_assert(offsetof(SETTINGS, curProfileSlot) == 12 && offsetof(SETTINGS, volEngine) == 32 &&
                  offsetof(SETTINGS, online) == 36 && offsetof(SETTINGS, visDist) == 40 &&
                  offsetof(SETTINGS, drawCaustics) == 45 && offsetof(SETTINGS, panRange) == 48 &&
                  offsetof(SETTINGS, shakeToReload) == 53 && offsetof(SETTINGS, controlStyle) == 56 &&
                  offsetof(SETTINGS, sensitivity) == 72 && offsetof(SETTINGS, invertCont) == 88 &&
                  offsetof(SETTINGS, hiScores) == 92 && offsetof(SETTINGS, runHwConfig) == 14092 &&
                  offsetof(SETTINGS, detailOverride) == 14100 &&
                  offsetof(SETTINGS, disableEventTimer) == 14108 &&
                  offsetof(SETTINGS, drawAllIndicators) == 14115 &&
                  offsetof(SETTINGS, showScoreIcons) == 14116 && offsetof(SETTINGS, showHelpIcons) == 14120 &&
                  offsetof(SETTINGS, showEnglishUnits) == 14124 && offsetof(SETTINGS, language) == 14128 &&
                  offsetof(SETTINGS, hasBeenRun) == 14132,
              "settings file layout");

namespace {

struct SettingsTables {
  VARDB2 settings, config, debug;
  STAGEINFOLIST *stages = nullptr;
};

SettingsTables *gTables = nullptr;
int gTableUsers = 0;

#define SET_OFS(field) static_cast<int>(offsetof(SETTINGS, field))

// Every float option is a 0-1 setting (a volume, the draw distance, an aim
// sensitivity): its descriptor's range says so.
void AddUnitFloat(VARDB2 &t, const char *key, int offset, float def) {
  if (VAR2 *var = t.AddFloat(key, offset, def, VF_DEFAULT))
    var->SetFloatRange(0.0f, 1.0f, 0.01f);
}

// Every int option is one of a few choices, min to max: its descriptor's
// range says which.
void AddChoice(VARDB2 &t, const char *key, int offset, int def, int min, int max) {
  if (VAR2 *var = t.AddInt(key, offset, def, VF_DEFAULT))
    var->SetIntRange(min, max, 1);
}

void BuildSettingsTable(VARDB2 &t) {
  t.SetName("Settings");
  AddChoice(t, "curProfileSlot", SET_OFS(curProfileSlot), -1, -1, PROFILE_SLOTS - 1);
  AddUnitFloat(t, "volMaster", SET_OFS(volMaster), 1.0f);
  AddUnitFloat(t, "volSfx", SET_OFS(volSfx), 0.7f);
  AddUnitFloat(t, "volMusic", SET_OFS(volMusic), 0.5f);
  AddUnitFloat(t, "volEngine", SET_OFS(volEngine), 0.5f);
  AddUnitFloat(t, "volVoice", SET_OFS(volVoice), 1.0f);
  AddUnitFloat(t, "visDist", SET_OFS(visDist), 0.5f);
  t.AddBool("drawCloudShadows", SET_OFS(drawCloudShadows), true, VF_DEFAULT);
  t.AddBool("drawCaustics", SET_OFS(drawCaustics), true, VF_DEFAULT);
  AddChoice(t, "panRange", SET_OFS(panRange), 1, 1, 1);  // no screen offers another
  t.AddBool("showScoreIcons", SET_OFS(showScoreIcons), true, VF_DEFAULT);
  AddChoice(t, "showHelpIcons", SET_OFS(showHelpIcons), 1, 0, 1);
  t.AddBool("showEnglishUnits", SET_OFS(showEnglishUnits), true, VF_DEFAULT);
  AddChoice(t, "language", SET_OFS(language), LANG_ENGLISH, LANG_ENGLISH, LANG_SWEDISH);
  t.AddBool("hasBeenRun", SET_OFS(hasBeenRun), false, VF_DEFAULT);
  t.AddBool("online", SET_OFS(online), true, VF_DEFAULT);
  t.AddBool("shakeToReload", SET_OFS(shakeToReload), false, VF_DEFAULT);
  static const char *const kStyle[] = {"controlStyle1", "controlStyle2", "controlStyle3", "controlStyle4"};
  static const char *const kSens[] = {"sensitivity1", "sensitivity2", "sensitivity3", "sensitivity4"};
  static const char *const kInvert[] = {"invertCont1", "invertCont2", "invertCont3", "invertCont4"};
  for (int p = 0; p < 4; ++p)
    AddChoice(t, kStyle[p], SET_OFS(controlStyle) + 4 * p, 0, 0, 1);
  for (int p = 0; p < 4; ++p)
    AddUnitFloat(t, kSens[p], SET_OFS(sensitivity) + 4 * p, 0.5f);
  for (int p = 0; p < 4; ++p)
    t.AddBool(kInvert[p], SET_OFS(invertCont) + p, false, VF_DEFAULT);
}

void BuildConfigTable(VARDB2 &t) {
  t.SetName("kZ Config");
  AddChoice(t, "runHwConfig", SET_OFS(runHwConfig), -1, -1, 1);  // -1: the launcher never asked
  AddChoice(t, "defaultDetail", SET_OFS(defaultDetail), 1, 0, 2);
  AddChoice(t, "detailOverride", SET_OFS(detailOverride), 0, 0, 1);
}

void BuildDebugTable(VARDB2 &t) {
  t.SetName("Debug");
  t.AddBool("disableEventTimer", SET_OFS(disableEventTimer), false, VF_DEFAULT);
  t.AddBool("drawFishOBB", SET_OFS(drawFishOBB), false, VF_DEFAULT);
  t.AddBool("drawFishStateLabel", SET_OFS(drawFishStateLabel), false, VF_DEFAULT);
  t.AddBool("startAtMainMenu", SET_OFS(startAtMainMenu), false, VF_DEFAULT);
  t.AddBool("perfectCasts", SET_OFS(perfectCasts), false, VF_DEFAULT);
  t.AddBool("defaultAllUnlocked", SET_OFS(defaultAllUnlocked), false, VF_DEFAULT);
  t.AddBool("disableFishHints", SET_OFS(disableFishHints), false, VF_DEFAULT);
  t.AddBool("drawAllIndicators", SET_OFS(drawAllIndicators), false, VF_DEFAULT);
}

#undef SET_OFS

void SettingsTablesJoin() {
  if (gTableUsers++ > 0)
    return;
  gTables = new SettingsTables;
  BuildSettingsTable(gTables->settings);
  BuildConfigTable(gTables->config);
  BuildDebugTable(gTables->debug);
  gTables->stages = STAGEINFOLIST::Acquire(gDp.MakePath("StageData.ini"));
}

void SettingsTablesLeave() {
  if (--gTableUsers > 0)
    return;
  if (gTables->stages)
    gTables->stages->Release();
  delete gTables;
  gTables = nullptr;
}

VARDB2 *SettingsTableList(int i) {
  VARDB2 *tables[] = {&gTables->settings, &gTables->config, &gTables->debug};
  return tables[i];
}

const int kTableCount = 3;

// A float option from a file outside its descriptor's range is held to it;
// one that is no number (NaN, an infinity) takes its default.
void RepairFloat(VAR2FLOAT *option, SETTINGS *record) {
  float value;
  option->GetFloat(record, &value);
  if (!std::isfinite(value))
    option->SetDefault(record);
  else
    option->SetFloat(record, std::min(std::max(value, option->minValue), option->maxValue));
}

// A choice outside its range is no nearer one than another: the default.
void RepairChoice(VAR2INT *option, SETTINGS *record) {
  int value;
  option->GetInt(record, &value);
  if (value < option->minValue || value > option->maxValue)
    option->SetDefault(record);
}

// Each option of a table as the game itself could have set it; a flag byte
// of a file is 0 or 1.
void RepairOptions(const VARDB2 &table, SETTINGS *record) {
  for (VAR2 *var = table.GetFirstVar(); var; var = var->GetNext()) {
    bool flag;
    switch (var->GetType()) {
    case VT_FLOAT:
      RepairFloat(static_cast<VAR2FLOAT *>(var), record);
      break;
    case VT_INT:
      RepairChoice(static_cast<VAR2INT *>(var), record);
      break;
    case VT_BOOL:
      var->GetBool(record, &flag);
      var->SetBool(record, flag);
      break;
    default:
      break;
    }
  }
}

bool SettingsIniPath(const char *fileName, char *out) {
  if (!fileName)
    return false;
  int n = snprintf(out, SL_MAX_PATH, "%s%s", SlSaveGetFolder(), fileName);
  return n > 0 && n < SL_MAX_PATH;
}

}  // namespace

SETTINGS::SETTINGS() {
  SettingsTablesJoin();
  memset(static_cast<void *>(this), 0, sizeof *this);
  Reset();
}

SETTINGS::~SETTINGS() { SettingsTablesLeave(); }

void SETTINGS::Reset() {
  for (int i = 0; i < kTableCount; ++i)
    SettingsTableList(i)->ResetDefaults(this);
  // Fewer stage records than stages: the rest seed from bronze 0.
  for (int s = 0; s < HISCORE_STAGES; ++s) {
    const STAGEINFO *stage = gTables->stages ? gTables->stages->GetItem(s) : nullptr;
    int bronze = stage ? stage->bronze : 0;
    for (int t = 0; t < HISCORE_TABLES; ++t)
      HiScoreSeed(hiScores[t][s], bronze);
  }
}

// What a file holds, as the game itself could have made it (values that
// would index past a table among them).
void SETTINGS::Repair() {
  for (int i = 0; i < kTableCount; ++i)
    RepairOptions(*SettingsTableList(i), this);
  for (int t = 0; t < HISCORE_TABLES; ++t)
    for (int s = 0; s < HISCORE_STAGES; ++s)
      HiScoreRepair(hiScores[t][s]);
}

int SETTINGS::LoadBinary(const char *fileName) {
  alignas(SETTINGS) uint8_t image[SETTINGS_FILE_SIZE];
  if (!fileName || SlSaveRead(fileName, image, SETTINGS_FILE_SIZE) != 0)
    return -1;
  memcpy(static_cast<void *>(this), image, sizeof *this);
  Repair();
  return 0;
}

int SETTINGS::SaveBinary(const char *fileName) {
  hasBeenRun = 1;
  return fileName ? SlSaveWrite(fileName, this, SETTINGS_FILE_SIZE) : -1;
}

int SETTINGS::LoadIni(const char *fileName) {
  char path[SL_MAX_PATH];
  bool named = SettingsIniPath(fileName, path);
  for (int i = 0; i < kTableCount; ++i) {
    VARDB2 *table = SettingsTableList(i);
    if (named)
      table->LoadIni(this, path, table->GetName());
    else
      table->ResetDefaults(this);
  }
  Repair();
  return 0;
}

int SETTINGS::SaveIni(const char *fileName) {
  char path[SL_MAX_PATH];
  if (!SettingsIniPath(fileName, path))
    return -1;
  hasBeenRun = 1;
  // The file may hold the online password: it is made private, and every
  // later write keeps whatever mode it has. Empty, it reads as no file, so a
  // stop before the whole write below leaves the settings as they were.
  SlFileCreatePrivate(path);
  // Every key changes a copy in memory; the file is written once.
  const int held = SlIniFileHold(path);
  int result = 0;
  for (int i = 0; i < kTableCount; ++i) {
    VARDB2 *table = SettingsTableList(i);
    if (table->SaveIni(this, path, table->GetName()) != 0)
      result = -1;
  }
  if (held == 0 && SlIniFileFlush() != 0)
    result = -1;
  return result;
}

HISCOREENTRY *SETTINGS::Entries(int stage, int table) {
  if (stage < 0 || stage >= HISCORE_STAGES || table < 0 || table >= HISCORE_TABLES)
    return nullptr;
  return hiScores[table][stage];
}

const HISCOREENTRY *SETTINGS::GetHighScores(int stage, int table) const {
  return const_cast<SETTINGS *>(this)->Entries(stage, table);
}

int SETTINGS::InsertHighScore(int stage, int score, int weapon, const char16_t *name, int table) {
  HISCOREENTRY *entries = Entries(stage, table);
  return entries ? HiScoreInsert(entries, score, weapon, name) : -1;
}

bool SETTINGS::QualifiesForHighScore(int stage, int score, int table) const {
  const HISCOREENTRY *entries = GetHighScores(stage, table);
  return entries && HiScoreQualifies(entries, score);
}

void SETTINGS::Dump() const {
  for (int i = 0; i < kTableCount; ++i)
    SettingsTableList(i)->Dump(this);
}
