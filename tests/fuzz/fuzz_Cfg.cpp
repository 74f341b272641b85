// Text configuration: the cached reader over one file, every section
// enumerated and walked line by line, and typed keys read.
#include "Src/SlCfg.h"
#include "fuzz/FuzzSupport.h"

TMB_FUZZ_TARGET(Cfg) {
  FuzzQuiet();
  std::string path = FuzzWriteFile("c.ini", data, size);
  if (SlCfgOpen(path.c_str()) < 0)
    return;
  char name[SL_CFG_NAME_MAX];
  char value[SL_CFG_VALUE_MAX];
  int32_t i;
  float f;
  SlCfgFirstSection();
  for (int guard = 0; guard < 1000 && SlCfgNextSection(name); ++guard) {
    SlCfgGetValue("key", value);
    SlCfgGetInt(&i, "count", 0);
    SlCfgGetFloat(&f, "speed", 0);
    SlCfgGetString(value, "name", "", 16);
    if (SLCFGSECTION *section = SlCfgOpenSection(name)) {
      for (int line = 0; line < 1000; ++line) {
        SlCfgNextLine(section, value);
        if (!value[0])
          break;
      }
      SlCfgCloseSection(section);
    }
  }
  if (SlCfgFindSection("General") == 0) {
    SlCfgCutSection();
    SlCfgGetValue("skeleton", value);
    SlCfgRestoreSection();
  }
  SlCfgClose();
  FuzzClearFolder();
}
