// INI text through the engine's private-profile layer: keys found and
// replaced in memory, and read through a file as the INI getters do.
#include <string>

#include "Src/SlIni.h"
#include "Src/SlIniFile.h"
#include "fuzz/FuzzSupport.h"

TMB_FUZZ_TARGET(Ini) {
  FuzzQuiet();
  std::string text(reinterpret_cast<const char *>(data), size);
  const char *sections[] = {"Settings", "kZ Config", "a", ""};
  const char *keys[] = {"volMaster", "width", "x", ""};
  for (const char *section : sections)
    for (const char *key : keys) {
      int start, length;
      SlIniTextFind(text.data(), int(text.size()), section, key, &start, &length);
    }
  std::string changed = text;
  SlIniTextSet(&changed, "Settings", "volMaster", "0.5");
  SlIniTextSet(&changed, "New", "key", "value");

  std::string path = FuzzWriteFile("f.ini", data, size);
  SlIniSetFile(path.c_str());
  int32_t i;
  float f;
  uint32_t colour;
  char out[256];
  SlIniGetInt(&i, "Settings", "volMaster", 0);
  SlIniGetFloat(&f, "kZ Config", "width", 0);
  SlIniGetColor(&colour, "a", "x", 0);
  SlIniGetString(out, "Settings", "name", "", sizeof out);
  SlIniReadString("a", "x", "", out, 0, path.c_str());
  SlIniClearFile();
  FuzzClearFolder();
}
