// Collects the engine log's lines (all levels) while alive, for tests that
// check what a loader reported.
#pragma once

#include <string>

#include "Src/SlLog.h"
#include "Src/SlSys.h"
#include "support/LogRestore.h"

class GfxLogCapture {
public:
  GfxLogCapture() {
    Text().clear();
    SlSetDebugOutputHook(&GfxLogCapture::Take);
    SlLogSetLevels(-1);
    SlLogSetOutputs(SLLOG_TODEBUGGER);
  }
  ~GfxLogCapture() { SlSetDebugOutputHook(nullptr); }
  bool Saw(const std::string &part) const { return Text().find(part) != std::string::npos; }
  static std::string &Text() {
    static std::string text;
    return text;
  }

private:
  TmbLogRestore restore;
  static void Take(const char *line) { Text() += line; }
};
