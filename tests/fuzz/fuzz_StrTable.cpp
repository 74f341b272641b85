// Localised string tables (".dat") from memory; every string is read.
#include "Src/StrTable.h"
#include "fuzz/FuzzSupport.h"

TMB_FUZZ_TARGET(StrTable) {
  FuzzQuiet();
  STRTABLE table;
  int count = table.LoadFromMemory(data, size);
  size_t characters = 0;
  for (int id = -1; id <= count; ++id)
    for (const char16_t *text = table.GetString(id); *text; ++text)
      characters++;
  (void)characters;
}
