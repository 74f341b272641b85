// Runs a program of the build folder with arguments, in a scratch folder,
// and collects its exit code and output.
#pragma once

#include <string>

#include "support/TestSupport.h"

struct ToolRun {
  int exitCode;
  std::string out, err;
};

// The build folder: from the environment, else the one holding this program's
// folder (tests/ sits beside tools/).
std::string ToolBuildDir();
// program is relative to the build folder ("tools/strtable/strtable").
ToolRun RunTool(const TmbTempDir &dir, const std::string &program, const std::string &arguments);
