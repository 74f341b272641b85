// Shared by the game tests: the engine log caught in a scratch file, and wide
// texts as std::u16string for comparisons.
#pragma once

#include <cstdlib>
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

// Points the user's data folder (and with it the save folder) into a scratch
// folder for its lifetime.
class ScopedDataHome {
public:
  ScopedDataHome() {
    const char *old = getenv("XDG_DATA_HOME");
    had_ = old != nullptr;
    old_ = old ? old : "";
    setenv("XDG_DATA_HOME", dir_.Path().c_str(), 1);
  }
  ~ScopedDataHome() {
    if (had_)
      setenv("XDG_DATA_HOME", old_.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }
  const TmbTempDir &Dir() const { return dir_; }

private:
  TmbTempDir dir_;
  std::string old_;
  bool had_ = false;
};
