/*
 * Walks a data folder recursively and returns its files as a sorted list, whatever order the file
 * system gives them in.
 */
#include "tools/DataFolder.h"

#include <algorithm>
#include <filesystem>

#include "tools/ToolRun.h"

std::string DataBuildFolder() { return ToolBuildDir() + "/Data"; }

std::vector<std::string> DataListFiles(const std::string &folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  std::error_code error;
  // A missing or unreadable folder ends the walk through error instead of an exception, leaving
  // what was listed so far.
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && name == "CMakeFiles") {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || name == "Makefile" || it->path().extension() == ".cmake")
      continue;
    files.push_back(fs::relative(it->path(), folder).generic_string());
  }
  std::sort(files.begin(), files.end());
  return files;
}
