// The settings record: "Config.dat" (the record's image) and "Config.ini"
// (its option sections) as two parts of one input, read from the save
// folder and given high scores. (Writing goes through whole-file writes
// flushed to disk: too slow to fuzz, and not a loader.)
#include <cstdio>

#include "game/Settings.h"
#include "fuzz/FuzzSupport.h"

TMB_FUZZ_TARGET(Settings) {
  FuzzQuiet();
  std::string folder = FuzzSaveFolder();
  std::string inside = folder.substr(FuzzFolder().size());
  std::vector<std::string> parts = FuzzSplit(data, size, 2);
  FuzzWriteFile(inside + "Config.dat", parts[0]);
  FuzzWriteFile(inside + "Config.ini", parts[1]);
  SETTINGS settings;
  settings.LoadBinary("Config.dat");
  settings.LoadIni("Config.ini");
  for (int table = 0; table < 2; ++table)
    for (int stage = 0; stage < HISCORE_STAGES; ++stage) {
      const HISCOREENTRY *entries = settings.GetHighScores(stage, table);
      if (settings.QualifiesForHighScore(stage, entries[0].score, table))
        settings.InsertHighScore(stage, entries[0].score, entries[0].weapon, entries[0].name, table);
    }
  remove((folder + "Config.dat").c_str());
  remove((folder + "Config.ini").c_str());
}
