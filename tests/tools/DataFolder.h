// The files of a data folder, for tests that compare or check them all.
#pragma once

#include <string>
#include <vector>

// The build's data folder beside the program.
std::string DataBuildFolder();
// Paths relative to folder, '/'-separated and sorted; CMake's own
// bookkeeping in the build's data folder (CMakeFiles, Makefile, *.cmake) is
// left out.
std::vector<std::string> DataListFiles(const std::string &folder);
