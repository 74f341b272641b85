// Property tables: the entity tests' table of every property type read from
// an INI section, field by field from text, and from a packed block of known
// size. The input's parts: the INI text, then "key=value" lines, then a block.
#include "Src/SlSys.h"
#include "entity/Var2TestKit.h"
#include "entity/VarDb2.h"
#include "fuzz/FuzzSupport.h"

TMB_FUZZ_TARGET(VarDb2) {
  FuzzQuiet();
  static VARDB2 *db = [] {
    VARDB2 *table = new VARDB2;
    table->SetName("FuzzProps");
    Var2DeclareAllTypes(table);
    return table;
  }();
  std::vector<std::string> parts = FuzzSplit(data, size, 3);
  ALLTYPES props;
  db->ResetDefaults(&props);
  std::string path = FuzzWriteFile("props.ini", parts[0]);
  db->LoadIni(&props, path.c_str(), "Props");

  char text[VAR2_TEXT_MAX];
  size_t at = 0;
  const std::string &lines = parts[1];
  while (at < lines.size()) {
    size_t end = lines.find('\n', at);
    std::string line = lines.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? lines.size() : end + 1;
    size_t equals = line.find('=');
    if (equals == std::string::npos)
      continue;
    std::string key = line.substr(0, equals);
    if (VAR2 *var = db->FindVar(key.c_str())) {
      var->FromText(&props, line.c_str() + equals + 1);
      var->ToText(&props, text);
    }
  }
  db->LoadBlob(&props, parts[2].data(), parts[2].size());
  if (void *block = db->SaveBlob(&props))
    SlFree(block);
  FuzzClearFolder();
}
