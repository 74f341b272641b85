// Whole objects as INI sections: written through the INI layer's current
// file, read through the text configuration's selected section.
#include "entity/VarDb2.h"

#include "Src/SlCfg.h"
#include "Src/SlIni.h"
#include "Src/SlIniFile.h"

// The section's keys change in memory and the file is replaced once, whole:
// a failed write leaves it as it was, not with some of the keys.
int VARDB2::SaveIni(const void *obj, const char *file, const char *section) const {
  if (file && !SlIniSetFile(file))
    return -1;
  const bool held = SlIniFileHold(SlIniGetFile()) == 0;
  int result = 0;
  for (VAR2 *var = first; var; var = var->next)
    if (var->SaveIni(obj, section) != 0)
      result = -1;
  if (held && SlIniFileFlush() != 0)
    result = -1;
  if (file)
    SlIniClearFile();
  return result;
}

int VARDB2::LoadIni(void *obj, const char *file, const char *section) {
  int opened = file ? SlCfgOpen(file) : 1;
  int found = opened >= 0 ? SlCfgFindSection(section) : -1;
  for (VAR2 *var = first; var; var = var->next) {
    if (found == 0)
      var->LoadIni(obj);
    else
      var->SetDefault(obj);
  }
  if (opened == 0)
    SlCfgClose();
  return found;
}
