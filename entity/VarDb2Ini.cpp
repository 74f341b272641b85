// Whole objects as INI sections: written through the INI layer's current
// file, read through the text configuration's selected section.
#include "entity/VarDb2.h"

namespace {
// Stand-in until the INI layer lands: no file can be set or opened.
int IniSetFile(const char *) { return 0; }
void IniClearFile() {}
int CfgOpen(const char *) { return -1; }
void CfgClose() {}
int CfgFindSection(const char *) { return -1; }
}  // namespace

int VARDB2::SaveIni(const void *obj, const char *file, const char *section) const {
  if (file && !IniSetFile(file))
    return -1;
  for (VAR2 *var = first; var; var = var->next)
    var->SaveIni(obj, section);
  if (file)
    IniClearFile();
  return 0;
}

int VARDB2::LoadIni(void *obj, const char *file, const char *section) {
  int opened = file ? CfgOpen(file) : 1;
  int found = opened >= 0 ? CfgFindSection(section) : -1;
  for (VAR2 *var = first; var; var = var->next) {
    if (found == 0)
      var->LoadIni(obj);
    else
      var->SetDefault(obj);
  }
  if (opened == 0)
    CfgClose();
  return found;
}
