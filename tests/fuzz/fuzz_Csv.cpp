// Comma-separated text: read field by field, then compiled as the string
// tables' source for two languages, and its header of string ids written.
#include "Src/CsvReader.h"
#include "Src/StrTable.h"
#include "fuzz/FuzzSupport.h"

TMB_FUZZ_TARGET(Csv) {
  FuzzQuiet();
  CSVREADER csv;
  csv.SetText(reinterpret_cast<const char *>(data), size);
  char field[64];
  for (int guard = 0; !csv.AtEnd() && guard < 100000; ++guard) {
    csv.ReadField(field, sizeof field);
    if (csv.AtLineEnd())
      csv.SkipLine();
  }
  for (const char *language : {"English", "German"}) {
    STRTABLE table;
    if (table.CompileCsvText(csv, language) == 0)
      table.GetString(table.GetCount() - 1);
  }
  std::string source = FuzzWriteFile("strings.csv", data, size);
  STRTABLE::WriteHeader(source.c_str(), (FuzzFolder() + "strings.h").c_str());
  FuzzClearFolder();
}
