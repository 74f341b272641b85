// Shared by the game tests: the engine log caught in a scratch file, and wide
// texts as std::u16string for comparisons.
#pragma once

#include <string>

#include "Src/SlLog.h"
#include "support/LogRestore.h"
#include "support/TestSupport.h"

class GameLogCapture {
public:
  GameLogCapture() {
    SlLogSetFile(dir_.File("log.txt").c_str());
    SlLogSetLevels(-1);
    SlLogSetOutputs(SLLOG_TOFILE);
  }
  std::string Text() const { return TmbReadFile(dir_.File("log.txt")); }

private:
  TmbLogRestore restore_;
  TmbTempDir dir_;
};

inline std::u16string Wide(const char16_t *text) { return std::u16string(text); }
