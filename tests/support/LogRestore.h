// Puts the log's outputs, levels and file back as they were when the object
// was made: a test that redirects or filters the log holds one.
#pragma once

#include "Src/SlLog.h"

class TmbLogRestore {
public:
  TmbLogRestore() : outputs(SlLogGetOutputs()), levels(SlLogGetLevels()) {
    SlLogGetFile(file, sizeof file);
  }
  ~TmbLogRestore() {
    SlLogSetOutputs(outputs);
    SlLogSetLevels(levels);
    SlLogSetFile(file);
  }
  TmbLogRestore(const TmbLogRestore &) = delete;
  TmbLogRestore &operator=(const TmbLogRestore &) = delete;

private:
  int outputs, levels;
  char file[1024];
};
